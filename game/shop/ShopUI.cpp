/*
 * Runs the shop scene: it prepares the data, switches between the tabs, and keeps the balance
 * counters current. Start must load the databases before it opens the first tab, since tabs read
 * them while populating. m_OpenList tracks the tab that is showing, and OpenList is where it
 * changes after Start. Purchases happen inside the lists; this class only notices them through
 * PlayerData, which Update reads every frame.
 */
#include "game/shop/ShopUI.h"

#include <string_view>

#include "game/character/Character.h"
#include "game/character/CharacterAccessories.h"
#include "game/character/CharacterDatabase.h"
#include "game/flow/AssetBundlesDatabaseHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadoutState.h"
#include "game/hooks/RunServices.h"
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
Ref<ShopUI> ShopUI::s_Instance;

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
    // The item list is left out because OpenItemList opens it right after. The casts give the
    // three pointers the single type that a braced list needs.
    for (ShopList* list : {static_cast<ShopList*>(characterList.get()), static_cast<ShopList*>(accessoriesList.get()),
                           static_cast<ShopList*>(themeList.get())})
        if (list) list->Close();
    m_OpenList = nullptr;
    OpenItemList();
}

void ShopUI::Update() {
    // Polling means that neither a purchase nor an advertisement reward has to notify the
    // counters.
    if (const PlayerData* data = PlayerData::instance()) {
        GameState::Label label;
        UI::ShowText(coinCounter.get(), GameState::IntegerLabel(data->coins, label));
        UI::ShowText(premiumCounter.get(), GameState::IntegerLabel(data->premium, label));
    }
    UI::SetShown(adButton.get(), static_cast<bool>(RunServices::hooks().showRewardedAd));
}

void ShopUI::OnDestroy() {
    // CloseScene may already have cleared the reference and another shop may have registered
    // since, so only this object's own entry is removed.
    if (s_Instance.get() == this) s_Instance = nullptr;
}

void ShopUI::OpenList(ShopList* list) {
    // Closing comes first, so choosing the tab that is already open hides it and then rebuilds it.
    // A null list closes the current tab and opens none.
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
    // The unload is asynchronous, so the close button can be pressed again before the scene is
    // gone; later calls stop here.
    if (m_Closing) return;
    m_Closing = true;
    // Instance() gives null from this point on, without waiting for OnDestroy.
    if (s_Instance.get() == this) s_Instance = nullptr;
    SceneManager::UnloadSceneAsync(k_SceneName);
    GameManager* manager = GameManager::instance();
    // The loadout is refreshed only if it is the top state; with no manager or with another state
    // on top, the cast result is null and nothing more happens.
    if (auto* loadout = manager ? dynamic_cast<LoadoutState*>(manager->topState()) : nullptr) loadout->Refresh();
}

void ShopUI::ShowRewardedAd() {
    // Only starts the advertisement, and does nothing without a hook. The coins are added
    // separately in AdCoins.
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
    // The larger balance may bring some prices within reach, so the open tab is repainted. The
    // other tabs need nothing, as opening one rebuilds its rows.
    if (ShopList* open = m_OpenList.get()) open->Refresh();
}

}  // namespace trilane
