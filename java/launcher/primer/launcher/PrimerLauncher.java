package primer.launcher;

import java.util.ArrayList;
import java.util.List;
import primer.engine.PrimerRenderer;

/**
 * Runs the app from Java as its host does: loads libprimer, initialises the renderer and
 * drives it. In a window (the default) it hands frames to the native side until the window
 * is closed; with --script FILE it plays the script through the renderer's own methods
 * (touches, frames, back key, pause and resume) and ends after its last line. The script is
 * read as the primer program reads it (see ScriptFile) and each line by the program's own
 * parser, so both take the same scripts and refuse the same ones with the same line.
 *
 * <p>Flags: --script FILE, --size WxH (default 1024x768, fitted to the screen; given, the
 * window is exactly that size); every other flag is the primer program's own (--headless,
 * --assets, --settings, --seed, --trace, --scene) and goes to the native side, as --size
 * does too. The library comes from java.library.path, or from the file named by the system
 * property primer.library.
 *
 * <p>Exit codes as the primer program's: 0 done, 1 no window to show the app in, 2 bad
 * flags, a bad script (nothing has run then) or a trace that could not be written (the run
 * stops at the first lost line).
 */
public final class PrimerLauncher {
    private PrimerLauncher() {}

    public static void main(String[] args) {
        System.exit(run(args));
    }

    static int run(String[] args) {
        String script = null;
        int width = 1024;
        int height = 768;
        boolean headless = false;
        List<String> nativeArgs = new ArrayList<>();
        for (int i = 0; i < args.length; ++i) {
            String a = args[i];
            if (a.equals("--script") || a.equals("--size")) {
                if (i + 1 >= args.length) {
                    return usage(a + " needs a value");
                }
                String value = args[++i];
                if (a.equals("--script")) {
                    script = value;
                    continue;
                }
                String[] wh = value.split("x", -1);
                try {
                    width = Integer.parseInt(wh[0]);
                    height = wh.length == 2 ? Integer.parseInt(wh[1]) : -1;
                } catch (NumberFormatException e) {
                    height = -1;
                }
                if (width <= 0 || height <= 0) {
                    return usage("--size takes WxH, not " + value);
                }
                // The native side then keeps the window at this size.
                nativeArgs.add(a);
                nativeArgs.add(value);
                continue;
            }
            headless |= a.equals("--headless");
            nativeArgs.add(a);
        }
        if (headless && script == null) {
            return usage("--headless runs a --script");
        }
        if (!headless && script == null && System.getenv("DISPLAY") == null
                && System.getenv("WAYLAND_DISPLAY") == null) {
            // Nothing to show a window on: said once, before anything starts.
            System.err.println("primer launcher: no display to show the app in"
                    + " (--headless --script FILE runs it without one)");
            return 1;
        }
        String library = System.getProperty("primer.library");
        if (library != null) {
            System.load(library);
        } else {
            System.loadLibrary("primer");
        }
        // The script is checked whole, by the native side's parser, before anything runs.
        ScriptFile lines = null;
        if (script != null) {
            try {
                lines = ScriptFile.open(script);
                ScriptPlayer.check(lines, script);
            } catch (ScriptFile.Unreadable e) {
                return fail(e.getMessage());
            } catch (ScriptPlayer.ScriptError e) {
                System.err.println(e.getMessage());
                return 2;
            }
            // A script's frames are 1/60 s each, as under the primer program.
            nativeArgs.add("--virtual-clock");
        }
        String error = PrimerRenderer.nativeConfigure(nativeArgs.toArray(new String[0]));
        if (error != null) {
            return usage(error);
        }
        PrimerRenderer renderer = new PrimerRenderer();
        renderer.nativeInit(width, height);
        if (renderer.nativeFailure() != null) {
            return fail(renderer.nativeFailure());
        }
        if (lines == null) {
            if (!renderer.nativeHasWindow()) {
                System.err.println("primer launcher: no window to show the app in"
                        + " (--script runs it without one)");
                return 1;
            }
            while (renderer.nativeFrame()) {
                // The native side paces the frames and handles the window's events.
            }
        } else {
            try {
                new ScriptPlayer(renderer).play(lines, script);
            } catch (ScriptFile.Unreadable e) {
                return fail(e.getMessage());
            } catch (ScriptPlayer.ScriptError e) {
                System.err.println(e.getMessage());
                return 2;
            }
        }
        String failure = renderer.nativeFailure();
        return failure == null ? 0 : fail(failure);
    }

    private static int fail(String problem) {
        System.err.println("primer launcher: " + problem);
        return 2;
    }

    private static int usage(String problem) {
        System.err.println("primer launcher: " + problem);
        System.err.println(
                "usage: PrimerLauncher [--script FILE] [--size WxH] [--headless] [--assets DIR]"
                        + " [--settings FILE] [--seed N] [--trace FILE] [--scene N]");
        return 2;
    }
}
