package primer.jvmtest;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.zip.ZipFile;
import primer.engine.PrimerRenderer;

/**
 * Measurements of the library under a Java host, not tests (nothing here is checked):
 *
 * <pre>
 * java -Djava.library.path=build -cp build/java/primer-jvmtest.jar:build/java/primer-engine.jar \
 *     primer.jvmtest.JniBench MODE ASSET_DIR WORK_DIR
 * </pre>
 *
 * MODE frames: the home screen's frame through nativeFrame, nanoseconds a frame (against
 * primer_bench's BM_HomeFrameAsTheJavaLibraryRunsIt). recreate: the surface and its render
 * thread made anew 1,000 times, with the process's resident memory, threads, open files and
 * Java heap after 10, 100 and 1,000. zip, folder: start-up to the first frame with the pack
 * as bytes from a zip, or from its folder, in milliseconds from the start of main. slow: the
 * pack from an asset source that takes 200 ms an asset while a UI thread calls touches, the
 * back key and the failure and window queries every 5 ms through nativeInit and three
 * seconds of frames: the longest any of them waited, against the start-up's length. growing:
 * the pack from the folder, but the title screen's first picture answers its own size when
 * asked once and 300 MB the next time, and gives 300 MB of bytes: the first frame's time
 * from the start of main and the process's peak resident memory.
 */
public final class JniBench {
    private JniBench() {}

    public static void main(String[] args) throws Exception {
        long start = System.nanoTime();
        String mode = args[0];
        String assets = args[1];
        Path work = Paths.get(args[2]);
        Files.createDirectories(work);
        System.loadLibrary("primer");
        switch (mode) {
            case "frames": frames(assets); break;
            case "recreate": recreate(assets); break;
            case "zip": startup(assets, work, true, start); break;
            case "folder": startup(assets, work, false, start); break;
            case "slow": slowSource(assets, work); break;
            case "growing": growingSource(assets, work, start); break;
            default: throw new IllegalArgumentException("no mode " + mode);
        }
    }

    private static void configure(String... args) {
        String error = PrimerRenderer.nativeConfigure(args);
        if (error != null) {
            throw new IllegalStateException(error);
        }
    }

    private static void frames(String assets) {
        configure("--headless", "--assets", assets, "--seed", "1", "--virtual-clock");
        PrimerRenderer r = new PrimerRenderer();
        r.nativeInit(1024, 768);
        for (int i = 0; i < 180; ++i) {
            r.nativeFrame(); // the title and the start button have landed
        }
        int n = 200_000;
        for (int round = 0; round < 3; ++round) {
            long t0 = System.nanoTime();
            for (int i = 0; i < n; ++i) {
                r.nativeFrame();
            }
            System.out.printf("home frame through JNI: %.0f ns%n", (System.nanoTime() - t0) / (double) n);
        }
    }

    private static void recreate(String assets) throws InterruptedException, IOException {
        configure("--headless", "--assets", assets, "--seed", "1", "--virtual-clock");
        PrimerRenderer r = new PrimerRenderer();
        for (int i = 1; i <= 1000; ++i) {
            Thread render = new Thread(() -> {
                r.nativeInit(1024, 768);
                for (int f = 0; f < 3; ++f) {
                    r.nativeFrame();
                }
            }, "render-" + i);
            render.start();
            render.join();
            if (i == 10 || i == 100 || i == 1000) {
                System.gc();
                Runtime rt = Runtime.getRuntime();
                long fds;
                try (var list = Files.list(Paths.get("/proc/self/fd"))) {
                    fds = list.count();
                }
                System.out.printf("after %4d surfaces: %s, %s, %d open files, %d KiB Java heap%n", i,
                        status("VmRSS"), status("Threads"), fds,
                        (rt.totalMemory() - rt.freeMemory()) / 1024);
            }
        }
    }

    private static String status(String key) throws IOException {
        for (String line : Files.readAllLines(Paths.get("/proc/self/status"))) {
            if (line.startsWith(key + ":")) {
                return line.replaceAll("\\s+", " ");
            }
        }
        return key + " ?";
    }

