package primer.host;

import java.awt.Color;
import java.awt.Font;
import java.awt.GraphicsEnvironment;
import java.awt.GridLayout;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.swing.BorderFactory;
import javax.swing.JLabel;
import javax.swing.JPanel;
import javax.swing.JWindow;
import javax.swing.SwingConstants;
import javax.swing.SwingUtilities;
import javax.swing.Timer;

/**
 * The card a take earns, in a small window of its own for {@link #SHOW_MILLIS}: one to
 * three stars and one short sentence, from the result the native library gives
 * (PrimerRenderer.nativeAssessTake). It takes no focus and no clicks are asked of it; a
 * newer card replaces the one up. In a JVM without a display nothing is shown.
 */
public final class TakeCard {
    /** How long a card stays: 4 s. */
    public static final int SHOW_MILLIS = 4000;

    private static final Pattern STARS = Pattern.compile("\"stars\": (\\d)");
    private static final Pattern SENTENCE = Pattern.compile("\"sentence\": \"([^\"]*)\"");

    // Swing thread only.
    private JWindow window;
    private Timer timer;

    /** The stars of a result, 0 to 3 (0 when it has none). */
    public static int stars(String result) {
        Matcher m = STARS.matcher(result);
        return m.find() ? Math.min(3, Integer.parseInt(m.group(1))) : 0;
    }

    /** The sentence of a result ("" when it has none). */
    public static String sentence(String result) {
        Matcher m = SENTENCE.matcher(result);
        return m.find() ? m.group(1) : "";
    }

    /** "★★☆": the stars earned filled, the rest hollow; "" for none. */
    public static String starRow(int stars) {
        StringBuilder row = new StringBuilder();
        for (int i = 0; i < 3 && stars > 0; ++i) {
            row.append(i < stars ? '★' : '☆');
        }
        return row.toString();
    }

    /** Shows the card of `result`; from any thread, returning at once. */
    public void show(String result) {
        if (GraphicsEnvironment.isHeadless()) {
            return;
        }
        int stars = stars(result);
        String sentence = sentence(result);
        SwingUtilities.invokeLater(() -> showNow(stars, sentence));
    }

    private void showNow(int stars, String sentence) {
        if (window != null) {
            window.dispose();
            timer.stop();
        }
        window = new JWindow();
        window.setFocusableWindowState(false);
        window.setAlwaysOnTop(true);
        JPanel panel = new JPanel(new GridLayout(0, 1));
        panel.setBackground(new Color(252, 246, 230));
        panel.setBorder(BorderFactory.createEmptyBorder(12, 24, 12, 24));
        if (stars > 0) {
            JLabel row = new JLabel(starRow(stars), SwingConstants.CENTER);
            row.setForeground(new Color(230, 160, 20));
            row.setFont(row.getFont().deriveFont(Font.PLAIN, 32f));
            panel.add(row);
        }
        JLabel text = new JLabel(sentence, SwingConstants.CENTER);
        text.setForeground(new Color(60, 40, 20));
        text.setFont(text.getFont().deriveFont(Font.PLAIN, 20f));
        panel.add(text);
        window.add(panel);
        window.pack();
        window.setLocationRelativeTo(null);
        window.setVisible(true);
        JWindow shown = window;
        timer = new Timer(SHOW_MILLIS, e -> {
            shown.dispose();
            if (window == shown) {
                window = null;
            }
        });
        timer.setRepeats(false);
        timer.start();
    }
}
