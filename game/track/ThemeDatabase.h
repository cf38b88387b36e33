#pragma once
// The process-wide registry of themes, loaded once from the "themes/..." packages. The registry
// goes from absent (dictionnary() null), to loading (present, loaded() false), to loaded; it is
// never cleared while the game runs. Themes are shared with the packages they came from.
// Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/track/ThemeData.h"
#include "platform/core/Routine.h"

namespace trilane {

class ThemeDatabase {
public:
    // Loaded themes by themeName; null until loading starts.
    static const std::map<std::string, std::shared_ptr<ThemeData>>* dictionnary();
    // True once every package has been tried.
    static bool loaded();
    // The theme named type, shared with the registry, or null (not registered, or loading has
    // not started).
    static std::shared_ptr<ThemeData> GetThemeData(const std::string& type);
    // False once every package has been read and none holds a theme named type; true while it
    // may still come (loading has not started or not finished).
    static bool MayHave(const std::string& type);
    // Loads the asset "themeData" of each package in order, waiting for each. A second call
    // (even with other packages) finishes at once. Start it on a routine owner, e.g.
    // CoroutineHandler::StartStaticCoroutine; it resumes on later frames.
    static Routine LoadDatabase(std::vector<std::string> packages);

    // Forgets the registry so that a fresh engine can load again (tests).
    static void Reset();
};

}  // namespace trilane
