package primer.jvmtest;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.zip.ZipFile;
import primer.engine.AssetSource;
import primer.engine.LogSink;
import primer.engine.PrimerRenderer;

/**
 * The native library in a real JVM. One case a process, since the library keeps one app
 * per process: java primer.jvmtest.JvmTests CASE ASSET_DIR WORK_DIR. Prints each failed
 * check and exits with 1 if there was one.
 */
public final class JvmTests {
    private final String assets;
    private final Path work;
    private final List<String> failures = new ArrayList<>();
    private PrimerRenderer renderer;

    private JvmTests(String assets, Path work) {
        this.assets = assets;
        this.work = work;
    }

    public static void main(String[] args) throws Exception {
        JvmTests t = new JvmTests(args[1], Paths.get(args[2]));
        Files.createDirectories(t.work);
        Files.deleteIfExists(t.work.resolve("settings"));
        switch (args[0]) {
            case "road": t.road(); break;
            case "noHost": t.noHost(); break;
            case "throwingHost": t.throwingHost(); break;
            case "pauseResume": t.pauseResume(); break;
            case "voiceEnded": t.voiceEnded(); break;
            case "bridge": t.bridge(); break;
            case "desktopHost": t.desktopHost(); break;
            case "supply": t.supply(); break;
            case "phone": t.phone(); break;
            case "slowSource": t.slowSource(); break;
            case "practiceLog": t.practiceLog(); break;
            default: throw new IllegalArgumentException("no case " + args[0]);
        }
        for (String f : t.failures) {
            System.out.println("FAILED: " + f);
        }
        System.out.println(t.failures.isEmpty() ? "passed" : "failed");
        System.exit(t.failures.isEmpty() ? 0 : 1);
    }

    // ---- the app through its renderer

    private void start(String... more) {
        System.loadLibrary("primer");
        List<String> args = new ArrayList<>(Arrays.asList("--headless", "--assets", assets,
                "--settings", work.resolve("settings").toString(), "--trace",
                work.resolve("trace").toString(), "--seed", "1", "--virtual-clock"));
        args.addAll(Arrays.asList(more));
        String error = PrimerRenderer.nativeConfigure(args.toArray(new String[0]));
        check(error == null, "configure: " + error);
        renderer = new PrimerRenderer();
        renderer.nativeInit(1024, 768);
    }

    private void frames(double seconds) {
        for (int i = 0; i < Math.round(seconds * 60); ++i) {
            check(renderer.nativeFrame(), "a headless frame never ends the app");
        }
    }

    private void tap(float x, float y) {
        renderer.touch(PrimerRenderer.TOUCH_BEGAN, 0, x, y);
        frames(1.0 / 60);
        renderer.touch(PrimerRenderer.TOUCH_ENDED, 0, x, y);
    }

    /** Home screen, start button, chapter map, the chapter "四支": the reading screen. */
    private void toReadingScreen() {
        frames(3);
        tap(512, 377);
        frames(1);
        tap(522, 285);
        frames(1.5);
    }

    private void tapRecord() {
        tap(570, 502.35f);
    }

    private void tapPlay() {
        tap(450.275f, 502.35f);
    }

    /** The "scale=(sx,sy)" of a probe. */
    private String scaleOf(String path) {
        return scaleOfLine(probe(path));
    }

    private static String scaleOfLine(String line) {
        int at = line.indexOf("scale=(");
        return at < 0 ? line : line.substring(at, line.indexOf(')', at) + 1);
    }

    /** The trace so far, each line without its time. */
    private List<String> trace() {
        try {
            List<String> out = new ArrayList<>();
            for (String line :
                    Files.readAllLines(work.resolve("trace"), StandardCharsets.UTF_8)) {
                out.add(line.substring(line.indexOf(' ') + 1));
            }
            return out;
        } catch (IOException e) {
            throw new IllegalStateException(e);
        }
    }

    private String probe(String path) {
        int before = trace().size();
        check(renderer.nativeCommand("probe " + path) == null, "probe " + path + " runs");
        List<String> t = trace();
        return t.size() > before ? t.get(t.size() - 1) : "";
    }

    private void check(boolean ok, String what) {
        if (!ok) {
            failures.add(what);
        }
    }

    private void checkCount(String line, int want) {
        int n = Collections.frequency(trace(), line);
        check(n == want, "\"" + line + "\" " + n + " times, not " + want);
    }

    // ---- cases

