package primer.jvmtest;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.stream.Stream;
import java.util.zip.CRC32;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import java.util.zip.ZipOutputStream;
import primer.engine.AssetSource;
import primer.engine.LogSink;
import primer.engine.PrimerRenderer;

/**
 * A Java host written the way a phone's is: a UI thread that gets the lifecycle, the touches
 * and the back key, and a render thread of its own that initialises the renderer and draws,
 * made anew whenever the surface is (rotation, return from the background). The assets are
 * the entries of a package (a zip with the pack under "assets/"), handed over as bytes; the
 * log goes to a log of its own; the settings file lives in the app's files folder; frame
 * times come from the host's display clock, here a synthetic one.
 */
final class PhoneHost implements AutoCloseable {
    /** The demo pack packed as a phone package holds it: pictures and sounds stored, the rest deflated. */
    static void pack(Path assetDir, Path zip) throws IOException {
        List<Path> files;
        try (Stream<Path> walk = Files.walk(assetDir)) {
            files = walk.filter(Files::isRegularFile).sorted().toList();
        }
        try (OutputStream out = Files.newOutputStream(zip);
                ZipOutputStream z = new ZipOutputStream(out)) {
            for (Path f : files) {
                String name = assetDir.relativize(f).toString().replace('\\', '/');
                byte[] bytes = Files.readAllBytes(f);
                ZipEntry e = new ZipEntry("assets/" + name);
                if (name.endsWith(".png") || name.endsWith(".ogg")) {
                    CRC32 crc = new CRC32();
                    crc.update(bytes);
                    e.setMethod(ZipEntry.STORED);
                    e.setSize(bytes.length);
                    e.setCrc(crc.getValue());
                }
                z.putNextEntry(e);
                z.write(bytes);
                z.closeEntry();
            }
        }
    }

    /** The package's assets, as a phone's asset manager gives them: size first, then bytes. */
    static final class PackageAssets implements AssetSource {
        private final ZipFile zip;
        final List<String> asked = Collections.synchronizedList(new ArrayList<>());

        PackageAssets(ZipFile zip) {
            this.zip = zip;
        }

        @Override
        public long assetSize(String name) {
            asked.add("size " + name);
            ZipEntry e = zip.getEntry("assets/" + name);
            return e == null || e.isDirectory() ? -1 : e.getSize();
        }

        @Override
        public byte[] readAsset(String name) {
            asked.add("read " + name);
            ZipEntry e = zip.getEntry("assets/" + name);
            if (e == null) {
                return null;
            }
            try (InputStream in = zip.getInputStream(e)) {
                return in.readAllBytes();
            } catch (IOException x) {
                return null;
            }
        }
    }

    /** The render thread: initialises the renderer on itself, then draws what it is asked to. */
    private final class RenderThread extends Thread {
        private final LinkedBlockingQueue<Runnable> jobs = new LinkedBlockingQueue<>();
        private final int width;
        private final int height;
        private volatile boolean quit;

        RenderThread(int n, int width, int height) {
            super("render-" + n);
            this.width = width;
            this.height = height;
        }

        @Override
        public void run() {
            renderer.nativeInit(width, height);
            while (!quit) {
                try {
                    jobs.take().run();
                } catch (InterruptedException e) {
                    return;
                }
            }
        }

        void submit(Runnable job) {
            jobs.add(job);
        }
    }

    final PrimerRenderer renderer = new PrimerRenderer();
    final List<String> logcat = Collections.synchronizedList(new ArrayList<>());
    final PackageAssets assets;
    private final ExecutorService ui =
            Executors.newSingleThreadExecutor(r -> new Thread(r, "main"));
    private RenderThread render;
    private int renderThreads;
    private long displayNanos = 1_000_000_000L;
    /** Frames that returned false. */
    int refusedFrames;

    PhoneHost(ZipFile pack) {
        assets = new PackageAssets(pack);
    }

    /** The activity's onCreate, on the UI thread: the platform and the flags. */
    String onCreate(Path filesDir, Path trace) {
        return onUi(() -> {
            LogSink log = (level, line) -> logcat.add((level == LogSink.WARNING ? "W " : "D ") + line);
            String error = PrimerRenderer.nativeSupply(assets, log);
            if (error != null) {
                return error;
            }
            return PrimerRenderer.nativeConfigure(new String[] {"--headless", "--settings",
                    filesDir.resolve("settings").toString(), "--trace", trace.toString(),
                    "--seed", "1"});
        });
    }

