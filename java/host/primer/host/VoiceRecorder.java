package primer.host;

import java.io.ByteArrayOutputStream;
import java.util.function.Consumer;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.LineUnavailableException;
import javax.sound.sampled.SourceDataLine;
import javax.sound.sampled.TargetDataLine;

/**
 * Records from the default capture device and plays the recording back, with
 * javax.sound.sampled. The caller's thread only starts and stops: a recording and a
 * playback each run on a thread of their own, so the frames never wait for the sound card.
 *
 * <p>A recording is 16-bit mono PCM at 22050 Hz, kept in memory (never written to a file)
 * and bounded to {@link #MAX_SECONDS} seconds, where it stops by itself; a new recording
 * replaces the last. What cannot be done (no capture device, nothing recorded yet, no
 * playback device, the capture device lost mid-recording) is ignored, and the user is told
 * each time: one log line and a short sentence through the {@link UserNotice}, which keeps
 * a message from coming again too soon.
 *
 * <p>A recording or a playback that ends by itself (the whole recording played, the bound
 * reached, the device lost, or one that could not start at all) is reported to the
 * {@code ended} listener with "record" or "play", from whichever thread found it, never
 * while holding the recorder's lock; a stop that the caller asked for is not reported.
 */
public final class VoiceRecorder {
    public static final int MAX_SECONDS = 60;
    public static final AudioFormat FORMAT = new AudioFormat(22050f, 16, 1, true, false);
    private static final int MAX_BYTES = MAX_SECONDS * 22050 * 2;

    /** What the recorder could not do: its log line and what the user is told. */
    public enum Trouble {
        NO_MICROPHONE("no capture device; record ignored", "没有找到麦克风，不能录音"),
        NOTHING_RECORDED("nothing recorded; play ignored", "还没有录音哦，先按录音键录一段吧"),
        NO_SPEAKER("no playback device; play ignored", "没有找到喇叭，不能播放录音"),
        MICROPHONE_LOST("capture device lost; recording stopped", "麦克风断开了，录音停下来了");

        public final String logLine;
        public final String message;

        Trouble(String logLine, String message) {
            this.logLine = logLine;
            this.message = message;
        }
    }

    private final Consumer<String> log;
    private final UserNotice notice;
    private final SoundLines lines;
    private final Consumer<String> ended;
    private TargetDataLine input;
    private Thread recording;
    private volatile boolean stopRecording;
    private SourceDataLine output;
    private Thread playing;
    private byte[] recorded = new byte[0];
    private volatile Consumer<byte[]> takes = take -> {};

    /** On the machine's devices, telling the user only through the log. */
    public VoiceRecorder(Consumer<String> log) {
        this(log, message -> {}, SoundLines.SYSTEM);
    }

    public VoiceRecorder(Consumer<String> log, UserNotice notice, SoundLines lines) {
        this(log, notice, lines, what -> {});
    }

    public VoiceRecorder(Consumer<String> log, UserNotice notice, SoundLines lines,
            Consumer<String> ended) {
        this.log = log;
        this.notice = notice;
        this.lines = lines;
        this.ended = ended;
    }

    /**
     * Told of each take as it ends (stopped, at its bound, its device lost), on the
     * recording's own thread, with its bytes (16-bit little-endian mono at {@link #FORMAT}'s
     * rate); it must return at once, since stopRecord waits for that thread.
     */
    public void onTake(Consumer<byte[]> listener) {
        takes = listener;
    }

    private volatile TakeLog takeLog = TakeLog.NONE;

    /** Each finished take goes to `log` too, and play asks it which take to play. */
    public void keepTakesIn(TakeLog log) {
        takeLog = log == null ? TakeLog.NONE : log;
    }

    public void record() {
        stopPlay();
        String failed;
        synchronized (this) {
            failed = recording == null ? startRecording() : null;
        }
        if (failed != null) {
            tell(Trouble.NO_MICROPHONE, failed);
            ended.accept("record");
        }
    }

