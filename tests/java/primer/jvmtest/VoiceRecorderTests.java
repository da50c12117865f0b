package primer.jvmtest;

import java.awt.Component;
import java.awt.Container;
import java.awt.Window;
import java.lang.reflect.Proxy;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicLong;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.LineUnavailableException;
import javax.sound.sampled.SourceDataLine;
import javax.sound.sampled.TargetDataLine;
import javax.swing.JButton;
import javax.swing.JDialog;
import javax.swing.JOptionPane;
import javax.swing.SwingUtilities;
import primer.host.DialogNotice;
import primer.host.SoundLines;
import primer.host.TakeCard;
import primer.host.VoiceRecorder;

/**
 * The desktop host's recorder on sound lines of the test's own: none at all, a capture
 * device that goes away mid-recording, one that fills the bound, a playback that ends, and
 * nothing recorded. What the user is told (one log line and one sentence each time) and
 * what the app is told has ended are checked, not the sound.
 * With "dialog" (and a display), the JDK dialog that tells the user, and its quiet time.
 * java primer.jvmtest.VoiceRecorderTests [dialog]; exits with 1 after printing each failed
 * check.
 */
public final class VoiceRecorderTests {
    private final List<String> failures = new ArrayList<>();

    public static void main(String[] args) throws Exception {
        VoiceRecorderTests t = new VoiceRecorderTests();
        if (args.length > 0 && args[0].equals("dialog")) {
            t.theDialogComesUpWithoutHoldingAnyoneAndItsButtonClosesIt();
            t.aMessageComesAgainOnlyAfterItsQuietTime();
        } else {
            t.withoutDevicesEachAskIsToldAndEnded();
            t.aCaptureDeviceLostMidRecordingIsToldAndTheRecordingKept();
            t.aPlaybackThatEndsByItselfIsReportedAndAStoppedOneIsNot();
            t.aRecordingStopsAtItsBoundAndIsReported();
            t.aCardReadsItsResult();
            t.aTakeLogKeepsEachTakeAndSaysWhichToPlay();
        }
        for (String f : t.failures) {
            System.out.println("FAILED: " + f);
        }
        System.out.println(t.failures.isEmpty() ? "passed" : "failed");
        System.exit(t.failures.isEmpty() ? 0 : 1);
    }

    private void check(boolean ok, String what) {
        if (!ok) {
            failures.add(what);
        }
    }

    private void checkTold(Told told, List<String> log, List<String> notices) {
        check(told.log.equals(log), "one log line a cause: " + told.log);
        check(told.notices.equals(notices), "one sentence a cause: " + told.notices);
    }

    /** What the recorder logged and told, and what it reported ended, kept from any thread. */
    private static final class Told {
        final List<String> log = Collections.synchronizedList(new ArrayList<>());
        final List<String> notices = Collections.synchronizedList(new ArrayList<>());
        final List<String> ended = Collections.synchronizedList(new ArrayList<>());
        final List<Integer> takes = Collections.synchronizedList(new ArrayList<>());

        VoiceRecorder recorder(SoundLines lines) {
            VoiceRecorder r = new VoiceRecorder(log::add, notices::add, lines, ended::add);
            r.onTake(take -> takes.add(take.length));
            return r;
        }
    }

    /** Waits (at most 2 s) until the condition holds; a recorder's thread makes it true. */
    private static boolean awaited(java.util.function.BooleanSupplier condition)
            throws InterruptedException {
        for (int i = 0; i < 200 && !condition.getAsBoolean(); ++i) {
            Thread.sleep(10);
        }
        return condition.getAsBoolean();
    }

    /** A line of the given kind whose methods answer through `answer` (null: a default). */
    @SuppressWarnings("unchecked")
    private static <T> T line(Class<T> kind, java.util.function.BiFunction<String, Object[], Object> answer) {
        return (T) Proxy.newProxyInstance(kind.getClassLoader(), new Class<?>[] {kind},
                (proxy, method, args) -> {
                    Object a = answer.apply(method.getName(), args);
                    if (a != null || !method.getReturnType().isPrimitive()) {
                        return a;
                    }
                    Class<?> r = method.getReturnType();
                    if (r == boolean.class) {
                        return false;
                    }
                    if (r == void.class) {
                        return null;
                    }
                    if (r == long.class) {
                        return 0L;
                    }
                    if (r == float.class) {
                        return 0f;
                    }
                    return 0;
                });
    }

    /** The given capture line (none if null) and no playback device. */
    private static SoundLines devices(TargetDataLine capture) {
        return devices(capture, null);
    }

