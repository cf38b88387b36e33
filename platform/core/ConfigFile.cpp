/*
 * Turns a JSON file into an object and lets callers take typed settings from it, one key at a
 * time. Read yields the parsed object or nothing, and its caller passes that object on to the
 * typed lookups. An absent key gives the fallback silently, while a present one of the wrong kind,
 * null included, is logged as well.
 */
#include "platform/core/ConfigFile.h"

#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/FileSystem.h"

namespace trilane::ConfigFile {
namespace {

void LogWrongKind(const std::string& what, const char* key, const char* wanted) {
    Debug::LogError(what + ": \"" + key + "\" should be " + wanted + "; the default is used");
}

}  // namespace

std::string PathOf(const std::string& fileName) {
    return FileSystem::Join(FileSystem::Join(Application::streamingAssetsPath(), "config"), fileName);
}

std::optional<nlohmann::json> Read(const std::string& fileName) {
    const std::string path = PathOf(fileName);
    std::string text;
    if (const FileSystem::ReadResult read = FileSystem::ReadText(path, text); !read) {
        Debug::LogError("Configuration " + path + " " + read.Describe() + "; safe test settings are used");
        return std::nullopt;
    }
    // With exceptions off, broken JSON parses to a discarded value, which is not an object either,
    // so the one test below catches both bad syntax and, say, a top-level array.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) {
        Debug::LogError("Configuration " + path + " is not a JSON object; safe test settings are used");
        return std::nullopt;
    }
    return parsed;
}

bool BoolAt(const nlohmann::json& object, const char* key, bool fallback, const std::string& what) {
    const auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (found->is_boolean()) return found->get<bool>();
    LogWrongKind(what, key, "true or false");
    return fallback;
}

// Whole numbers count too, and both ends of the range are allowed: with lo 0 and hi 1, 1 is
// returned but 1.5 is logged and gives fallback, which is not itself checked against the range.
float NumberAt(const nlohmann::json& object, const char* key, float fallback, float lo, float hi,
               const std::string& what) {
    const auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (found->is_number()) {
        const double value = found->get<double>();
        if (std::isfinite(value) && value >= lo && value <= hi) return static_cast<float>(value);
    }
    LogWrongKind(what, key, ("a number from " + std::to_string(lo) + " to " + std::to_string(hi)).c_str());
    return fallback;
}

std::string StringAt(const nlohmann::json& object, const char* key, const std::string& fallback,
                     const std::string& what) {
    const auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (found->is_string()) return found->get<std::string>();
    LogWrongKind(what, key, "a string");
    return fallback;
}

}  // namespace trilane::ConfigFile
