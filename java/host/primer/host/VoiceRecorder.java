package primer.host;

import java.io.ByteArrayOutputStream;
import java.util.EnumSet;
import java.util.Set;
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
 * once per cause in a run: one log line and a short sentence through the {@link UserNotice}.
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
    private final Set<Trouble> told = EnumSet.noneOf(Trouble.class);
    private TargetDataLine input;
    private Thread recording;
    private volatile boolean stopRecording;
    private SourceDataLine output;
    private Thread playing;
    private byte[] recorded = new byte[0];

    /** On the machine's devices, telling the user only through the log. */
    public VoiceRecorder(Consumer<String> log) {
        this(log, message -> {}, SoundLines.SYSTEM);
    }

    public VoiceRecorder(Consumer<String> log, UserNotice notice, SoundLines lines) {
        this.log = log;
        this.notice = notice;
        this.lines = lines;
    }

    public void record() {
        stopPlay();
        synchronized (this) {
            if (recording == null) {
                startRecording();
            }
        }
    }

    private void startRecording() {
        TargetDataLine line;
        try {
            line = lines.capture(FORMAT);
            line.open(FORMAT);
        } catch (LineUnavailableException | IllegalArgumentException | SecurityException e) {
            tell(Trouble.NO_MICROPHONE, e.getMessage());
            return;
        }
        input = line;
        stopRecording = false;
        line.start();
        recording = new Thread(() -> capture(line), "voice recording");
        recording.setDaemon(true);
        recording.start();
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
        if (out.size() >= MAX_BYTES) {
            log.accept("Brisel: recording stopped at its " + MAX_SECONDS + " s bound");
        }
        line.stop();
        line.close();
        synchronized (this) {
            recorded = out.toByteArray();
            if (lost && recording == Thread.currentThread()) {
                // A later record starts afresh; the screen's own stopRecord then finds nothing.
                recording = null;
                input = null;
            }
        }
        if (lost) {
            tell(Trouble.MICROPHONE_LOST, null);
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

    public synchronized void play() {
        if (recording != null || playing != null) {
            return;
        }
        if (recorded.length == 0) {
            tell(Trouble.NOTHING_RECORDED, null);
            return;
        }
        SourceDataLine line;
        try {
            line = lines.playback(FORMAT);
            line.open(FORMAT);
        } catch (LineUnavailableException | IllegalArgumentException | SecurityException e) {
            tell(Trouble.NO_SPEAKER, e.getMessage());
            return;
        }
        output = line;
        byte[] sound = recorded;
        line.start();
        playing = new Thread(() -> {
            line.write(sound, 0, sound.length);
            line.drain();
            line.close();
            synchronized (this) {
                if (output == line) {
                    output = null;
                    playing = null;
                }
            }
        }, "voice playback");
        playing.setDaemon(true);
        playing.start();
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
        synchronized (told) {
            if (!told.add(trouble)) {
                return;
            }
        }
        log.accept("Brisel: " + trouble.logLine + (reason == null ? "" : " (" + reason + ")"));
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
