package com.kandorp.Brisel;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import primer.engine.PrimerRenderer;
import primer.host.DialogNotice;
import primer.host.SoundLines;
import primer.host.TakeCard;
import primer.host.TakeLog;
import primer.host.VoiceRecorder;

/**
 * The app's Java host as the native side calls it: one static method that records the
 * user's voice from the default capture device and plays it back, on the desktop with the
 * JDK's own sound API, and tells the app ({@link PrimerRenderer#voiceEnded}) when either
 * ends by itself. Each take is judged against the passage the screen shows
 * ({@link PrimerRenderer#nativeAssessTake}) and earns a card of its own ({@link TakeCard}).
 */
public final class Brisel {
    /**
     * What the recorder could not do is told in a small dialog of the JDK's (none in a
     * headless JVM), unless the system property primer.host.dialogs is "false": then only
     * the log line is written.
     */
    private static final VoiceRecorder RECORDER = new VoiceRecorder(System.err::println,
            Boolean.parseBoolean(System.getProperty("primer.host.dialogs", "true"))
                    ? new DialogNotice("温馨提示～")
                    : message -> {},
            SoundLines.SYSTEM, Brisel::ended);

    /**
     * A recording or playback that ended by itself, told to the app so that its button stops
     * waiting for a second tap; from the recorder's own threads, or from inside setVideo.
     */
    private static void ended(String what) {
        try {
            PrimerRenderer.voiceEnded(what);
        } catch (UnsatisfiedLinkError e) {
            System.err.println("Brisel: the native library is not loaded; " + what + " ended unheard");
        }
    }

    /** Judges each take on a thread of its own, never the recording's or the frame's. */
    private static final ExecutorService JUDGE = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "take judge");
        t.setDaemon(true);
        return t;
    });
    private static final TakeCard CARD = new TakeCard();

    private static final int RATE = (int) VoiceRecorder.FORMAT.getSampleRate();

    static {
        RECORDER.onTake(Brisel::judge);
        // The practice log (nativeConfigure's --practice FILE): each take is kept under the
        // passage shown, and play plays that passage's latest take.
        RECORDER.keepTakesIn(new TakeLog() {
            @Override
            public void keep(byte[] pcm) {
                try {
                    PrimerRenderer.nativeKeepTake(shorts(pcm), RATE);
                } catch (UnsatisfiedLinkError e) {
                    // No library: the take stays the recorder's own.
                }
            }

            @Override
            public byte[] latest() {
                try {
                    short[] take = PrimerRenderer.nativeLatestTake(RATE);
                    return take == null ? null : bytes(take);
                } catch (UnsatisfiedLinkError e) {
                    return null;
                }
            }
        });
    }

    private static short[] shorts(byte[] pcm) {
        short[] out = new short[pcm.length / 2];
        ByteBuffer.wrap(pcm).order(ByteOrder.LITTLE_ENDIAN).asShortBuffer().get(out);
        return out;
    }

    private static byte[] bytes(short[] take) {
        ByteBuffer out = ByteBuffer.allocate(take.length * 2).order(ByteOrder.LITTLE_ENDIAN);
        out.asShortBuffer().put(take);
        return out.array();
    }

    /**
     * A take that has ended, held against the passage the screen shows (read now, as the
     * take ends); its card comes up when it is judged. From the recording's thread, which
     * stopRecord waits for inside a frame: the judging waits for that frame, so it goes to
     * a thread of its own.
     */
    private static void judge(byte[] take) {
        int passage;
        try {
            passage = PrimerRenderer.nativeCurrentPassage();
        } catch (UnsatisfiedLinkError e) {
            return;  // no library, no passage: the take is kept, unjudged
        }
        if (passage < 0) {
            return;
        }
        JUDGE.execute(() -> {
            String result = PrimerRenderer.nativeAssessTake(shorts(take), RATE, passage);
            if (result != null) {
                System.err.println("Brisel: take of passage " + passage + ": " + result);
                CARD.show(result);
            }
        });
    }

    private Brisel() {}

    /** "record", "stopRecord", "play" or "stopPlay"; anything else is logged and ignored. */
    public static void setVideo(String command) {
        switch (command) {
            case "record":
                RECORDER.record();
                break;
            case "stopRecord":
                RECORDER.stopRecord();
                break;
            case "play":
                RECORDER.play();
                break;
            case "stopPlay":
                RECORDER.stopPlay();
                break;
            default:
                System.err.println("Brisel: unknown command " + command);
        }
    }

    /** The recorder behind the commands, for tests. */
    public static VoiceRecorder recorder() {
        return RECORDER;
    }
}