    /** The given lines, none where null. */
    private static SoundLines devices(TargetDataLine capture, SourceDataLine speaker) {
        return new SoundLines() {
            @Override
            public TargetDataLine capture(AudioFormat format) throws LineUnavailableException {
                if (capture == null) {
                    throw new LineUnavailableException("no such line");
                }
                return capture;
            }

            @Override
            public SourceDataLine playback(AudioFormat format) throws LineUnavailableException {
                if (speaker == null) {
                    throw new LineUnavailableException("no such line");
                }
                return speaker;
            }
        };
    }

    private void withoutDevicesEachAskIsToldAndEnded() {
        Told told = new Told();
        VoiceRecorder r = told.recorder(devices(null));
        for (int round = 0; round < 2; ++round) {
            r.record();
            check(!r.isRecording(), "no capture device: not recording");
            r.play();
            check(!r.isPlaying(), "nothing recorded: not playing");
        }
        String noMicrophone = "Brisel: no capture device; record ignored (no such line)";
        String nothing = "Brisel: nothing recorded; play ignored";
        checkTold(told, List.of(noMicrophone, nothing, noMicrophone, nothing),
                List.of("没有找到麦克风，不能录音", "还没有录音哦，先按录音键录一段吧", "没有找到麦克风，不能录音",
                        "还没有录音哦，先按录音键录一段吧"));
        check(told.ended.equals(List.of("record", "play", "record", "play")),
                "the app hears that nothing runs: " + told.ended);
    }

    /** A speaker that takes every write at once and drains when told to or closed. */
    private static SourceDataLine speaker(java.util.concurrent.CountDownLatch drained) {
        return line(SourceDataLine.class, (name, args) -> {
            switch (name) {
                case "write": return (Integer) args[2];
                case "close":
                    drained.countDown();
                    return null;
                case "drain":
                    try {
                        drained.await();
                    } catch (InterruptedException e) {
                        Thread.currentThread().interrupt();
                    }
                    return null;
                default: return null;
            }
        });
    }

    /** A microphone that always has a full buffer to give; counts its reads. */
    private static TargetDataLine endlessMicrophone(AtomicInteger reads) {
        return line(TargetDataLine.class, (name, args) -> {
            switch (name) {
                case "read":
                    reads.incrementAndGet();
                    return (Integer) args[2];
                case "isOpen": return true;
                default: return null;
            }
        });
    }

    // Two full buffers, then a read that waits for the line's stop (or close), as a real
    // line's read waits for its sound and returns at a stop: a test that stops the recording
    // itself stops it before its bound, however loaded the machine.
    private static TargetDataLine heldMicrophone(AtomicInteger reads) {
        java.util.concurrent.CountDownLatch stopped = new java.util.concurrent.CountDownLatch(1);
        return line(TargetDataLine.class, (name, args) -> {
            switch (name) {
                case "read":
                    if (reads.incrementAndGet() <= 2) {
                        return (Integer) args[2];
                    }
                    try {
                        stopped.await();
                    } catch (InterruptedException e) {
                        Thread.currentThread().interrupt();
                    }
                    return 0;
                case "stop":
                case "close":
                    stopped.countDown();
                    return null;
                case "isOpen": return true;
                default: return null;
            }
        });
    }

    private void aPlaybackThatEndsByItselfIsReportedAndAStoppedOneIsNot()
            throws InterruptedException {
        java.util.concurrent.CountDownLatch drained = new java.util.concurrent.CountDownLatch(1);
        Told told = new Told();
        AtomicInteger reads = new AtomicInteger();
        VoiceRecorder r = told.recorder(devices(heldMicrophone(reads), speaker(drained)));
        r.record();
        check(awaited(() -> reads.get() > 1), "something is recorded");
        r.stopRecord();
        check(told.ended.isEmpty(), "a stop asked for is not reported: " + told.ended);
        check(told.takes.equals(List.of(r.recordedBytes())), "the take is told: " + told.takes);
        r.play();
        check(r.isPlaying(), "playing until the speaker drains");
        drained.countDown();
        check(awaited(() -> !told.ended.isEmpty()), "the end of the playback is reported");
        check(!r.isPlaying(), "and it has ended");
        check(told.ended.equals(List.of("play")), "once: " + told.ended);

        java.util.concurrent.CountDownLatch never = new java.util.concurrent.CountDownLatch(1);
        Told stopped = new Told();
        AtomicInteger more = new AtomicInteger();
        VoiceRecorder s = stopped.recorder(devices(heldMicrophone(more), speaker(never)));
        s.record();
        check(awaited(() -> more.get() > 1), "something is recorded");
        s.stopRecord();
        s.play();
        s.stopPlay(); // closing the line ends its drain, as a real line's does; joins
        check(stopped.ended.isEmpty(), "a playback stopped by the app is not reported: "
                + stopped.ended);
    }

