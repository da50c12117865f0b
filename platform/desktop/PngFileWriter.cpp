#include "platform/desktop/PngFileWriter.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace desktop {

namespace {

// An SDL stream that appends what is written to a string.
std::string& bytesOf(SDL_RWops* rw) {
    return *static_cast<std::string*>(rw->hidden.unknown.data1);
}

Sint64 sizeOf(SDL_RWops* rw) {
    return Sint64(bytesOf(rw).size());
}

// Only the end is known: an encoder that asks where it is gets the size written so far.
Sint64 seekIn(SDL_RWops* rw, Sint64 offset, int whence) {
    Sint64 size = sizeOf(rw);
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size;
    if (whence == RW_SEEK_SET && offset == size) return size;
    return SDL_SetError("memory stream cannot seek back");
}

size_t readFrom(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t writeTo(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    bytesOf(rw).append(static_cast<const char*>(data), size * count);
    return count;
}

int closeStream(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::string PngFileWriter::encode(SDL_Surface* surface, std::string& error) {
    std::string bytes;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return {};
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = sizeOf;
    rw->seek = seekIn;
    rw->read = readFrom;
    rw->write = writeTo;
    rw->close = closeStream;
    rw->hidden.unknown.data1 = &bytes;
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
        error = SDL_GetError();
        return {};
    }
    if (bytes.empty()) error = "the encoder wrote nothing";
    return bytes;
}

bool PngFileWriter::writeFile(const std::string& path, const std::string& bytes, std::string& why) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    int error = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing at all is a full disk that does not say so.
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += std::size_t(n);
    }
    // Some file systems only tell of a full disk when the file is closed.
    if (::close(fd) != 0 && !error) error = errno;
    if (!error) return true;
    ::unlink(path.c_str());
    why = std::strerror(error);
    return false;
}

bool PngFileWriter::save(SDL_Surface* surface, const std::string& path, std::string& why) {
    std::string error;
    std::string bytes = encode(surface, error);
    if (!error.empty()) {
        why = error;
        return false;
    }
    return writeFile(path, bytes, why);
}

}  // namespace desktop
