package primer.host;

/**
 * Where the recorder keeps its takes beyond the last one: the app's practice log, under the
 * passage the reading screen shows. Takes are 16-bit little-endian mono PCM at the
 * recorder's rate.
 */
public interface TakeLog {
    /** Keeps a finished take; from the recording's own thread. */
    void keep(byte[] pcm);

    /**
     * The take to play: null when the log has no say (play the last take, as without a log),
     * empty when the passage shown has none (nothing recorded).
     */
    byte[] latest();

    /** No log: the recorder keeps its last take only. */
    TakeLog NONE = new TakeLog() {
        @Override
        public void keep(byte[] pcm) {}

        @Override
        public byte[] latest() {
            return null;
        }
    };
}
