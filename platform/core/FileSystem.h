#pragma once
// File helpers. Every file the program reads goes through ReadBytes (or ReadText): it refuses
// anything but a regular file of at most a given size before it allocates or blocks, and says
// why a file could not be read, so that callers can tell a missing file from one they may not
// touch. On Android, a path that is not on the file system is looked up in the app's package
// through SDL's file layer, under the same size limit.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trilane::FileSystem {

// Limit of a read whose caller names none: larger than any file the game ships.
inline constexpr uint64_t k_DefaultMaxReadSize = uint64_t{256} << 20;

enum class ReadStatus : uint8_t {
    Ok,
    Missing,         // nothing at the path
    NotRegularFile,  // a directory, FIFO, socket or device
    TooLarge,        // more bytes than the caller allows
    CannotRead,      // open or read failed (permissions, I/O, a path through a file, ...)
};

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    // What was found or went wrong, for messages: "a directory", "2147483648 bytes, more than
    // 4194304", the errno text.
    std::string detail;

    bool ok() const { return status == ReadStatus::Ok; }
    explicit operator bool() const { return ok(); }
    // "no such file", "not a regular file (a directory)", "too large (2147483648 bytes, more than
    // 4194304)", "cannot be read (Permission denied)"; "" when ok.
    std::string Describe() const;
};

// Whole file into out; out is left empty unless the result is ok. Never blocks on a FIFO or
// device, and allocates at most maxSize bytes.
ReadResult ReadBytes(const std::string& path, std::vector<uint8_t>& out, uint64_t maxSize = k_DefaultMaxReadSize);
ReadResult ReadText(const std::string& path, std::string& out, uint64_t maxSize = k_DefaultMaxReadSize);

struct WriteResult {
    // Empty on success, else the step that failed and the errno text:
    // "cannot create /data/save.bin.tmp: Read-only file system".
    std::string error;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// Replaces the file at path whole, so that a crash or power loss at any point leaves either the
// old file or the new one: the bytes go to a temporary file beside it, which is flushed to disk,
// renamed over the old file, and the folder is flushed so that the rename itself lasts. A path
// that is a symbolic link is written through to the file it points to, which stays in its own
// folder; the link is kept. A target that exists but is not a regular file is refused. Missing
// parent folders are created. Nothing is logged: the caller reports the error.
WriteResult WriteAtomic(const std::string& path, const void* data, size_t size);
inline WriteResult WriteAtomic(const std::string& path, std::string_view text) {
    return WriteAtomic(path, text.data(), text.size());
}

// Adds bytes to the end of the file at path, creating it. Anything but a regular file is refused
// without blocking (a FIFO with no reader would otherwise hold the caller). Not atomic: a crash
// may cut the last addition short.
WriteResult Append(const std::string& path, std::string_view bytes);

// Whether anything (even a dangling symbolic link) is at path.
bool Exists(const std::string& path);
bool CreateDirectories(const std::string& path);
// Joins with one '/'.
std::string Join(std::string_view a, std::string_view b);

}  // namespace trilane::FileSystem
