package primer.engine;

/**
 * Where the app's log lines go when the host has a log of its own (a phone's system log):
 * every debug line and every warning, one line a call, without a newline. Called on the
 * thread that calls into the renderer, under the renderer's lock: it must not wait for
 * another thread that may be calling the renderer.
 */
public interface LogSink {
    /** A debug log line ("width:1024.000000 height:768.000000"). */
    int DEBUG = 0;
    /** A line for the person running the app too (no sound device, say). */
    int WARNING = 1;

    void log(int level, String line);
}