    /** Null when it started, else why not. */
    private String startRecording() {
        TargetDataLine line;
        try {
            line = lines.capture(FORMAT);
            line.open(FORMAT);
        } catch (LineUnavailableException | IllegalArgumentException | SecurityException e) {
            return e.getMessage() == null ? "" : e.getMessage();
        }
        input = line;
        stopRecording = false;
        line.start();
        recording = new Thread(() -> capture(line), "voice recording");
        recording.setDaemon(true);
        recording.start();
        return null;
    }

    private void capture(TargetDataLine line) {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        byte[] buffer = new byte[4096];
        boolean lost = false;
        while (!stopRecording && out.size() < MAX_BYTES) {
            int n;
            try {
                n = line.read(buffer, 0, Math.min(buffer.length, MAX_BYTES - out.size()));
            } catch (IllegalArgumentException | IllegalStateException e) {
                n = -1;
            }
            if (n <= 0 && !line.isOpen()) {
                // Closed under us without being asked to stop: the device went away.
                lost = !stopRecording;
                break;
            }
            out.write(buffer, 0, Math.max(n, 0));
        }
        boolean full = out.size() >= MAX_BYTES;
        if (full) {
            log.accept("Brisel: recording stopped at its " + MAX_SECONDS + " s bound");
        }
        line.stop();
        line.close();
        boolean byItself = false;
        byte[] take = out.toByteArray();
        if (take.length > 0) {
            takeLog.keep(take);
        }
        synchronized (this) {
            recorded = take;
            if ((lost || full) && recording == Thread.currentThread()) {
                // A later record starts afresh; a stopRecord that comes anyway finds nothing.
                recording = null;
                input = null;
                byItself = true;
            }
        }
        takes.accept(take);
        if (lost) {
            tell(Trouble.MICROPHONE_LOST, null);
        }
        if (byItself) {
            ended.accept("record");
        }
    }

    public void stopRecord() {
        Thread t;
        synchronized (this) {
            t = recording;
            if (t == null) {
                return;
            }
            stopRecording = true;
            input.stop();
            recording = null;
            input = null;
        }
        join(t);
    }

    public void play() {
        Trouble trouble;
        String reason = null;
        byte[] fromLog = isRecording() || isPlaying() ? null : takeLog.latest();
        synchronized (this) {
            if (recording != null || playing != null) {
                return;
            }
            if (fromLog != null) {
                recorded = fromLog;
            }
            if (recorded.length == 0) {
                trouble = Trouble.NOTHING_RECORDED;
            } else {
                reason = startPlaying();
                trouble = reason == null ? null : Trouble.NO_SPEAKER;
            }
        }
        if (trouble != null) {
            tell(trouble, reason);
            ended.accept("play");
        }
    }

    /** Null when it started, else why not. */
    private String startPlaying() {
        SourceDataLine line;
        try {
            line = lines.playback(FORMAT);
            line.open(FORMAT);
        } catch (LineUnavailableException | IllegalArgumentException | SecurityException e) {
            return e.getMessage() == null ? "" : e.getMessage();
        }
        output = line;
        byte[] sound = recorded;
        line.start();
        playing = new Thread(() -> {
            line.write(sound, 0, sound.length);
            line.drain();
            line.close();
            boolean byItself = false;
            synchronized (this) {
                if (output == line) {
                    output = null;
                    playing = null;
                    byItself = true;
                }
            }
            if (byItself) {
                ended.accept("play");
            }
        }, "voice playback");
        playing.setDaemon(true);
        playing.start();
        return null;
    }

    public void stopPlay() {
        Thread t;
        synchronized (this) {
            t = playing;
            if (t == null) {
                return;
            }
            // Closing the line ends a write that is under way.
            output.stop();
            output.flush();
            output.close();
            output = null;
            playing = null;
        }
        join(t);
    }

    /** Bytes of the last finished recording. */
    public synchronized int recordedBytes() {
        return recorded.length;
    }

    public synchronized boolean isRecording() {
        return recording != null;
    }

    public synchronized boolean isPlaying() {
        return playing != null;
    }

    private void tell(Trouble trouble, String reason) {
        boolean why = reason != null && !reason.isEmpty();
        log.accept("Brisel: " + trouble.logLine + (why ? " (" + reason + ")" : ""));
        notice.tell(trouble.message);
    }

    private static void join(Thread t) {
        try {
            t.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
