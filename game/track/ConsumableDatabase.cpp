/*
 * Collects power-up templates in a per-database list and indexes them by kind in one static table,
 * which is what GetConsumbale reads. Templates arrive through AddTemplate, which also takes
 * ownership, or through FillFromPackage, which copies the references of a loaded asset. The list
 * itself is not searched, so a template added after the table was built stays unfound until Unload
 * and another Load.
 */
#include "game/track/ConsumableDatabase.h"

#include <string>

#include "platform/assets/AssetBundleRequest.h"
#include "platform/assets/AssetBundles.h"
#include "platform/core/Debug.h"

namespace trilane {

std::unique_ptr<std::map<Consumable::ConsumableType, Ref<Consumable>>> ConsumableDatabase::_consumablesDict;

void ConsumableDatabase::AddTemplate(std::unique_ptr<GameObject> templateObject) {
    if (!templateObject) return;
    auto* consumable = templateObject->GetComponent<Consumable>();
    if (!consumable) {
        Debug::LogError("ConsumableDatabase: template \"" + templateObject->name() + "\" has no Consumable");
        return;
    }
    consumbales.emplace_back(consumable);
    // Moving the unique_ptr does not move the object, so the reference stored just before stays
    // valid.
    m_OwnedTemplates.push_back(std::move(templateObject));
}

void ConsumableDatabase::Load() {
    if (_consumablesDict) return;
    _consumablesDict = std::make_unique<std::map<Consumable::ConsumableType, Ref<Consumable>>>();
    for (size_t i = 0; i < consumbales.size(); ++i) {
        Consumable* consumable = consumbales[i].get();
        if (!consumable) {
            Debug::LogWarning("ConsumableDatabase: consumbales[" + std::to_string(i) + "] is empty");
            continue;
        }
        const auto type = consumable->GetConsumableType();
        // emplace leaves an existing key alone: with two templates of one kind at indices 0 and 3,
        // index 0 wins.
        if (!_consumablesDict->emplace(type, consumable).second)
            Debug::LogWarning("ConsumableDatabase: a second " + consumable->GetConsumableName() + " template (\"" +
                              consumable->name() + "\") is ignored");
    }
}

Consumable* ConsumableDatabase::GetConsumbale(Consumable::ConsumableType type) {
    if (!_consumablesDict) return nullptr;
    auto it = _consumablesDict->find(type);
    return it == _consumablesDict->end() ? nullptr : it->second.get();
}

// The parameters are taken by value because the coroutine frame keeps them across the co_await;
// references could dangle by the time it resumes.
Routine ConsumableDatabase::FillFromPackage(std::shared_ptr<ConsumableDatabase> into, std::string bundleName,
                                            std::string assetName) {
    auto request = AssetBundles::LoadAssetAsync<ConsumableDatabase>(bundleName, assetName);
    co_await request;
    auto loaded = request->GetAsset<ConsumableDatabase>();
    if (!loaded) {
        Debug::LogError("ConsumableDatabase: no power-ups loaded from " + bundleName + "/" + assetName);
        co_return;
    }
    if (!into) co_return;
    // The templates stay owned by their package, which lives as long as the loader.
    into->consumbales = loaded->consumbales;
    // Load returns at once while a table exists, so the old one has to go first.
    Unload();
    into->Load();
}

}  // namespace trilane
