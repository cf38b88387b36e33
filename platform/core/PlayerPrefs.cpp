/*
 * Keeps settings in one JSON object in memory, loaded from disk by the first call that touches it.
 * Every access goes through Values(), which does that load, and the setters and deleters then call
 * Save() to write the whole object back. Typed reads fall back to the caller's default when the
 * key is missing or holds another type.
 */
#include "platform/core/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/FileSystem.h"

namespace trilane {
namespace {

// A few keys; anything larger is not a settings file of ours.
constexpr uint64_t k_MaxPrefsSize = uint64_t{1} << 20;

struct Prefs {
    bool loaded = false;
    // The file is there but could not be read: it is left alone and the settings live in memory.
    bool keepFile = false;
    nlohmann::json values = nlohmann::json::object();
} g_Prefs;

std::string PrefsPath() { return FileSystem::Join(Application::persistentDataPath(), "prefs.json"); }

nlohmann::json& Values() {
    if (!g_Prefs.loaded) {
        // Set before reading, so a missing or failed file is tried and logged once, not on each
        // access.
        g_Prefs.loaded = true;
        g_Prefs.values = nlohmann::json::object();
        std::string text;
        const FileSystem::ReadResult read = FileSystem::ReadText(PrefsPath(), text, k_MaxPrefsSize);
        if (read) {
            // With exceptions off, bad JSON gives a discarded value, which is not an object.
            // keepFile stays false here, so the next Save() replaces the damaged file.
            auto parsed = nlohmann::json::parse(text, nullptr, false);
            if (parsed.is_object())
                g_Prefs.values = std::move(parsed);
            else
                Debug::LogError("Stored settings in " + PrefsPath() + " are damaged; starting from defaults");
        } else if (read.status != FileSystem::ReadStatus::Missing) {
            g_Prefs.keepFile = true;
            Debug::LogError("Stored settings in " + PrefsPath() + ": " + read.Describe() +
                            "; the defaults are used and nothing is stored");
        }
    }
    return g_Prefs.values;
}

template <class T>
T Get(const std::string& key, const T& fallback, bool (nlohmann::json::*check)() const) {
    const auto& v = Values();
    auto it = v.find(key);
    // The type check comes first because get<T>() throws on a mismatched type such as a string
    // read as int.
    if (it == v.end() || !((*it).*check)()) return fallback;
    return it->get<T>();
}

}  // namespace

// GetInt rejects a stored 2.5 and returns the default, while GetFloat accepts integers too.
int PlayerPrefs::GetInt(const std::string& key, int d) { return Get<int>(key, d, &nlohmann::json::is_number_integer); }
float PlayerPrefs::GetFloat(const std::string& key, float d) { return Get<float>(key, d, &nlohmann::json::is_number); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) {
    return Get<std::string>(key, d, &nlohmann::json::is_string);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Values()[key] = value;
    Save();
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Values()[key] = value;
    Save();
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Values()[key] = value;
    Save();
}
// Ignores the type: a key holding a string counts as present even though GetInt would return its
// default.
bool PlayerPrefs::HasKey(const std::string& key) { return Values().contains(key); }
void PlayerPrefs::DeleteKey(const std::string& key) {
    Values().erase(key);
    Save();
}
void PlayerPrefs::DeleteAll() {
    Values() = nlohmann::json::object();
    Save();
}
void PlayerPrefs::Save() {
    // Values() has to run before the keepFile test, since it may do the first load, which is what
    // sets that flag.
    const std::string text = Values().dump(2);
    if (g_Prefs.keepFile) return;
    if (const FileSystem::WriteResult written = FileSystem::WriteAtomic(PrefsPath(), text); !written)
        Debug::LogError("Stored settings could not be written: " + written.error);
}
void PlayerPrefs::Unload() {
    g_Prefs.loaded = false;
    g_Prefs.keepFile = false;
    g_Prefs.values = nlohmann::json::object();
}

}  // namespace trilane