    private static void slowSource(String assets, Path work) throws InterruptedException {
        primer.engine.AssetSource slow = new primer.engine.AssetSource() {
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
                try {
                    Thread.sleep(200);
                    return Files.readAllBytes(Paths.get(assets, name));
                } catch (IOException | InterruptedException e) {
                    return null;
                }
            }
        };
        String error = PrimerRenderer.nativeSupply(slow, null);
        if (error != null) {
            throw new IllegalStateException(error);
        }
        configure("--headless", "--seed", "1", "--settings", work.resolve("settings").toString());
        PrimerRenderer r = new PrimerRenderer();
        long[] longest = {0};
        int[] calls = {0};
        java.util.concurrent.atomic.AtomicBoolean done = new java.util.concurrent.atomic.AtomicBoolean();
        Thread ui = new Thread(() -> {
            while (!done.get()) {
                long t0 = System.nanoTime();
                switch (calls[0]++ % 4) {
                    case 0: r.touch(PrimerRenderer.TOUCH_CANCELLED, 0, 1, 1); break;
                    case 1: r.nativeKeyBack(); break;
                    case 2: r.nativeFailure(); break;
                    default: r.nativeHasWindow(); break;
                }
                longest[0] = Math.max(longest[0], System.nanoTime() - t0);
                try {
                    Thread.sleep(5);
                } catch (InterruptedException e) {
                    return;
                }
            }
        }, "main");
        long t0 = System.nanoTime();
        ui.start();
        r.nativeInit(1024, 768);
        long init = System.nanoTime() - t0;
        for (int i = 0; i < 180; ++i) {
            r.nativeFrame();
            Thread.sleep(16);
        }
        done.set(true);
        ui.join();
        System.out.printf("200 ms an asset: nativeInit %.0f ms; the UI thread's longest wait %.1f ms"
                        + " in %d calls%n", init / 1e6, longest[0] / 1e6, calls[0]);
    }

    private static void growingSource(String assets, Path work, long start) throws IOException {
        String[] grown = {null};
        int[] asked = {0};
        primer.engine.AssetSource source = new primer.engine.AssetSource() {
            @Override
            public long assetSize(String name) {
                try {
                    Path file = Paths.get(assets, name);
                    if (name.equals(grown[0]) && asked[0]++ > 0) {
                        return 300_000_000L;
                    }
                    return Files.isRegularFile(file) ? Files.size(file) : -1;
                } catch (IOException e) {
                    return -1;
                }
            }

            @Override
            public byte[] readAsset(String name) {
                if (grown[0] == null && name.endsWith(".png")) {
                    grown[0] = name;
                }
                try {
                    return name.equals(grown[0]) ? new byte[300_000_000]
                                                 : Files.readAllBytes(Paths.get(assets, name));
                } catch (IOException e) {
                    return null;
                }
            }
        };
        String error = PrimerRenderer.nativeSupply(source, null);
        if (error != null) {
            throw new IllegalStateException(error);
        }
        configure("--headless", "--seed", "1", "--settings", work.resolve("settings").toString());
        PrimerRenderer r = new PrimerRenderer();
        r.nativeInit(1024, 768);
        r.nativeFrame();
        System.out.printf("a picture grown to 300 MB: first frame %.0f ms after main, %s%n",
                (System.nanoTime() - start) / 1e6, status("VmHWM"));
    }

    private static void startup(String assets, Path work, boolean zip, long start) throws IOException {
        ZipFile pack = null;
        if (zip) {
            Path file = work.resolve("demo-pack.zip");
            if (!Files.exists(file)) {
                PhoneHost.pack(Paths.get(assets), file);
            }
            start = System.nanoTime(); // the package is there before the app starts
            pack = new ZipFile(file.toFile());
            String error = PrimerRenderer.nativeSupply(new PhoneHost.PackageAssets(pack), null);
            if (error != null) {
                throw new IllegalStateException(error);
            }
            configure("--headless", "--seed", "1", "--settings", work.resolve("settings").toString());
        } else {
            configure("--headless", "--assets", assets, "--seed", "1", "--settings",
                    work.resolve("settings").toString());
        }
        PrimerRenderer r = new PrimerRenderer();
        r.nativeInit(1024, 768);
        r.nativeFrame();
        System.out.printf("%s: first frame %.1f ms after main%n", zip ? "zip" : "folder",
                (System.nanoTime() - start) / 1e6);
        if (pack != null) {
            pack.close();
        }
    }
}
