/*
 * Keeps one map of themes for the whole process and fills it from packages, one awaited request at
 * a time. The lookups read the same map that LoadDatabase fills, so a theme can be found before
 * the whole load is finished.
 */
#include "game/track/ThemeDatabase.h"

#include "game/character/Helpers.h"
#include "platform/assets/AssetBundles.h"
#include "platform/core/Debug.h"

namespace trilane {
namespace {

struct Registry {
    std::unique_ptr<std::map<std::string, std::shared_ptr<ThemeData>>> themes;
    bool loaded = false;
};

// A function-local static, made on first use, so it does not depend on the order in which other
// globals are initialised.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

const std::map<std::string, std::shared_ptr<ThemeData>>* ThemeDatabase::dictionnary() {
    return registry().themes.get();
}

bool ThemeDatabase::loaded() { return registry().loaded; }

std::shared_ptr<ThemeData> ThemeDatabase::GetThemeData(const std::string& type) {
    const auto* themes = dictionnary();
    if (!themes) return nullptr;
    auto it = themes->find(type);
    return it == themes->end() ? nullptr : it->second;
}

// Answers true for every name until loading has finished, so a theme that is merely not loaded yet
// is not taken for a missing one.
bool ThemeDatabase::MayHave(const std::string& type) { return !loaded() || GetThemeData(type) != nullptr; }

Routine ThemeDatabase::LoadDatabase(std::vector<std::string> packages) {
    Registry& r = registry();
    // The map's presence marks a load as started: a second call returns at once, even while the
    // first is still waiting.
    if (r.themes) co_return;
    r.themes = std::make_unique<std::map<std::string, std::shared_ptr<ThemeData>>>();
    for (const std::string& package : packages) {
        auto request = AssetBundles::LoadAssetAsync<ThemeData>(package, "themeData");
        co_await request;
        // Reset() during the wait leaves this load without a registry to fill.
        if (!r.themes) co_return;
        std::shared_ptr<ThemeData> theme = request->GetAsset<ThemeData>();
        // A package without a theme is skipped and does not stop the rest.
        if (!theme) continue;
        if (!r.themes->emplace(theme->themeName, theme).second)
            Debug::LogError("ThemeDatabase: " + package + " holds the theme \"" + theme->themeName +
                            "\" again; the first one is kept");
    }
    r.loaded = true;
    Debug::Log("Loaded " + std::to_string(r.themes->size()) + (r.themes->size() == 1 ? " theme" : " themes") +
               " from " + Helpers::JoinNames(packages));
}

void ThemeDatabase::Reset() {
    registry().themes.reset();
    registry().loaded = false;
}

}  // namespace trilane
