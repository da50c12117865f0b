package primer.launcher;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.file.AccessDeniedException;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * A script read as the primer program reads one: a regular file line by line from the disk,
 * each time it is gone through, so that a long script is never held whole; anything else (a
 * pipe, a device) is read once and kept, up to the bound, so that an endless one
 * (/dev/zero) stops there. Lines are the bytes between line feeds, handed over as they are.
 */
final class ScriptFile {
    /** The primer program's bound on a script: more is not a script and would fill the memory. */
    static final int MAX_BYTES = 64 << 20;

    /** Hears each line in turn; false stops the reading there. */
    interface Lines {
        boolean line(byte[] bytes, int number) throws ScriptPlayer.ScriptError;
    }

    /** Why a script cannot be read, said as the primer program says it. */
    static final class Unreadable extends Exception {
        private static final long serialVersionUID = 1L;

        Unreadable(String name, String why) {
            super("cannot read script " + name + ": " + why);
        }
    }

    private static final String TOO_LONG = "longer than " + (MAX_BYTES >> 20) + " MiB";
    private final String name;
    private final Path path;
    private final byte[] kept;  // what a script that is not a regular file held; null for a file

    private ScriptFile(String name, Path path, byte[] kept) {
        this.name = name;
        this.path = path;
        this.kept = kept;
    }

    static ScriptFile open(String name) throws Unreadable {
        Path path = Paths.get(name);
        if (Files.isDirectory(path)) {
            throw new Unreadable(name, "it is a folder");
        }
        try (InputStream in = Files.newInputStream(path)) {
            if (Files.isRegularFile(path)) {
                if (Files.size(path) > MAX_BYTES) {
                    throw new Unreadable(name, TOO_LONG);
                }
                return new ScriptFile(name, path, null);
            }
            byte[] bytes = in.readNBytes(MAX_BYTES + 1);
            if (bytes.length > MAX_BYTES) {
                throw new Unreadable(name, TOO_LONG);
            }
            return new ScriptFile(name, path, bytes);
        } catch (NoSuchFileException e) {
            throw new Unreadable(name, "No such file or directory");
        } catch (AccessDeniedException e) {
            throw new Unreadable(name, "Permission denied");
        } catch (IOException e) {
            throw new Unreadable(name, e.getMessage());
        }
    }

    /** Each line in order, until `each` says stop; a file that grew past the bound is an error. */
    void forEachLine(Lines each) throws ScriptPlayer.ScriptError, Unreadable {
        try (InputStream in = kept != null ? new ByteArrayInputStream(kept)
                                           : Files.newInputStream(path)) {
            byte[] chunk = new byte[1 << 16];
            ByteArrayOutputStream line = new ByteArrayOutputStream();
            long total = 0;
            int number = 0;
            boolean pending = false;  // bytes since the last line feed
            for (int n; (n = in.read(chunk)) > 0;) {
                int start = 0;
                for (int i = 0; i < n; ++i) {
                    if (chunk[i] != '\n') {
                        continue;
                    }
                    line.write(chunk, start, i - start);
                    start = i + 1;
                    total += line.size() + 1;
                    if (total > MAX_BYTES + 1L) {
                        throw new ScriptPlayer.ScriptError(name + ": " + TOO_LONG);
                    }
                    if (!each.line(line.toByteArray(), ++number)) {
                        return;
                    }
                    line.reset();
                    pending = false;
                }
                line.write(chunk, start, n - start);
                pending |= start < n;
            }
            if (pending && total + line.size() + 1 <= MAX_BYTES + 1L) {
                each.line(line.toByteArray(), ++number);
            } else if (pending) {
                throw new ScriptPlayer.ScriptError(name + ": " + TOO_LONG);
            }
        } catch (IOException e) {
            throw new Unreadable(name, e.getMessage());
        }
    }
}