    /** A new surface: a new render thread, which calls nativeInit on itself. */
    void surfaceCreated(int width, int height) {
        surfaceDestroyed();
        render = new RenderThread(++renderThreads, width, height);
        render.start();
    }

    /** The surface goes: its render thread ends after what it was given. */
    void surfaceDestroyed() {
        if (render == null) {
            return;
        }
        RenderThread old = render;
        render = null;
        old.submit(() -> old.quit = true);
        join(old);
    }

    /** Frames on the render thread for `seconds` of a display running at `hz`. */
    void frames(double seconds, int hz) {
        int n = (int) Math.round(seconds * hz);
        long step = Math.round(1e9 / hz);
        onRender(() -> {
            for (int i = 0; i < n; ++i) {
                displayNanos += step;
                if (!renderer.nativeFrameAt(displayNanos)) {
                    ++refusedFrames;
                }
            }
        });
    }

    /** One frame whose display time is `nanos` after the last one's (a dropped frame, say). */
    void frameAfter(long nanos) {
        onRender(() -> {
            displayNanos += nanos;
            if (!renderer.nativeFrameAt(displayNanos)) {
                ++refusedFrames;
            }
        });
    }

    /** One frame at the host time `nanos`, whatever the display's clock says. */
    void frameAt(long nanos) {
        onRender(() -> {
            if (!renderer.nativeFrameAt(nanos)) {
                ++refusedFrames;
            }
        });
    }

    /** A tap from the UI thread, lifted after one frame at `hz`. */
    void tap(float x, float y, int hz) {
        onUi(() -> {
            renderer.touch(PrimerRenderer.TOUCH_BEGAN, 0, x, y);
            return null;
        });
        frames(1.0 / hz, hz);
        onUi(() -> {
            renderer.touch(PrimerRenderer.TOUCH_ENDED, 0, x, y);
            return null;
        });
    }

    /** The activity's onBackPressed: the app gets the key and the activity stays. */
    void onBackPressed() {
        onUi(() -> {
            renderer.nativeKeyBack();
            return null;
        });
    }

    /** The activity's onPause: its own recorder stops, then the app, then the surface goes. */
    void onPause() {
        onUi(() -> {
            stopRecorder();
            renderer.nativePause();
            return null;
        });
        surfaceDestroyed();
    }

    /** The activity's onResume: the app, then a new surface. */
    void onResume(int width, int height) {
        onUi(() -> {
            renderer.nativeResume();
            return null;
        });
        surfaceCreated(width, height);
    }

    /** What the UI thread gets from nativeFrame (it does not draw). */
    boolean frameFromUi() {
        return onUi(renderer::nativeFrame);
    }

    /** A script line run on the render thread. */
    String command(String line) {
        String[] out = new String[1];
        onRender(() -> out[0] = renderer.nativeCommand(line));
        return out[0];
    }

    <T> T onUi(java.util.concurrent.Callable<T> job) {
        try {
            return ui.submit(job).get();
        } catch (InterruptedException | ExecutionException e) {
            throw new IllegalStateException(e);
        }
    }

    private void onRender(Runnable job) {
        java.util.concurrent.CompletableFuture<Void> done = new java.util.concurrent.CompletableFuture<>();
        render.submit(() -> {
            try {
                job.run();
                done.complete(null);
            } catch (RuntimeException e) {
                done.completeExceptionally(e);
            }
        });
        try {
            done.get();
        } catch (InterruptedException | ExecutionException e) {
            throw new IllegalStateException(e);
        }
    }

    private static void stopRecorder() {
        try {
            Class.forName("com.kandorp.Brisel.Brisel").getMethod("stopAll").invoke(null);
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException(e);
        }
    }

    private static void join(Thread t) {
        try {
            t.join();
        } catch (InterruptedException e) {
            throw new IllegalStateException(e);
        }
    }

    @Override
    public void close() {
        surfaceDestroyed();
        ui.shutdown();
    }
}
