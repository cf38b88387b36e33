#pragma once
// The process-wide registry of themes, loaded once from the "themes/..." packages. The registry
// goes from absent (dictionnary() null), to loading (present, loaded() false), to loaded; it is
// never cleared while the game runs. Themes are shared with the packages they came from.
// Main thread only.
#include <memory>
#include <string>

#include "game/character/PackageDatabase.h"
#include "game/track/ThemeData.h"

namespace trilane {

// How a theme package yields its entry: its asset "themeData".
struct ThemePackages {
    using Entry = std::shared_ptr<ThemeData>;
    using Loaded = ThemeData;
    static constexpr const char* k_Database = "ThemeDatabase";
    static constexpr const char* k_Asset = "themeData";
    static constexpr const char* k_One = "theme";
    static constexpr const char* k_Many = "themes";
    // Null for a package that holds no theme.
    static Entry Take(const AssetBundleRequest& done, const std::string&) { return done.GetAsset<ThemeData>(); }
    static const std::string& NameOf(const Entry& entry) { return entry->themeName; }
};

// LoadDatabase, loaded, MayHave and Reset come from PackageDatabase.
class ThemeDatabase : public PackageDatabase<ThemePackages> {
public:
    // Loaded themes by themeName; null until loading starts.
    static const Map* dictionnary() { return entries(); }
    // The theme named type, shared with the registry, or null (not registered, or loading has
    // not started).
    static std::shared_ptr<ThemeData> GetThemeData(const std::string& type) { return Find(type); }
};

}  // namespace trilane
