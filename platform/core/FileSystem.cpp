#include "platform/core/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#ifdef __ANDROID__
#include <SDL.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace trilane::FileSystem {
namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

ReadResult Fail(ReadStatus status, std::string detail) { return {status, std::move(detail)}; }

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a plain file";
}

ReadResult CheckSize(uint64_t size, uint64_t maxSize) {
    if (size <= maxSize) return {};
    return Fail(ReadStatus::TooLarge, std::to_string(size) + " bytes, more than " + std::to_string(maxSize));
}

// Reads exactly out.size() bytes unless the file shrank meanwhile, in which case out is cut to
// what was there.
ReadResult ReadAll(int fd, std::vector<uint8_t>& out) {
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Fail(ReadStatus::CannotRead, ErrnoText(errno));
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    return {};
}

#ifdef __ANDROID__
// Files inside the app's package are only reachable through SDL.
ReadResult ReadPackaged(const std::string& path, std::vector<uint8_t>& out, uint64_t maxSize) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return Fail(ReadStatus::Missing, {});
    const Sint64 size = SDL_RWsize(rw);
    ReadResult result =
        size < 0 ? Fail(ReadStatus::CannotRead, SDL_GetError()) : CheckSize(static_cast<uint64_t>(size), maxSize);
    if (result.ok()) {
        out.resize(static_cast<size_t>(size));
        out.resize(SDL_RWread(rw, out.data(), 1, out.size()));
    }
    SDL_RWclose(rw);
    return result;
}
#endif

// The real file behind path, following a chain of symbolic links (relative links from their own
// folder). Stops at the first name that is not a link, existing or not.
std::filesystem::path ResolveLinks(std::filesystem::path path, std::string& error) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return path;
        std::filesystem::path next = std::filesystem::read_symlink(path, ec);
        if (ec) {
            error = "cannot follow the link " + path.string() + ": " + ec.message();
            return {};
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    error = "too many links at " + path.string();
    return {};
}

WriteResult Failed(const std::string& what, const std::string& path, int error) {
    return {what + " " + path + ": " + ErrnoText(error)};
}

bool WriteFully(int fd, const uint8_t* bytes, size_t size) {
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// Writes and flushes tmp, a new file that keeps target's permissions when target exists.
WriteResult WriteTemporary(const std::string& tmp, const struct stat* target, const void* data, size_t size) {
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return Failed("cannot remove", tmp, errno);
    const mode_t mode = target ? (target->st_mode & 0777) : 0644;
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return Failed("cannot create", tmp, errno);
    WriteResult result;
    if (!WriteFully(fd, static_cast<const uint8_t*>(data), size))
        result = Failed("cannot write", tmp, errno);
    else if (::fsync(fd) != 0)
        result = Failed("cannot flush", tmp, errno);
    if (::close(fd) != 0 && result.ok()) result = Failed("cannot close", tmp, errno);
    if (!result.ok()) ::unlink(tmp.c_str());
    return result;
}

// Makes a rename inside folder last through a power loss. A folder that cannot be opened for
// reading still holds the new file, so only a failed flush is an error.
WriteResult SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};
    WriteResult result;
    if (::fsync(fd) != 0 && errno != EINVAL) result = Failed("cannot flush the folder", folder, errno);
    ::close(fd);
    return result;
}

// In the browser, files live in memory until the page copies them to its persistent store
// (IndexedDB, in one transaction per copy); it is told after each change, so that a reload or a
// closed tab keeps what was written.
void Persist() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.persistFiles) Module.persistFiles();
    });
#endif
}

}  // namespace

std::string ReadResult::Describe() const {
    switch (status) {
        case ReadStatus::Ok:
            return {};
        case ReadStatus::Missing:
            return "no such file";
        case ReadStatus::NotRegularFile:
            return "not a regular file (" + detail + ")";
        case ReadStatus::TooLarge:
            return "too large (" + detail + ")";
        case ReadStatus::CannotRead:
            return "cannot be read (" + detail + ")";
    }
    return {};
}

ReadResult ReadBytes(const std::string& path, std::vector<uint8_t>& out, uint64_t maxSize) {
    out.clear();
    // Non-blocking, so that opening a FIFO returns at once; the checks below refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
#ifdef __ANDROID__
        if (error == ENOENT) return ReadPackaged(path, out, maxSize);
#endif
        return error == ENOENT ? Fail(ReadStatus::Missing, {}) : Fail(ReadStatus::CannotRead, ErrnoText(error));
    }
    // The descriptor's own status: the path may have been replaced since it was opened.
    struct stat st {};
    ReadResult result;
    if (::fstat(fd, &st) != 0)
        result = Fail(ReadStatus::CannotRead, ErrnoText(errno));
    else if (!S_ISREG(st.st_mode))
        result = Fail(ReadStatus::NotRegularFile, KindOf(st.st_mode));
    else
        result = CheckSize(static_cast<uint64_t>(st.st_size), maxSize);
    if (result.ok()) {
        out.resize(static_cast<size_t>(st.st_size));
        result = ReadAll(fd, out);
    }
    ::close(fd);
    if (!result.ok()) out.clear();
    return result;
}

ReadResult ReadText(const std::string& path, std::string& out, uint64_t maxSize) {
    std::vector<uint8_t> bytes;
    ReadResult result = ReadBytes(path, bytes, maxSize);
    out.assign(bytes.begin(), bytes.end());
    return result;
}

WriteResult WriteAtomic(const std::string& path, const void* data, size_t size) {
    std::string error;
    const std::filesystem::path target = ResolveLinks(path, error);
    if (!error.empty()) return {error};
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    CreateDirectories(folder);
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return Failed("cannot reach", target.string(), errno);
    if (exists && !S_ISREG(st.st_mode)) return {target.string() + " is " + KindOf(st.st_mode) + ", not a file"};
    const std::string tmp = target.string() + ".tmp";
    WriteResult result = WriteTemporary(tmp, exists ? &st : nullptr, data, size);
    if (!result.ok()) return result;
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        result = Failed("cannot replace", target.string(), errno);
        ::unlink(tmp.c_str());
        return result;
    }
    result = SyncFolder(folder);
    if (result.ok()) Persist();
    return result;
}

WriteResult Append(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return Failed("cannot open", path, errno);
    struct stat st {};
    WriteResult result;
    if (::fstat(fd, &st) != 0)
        result = Failed("cannot reach", path, errno);
    else if (!S_ISREG(st.st_mode))
        result = {path + " is " + KindOf(st.st_mode) + ", not a file"};
    else if (!WriteFully(fd, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        result = Failed("cannot write", path, errno);
    ::close(fd);
    if (result.ok()) Persist();
    return result;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool CreateDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return !ec;
}

std::string Join(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    std::string out(a);
    if (out.back() != '/') out += '/';
    while (!b.empty() && b.front() == '/') b.remove_prefix(1);
    out += b;
    return out;
}

}  // namespace trilane::FileSystem
