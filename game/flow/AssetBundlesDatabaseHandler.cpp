/*
 * Runs the start-up load as one routine: package manifest, power-up database, then characters and
 * themes. Each co_await finishes before the next step begins, because the package lists can only
 * be built once the manifest has been read. SharedConsumableDatabase first makes the track and the
 * game manager point at one database, so filling it serves both.
 */
#include "game/flow/AssetBundlesDatabaseHandler.h"

#include <string>
#include <vector>

#include "game/character/CharacterDatabase.h"
#include "game/flow/CoroutineHandler.h"
#include "game/flow/GameManager.h"
#include "game/track/ConsumableDatabase.h"
#include "game/track/ThemeDatabase.h"
#include "game/track/TrackManager.h"
#include "platform/assets/AssetBundles.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace trilane {
namespace {

// Searching backwards from position 0 can only match at the very start, so the rest of the text
// isn't scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The track places the power-ups that the start-up and the shop know: one database for both, the
// track's own when the scene gave it one.
std::shared_ptr<ConsumableDatabase> SharedConsumableDatabase() {
    // The track's database wins over the manager's, and a new one is made only when neither has
    // one. Writing the result back to both replaces a differing one in the manager.
    TrackManager* track = FindObjectOfType<TrackManager>(true);
    GameManager* manager = GameManager::instance();
    std::shared_ptr<ConsumableDatabase> database = track ? track->consumableDatabase : nullptr;
    if (!database && manager) database = manager->m_ConsumableDatabase;
    if (!database) database = std::make_shared<ConsumableDatabase>();
    if (track) track->consumableDatabase = database;
    if (manager) manager->m_ConsumableDatabase = database;
    return database;
}

}  // namespace

void AssetBundlesDatabaseHandler::Load() { CoroutineHandler::StartStaticCoroutine(AsyncLoad()); }

Routine AssetBundlesDatabaseHandler::AsyncLoad() {
    const std::string base = AssetBundleLoader::DefaultBaseLocation();
    co_await AssetBundles::Initialize(base);
    // Before the characters and themes, so that the first run already finds its power-ups.
    if (auto database = SharedConsumableDatabase(); database->consumbales.empty())
        co_await ConsumableDatabase::FillFromPackage(database);
    std::vector<std::string> characters, themes;
    // Only logged: the lists then stay empty and both loads below still run.
    if (!AssetBundles::manifest())
        Debug::LogError("No content packages found under " + base + "; the game has no characters or themes");
    DatabasePackages(&characters, &themes);
    co_await CharacterDatabase::LoadDatabase(std::move(characters));
    co_await ThemeDatabase::LoadDatabase(std::move(themes));
}

std::vector<std::string> AssetBundlesDatabaseHandler::DatabasePackages(std::vector<std::string>* characters,
                                                                       std::vector<std::string>* themes) {
    std::vector<std::string> all, ownCharacters, ownThemes;
    // A caller may pass null for a list it doesn't need; a local one stands in, since the result
    // is built from both.
    if (!characters) characters = &ownCharacters;
    if (!themes) themes = &ownThemes;
    if (const AssetBundleManifest* manifest = AssetBundles::manifest()) {
        for (const std::string& name : manifest->GetAllAssetBundles()) {
            if (StartsWith(name, "characters/")) characters->push_back(name);
            if (StartsWith(name, "themes/")) themes->push_back(name);
        }
    }
    // Lists passed in are appended to, not cleared, so anything already in them also ends up in
    // the result.
    all = *characters;
    all.insert(all.end(), themes->begin(), themes->end());
    return all;
}

}  // namespace trilane
