package primer.host;

import java.awt.GraphicsEnvironment;
import javax.swing.JDialog;
import javax.swing.JOptionPane;
import javax.swing.SwingUtilities;

/**
 * A small dialog of the JDK's own, not modal: it comes up on the Swing thread and the
 * caller goes on at once. In a JVM without a display (headless) nothing is shown: the
 * host's log line is all there is then.
 */
public final class DialogNotice implements UserNotice {
    private final String title;

    public DialogNotice(String title) {
        this.title = title;
    }

    @Override
    public void tell(String message) {
        if (GraphicsEnvironment.isHeadless()) {
            return;
        }
        SwingUtilities.invokeLater(() -> {
            JOptionPane pane = new JOptionPane(message, JOptionPane.INFORMATION_MESSAGE,
                    JOptionPane.DEFAULT_OPTION, null, new Object[] {"知道了"});
            JDialog dialog = pane.createDialog(title);
            dialog.setModal(false);
            dialog.setAlwaysOnTop(true);
            // The pane closes and disposes the dialog when its button is pressed.
            dialog.setVisible(true);
        });
    }
}
