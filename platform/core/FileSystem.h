#pragma once
// File helpers. Reading goes through SDL's file layer so it also reads from an Android package.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trilane::FileSystem {

bool Exists(const std::string& path);
// Whole file; false (and out cleared) when it cannot be read.
bool ReadBytes(const std::string& path, std::vector<uint8_t>& out);
bool ReadText(const std::string& path, std::string& out);
// Writes path + ".tmp", flushes it to disk and renames it over path, so that a crash mid-write
// leaves either the old file or the new one, whole. Creates missing parent folders.
bool WriteAtomic(const std::string& path, const void* data, size_t size);
inline bool WriteAtomic(const std::string& path, std::string_view text) {
    return WriteAtomic(path, text.data(), text.size());
}
bool CreateDirectories(const std::string& path);
// Joins with one '/'.
std::string Join(std::string_view a, std::string_view b);

}  // namespace trilane::FileSystem
