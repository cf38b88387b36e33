#include "platform/core/FileSystem.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/core/Debug.h"

namespace trilane::FileSystem {

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool ReadBytes(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    const Sint64 size = SDL_RWsize(rw);
    bool ok = true;
    if (size > 0) {
        out.resize(static_cast<size_t>(size));
        ok = SDL_RWread(rw, out.data(), 1, out.size()) == out.size();
    } else if (size < 0) {
        // Streams without a size are read in chunks.
        uint8_t buf[16384];
        size_t n;
        while ((n = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
    }
    SDL_RWclose(rw);
    if (!ok) out.clear();
    return ok;
}

bool ReadText(const std::string& path, std::string& out) {
    std::vector<uint8_t> bytes;
    if (!ReadBytes(path, bytes)) {
        out.clear();
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool CreateDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return !ec;
}

bool WriteAtomic(const std::string& path, const void* data, size_t size) {
    const std::filesystem::path target(path);
    if (target.has_parent_path()) CreateDirectories(target.parent_path().string());
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        Debug::LogError("Cannot write " + tmp);
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    const bool ok = written == size && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        Debug::LogError("Cannot write " + path);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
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
