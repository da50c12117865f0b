package primer.engine;

/**
 * The engine's renderer on the Java side: a host that has a drawing surface calls {@link
 * #nativeInit} with its size, then drives the frames, the touches, the back key and the
 * app's background and foreground from one thread, the one that calls nativeInit. The
 * native library (libprimer) must be loaded first; the engine keeps one app per process,
 * so any number of renderers share it.
 */
public final class PrimerRenderer {
    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int TOUCH_CANCELLED = 3;

    /**
     * Before the first nativeInit: the platform flags of the primer program (--headless,
     * --assets DIR, --settings FILE, --seed N, --trace FILE, --scene N). Returns an error
     * message, or null when they were taken.
     */
    public static native String nativeConfigure(String[] args);

    /**
     * Before the first nativeInit: the parts of the platform that the host supplies, either
     * null. Assets as bytes ({@link AssetSource}): no asset folder is needed then. A log
     * ({@link LogSink}): every log line and every line the native side would write on
     * standard error goes there. The settings file is nativeConfigure's --settings. What is
     * not supplied is the desktop's: the asset folder (--assets), standard error. A second
     * call replaces the first. Returns an error message, or null when they were taken.
     */
    public static native String nativeSupply(AssetSource assets, LogSink log);

    /**
     * The renderer initialisation: the first call sets the surface size, creates the app and
     * runs it; later calls (a recreated surface) change nothing.
     */
    public native void nativeInit(int width, int height);

    /**
     * One frame (1/60 s); false once the app's window has been closed or a trace line could
     * not be written (see {@link #nativeFailure}); no frame runs then.
     */
    public native boolean nativeFrame();

    /**
     * Why the app stopped early (a trace line that could not be written) or never started (a
     * failed first nativeInit), one line; null while it runs as it should.
     */
    public native String nativeFailure();

    /** Whether the app shows in a window of its own (false: headless, or not initialised). */
    public native boolean nativeHasWindow();

    public native void nativeKeyBack();

    /** The app goes to the background: engine and music paused, effects stopped. */
    public native void nativePause();

    /** The app comes back: engine and music resumed. */
    public native void nativeResume();

    /**
     * A script line that is neither input nor time ("probe 4/3", "screenshot FILE", "scene
     * N"). Returns an error message, or null when it ran.
     */
    public native String nativeCommand(String line);

    private native void nativeTouches(int phase, int[] ids, float[] xs, float[] ys);

    /**
     * Touches of one phase, several at once: pointer ids and view positions in pixels (origin
     * top left), one entry of each array a touch.
     */
    public void touches(int phase, int[] ids, float[] xs, float[] ys) {
        if (phase < TOUCH_BEGAN || phase > TOUCH_CANCELLED) {
            throw new IllegalArgumentException("no touch phase " + phase);
        }
        if (ids.length != xs.length || ids.length != ys.length) {
            throw new IllegalArgumentException("ids, xs and ys differ in length");
        }
        nativeTouches(phase, ids, xs, ys);
    }

    /** One touch of one phase. */
    public void touch(int phase, int id, float x, float y) {
        touches(phase, new int[] {id}, new float[] {x}, new float[] {y});
    }
}