    /** Two initialisations, frames and touches to the reading screen. */
    private void road() {
        start();
        renderer.nativeInit(800, 480); // a recreated surface: nothing changes
        frames(0.1);
        renderer.nativeInit(1024, 768);
        checkCount("log width:1024.000000 height:768.000000", 1);
        checkCount("scene Home", 1);
        check(!trace().contains("log width:800.000000 height:480.000000"), "no second launch");

        // Several touches at once come through as one event; the home screen stays.
        frames(3);
        renderer.touches(PrimerRenderer.TOUCH_BEGAN, new int[] {1, 2}, new float[] {10, 1000},
                new float[] {10, 700});
        renderer.touches(PrimerRenderer.TOUCH_CANCELLED, new int[] {1, 2},
                new float[] {10, 1000}, new float[] {10, 700});
        tap(512, 377);
        frames(1);
        check(trace().contains("scene LevelView"), "the start button opens the chapter map");
        tap(522, 285);
        frames(1.5);
        List<String> t = trace();
        check(t.contains("settings set SELECTINGDEX 8"), "四支 writes its first passage");
        check(t.contains("transition fade 1 JingDu"), "a 1 s fade to the reading screen");
        check(t.contains("scene JingDu"), "the reading screen runs");
        checkCount("scene Home", 1);

        // The voice buttons: record and stop, then play and stop.
        tapRecord();
        frames(0.5);
        tapRecord();
        tapPlay();
        frames(0.5);
        tapPlay();
        check(recorded().equals(Arrays.asList("record", "stopRecord", "play", "stopPlay")),
                "the host hears " + recorded());

        // The passage shown, and a take held against it: three seconds of silence is not
        // heard; a rate out of bounds and a passage the pack lacks give null.
        check(PrimerRenderer.nativeCurrentPassage() == 8, "passage " + PrimerRenderer.nativeCurrentPassage());
        String quiet = PrimerRenderer.nativeAssessTake(new short[22050 * 3], 22050, 8);
        check(quiet != null && quiet.startsWith("{\"passage\": 8, \"heard\": false, ")
                && quiet.contains("\"pauses\": [0, 3], \"stars\": 0"), "silence: " + quiet);
        check(PrimerRenderer.nativeAssessTake(new short[100], 4000, 8) == null, "4000 Hz");
        check(PrimerRenderer.nativeAssessTake(new short[100], 22050, 45) == null, "passage 45");
        checkCount("host setVideo record", 1);
        checkCount("host setVideo stopPlay", 1);

        // Thousands of commands in one run, each from its own touch.
        for (int i = 0; i < 1000; ++i) {
            tapRecord();
        }
        check(recordedCalls() == 1004, "every command arrives: " + recordedCalls());
        check(lastRecordedCall().equals("stopRecord"), "the last of them is stopRecord");
    }

    /**
     * The practice log through the library: a take the host made is kept under the passage
     * shown and comes back for Play, at the host's rate; without a passage, or before the
     * app runs, the host keeps its own.
     */
    private void practiceLog() {
        System.loadLibrary("primer");
        short[] take = new short[22050 * 2];
        for (int i = 0; i < take.length; ++i) {
            take[i] = (short) (6000 * Math.sin(i * 0.07));
        }
        check(!PrimerRenderer.nativeKeepTake(take, 22050), "no take before nativeInit");
        check(PrimerRenderer.nativeLatestTake(22050) == null, "no log before nativeInit");
        for (String part : new String[] {"", "-wal", "-shm"}) {
            try {
                Files.deleteIfExists(work.resolve("practice.sqlite3" + part));  // an earlier run's
            } catch (IOException e) {
                check(false, "cannot start afresh: " + e);
            }
        }
        start("--practice", work.resolve("practice.sqlite3").toString());
        frames(1);
        check(!PrimerRenderer.nativeKeepTake(take, 22050), "no passage shown: not kept");
        check(PrimerRenderer.nativeLatestTake(22050) == null, "no passage shown: the host's own");
        toReadingScreen();
        short[] none = PrimerRenderer.nativeLatestTake(22050);
        check(none != null && none.length == 0, "passage 8 has no take yet");
        check(PrimerRenderer.nativeKeepTake(take, 22050), "a take of passage 8 is kept");
        check(PrimerRenderer.nativeAssessTake(take, 22050, 8) != null, "and judged");
        short[] back = PrimerRenderer.nativeLatestTake(22050);
        check(back != null && back.length == take.length, "it comes back whole: "
                + (back == null ? "null" : back.length));
        short[] faster = PrimerRenderer.nativeLatestTake(44100);
        check(faster != null && faster.length == take.length * 2, "at the host's rate");
        check(!PrimerRenderer.nativeKeepTake(take, 4000), "4000 Hz is refused");
        check(PrimerRenderer.nativeLatestTake(4000) == null, "and asked for");
    }

