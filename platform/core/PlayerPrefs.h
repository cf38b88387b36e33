#pragma once
// Small stored key-value settings, kept as "prefs.json" in the persistent data folder. Each Set
// writes the file (atomically); reads come from memory after the first load. A file that is
// there but cannot be read (not a regular file, too large, no permission) is never written over:
// the settings then live in memory until the program ends. Failures are logged.
#include <string>

namespace trilane {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
    // Forgets the in-memory copy so the next read loads the file again (tests, data-dir change).
    static void Unload();
};

}  // namespace trilane
