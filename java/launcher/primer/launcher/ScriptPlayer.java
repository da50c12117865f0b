package primer.launcher;

import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import primer.engine.PrimerRenderer;

/**
 * Plays the primer program's script format through a renderer: each line is read by the
 * program's own parser on the native side (so both take the same lines and give the same
 * error lines), then input and time go through the renderer's touch, frame, key and
 * lifecycle methods, as a host's own events would; probe, screenshot and scene lines go to
 * the native side as they are. A script runs the same here as under the primer program,
 * frame for frame.
 */
final class ScriptPlayer {
    static final class ScriptError extends Exception {
        private static final long serialVersionUID = 1L;

        ScriptError(String message) {
            super(message);
        }
    }

    private static final double FRAME = 1.0 / 60;
    private static final byte[] BYTE_ORDER_MARK = {(byte) 0xEF, (byte) 0xBB, (byte) 0xBF};
    private final PrimerRenderer renderer;
    private final double[] command = new double[PrimerRenderer.SCRIPT_NUMBERS];
    private boolean open = true;

    ScriptPlayer(PrimerRenderer renderer) {
        this.renderer = renderer;
    }

    /** The whole script checked, before anything runs: the first bad line is the error. */
    static void check(ScriptFile file, String name) throws ScriptError, ScriptFile.Unreadable {
        double[] command = new double[PrimerRenderer.SCRIPT_NUMBERS];
        file.forEachLine((bytes, number) -> {
            parse(bytes, number, name, command);
            return true;
        });
    }

    /** Plays a checked script to its end, or until the renderer stops. */
    void play(ScriptFile file, String name) throws ScriptError, ScriptFile.Unreadable {
        file.forEachLine((bytes, number) -> {
            int kind = parse(bytes, number, name, command);
            if (kind != PrimerRenderer.SCRIPT_BLANK) {
                run(kind, number == 1 ? withoutByteOrderMark(bytes) : bytes, number, name);
            }
            return open;
        });
    }

    private static int parse(byte[] bytes, int number, String name, double[] command)
            throws ScriptError {
        String problem = PrimerRenderer.nativeParseScriptLine(bytes, number == 1, command);
        if (problem != null) {
            throw new ScriptError(name + ":" + number + ": " + problem);
        }
        return (int) command[0];
    }

    private void run(int kind, byte[] line, int number, String name) throws ScriptError {
        float x = (float) command[2];
        float y = (float) command[3];
        int id = (int) command[6];
        switch (kind) {
            case PrimerRenderer.SCRIPT_WAIT:
                frames(frames(command[1]));
                break;
            case PrimerRenderer.SCRIPT_TAP:
                renderer.touch(PrimerRenderer.TOUCH_BEGAN, 0, x, y);
                frames(1);
                renderer.touch(PrimerRenderer.TOUCH_ENDED, 0, x, y);
                break;
            case PrimerRenderer.SCRIPT_DOWN:
                renderer.touch(PrimerRenderer.TOUCH_BEGAN, id, x, y);
                break;
            case PrimerRenderer.SCRIPT_MOVE:
                renderer.touch(PrimerRenderer.TOUCH_MOVED, id, x, y);
                break;
            case PrimerRenderer.SCRIPT_UP:
                renderer.touch(PrimerRenderer.TOUCH_ENDED, id, x, y);
                break;
            case PrimerRenderer.SCRIPT_CANCEL:
                renderer.touch(PrimerRenderer.TOUCH_CANCELLED, id, x, y);
                break;
            case PrimerRenderer.SCRIPT_DRAG:
                drag(x, y, (float) command[4], (float) command[5], command[1]);
                break;
            case PrimerRenderer.SCRIPT_KEY_BACK:
                renderer.nativeKeyBack();
                break;
            case PrimerRenderer.SCRIPT_BACKGROUND:
                renderer.nativePause();
                break;
            case PrimerRenderer.SCRIPT_FOREGROUND:
                renderer.nativeResume();
                break;
            default:
                String error = renderer.nativeCommand(new String(line, StandardCharsets.UTF_8));
                if (error != null) {
                    throw new ScriptError(name + ":" + number + ": " + error);
                }
                break;
        }
    }

    private static byte[] withoutByteOrderMark(byte[] line) {
        boolean marked = line.length >= BYTE_ORDER_MARK.length
                && Arrays.equals(line, 0, BYTE_ORDER_MARK.length, BYTE_ORDER_MARK, 0,
                        BYTE_ORDER_MARK.length);
        return marked ? Arrays.copyOfRange(line, BYTE_ORDER_MARK.length, line.length) : line;
    }

    private void drag(float x0, float y0, float x1, float y1, double seconds) {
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

    /** Whole frames in `seconds` (at most the parser's 1000000 s), as the program rounds them. */
    private static int frames(double seconds) {
        return (int) Math.round(seconds / FRAME);
    }

    private void frames(int count) {
        for (int i = 0; i < count && open; ++i) {
            open = renderer.nativeFrame();
        }
    }
}
