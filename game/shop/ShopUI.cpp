#include "game/shop/ShopUI.h"

#include <string_view>

#include "game/character/AssetBundlesDatabaseHandler.h"
#include "game/character/Character.h"
#include "game/character/CharacterAccessories.h"
#include "game/character/CharacterDatabase.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadoutState.h"
#include "game/flow/RunServices.h"
#include "game/progress/PlayerData.h"
#include "game/track/ConsumableDatabase.h"
#include "game/track/ThemeDatabase.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Debug.h"
#include "platform/core/Math.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/UI.h"

namespace trilane {
namespace {

bool OwnsAccessory(const PlayerData& data, std::string_view character, std::string_view accessory) {
    for (const std::string& owned : data.characterAccessories) {
        const std::string_view o = owned;
        if (o.size() == character.size() + 1 + accessory.size() && o.substr(0, character.size()) == character &&
            o[character.size()] == ':' && o.substr(character.size() + 1) == accessory)
            return true;
    }
    return false;
}

}  // namespace

Ref<ShopUI> ShopUI::s_Instance;

bool ShopUI::CanAffordSomethingNew(const PlayerData& data) {
    if (const auto* characters = CharacterDatabase::dictionary())
        for (const auto& [name, ref] : *characters) {
            const Character* c = ref.get();
            if (!c) continue;
            const bool owned = ShopList::Owns(data.characters, name);
            if (!owned && ShopList::CanAfford(data, c->cost, c->premiumCost)) return true;
            if (!owned) continue;
            for (const auto& accessory : c->accessories) {
                const CharacterAccessories* a = accessory.get();
                if (a && !OwnsAccessory(data, name, a->accessoryName) &&
                    ShopList::CanAfford(data, a->cost, a->premiumCost))
                    return true;
            }
        }
    if (const auto* themes = ThemeDatabase::dictionnary())
        for (const auto& [name, theme] : *themes)
            if (theme && !ShopList::Owns(data.themes, name) && ShopList::CanAfford(data, theme->cost, theme->premiumCost))
                return true;
    return false;
}

ShopUI* ShopUI::Instance() { return s_Instance.get(); }

void ShopUI::Fields(FieldVisitor& v) {
    v("consumableDatabase", consumableDatabase);
    v("itemList", itemList);
    v("characterList", characterList);
    v("accessoriesList", accessoriesList);
    v("themeList", themeList);
    v("coinCounter", coinCounter);
    v("premiumCounter", premiumCounter);
    v("itemTab", itemTab);
    v("characterTab", characterTab);
    v("accessoriesTab", accessoriesTab);
    v("themeTab", themeTab);
    v("tabColor", tabColor);
    v("selectedTabColor", selectedTabColor);
    v("adButton", adButton);
    v("closeButton", closeButton);
}

void ShopUI::Start() {
    s_Instance = this;
    // Create reloads the file into the instance: over the loadout that would undo the choices
    // made there and not saved yet. Only a shop started on its own needs it.
    if (!PlayerData::instance()) PlayerData::Create();
    if (consumableDatabase) consumableDatabase->Load();
    AssetBundlesDatabaseHandler::Load();
    Analytics::CustomEvent("store_opened", {{"type", std::string("soft")}});
    for (ShopList* list : {static_cast<ShopList*>(characterList.get()), static_cast<ShopList*>(accessoriesList.get()),
                           static_cast<ShopList*>(themeList.get())})
        if (list) list->Close();
    m_OpenList = nullptr;
    OpenItemList();
}

void ShopUI::Update() {
    if (const PlayerData* data = PlayerData::instance()) {
        GameState::Label label;
        UI::ShowText(coinCounter.get(), GameState::IntegerLabel(data->coins, label));
        UI::ShowText(premiumCounter.get(), GameState::IntegerLabel(data->premium, label));
    }
    UI::SetShown(adButton.get(), static_cast<bool>(RunServices::hooks().showRewardedAd));
}

void ShopUI::OnDestroy() {
    if (s_Instance.get() == this) s_Instance = nullptr;
}

void ShopUI::OpenList(ShopList* list) {
    if (ShopList* open = m_OpenList.get()) open->Close();
    m_OpenList = list;
    const std::pair<Button*, ShopList*> tabs[] = {{itemTab.get(), itemList.get()},
                                                  {characterTab.get(), characterList.get()},
                                                  {accessoriesTab.get(), accessoriesList.get()},
                                                  {themeTab.get(), themeList.get()}};
    for (const auto& [tab, tabList] : tabs)
        if (tab)
            if (auto* image = tab->GetComponent<Image>()) image->color = tabList == list ? selectedTabColor : tabColor;
    if (list) list->Open();
}

void ShopUI::OpenItemList() { OpenList(itemList.get()); }
void ShopUI::OpenCharacterList() { OpenList(characterList.get()); }
void ShopUI::OpenThemeList() { OpenList(themeList.get()); }
void ShopUI::OpenAccessoriesList() { OpenList(accessoriesList.get()); }

void ShopUI::LoadScene(const std::string& scene) { SceneManager::LoadScene(scene); }

void ShopUI::CloseScene() {
    if (m_Closing) return;
    m_Closing = true;
    if (s_Instance.get() == this) s_Instance = nullptr;
    SceneManager::UnloadSceneAsync(k_SceneName);
    GameManager* manager = GameManager::instance();
    if (auto* loadout = manager ? dynamic_cast<LoadoutState*>(manager->topState()) : nullptr) loadout->Refresh();
}

void ShopUI::ShowRewardedAd() {
    const auto& show = RunServices::hooks().showRewardedAd;
    if (show) show(k_RewardType);
}

void ShopUI::AdCoins() {
    PlayerData* data = PlayerData::instance();
    if (!data) {
        Debug::LogError("Shop: the advertisement's coins arrived before the player data exists; none are added");
        return;
    }
    data->coins = Mathf::SaturatingAdd(data->coins, k_AdRewardCoins);
    data->Save();
    if (ShopList* open = m_OpenList.get()) open->Refresh();
}

}  // namespace trilane
