#pragma once
// The shop screen, root of the "shop" scene, which opens over the game scene: both balances, four
// tabs (power-ups, characters, accessories, themes; exactly one shown, the power-ups first), a
// "+100 coins" button for a rewarded advertisement, shown only while an ad service is hooked in
// (RunServices::showRewardedAd), and a close button.
//
// On start it makes sure the player data exists without reloading it (the loadout's choices
// are not saved yet and must survive), loads the consumable table and starts loading the
// character and theme databases, sends "store_opened" and opens the power-up tab. A tab opened
// before its database has finished loading shows what is there so far; opening it again
// rebuilds it. Instance() is the open shop, and null from the moment it starts closing, so a
// reward arriving late finds no shop rather than a dead one. Main thread only.
#include <memory>

#include "game/shop/ShopAccessoriesList.h"
#include "game/shop/ShopCharacterList.h"
#include "game/shop/ShopItemList.h"
#include "game/shop/ShopThemeList.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace trilane {

class ConsumableDatabase;
class PlayerData;

class ShopUI : public Component {
    TRILANE_COMPONENT(ShopUI)
public:
    static constexpr const char* k_SceneName = "shop";
    static constexpr const char* k_RewardType = "Shop";
    static constexpr int k_AdRewardCoins = 100;

    std::shared_ptr<ConsumableDatabase> consumableDatabase;
    Ref<ShopItemList> itemList;
    Ref<ShopCharacterList> characterList;
    Ref<ShopAccessoriesList> accessoriesList;
    Ref<ShopThemeList> themeList;
    Ref<Text> coinCounter, premiumCounter;
    // The tab buttons, in the order of the tabs above; the open one is coloured selectedTabColor.
    Ref<Button> itemTab, characterTab, accessoriesTab, themeTab;
    Color tabColor{0.1f, 0.2f, 0.4f, 1.0f};
    Color selectedTabColor{0.2f, 0.45f, 0.85f, 1.0f};
    Ref<Button> adButton;  // "+100 coins"; shown only while an ad can be asked for
    Ref<Button> closeButton;

    // The open shop; null while none is open or once it has started closing.
    static ShopUI* Instance();

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Tabs: close the open one and open (rebuild) the chosen one, even if it is the same.
    void OpenItemList();
    void OpenCharacterList();
    void OpenThemeList();
    void OpenAccessoriesList();
    // Loads a scene in place of every loaded one.
    void LoadScene(const std::string& scene);
    // Starts unloading the shop; a loadout under it refreshes to show what was bought. A second
    // call does nothing.
    void CloseScene();
    // Asks the ad service for a "Shop" rewarded advertisement; nothing without one.
    void ShowRewardedAd();
    // The reward: k_AdRewardCoins more coins (held at the top of the range), saved once, and the
    // open tab re-evaluated so that what has become affordable can be bought.
    void AdCoins();

    ShopList* openList() const { return m_OpenList.get(); }

private:
    void OpenList(ShopList* list);

    Ref<ShopList> m_OpenList;
    bool m_Closing = false;
    static Ref<ShopUI> s_Instance;
};

}  // namespace trilane
