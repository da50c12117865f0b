package primer.host;

import java.awt.GraphicsEnvironment;
import java.awt.event.ComponentAdapter;
import java.awt.event.ComponentEvent;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;
import java.util.function.LongSupplier;
import javax.swing.JDialog;
import javax.swing.JOptionPane;
import javax.swing.SwingUtilities;

/**
 * A small dialog of the JDK's own, not modal: it comes up on the Swing thread and the
 * caller goes on at once. In a JVM without a display (headless) nothing is shown: the
 * host's log line is all there is then. A message is not shown again while a dialog of it
 * is up, nor within {@link #QUIET_NANOS} of its closing, so a child tapping on does not
 * stack dialogs.
 */
public final class DialogNotice implements UserNotice {
    /** A message's quiet time after its dialog closed: 3 s. */
    public static final long QUIET_NANOS = 3_000_000_000L;

    private final String title;
    private final LongSupplier clock;
    // Swing thread only: the messages on show, and when each one's dialog last closed.
    private final Set<String> up = new HashSet<>();
    private final Map<String, Long> closedAt = new HashMap<>();

    public DialogNotice(String title) {
        this(title, System::nanoTime);
    }

    /** With the time in nanoseconds from {@code clock}, as System.nanoTime gives it. */
    public DialogNotice(String title, LongSupplier clock) {
        this.title = title;
        this.clock = clock;
    }

    @Override
    public void tell(String message) {
        if (GraphicsEnvironment.isHeadless()) {
            return;
        }
        SwingUtilities.invokeLater(() -> show(message));
    }

    private void show(String message) {
        Long closed = closedAt.get(message);
        if (up.contains(message) || (closed != null && clock.getAsLong() - closed < QUIET_NANOS)) {
            return;
        }
        JOptionPane pane = new JOptionPane(message, JOptionPane.INFORMATION_MESSAGE,
                JOptionPane.DEFAULT_OPTION, null, new Object[] {"知道了"});
        JDialog dialog = pane.createDialog(title);
        dialog.setModal(false);
        dialog.setAlwaysOnTop(true);
        up.add(message);
        // The pane hides and disposes the dialog when its button is pressed.
        dialog.addComponentListener(new ComponentAdapter() {
            @Override
            public void componentHidden(ComponentEvent e) {
                if (up.remove(message)) {
                    closedAt.put(message, clock.getAsLong());
                }
            }
        });
        dialog.setVisible(true);
    }
}
