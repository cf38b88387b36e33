#include "platform/core/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/FileSystem.h"

namespace trilane {
namespace {

struct Prefs {
    bool loaded = false;
    nlohmann::json values = nlohmann::json::object();
} g_Prefs;

std::string PrefsPath() { return FileSystem::Join(Application::persistentDataPath(), "prefs.json"); }

nlohmann::json& Values() {
    if (!g_Prefs.loaded) {
        g_Prefs.loaded = true;
        g_Prefs.values = nlohmann::json::object();
        std::string text;
        if (FileSystem::ReadText(PrefsPath(), text)) {
            auto parsed = nlohmann::json::parse(text, nullptr, false);
            if (parsed.is_object())
                g_Prefs.values = std::move(parsed);
            else
                Debug::LogError("Stored settings in " + PrefsPath() + " are damaged; starting from defaults");
        }
    }
    return g_Prefs.values;
}

template <class T>
T Get(const std::string& key, const T& fallback, bool (nlohmann::json::*check)() const) {
    const auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !((*it).*check)()) return fallback;
    return it->get<T>();
}

}  // namespace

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
bool PlayerPrefs::HasKey(const std::string& key) { return Values().contains(key); }
void PlayerPrefs::DeleteKey(const std::string& key) {
    Values().erase(key);
    Save();
}
void PlayerPrefs::DeleteAll() {
    Values() = nlohmann::json::object();
    Save();
}
void PlayerPrefs::Save() { FileSystem::WriteAtomic(PrefsPath(), Values().dump(2)); }
void PlayerPrefs::Unload() {
    g_Prefs.loaded = false;
    g_Prefs.values = nlohmann::json::object();
}

}  // namespace trilane
