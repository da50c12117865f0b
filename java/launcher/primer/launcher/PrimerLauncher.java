package primer.launcher;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import primer.engine.PrimerRenderer;

/**
 * Runs the app from Java as its host does: loads libprimer, initialises the renderer and
 * drives it. In a window (the default) it hands frames to the native side until the window
 * is closed; with --script FILE it plays the script through the renderer's own methods
 * (touches, frames, back key, pause and resume) and ends after its last line.
 *
 * <p>Flags: --script FILE, --size WxH (default 1024x768); every other flag is the primer
 * program's own (--headless, --assets, --settings, --seed, --trace, --scene) and goes to
 * the native side. The library comes from java.library.path, or from the file named by
 * the system property primer.library.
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
                continue;
            }
            headless |= a.equals("--headless");
            nativeArgs.add(a);
        }
        if (headless && script == null) {
            return usage("--headless runs a --script");
        }
        List<String> lines = null;
        if (script != null) {
            try {
                lines = Files.readAllLines(Paths.get(script), StandardCharsets.UTF_8);
            } catch (IOException e) {
                return usage("cannot read script " + script + ": " + e.getMessage());
            }
        }

        String library = System.getProperty("primer.library");
        if (library != null) {
            System.load(library);
        } else {
            System.loadLibrary("primer");
        }
        String error = PrimerRenderer.nativeConfigure(nativeArgs.toArray(new String[0]));
        if (error != null) {
            return usage(error);
        }
        PrimerRenderer renderer = new PrimerRenderer();
        renderer.nativeInit(width, height);
        if (lines == null) {
            if (!renderer.nativeHasWindow()) {
                System.err.println("primer launcher: no window to show the app in"
                        + " (--script runs it without one)");
                return 1;
            }
            while (renderer.nativeFrame()) {
                // The native side paces the frames and handles the window's events.
            }
            return 0;
        }
        try {
            new ScriptPlayer(renderer).play(lines, script);
        } catch (ScriptPlayer.ScriptError e) {
            System.err.println(e.getMessage());
            return 2;
        }
        return 0;
    }

    private static int usage(String problem) {
        System.err.println("primer launcher: " + problem);
        System.err.println(
                "usage: PrimerLauncher [--script FILE] [--size WxH] [--headless] [--assets DIR]"
                        + " [--settings FILE] [--seed N] [--trace FILE] [--scene N]");
        return 2;
    }
}