    private void aCardReadsItsResult() {
        String result = "{\"passage\": 8, \"heard\": true, \"same_passage\": true, \"lines\": [], "
                + "\"pace\": 1.05, \"pace_band\": \"good\", \"pauses\": [3, 3], \"stars\": 2, "
                + "\"sentence\": \"第三行好像没读到，再读一次吧\"}";
        check(TakeCard.stars(result) == 2, "stars " + TakeCard.stars(result));
        check(TakeCard.sentence(result).equals("第三行好像没读到，再读一次吧"), TakeCard.sentence(result));
        check(TakeCard.starRow(2).equals("★★☆") && TakeCard.starRow(0).isEmpty(),
                "star rows " + TakeCard.starRow(2));
    }

    private void aRecordingStopsAtItsBoundAndIsReported() throws InterruptedException {
        Told told = new Told();
        VoiceRecorder r = told.recorder(devices(endlessMicrophone(new AtomicInteger())));
        r.record();
        check(awaited(() -> !r.isRecording()), "the recording stops at its bound");
        check(awaited(() -> !told.ended.isEmpty()), "and says so");
        check(told.ended.equals(List.of("record")), "once: " + told.ended);
        check(r.recordedBytes() == VoiceRecorder.MAX_SECONDS * 22050 * 2,
                "the whole bound is kept: " + r.recordedBytes());
        r.stopRecord(); // the screen's stop, if it comes anyway: nothing more
        check(told.ended.equals(List.of("record")), "nothing more: " + told.ended);
        check(told.takes.equals(List.of(VoiceRecorder.MAX_SECONDS * 22050 * 2)),
                "the take is told once, whole: " + told.takes);
    }

    // With a practice log: each finished take goes there, and play plays what it says (its
    // passage's take, or nothing recorded), else the recorder's own last take.
    private void aTakeLogKeepsEachTakeAndSaysWhichToPlay() throws InterruptedException {
        AtomicBoolean gone = new AtomicBoolean();
        AtomicInteger reads = new AtomicInteger();
        TargetDataLine microphone = line(TargetDataLine.class, (name, args) -> {
            switch (name) {
                case "read":
                    if (reads.incrementAndGet() > 3) {
                        gone.set(true);
                        return 0;
                    }
                    return 100;
                case "isOpen": return !gone.get();
                default: return null;
            }
        });
        List<Integer> kept = new java.util.concurrent.CopyOnWriteArrayList<>();
        byte[][] answer = {null};
        Told told = new Told();
        VoiceRecorder r = told.recorder(devices(microphone));
        r.keepTakesIn(new primer.host.TakeLog() {
            @Override
            public void keep(byte[] pcm) {
                kept.add(pcm.length);
            }

            @Override
            public byte[] latest() {
                return answer[0];
            }
        });
        r.record();
        check(awaited(() -> !r.isRecording()), "the take ends with its device");
        check(kept.equals(List.of(300)), "the take is kept: " + kept);
        answer[0] = new byte[0];
        r.play();
        check(told.notices.contains("还没有录音哦，先按录音键录一段吧"),
                "a passage without a take plays as with nothing recorded: " + told.notices);
        answer[0] = new byte[120];
        r.play();
        check(r.recordedBytes() == 120, "the log's take is the one played: " + r.recordedBytes());
    }

    private void aCaptureDeviceLostMidRecordingIsToldAndTheRecordingKept()
            throws InterruptedException {
        // Gives 100 bytes a read until the device goes away: then it is closed under the
        // reader, as a driver closes a line whose device was unplugged.
        AtomicBoolean gone = new AtomicBoolean();
        AtomicInteger reads = new AtomicInteger();
        TargetDataLine microphone = line(TargetDataLine.class, (name, args) -> {
            switch (name) {
                case "read":
                    if (gone.get()) {
                        return 0;
                    }
                    if (reads.incrementAndGet() == 5) {
                        gone.set(true);
                    }
                    return 100;
                case "isOpen": return !gone.get();
                default: return null;
            }
        });
        Told told = new Told();
        VoiceRecorder r = told.recorder(devices(microphone));
        r.record();
        for (int i = 0; i < 200 && r.isRecording(); ++i) {
            Thread.sleep(10);
        }
        check(!r.isRecording(), "the recording ended with its device");
        check(r.recordedBytes() == 500, "what came before the loss is kept: " + r.recordedBytes());
        check(told.notices.equals(List.of("麦克风断开了，录音停下来了")), "the loss is told: " + told.notices);
        check(awaited(() -> !told.ended.isEmpty()), "the app hears the recording ended");
        r.stopRecord(); // the screen's own stop, later: nothing more
        r.play(); // and no speaker either
        check(!r.isPlaying(), "no speaker: not playing");
        checkTold(told, List.of("Brisel: capture device lost; recording stopped",
                        "Brisel: no playback device; play ignored (no such line)"),
                List.of("麦克风断开了，录音停下来了", "没有找到喇叭，不能播放录音"));
        check(told.ended.equals(List.of("record", "play")), "ended: " + told.ended);
    }

