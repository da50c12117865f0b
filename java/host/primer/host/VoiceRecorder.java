package primer.host;

import java.io.ByteArrayOutputStream;
import java.util.function.Consumer;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioSystem;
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
 * replaces the last. Where there is no device (or it is busy) the command is ignored and
 * one line says why.
 */
public final class VoiceRecorder {
    public static final int MAX_SECONDS = 60;
    public static final AudioFormat FORMAT = new AudioFormat(22050f, 16, 1, true, false);
    private static final int MAX_BYTES = MAX_SECONDS * 22050 * 2;

    private final Consumer<String> log;
    private TargetDataLine input;
    private Thread recording;
    private volatile boolean stopRecording;
    private SourceDataLine output;
    private Thread playing;
    private byte[] recorded = new byte[0];

    public VoiceRecorder(Consumer<String> log) {
        this.log = log;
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
            line = AudioSystem.getTargetDataLine(FORMAT);
            line.open(FORMAT);
        } catch (LineUnavailableException | IllegalArgumentException | SecurityException e) {
            log.accept("Brisel: no capture device (" + e.getMessage() + "); record ignored");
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
        while (!stopRecording && out.size() < MAX_BYTES) {
            int n = line.read(buffer, 0, Math.min(buffer.length, MAX_BYTES - out.size()));
            if (n <= 0 && !line.isOpen()) {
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
            log.accept("Brisel: nothing recorded; play ignored");
            return;
        }
        SourceDataLine line;
        try {
            line = AudioSystem.getSourceDataLine(FORMAT);
            line.open(FORMAT);
        } catch (LineUnavailableException | IllegalArgumentException | SecurityException e) {
            log.accept("Brisel: no playback device (" + e.getMessage() + "); play ignored");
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

    private static void join(Thread t) {
        try {
            t.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