    /**
     * The host says a playback ended, from a thread of its own: it lands at the next frame,
     * and the back button leaves at once. Then a record that the host ends from inside
     * setVideo (no microphone): the screen is idle again after a frame.
     */
    private void voiceEnded() {
        System.loadLibrary("primer");
        PrimerRenderer.voiceEnded(PrimerRenderer.VOICE_PLAY); // before nativeInit: ignored
        check(PrimerRenderer.nativeCurrentPassage() == -1, "no passage before nativeInit");
        check(PrimerRenderer.nativeAssessTake(new short[100], 22050, 8) == null,
                "no take before nativeInit");
        start();
        toReadingScreen();
        tapPlay();
        frames(0.5);
        Thread host = new Thread(() -> PrimerRenderer.voiceEnded(PrimerRenderer.VOICE_PLAY));
        host.start();
        try {
            host.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        check(!trace().contains("voice ended play"), "nothing before the next frame");
        frames(1.0 / 60);
        checkCount("voice ended play", 1);
        check(scaleOf("5").equals("scale=(1,1)"), "the play button rests: " + scaleOf("5"));
        frames(1);
        check(scaleOf("5").equals("scale=(1,1)"), "and does not pulse: " + scaleOf("5"));

        System.setProperty("primer.test.noMicrophone", "true");
        tapRecord();
        frames(1.0 / 60);
        checkCount("voice ended record", 1);
        check(recorded().equals(Arrays.asList("play", "record")),
                "no command goes back to the host: " + recorded());
        check(!trace().contains("log voiceEnded from inside a call the library made: ignored"),
                "the word from inside setVideo is taken");
        tap(50, 50); // the back button
        frames(1.0 / 60);
        checkCount("transition fade 0.75 TongDu", 1);
        checkCount("messagebox 温馨提示～ | 亲,请关闭播放或者录音哈", 0);
    }

    /** No Brisel class on the class path: the calls are skipped, nothing is pending. */
    private void noHost() {
        check(!hasClass("com.kandorp.Brisel.Brisel"), "this case runs without the host");
        System.loadLibrary("primer_bridge_probe");
        List<String> lines = Arrays.asList(BridgeProbe.callMany("com/kandorp/Brisel/Brisel",
                "setVideo", "(Ljava/lang/String;)V", "record", 3000));
        check(lines.equals(Arrays.asList("log Java host: class com/kandorp/Brisel/Brisel not found: "
                        + "java.lang.NoClassDefFoundError: com/kandorp/Brisel/Brisel",
                        "host skipped setVideo record", "called 0")),
                "without the host: " + lines);
        start();
        toReadingScreen();
        check(trace().contains("scene JingDu"), "the reading screen runs");
        // Skipped, but the screen's voice state changes all the same: the button pulses
        // and play is refused while "recording".
        tapRecord();
        check(trace().contains("host skipped setVideo record"), "record is skipped");
        frames(0.5);
        check(!scaleOf("4").equals("scale=(1,1)"), "the record button pulses: " + scaleOf("4"));
        tapPlay();
        check(!trace().contains("host skipped setVideo play"), "no play while recording");
        tapRecord();
        check(trace().contains("host skipped setVideo stopRecord"), "stopRecord is skipped");
        check(scaleOf("4").equals("scale=(1,1)"), "the pulse ends: " + scaleOf("4"));
        frames(0.5);
        check(renderer.nativeFrame(), "the app goes on");
    }

    /** A host whose setVideo throws: cleared, logged, and the app goes on. */
    private void throwingHost() {
        check(hasClass("com.kandorp.Brisel.Brisel"), "this case runs with the throwing host");
        System.loadLibrary("primer_bridge_probe");
        List<String> lines = Arrays.asList(BridgeProbe.callMany("com/kandorp/Brisel/Brisel",
                "setVideo", "(Ljava/lang/String;)V", "record", 3000));
        check(lines.equals(Arrays.asList("host setVideo record",
                        "log Java host: setVideo record threw: "
                                + "java.lang.IllegalStateException: no voice here (record)",
                        "called 3000")),
                "a throwing host: " + lines);
        start();
        toReadingScreen();
        check(trace().contains("scene JingDu"), "the reading screen runs");
        tapRecord();
        tapRecord();
        List<String> t = trace();
        check(t.contains("log Java host: setVideo stopRecord threw: "
                        + "java.lang.IllegalStateException: no voice here (stopRecord)"),
                "the second exception is logged too");
        checkCount("host setVideo record", 1);
        check(throwingCalls() == 3002, "the host was called: " + throwingCalls());
        // The app goes on.
        frames(0.5);
        check(renderer.nativeFrame(), "frames still run");
    }

    /**
     * Background and foreground from Java, called from a thread that does not draw (a phone's
     * UI thread): the director, the music and the effects, at the call and not at a later
     * frame. Touches from that thread take effect too; its frames draw nothing.
     */
    private void pauseResume() {
        start();
        frames(3);
        String before = probe("4/3");
        onOtherThread(renderer::nativePause);
        List<String> t = trace();
        int pause = t.lastIndexOf("music pause");
        check(pause >= 0 && pause + 1 < t.size() && t.get(pause + 1).equals("effect stopall")
                        && pause + 2 == t.size(),
                "background at the call: music paused, then every effect stopped");
        frames(0.3);
        check(probe("4/3").equals(before), "a paused engine runs no actions: " + before);
        onOtherThread(renderer::nativeResume);
        check(trace().get(trace().size() - 1).equals("music resume"), "foreground resumes the music");
        check(!trace().contains("effect resumeall"), "stopped effects stay stopped");
        frames(0.3);
        check(!probe("4/3").equals(before), "the actions run again");

        String[] said = new String[2];
        onOtherThread(() -> said[0] = renderer.nativeCommand("probe 4/3"));
        check(said[0] == null && trace().get(trace().size() - 1).startsWith("probe 4/3"),
                "a probe from another thread runs at the call: " + said[0]);
        onOtherThread(() -> said[1] = renderer.nativeCommand("screenshot " + work.resolve("x.png")));
        check(said[1] != null && said[1].startsWith("a screenshot draws"),
                "a screenshot from another thread is refused: " + said[1]);
        onOtherThread(() -> {
            renderer.touch(PrimerRenderer.TOUCH_BEGAN, 0, 512, 377);
            renderer.touch(PrimerRenderer.TOUCH_ENDED, 0, 512, 377);
        });
        frames(1);
        check(trace().contains("transition fade 0.75 LevelView"), "the other thread's tap starts");

        // Another thread calling nativeFrame in a loop while this one draws: refused, and
        // every line of the trace stays whole.
        boolean[] drew = {false};
        Thread other = new Thread(() -> {
            for (int i = 0; i < 20000; ++i) {
                drew[0] |= renderer.nativeFrame();
            }
        });
        other.start();
        frames(2);
        join(other);
        check(!drew[0], "a frame from a thread that does not draw returns false");
        checkCount("log frame from a thread that does not draw: ignored (nativeInit makes a "
                + "thread the one that draws)", 1);
        try {
            for (String line : Files.readAllLines(work.resolve("trace"), StandardCharsets.UTF_8)) {
                check(line.matches("\\d+\\.\\d{3} [a-z]+( .*)?"), "a whole trace line: " + line);
            }
        } catch (IOException e) {
            throw new IllegalStateException(e);
        }
    }

    private static void onOtherThread(Runnable r) {
        Thread t = new Thread(r);
        t.start();
        join(t);
    }

    private static void join(Thread t) {
        try {
            t.join();
        } catch (InterruptedException e) {
            throw new IllegalStateException(e);
        }
    }

    /**
     * The host supplies the platform: the pack's files as bytes through an AssetSource (their
     * size asked first, so a picture too large on its size is never read), its own log; the
     * asset folder it names does not exist.
     */
    private void supply() {
        System.loadLibrary("primer");
        List<String> asked = new ArrayList<>();
        List<String> logged = new ArrayList<>();
        String[] liar = {null};
        AssetSource pack = new AssetSource() {
            @Override
            public long assetSize(String name) {
                asked.add("size " + name);
                Path file = Paths.get(assets, name);
                try {
                    // One picture claims 3 GiB; one sound the package lacks.
                    if (name.equals("dong_15-1.png")) {
                        return 3L << 30;
                    }
                    return name.equals("8.ogg") || !Files.isRegularFile(file) ? -1 : Files.size(file);
                } catch (IOException e) {
                    return -1;
                }
            }

            @Override
            public byte[] readAsset(String name) {
                asked.add("read " + name);
                if (liar[0] == null && name.endsWith(".png")) {
                    liar[0] = name;
                }
                if (name.equals(liar[0])) {
                    // The first picture read: its bytes past the bound, whatever its size said.
                    return new byte[(64 << 20) + 1];
                }
                try {
                    return Files.readAllBytes(Paths.get(assets, name));
                } catch (IOException e) {
                    return null;
                }
            }
        };
        int[] depth = {0, 0}; // the sink's depth now, and the deepest it was
        LogSink log = (level, line) -> {
            depth[1] = Math.max(depth[1], ++depth[0]);
            logged.add(level + " " + line);
            // A sink that calls back in on every line: refused, neither a deadlock nor
            // a sink entered again from inside itself.
            if (renderer != null) {
                renderer.nativeKeyBack();
                renderer.touch(PrimerRenderer.TOUCH_CANCELLED, 0, 1, 1);
            }
            --depth[0];
        };
        check(PrimerRenderer.nativeSupply(null, null) == null,
                "nothing supplied is taken too");
        check(PrimerRenderer.nativeSupply(pack, log) == null, "the supply is taken");
        String error = PrimerRenderer.nativeConfigure(new String[] {"--headless", "--assets",
                work.resolve("no-such-folder").toString(), "--settings",
                work.resolve("settings").toString(), "--trace", work.resolve("trace").toString(),
                "--seed", "1", "--virtual-clock"});
        check(error == null, "configure: " + error);
        renderer = new PrimerRenderer();
        renderer.nativeInit(1024, 768);
        check(renderer.nativeFailure() == null, "no folder is needed: " + renderer.nativeFailure());
        toReadingScreen();
        check(trace().contains("scene JingDu"), "the reading screen runs from bytes");
        check(logged.contains("0 width:1024.000000 height:768.000000"),
                "the host's log hears the launch line: " + logged.subList(0, Math.min(3, logged.size())));
        check(logged.contains("0 sound not found: 8.ogg"), "and the missing sound");
        // A run of refusals gives one line: the host never takes the back key here, and
        // each of its four touches starts a new run of refused touches.
        String back = "back key from inside a call the library made: ignored";
        String touches = "touches from inside a call the library made: ignored";
        checkCount("log " + back, 1);
        int runs = Collections.frequency(trace(), "log " + touches);
        check(runs >= 1 && runs <= 5, "refused touches logged once a run: " + runs);
        check(Collections.frequency(logged, "0 " + back) == 1
                        && Collections.frequency(logged, "0 " + touches) == runs,
                "the sink hears each line the trace has, once");
        check(depth[1] == 1, "the sink is never entered from inside itself: " + depth[1] + " deep");
        int reads = 0;
        for (int i = 0; i < asked.size(); ++i) {
            String ask = asked.get(i);
            if (ask.startsWith("read ")) {
                ++reads;
                String size = "size " + ask.substring(5);
                check(i > 0 && asked.get(i - 1).equals(size), ask + " comes right after its size");
                // (A sound's size is asked for its preload too, then again when it is read.)
                check(!ask.endsWith(".png") || i < 2 || !asked.get(i - 2).equals(size),
                        ask + ": the size is asked once for one read");
            }
        }
        check(reads > 10, "the pictures and sounds were read: " + reads);
        check(logged.contains("0 image too large: " + liar[0] + " is 67108865 bytes, more than 64 MiB"),
                "bytes past the bound are refused whatever the size said: " + liar[0]);
        check(!asked.contains("read 8.ogg"), "an asset without a size is never read");
        check(asked.contains("size dong_15-1.png") && !asked.contains("read dong_15-1.png"),
                "a picture too large on its size never crosses");
        check(logged.contains("0 image too large: dong_15-1.png is 3221225472 bytes, more than 64 MiB"),
                "and it is refused with a line");
        check(PrimerRenderer.nativeSupply(null, null) != null, "once the app runs, it is refused");
    }

    /**
     * A host whose asset source is slow: the UI thread's touches, back key, pause, resume and
     * queries return while the render thread's nativeInit waits on an asset read (here one
     * held until they have returned), and they take effect, in order, once it is done.
     */
    private void slowSource() throws InterruptedException {
        System.loadLibrary("primer");
        CountDownLatch reading = new CountDownLatch(1);
        CountDownLatch release = new CountDownLatch(1);
        AssetSource slow = new AssetSource() {
            @Override
            public long assetSize(String name) {
                try {
                    Path file = Paths.get(assets, name);
                    return Files.isRegularFile(file) ? Files.size(file) : -1;
                } catch (IOException e) {
                    return -1;
                }
            }

            @Override
            public byte[] readAsset(String name) {
                reading.countDown();
                try {
                    release.await(60, TimeUnit.SECONDS);
                    return Files.readAllBytes(Paths.get(assets, name));
                } catch (IOException | InterruptedException e) {
                    return null;
                }
            }
        };
        check(PrimerRenderer.nativeSupply(slow, null) == null, "the supply is taken");
        String error = PrimerRenderer.nativeConfigure(new String[] {"--headless", "--settings",
                work.resolve("settings").toString(), "--trace", work.resolve("trace").toString(),
                "--seed", "1", "--virtual-clock"});
        check(error == null, "configure: " + error);
        renderer = new PrimerRenderer();
        Thread render = new Thread(() -> {
            renderer.nativeInit(1024, 768);
            for (int i = 0; i < 60; ++i) {
                renderer.nativeFrame();
            }
        }, "render");
        render.start();
        check(reading.await(60, TimeUnit.SECONDS), "nativeInit reads an asset");
        Object[] answers = new Object[2];
        Thread ui = new Thread(() -> {
            renderer.touch(PrimerRenderer.TOUCH_BEGAN, 0, 10, 10);
            renderer.touch(PrimerRenderer.TOUCH_ENDED, 0, 10, 10);
            renderer.nativeKeyBack();
            renderer.nativePause();
            renderer.nativeResume();
            answers[0] = renderer.nativeFailure();
            answers[1] = renderer.nativeHasWindow();
        }, "main");
        ui.start();
        ui.join(30_000);
        check(!ui.isAlive(), "the UI thread's calls return while an asset read waits");
        release.countDown();
        join(ui);
        join(render);
        check(answers[0] == null && Boolean.FALSE.equals(answers[1]),
                "the queries answer beside the read: " + Arrays.toString(answers));
        List<String> t = trace();
        int launch = t.indexOf("log width:1024.000000 height:768.000000");
        int pause = t.indexOf("music pause");
        int resume = t.indexOf("music resume");
        check(launch >= 0 && launch < pause && pause < resume,
                "pause and resume ran after the launch, in order: " + launch + " " + pause + " "
                        + resume);
        check(renderer.nativeFailure() == null, "the app runs: " + renderer.nativeFailure());
    }

    /**
     * The road under a host written as a phone's is (PhoneHost): its own render thread, made
     * anew with the surface; the UI thread's touches, back key, pause and resume; the pack as
     * bytes from a zip; its log; its settings file; display frame times at 60, 90 and 120 Hz
     * with a dropped frame; its own recorder stopped on pause.
     */
    private void phone() throws IOException {
        System.loadLibrary("primer");
        Path zip = work.resolve("demo-pack.zip");
        PhoneHost.pack(Paths.get(assets), zip);
        Path files = work.resolve("files");
        Files.createDirectories(files);
        Files.deleteIfExists(files.resolve("settings"));
        try (ZipFile pack = new ZipFile(zip.toFile()); PhoneHost phone = new PhoneHost(pack)) {
            check(phone.onCreate(files, work.resolve("trace")) == null, "the platform is taken");
            phone.surfaceCreated(1024, 768);
            check(phone.onUi(phone.renderer::nativeFailure) == null, "no folder is needed");
            phone.frames(3, 120);
            phone.tap(512, 377, 120); // the start button
            phone.frames(1, 120);
            check(trace().contains("scene LevelView"), "the chapter map");
            phone.tap(522, 285, 120); // the chapter "四支"
            phone.frames(1.5, 120);
            check(trace().contains("scene JingDu"), "the reading screen");
            check(trace().contains("settings set SELECTINGDEX 8"), "its first passage");

            // Turned: a new surface on a new render thread, which draws from now on.
            phone.surfaceCreated(768, 1024);
            check(!phone.frameFromUi(), "the UI thread's frame draws nothing");
            phone.frames(0.5, 90);
            check(phone.refusedFrames == 0, "the new render thread draws");
            checkCount("log width:1024.000000 height:768.000000", 1);
            check(!trace().contains("log width:768.000000 height:1024.000000"), "no second launch");
            checkCount("scene JingDu", 1);

            // The voice buttons at 90 Hz; pause while playing.
            phone.tap(570, 502.35f, 90); // record
            phone.frames(0.5, 90);
            phone.tap(570, 502.35f, 90); // stop recording
            phone.tap(450.275f, 502.35f, 90); // play
            phone.frames(0.3, 90);
            check(phoneCalls().equals(Arrays.asList("record", "stopRecord", "play")),
                    "the host hears " + phoneCalls());
            check(phoneBusy(), "the host plays");
            int before = trace().size();
            phone.onPause();
            List<String> t = trace();
            check(t.subList(before, t.size()).equals(Arrays.asList("music pause", "effect stopall")),
                    "background at the call, from the UI thread: " + t.subList(before, t.size()));
            check(!phoneBusy(), "the host's own recorder stopped on pause");
            phone.onResume(1024, 768);
            check(trace().get(trace().size() - 1).equals("music resume"), "foreground resumes the music");
            phone.frames(0.5, 60);
            String pulse = phone.command("probe 5");
            check(pulse == null, "a probe from the render thread runs");
            check(!scaleOfLine(lastLine()).equals("scale=(1,1)"),
                    "the screen still plays, as it was told nothing: " + lastLine());
            phone.tap(450.275f, 502.35f, 60); // stop playing
            check(phoneCalls().get(phoneCalls().size() - 1).equals("stopPlay"), "stopPlay arrives");

            // A host time at the end of time, then the display's again: one bounded step,
            // and the clock runs on instead of standing still.
            check(phone.command("probe 5") == null, "a probe before");
            double probed = lastTime();
            phone.frameAt(Long.MAX_VALUE);
            phone.frames(1, 60);
            check(phone.command("probe 5") == null, "a probe after");
            double moved = lastTime() - probed;
            check(moved > 0.95 && moved < 1.25, "a second of display time after Long.MAX_VALUE "
                    + "moves the engine's clock on by the second and one bounded step: " + moved);

            // The back key on the reading screen: no back action there, and the app stays.
            int transitions = count("transition ");
            phone.onBackPressed();
            phone.frames(1, 60);
            check(count("transition ") == transitions, "the reading screen ignores the back key");

            // The read-through at 120 Hz with a dropped frame: one passage every 44 s.
            phone.tap(62, 62, 120); // the back button
            phone.frames(2, 120);
            check(trace().contains("scene TongDu"), "the read-through screen");
            phone.frames(20, 120);
            phone.frameAfter(2 * Math.round(1e9 / 120));
            phone.frames(30, 120);
            double first = timeOf("effect play 0.ogg");
            double second = timeOf("effect play 1.ogg");
            check(Math.abs(second - first - 44) < 0.01,
                    "the next passage 44 s later: " + first + " and " + second);

            // Its back button to the chapter map, whose back key goes home.
            phone.tap(62, 62, 60);
            phone.frames(1, 60);
            phone.onBackPressed();
            phone.frames(1, 60);
            check(trace().get(trace().size() - 1).equals("scene Home")
                            || trace().contains("transition fade 0.75 Home"),
                    "the chapter map's back key goes home");
            check(phone.refusedFrames == 0, "every render thread's frame ran");

            check(phone.logcat.contains("D width:1024.000000 height:768.000000"),
                    "the host's log hears the launch line");
            List<String> debug = new ArrayList<>();
            for (String line : new ArrayList<>(phone.logcat)) {
                if (line.startsWith("D ")) {
                    debug.add("log " + line.substring(2));
                }
            }
            List<String> logLines = new ArrayList<>();
            for (String line : trace()) {
                if (line.startsWith("log ")) {
                    logLines.add(line);
                }
            }
            check(debug.equals(logLines), "the host's log hears every log line, in order: "
                    + debug.size() + " of " + logLines.size());
            List<String> asked = new ArrayList<>(phone.assets.asked);
            int reads = 0;
            for (int i = 0; i < asked.size(); ++i) {
                if (asked.get(i).startsWith("read ")) {
                    ++reads;
                    check(i > 0 && asked.get(i - 1).equals("size " + asked.get(i).substring(5)),
                            asked.get(i) + " comes right after its size");
                }
            }
            check(reads > 10, "the pictures and sounds came from the zip: " + reads);
            check(new String(Files.readAllBytes(files.resolve("settings")), StandardCharsets.UTF_8)
                            .contains("SELECTINGDEX"),
                    "the settings file is in the app's files folder");
        }
    }

    private String lastLine() {
        List<String> t = trace();
        return t.isEmpty() ? "" : t.get(t.size() - 1);
    }

    /** The trace time of the last line. */
    private double lastTime() {
        try {
            List<String> lines = Files.readAllLines(work.resolve("trace"), StandardCharsets.UTF_8);
            String line = lines.get(lines.size() - 1);
            return Double.parseDouble(line.substring(0, line.indexOf(' ')));
        } catch (IOException e) {
            throw new IllegalStateException(e);
        }
    }

    private int count(String prefix) {
        int n = 0;
        for (String line : trace()) {
            n += line.startsWith(prefix) ? 1 : 0;
        }
        return n;
    }

    /** The trace time of the first line that starts with `prefix` (without its time), or -1. */
    private double timeOf(String prefix) {
        try {
            for (String line : Files.readAllLines(work.resolve("trace"), StandardCharsets.UTF_8)) {
                int space = line.indexOf(' ');
                if (line.startsWith(prefix, space + 1)) {
                    return Double.parseDouble(line.substring(0, space));
                }
            }
        } catch (IOException e) {
            throw new IllegalStateException(e);
        }
        return -1;
    }

    @SuppressWarnings("unchecked")
    private static List<String> phoneCalls() {
        try {
            return (List<String>) Class.forName("com.kandorp.Brisel.Brisel").getMethod("calls").invoke(null);
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException(e);
        }
    }

    private static boolean phoneBusy() {
        try {
            return (Boolean) Class.forName("com.kandorp.Brisel.Brisel").getMethod("busy").invoke(null);
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException(e);
        }
    }

    /** The bridge itself, with the recording host on the class path. */
    private void bridge() {
        System.loadLibrary("primer_bridge_probe");
        String cls = "com/kandorp/Brisel/Brisel";
        String sig = "(Ljava/lang/String;)V";
        // Thousands of calls inside one native call: a local reference kept per call would
        // overflow the frame's capacity, and -Xcheck:jni would say so.
        List<String> many = Arrays.asList(BridgeProbe.callMany(cls, "setVideo", sig, "录音 record", 5000));
        check(many.equals(Arrays.asList("host setVideo 录音 record", "called 5000")),
                "5000 calls: " + many);
        check(recordedCalls() == 5000, "the host got " + recordedCalls() + " calls");
        check(lastRecordedCall().equals("录音 record"), "the command arrives as it was sent");

        String[][] misses = {
            {"com/kandorp/Brisel/Missing", "setVideo", sig,
                "log Java host: class com/kandorp/Brisel/Missing not found: java.lang.NoClassDefFoundError: com/kandorp/Brisel/Missing"},
            {cls, "setAudio", sig,
                "log Java host: no static method setAudio(Ljava/lang/String;)V on com/kandorp/Brisel/Brisel: java.lang.NoSuchMethodError: static Lcom/kandorp/Brisel/Brisel;.setAudio(Ljava/lang/String;)V"},
            {cls, "setVideo", "(I)V",
                "log Java host: setVideo(I)V is not a void method of one String; not called"},
        };
        for (String[] m : misses) {
            List<String> lines = Arrays.asList(BridgeProbe.callMany(m[0], m[1], m[2], "play", 3000));
            List<String> want = Arrays.asList(m[3], "host skipped " + m[1] + " play", "called 0");
            check(lines.equals(want), "a missing " + m[0] + "." + m[1] + m[2] + ": " + lines);
        }
        check(recordedCalls() == 5000, "nothing more was called");
    }

    /**
     * The desktop host's recorder on whatever this machine has: with no capture device each
     * command is ignored with one line; with one, a short recording is kept and bounded.
     */
    private void desktopHost() {
        List<String> log = new ArrayList<>();
        primer.host.VoiceRecorder recorder = new primer.host.VoiceRecorder(log::add);
        boolean capture = javax.sound.sampled.AudioSystem.isLineSupported(
                new javax.sound.sampled.DataLine.Info(
                        javax.sound.sampled.TargetDataLine.class, primer.host.VoiceRecorder.FORMAT));
        recorder.record();
        if (!recorder.isRecording()) {
            check(!capture || !log.isEmpty(), "a failed recording says why");
            check(log.size() == 1 && log.get(0).startsWith("Brisel: no capture device"),
                    "no device: one line, " + log);
            recorder.stopRecord();
            recorder.play();
            check(log.size() == 2 && log.get(1).equals("Brisel: nothing recorded; play ignored"),
                    "nothing to play: one line, " + log);
            recorder.stopPlay();
            return;
        }
        recorder.record(); // a second record while recording changes nothing
        try {
            Thread.sleep(300);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        recorder.stopRecord();
        int bytes = recorder.recordedBytes();
        check(bytes > 0 && bytes <= primer.host.VoiceRecorder.MAX_SECONDS * 22050 * 2,
                "a short recording is kept: " + bytes + " bytes");
        recorder.play();
        recorder.stopPlay();
        check(!recorder.isPlaying() && !recorder.isRecording(), "everything stopped: " + log);
    }

    private static boolean hasClass(String name) {
        try {
            Class.forName(name);
            return true;
        } catch (ClassNotFoundException e) {
            return false;
        }
    }

    @SuppressWarnings("unchecked")
    private static List<String> recorded() {
        try {
            return (List<String>) Class.forName("com.kandorp.Brisel.Brisel").getField("CALLS").get(null);
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException(e);
        }
    }

    private static int throwingCalls() {
        try {
            return Class.forName("com.kandorp.Brisel.Brisel").getField("calls").getInt(null);
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException(e);
        }
    }

    private static int recordedCalls() {
        return recorded().size();
    }

    private static String lastRecordedCall() {
        List<String> r = recorded();
        return r.isEmpty() ? "" : r.get(r.size() - 1);
    }
}
