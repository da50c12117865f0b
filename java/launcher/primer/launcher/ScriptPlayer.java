package primer.launcher;

import java.util.List;
import primer.engine.PrimerRenderer;

/**
 * Plays the primer program's script format through a renderer: input and time go through
 * its touch, frame, key and lifecycle methods, as a host's own events would; probe,
 * screenshot and scene lines go to the native side as they are. A script runs the same
 * here as under the primer program, frame for frame.
 */
final class ScriptPlayer {
    static final class ScriptError extends Exception {
        private static final long serialVersionUID = 1L;

        ScriptError(String message) {
            super(message);
        }
    }

    private static final double FRAME = 1.0 / 60;
    private final PrimerRenderer renderer;
    private boolean open = true;

    ScriptPlayer(PrimerRenderer renderer) {
        this.renderer = renderer;
    }

    /**
     * Checks the input and time lines first, so a mistyped one never leaves a half-run script
     * behind; the native side checks its own lines when they run.
     */
    void play(List<String> lines, String name) throws ScriptError {
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < lines.size() && open; ++i) {
                String line = lines.get(i);
                int hash = line.indexOf('#');
                String[] w = (hash >= 0 ? line.substring(0, hash) : line).trim().split("[ \t]+");
                if (w[0].isEmpty()) {
                    continue;
                }
                try {
                    run(w, line, pass == 0);
                } catch (NumberFormatException | ArrayIndexOutOfBoundsException e) {
                    throw new ScriptError(name + ":" + (i + 1) + ": bad line: " + line.trim());
                } catch (ScriptError e) {
                    throw new ScriptError(name + ":" + (i + 1) + ": " + e.getMessage());
                }
            }
        }
    }

    private void run(String[] w, String line, boolean check) throws ScriptError {
        switch (w[0]) {
            case "wait":
                count(w, 2);
                int n = frames(Double.parseDouble(w[1]));
                if (!check) {
                    frames(n);
                }
                break;
            case "tap":
                count(w, 3);
                float x = Float.parseFloat(w[1]);
                float y = Float.parseFloat(w[2]);
                if (!check) {
                    renderer.touch(PrimerRenderer.TOUCH_BEGAN, 0, x, y);
                    frames(1);
                    renderer.touch(PrimerRenderer.TOUCH_ENDED, 0, x, y);
                }
                break;
            case "down":
            case "move":
            case "up":
            case "cancel":
                touch(w, check);
                break;
            case "drag":
                count(w, 6);
                drag(Float.parseFloat(w[1]), Float.parseFloat(w[2]), Float.parseFloat(w[3]),
                        Float.parseFloat(w[4]), Double.parseDouble(w[5]), check);
                break;
            case "key":
                count(w, 2);
                if (!w[1].equals("back")) {
                    throw new ScriptError("no key " + w[1]);
                }
                if (!check) {
                    renderer.nativeKeyBack();
                }
                break;
            case "app":
                count(w, 2);
                if (!w[1].equals("background") && !w[1].equals("foreground")) {
                    throw new ScriptError("app takes background or foreground");
                }
                if (!check) {
                    if (w[1].equals("background")) {
                        renderer.nativePause();
                    } else {
                        renderer.nativeResume();
                    }
                }
                break;
            case "probe":
            case "screenshot":
            case "scene":
                if (!check) {
                    String error = renderer.nativeCommand(line);
                    if (error != null) {
                        throw new ScriptError(error);
                    }
                }
                break;
            default:
                throw new ScriptError("unknown command " + w[0]);
        }
    }

    private static void count(String[] w, int n) throws ScriptError {
        if (w.length != n) {
            throw new ScriptError(w[0] + " takes " + (n - 1) + " values");
        }
    }

    private void touch(String[] w, boolean check) throws ScriptError {
        if (w.length != 3 && w.length != 4) {
            throw new ScriptError(w[0] + " takes X Y [ID]");
        }
        float x = Float.parseFloat(w[1]);
        float y = Float.parseFloat(w[2]);
        int id = w.length == 4 ? Integer.parseInt(w[3]) : 0;
        int phase = w[0].equals("down") ? PrimerRenderer.TOUCH_BEGAN
                : w[0].equals("move") ? PrimerRenderer.TOUCH_MOVED
                : w[0].equals("up") ? PrimerRenderer.TOUCH_ENDED
                : PrimerRenderer.TOUCH_CANCELLED;
        if (!check) {
            renderer.touch(phase, id, x, y);
        }
    }

    private void drag(float x0, float y0, float x1, float y1, double seconds, boolean check)
            throws ScriptError {
        if (seconds < 0) {
            throw new ScriptError("drag takes a time of 0 or more");
        }
        if (check) {
            return;
        }
        renderer.touch(PrimerRenderer.TOUCH_BEGAN, 0, x0, y0);
        // At least one frame, so even "drag ... 0" moves once before it lifts.
        int n = Math.max(1, frames(seconds));
        for (int i = 1; i <= n; ++i) {
            frames(1);
            float t = (float) i / (float) n;
            renderer.touch(PrimerRenderer.TOUCH_MOVED, 0, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
        }
        renderer.touch(PrimerRenderer.TOUCH_ENDED, 0, x1, y1);
    }

    private static int frames(double seconds) throws ScriptError {
        if (!(seconds >= 0)) {
            throw new ScriptError("a time of 0 or more");
        }
        return (int) Math.round(seconds / FRAME);
    }

    private void frames(int count) {
        for (int i = 0; i < count && open; ++i) {
            open = renderer.nativeFrame();
        }
    }
}