    /**
     * Told twice, from the main thread: two dialogs come up on the Swing thread, neither
     * modal (a modal one would hold that thread, and the wait for it below would never end),
     * each with its sentence and one button that closes it.
     */
    private void theDialogComesUpWithoutHoldingAnyoneAndItsButtonClosesIt() throws Exception {
        DialogNotice notice = new DialogNotice("温馨提示～");
        notice.tell("没有找到麦克风，不能录音");
        notice.tell("还没有录音哦，先按录音键录一段吧");
        List<String> shown = new ArrayList<>();
        eachDialogShown((d, pane, buttons) -> {
            shown.add(d.getTitle() + " | " + pane.getMessage() + (d.isModal() ? " modal" : ""));
            check(buttons.size() == 1 && buttons.get(0).getText().equals("知道了"),
                    "one button, 知道了: " + buttons.size());
            if (!buttons.isEmpty()) {
                buttons.get(0).doClick();
            }
            check(!d.isVisible(), "the button closes the dialog");
        });
        Collections.sort(shown);
        check(shown.equals(List.of("温馨提示～ | 没有找到麦克风，不能录音", "温馨提示～ | 还没有录音哦，先按录音键录一段吧")),
                "the two dialogs, not modal: " + shown);
    }

    /** The dialogs on show, as "title | message"; closes them with their button if asked. */
    private List<String> dialogsShown(boolean close) throws Exception {
        List<String> shown = new ArrayList<>();
        eachDialogShown((d, pane, buttons) -> {
            shown.add(d.getTitle() + " | " + pane.getMessage());
            if (close && !buttons.isEmpty()) {
                buttons.get(0).doClick();
            }
        });
        return shown;
    }

    /** What a test looks at in one dialog on show: the dialog, its pane and the pane's buttons. */
    private interface DialogVisit {
        void visit(JDialog dialog, JOptionPane pane, List<JButton> buttons);
    }

    /** Visits every dialog on show, on the Swing thread. */
    private void eachDialogShown(DialogVisit visit) throws Exception {
        SwingUtilities.invokeAndWait(() -> {
            for (Window w : Window.getWindows()) {
                if (!(w instanceof JDialog) || !w.isVisible()) {
                    continue;
                }
                JDialog d = (JDialog) w;
                JOptionPane pane = (JOptionPane) d.getContentPane().getComponent(0);
                List<JButton> buttons = new ArrayList<>();
                collectButtons(pane, buttons);
                visit.visit(d, pane, buttons);
            }
        });
    }

    /**
     * The same message told again: not while its dialog is up, not within 3 s of its
     * closing, and again after that (on a clock of the test's own).
     */
    private void aMessageComesAgainOnlyAfterItsQuietTime() throws Exception {
        AtomicLong now = new AtomicLong(0);
        DialogNotice notice = new DialogNotice("温馨提示～", now::get);
        String m = "没有找到麦克风，不能录音";
        notice.tell(m);
        notice.tell(m);
        List<String> once = List.of("温馨提示～ | " + m);
        check(dialogsShown(false).equals(once), "one dialog while it is up: " + dialogsShown(false));
        dialogsShown(true);
        SwingUtilities.invokeAndWait(() -> {}); // the dialog's closing has been seen
        now.addAndGet(DialogNotice.QUIET_NANOS - 1);
        notice.tell(m);
        check(dialogsShown(false).isEmpty(), "none within the quiet time");
        now.addAndGet(1);
        notice.tell(m);
        check(dialogsShown(true).equals(once), "again after it");
    }

    private static void collectButtons(Container c, List<JButton> into) {
        for (Component child : c.getComponents()) {
            if (child instanceof JButton) {
                into.add((JButton) child);
            } else if (child instanceof Container) {
                collectButtons((Container) child, into);
            }
        }
    }
}
