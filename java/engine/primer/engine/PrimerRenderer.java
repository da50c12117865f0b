package primer.engine;

/**
 * The engine's renderer on the Java side: a host that has a drawing surface calls {@link
 * #nativeInit} with its size on its render thread, then drives the frames from that thread.
 * A recreated render thread calls nativeInit again and draws from then on; the app and its
 * state carry over. Touches, the back key, pause and resume may come from any thread (a
 * phone's UI thread) and take effect at once: calls run one after another, so a call waits
 * at most for the frame in progress, and these four not even that long when the call in
 * progress waits on a slow {@link AssetSource}: they are handed to it then, to run before it
 * returns. The native library (libprimer) must be loaded
 * first; the engine keeps one app per process, so any number of renderers share it.
 */
public final class PrimerRenderer {
    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int TOUCH_CANCELLED = 3;

    /** What a script line is, as {@link #nativeParseScriptLine} reports it in command[0]. */
    public static final int SCRIPT_BLANK = -1;
    public static final int SCRIPT_WAIT = 0;
    public static final int SCRIPT_TAP = 1;
    public static final int SCRIPT_DOWN = 2;
    public static final int SCRIPT_MOVE = 3;
    public static final int SCRIPT_UP = 4;
    public static final int SCRIPT_CANCEL = 5;
    public static final int SCRIPT_DRAG = 6;
    public static final int SCRIPT_KEY_BACK = 7;
    public static final int SCRIPT_BACKGROUND = 8;
    public static final int SCRIPT_FOREGROUND = 9;
    /** probe, screenshot, scene, wheel or ended: the line goes to {@link #nativeCommand} as it is. */
    public static final int SCRIPT_NATIVE = 10;
    /** The numbers of a parsed line: kind, seconds, x, y, end x, end y, touch id. */
    public static final int SCRIPT_NUMBERS = 7;

    /**
     * One line of a script, its bytes without the line end, read by the primer program's
     * own parser, so that a host playing scripts takes exactly the lines the program takes
     * and says the same about the others. {@code first} for a file's first line (it may
     * begin with a UTF-8 byte order mark). Fills {@code command} (at least SCRIPT_NUMBERS
     * long) and returns null, or returns what is wrong with the line (without file and line
     * number). Needs no nativeInit; any thread.
     */
    public static native String nativeParseScriptLine(byte[] line, boolean first, double[] command);

    /**
     * Before the first nativeInit: the platform flags of the primer program (--headless,
     * --assets DIR, --settings FILE, --seed N, --trace FILE, --scene N, --size WxH), and
     * --virtual-clock: every frame advances 1/60 s whatever the time, as a script's do, so
     * that a scripted run repeats byte for byte. Returns an error message, or null when they
     * were taken.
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
     * The renderer initialisation, on the thread that is to draw: the first call sets the
     * surface size, creates the app and runs it; a later call (a recreated surface, perhaps
     * on a new render thread) makes its thread the one that draws and changes nothing else:
     * the launch's size stays (the host scales the surface).
     */
    public native void nativeInit(int width, int height);

    /**
     * One frame, on the thread of the last nativeInit, advancing the real time since the
     * frame before (at most 0.25 s; the first frame, and the first after nativeInit or
     * resume, 1/60 s), read from the library's monotonic clock; under --virtual-clock 1/60
     * s. False, and no frame, from any other thread, once the app's window has been closed
     * or once a trace line could not be written (see {@link #nativeFailure}).
     */
    public native boolean nativeFrame();

    /**
     * As {@link #nativeFrame}, with the host's frame time instead of the library's clock
     * (System.nanoTime(), or a display's frame time on the same clock).
     */
    public native boolean nativeFrameAt(long frameTimeNanos);

    /**
     * Why the app stopped early (a trace line that could not be written) or never started (a
     * failed first nativeInit), one line; null while it runs as it should.
     */
    public native String nativeFailure();

    /** Whether the app shows in a window of its own (false: headless, or not initialised). */
    public native boolean nativeHasWindow();

    public native void nativeKeyBack();

    /** {@link #voiceEnded}: the recording has ended. */
    public static final String VOICE_RECORD = "record";
    /** {@link #voiceEnded}: the playback has ended. */
    public static final String VOICE_PLAY = "play";

    /**
     * The host's word that a recording ({@link #VOICE_RECORD}) or a playback ({@link
     * #VOICE_PLAY}) that setVideo started has ended by itself: the take reached its bound,
     * recording could not start, the whole take has been played. The reading screen then
     * stands as after the button's second tap, without its click and without a command back
     * to the host. From any thread, also from inside setVideo or while holding a lock that
     * setVideo waits for: it takes no lock of the library's, only leaves the word for the
     * next frame. Before the first nativeInit it is ignored.
     */
    public static native void voiceEnded(String what);

    /**
     * The passage the reading screen shows (the last one it showed; 0 is the first), or -1
     * before it has shown one. The arrows change it; the stored settings key does not follow
     * them, so a host that keeps or judges takes asks here. No lock, any thread.
     */
    public static native int nativeCurrentPassage();

    /**
     * A take (16-bit mono PCM at {@code rate}, 8000 to 48000 Hz) held against the recitation
     * of {@code passage}: the result as one JSON line, the shape {@code primer --assess}
     * prints (heard, same_passage, lines with read/start/end, pace, pace_band, pauses, stars,
     * sentence), or null with one line in the log (a rate out of bounds, a passage that is
     * not the pack's, a missing recording, before nativeInit). Call it from a thread of the
     * host's own, never the UI thread: it waits for the frame in progress only to fetch the
     * passage's recitation (made once per passage) and then judges the take on the calling
     * thread, some milliseconds per second of take.
     */
    public static native String nativeAssessTake(short[] pcm, int rate, int passage);

    /**
     * Keeps a take the host made (16-bit mono at rate Hz, 8000 to 48000) in the practice log
     * (nativeConfigure's --practice FILE) under the passage the reading screen shows. False
     * without a log, while no passage is shown, or for an empty take. Any thread, no lock;
     * the take is written on the library's own thread.
     */
    public static native boolean nativeKeepTake(short[] pcm, int rate);

    /**
     * The latest take of the passage the reading screen shows, at rate Hz: null without a
     * practice log or while no passage is shown (play your own last take then), an empty
     * array when this passage has none (as with nothing recorded). Any thread, no lock.
     */
    public static native short[] nativeLatestTake(int rate);

    /** The app goes to the background: engine and music paused, effects stopped. */
    public native void nativePause();

    /** The app comes back: engine and music resumed. */
    public native void nativeResume();

    /**
     * A script line that is neither input nor time ("probe 4/3", "screenshot FILE", "scene
     * N"), from any thread (a screenshot draws: only on the thread of the last nativeInit).
     * Returns an error message, or null when it ran.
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
