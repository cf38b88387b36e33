// The shop over the shipped game: the loadout's SHOP button opens it on top of the game scene,
// which stays loaded underneath, and its CLOSE button takes it away again, after which the
// loadout offers what was bought.
#include <gtest/gtest.h>

#include "game/bot/AutoplayBot.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadoutState.h"
#include "game/shop/ShopUI.h"
#include "platform/core/SceneManager.h"
#include "scenes/ShippedGameFixture.h"

namespace trilane::test {
namespace {

class ShopSceneTest : public ShippedGameTest {};

TEST_F(ShopSceneTest, TheLoadoutOpensTheShopOverTheGameAndShowsWhatWasBoughtAfterItCloses) {
    PlayerData::Create();
    PlayerData& data = *PlayerData::instance();
    data.coins = 800;
    data.Save();
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("main"));
    auto* loadout = dynamic_cast<LoadoutState*>(GameManager::instance()->topState());
    ASSERT_NE(loadout, nullptr);
    ASSERT_LT(FramesUntilLoaded(), 30);
    Frames(2);
    EXPECT_FALSE(loadout->powerupSelect->gameObject()->activeSelf()) << "no power-up held yet";
    ASSERT_TRUE(AutoplayBot::Tap(*loadout->shopButton));
    for (int i = 0; i < 5 && !ShopUI::Instance(); ++i) Frames(1);
    ShopUI* shop = ShopUI::Instance();
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("main"), nullptr) << "the game stays under the shop";
    EXPECT_EQ(GameManager::instance()->topState(), loadout);
    Frames(5);  // the interface pictures arrive and the open tab is built again with them

    const ShopItemListItem* magnet = nullptr;
    for (const auto& row : shop->itemList->rows())
        if (row && row->itemKey == "Magnet") magnet = row.get();
    ASSERT_NE(magnet, nullptr);
    // The loadout's buttons lie under the shop: only the shop's take the taps.
    EXPECT_FALSE(AutoplayBot::Tap(*loadout->runButton));
    ASSERT_TRUE(AutoplayBot::Tap(*magnet->buyButton));
    Frames(1);
    EXPECT_EQ(data.coins, 50);
    ASSERT_TRUE(AutoplayBot::Tap(*shop->closeButton));
    Frames(3);
    EXPECT_EQ(SceneManager::GetSceneByName(ShopUI::k_SceneName), nullptr);
    EXPECT_EQ(ShopUI::Instance(), nullptr);
    EXPECT_TRUE(loadout->powerupSelect->gameObject()->activeSelf()) << "the loadout refreshed";
    EXPECT_TRUE(AutoplayBot::Tap(*loadout->runButton)) << "the loadout takes taps again";
}

}  // namespace
}  // namespace trilane::test
