#pragma once
// The power-up templates: a data asset listing one template per kind. The track places copies of
// them as pick-ups, the loadout puts a copy into the character's inventory, the shop lists them.
//
// Lookup by kind goes through one process-wide table, built by the first Load and kept from then
// on (later Loads, of this or any other database, change nothing). Templates are referred to
// weakly: one that has been destroyed reads as missing. Main thread only.
#include <map>
#include <memory>
#include <vector>

#include "game/character/Consumable.h"
#include "platform/core/Asset.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace trilane {

class ConsumableDatabase final : public Asset {
public:
    // Where the shipped templates are: the database entry of the power-up package.
    static constexpr const char* k_PackageName = "powerups/consumables";
    static constexpr const char* k_AssetName = "consumables";

    // Templates, one per kind; the track picks among all of them, in this order.
    std::vector<Ref<Consumable>> consumbales;

    void Fields(FieldVisitor& v) { v("consumbales", consumbales); }

    // For databases built in code: keeps the template alive as long as the database and appends
    // its Consumable (if it has one; otherwise it logs and keeps nothing).
    void AddTemplate(std::unique_ptr<GameObject> templateObject);

    // Builds the table from consumbales unless it exists already. An empty slot is skipped; a
    // second template of a kind is logged and the first one kept.
    void Load();
    // The template of that kind, or null (NONE, kinds the database does not hold, before Load).
    static Consumable* GetConsumbale(Consumable::ConsumableType type);
    // Whether a Load has built the table.
    static bool loaded() { return _consumablesDict != nullptr; }
    // Forgets the table so that the next Load builds it again (tests, and a game that replaces
    // its templates).
    static void Unload() { _consumablesDict.reset(); }

    // A routine (resumes on later frames): loads the database entry assetName of package
    // bundleName through the game's asset-bundle loader (its manifest read), puts its templates
    // into `into` and builds the table anew from them. So a database handed to the scene's users
    // (start-up, track, shop) before the packages are in gets its templates once they are. A
    // package that fails to load is logged and `into` and the table stay as they were.
    static Routine FillFromPackage(std::shared_ptr<ConsumableDatabase> into, std::string bundleName = k_PackageName,
                                   std::string assetName = k_AssetName);

private:
    static std::unique_ptr<std::map<Consumable::ConsumableType, Ref<Consumable>>> _consumablesDict;
    std::vector<std::unique_ptr<GameObject>> m_OwnedTemplates;
};

}  // namespace trilane
