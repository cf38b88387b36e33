// The shop over the loadout, drawn by the GL renderer on a small and a large 9:16 phone, each tab
// shown with rows the player owns, can afford and cannot afford. The pictures stay for people to
// look at (screenshots/shop-<tab>-<size>.png, and the loadout with its shop badge before). From the laid-out
// rectangles: the rows in view lie between the tab buttons and the bottom row, and no text shown is wider than its
// place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScreenFixture.h"
#include "game/bot/AutoplayBot.h"
#include "game/flow/LoadoutState.h"
#include "game/shop/ShopUI.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace trilane::test {
namespace {

struct Size {
    int width, height;
};

class ShopScreenshotTest : public GameScreenTest, public ::testing::WithParamInterface<Size> {
protected:
    static Rect Box(const Component& c) { return RectTransform::FrameOf(*c.gameObject()).World(); }

    // Every text shown under object fits the rectangle it is given.
    void ExpectTextsFit(const GameObject& object, const std::string& where) {
        for (size_t i = 0; i < object.childCount(); ++i) {
            const GameObject& child = *object.child(i);
            if (!child.activeSelf()) continue;
            if (const Text* text = child.GetComponent<Text>(); text && !text->text.empty()) {
                RectTransform* rect = UI::RectOf(&child);
                const Vector2 wanted = LayoutGroup::PreferredSizeOf(*rect);
                EXPECT_LE(wanted.x, rect->rect().width + 0.5f) << "\"" << text->text << "\" is too wide" << where;
            }
            ExpectTextsFit(child, where);
        }
    }
};

TEST_P(ShopScreenshotTest, EachTabShowsOwnedAffordableAndUnaffordableRowsInPlace) {
    if (!OpenContext(GetParam().width, GetParam().height)) GTEST_SKIP() << "no GL context here";
    ASSERT_TRUE(LoadGame());
    PlayerData& data = *PlayerData::instance();
    data.coins = 2500;
    data.premium = 1;
    data.characterAccessories = {"White Cat:Top Hat"};
    data.consumables = {{Consumable::ConsumableType::COIN_MAG, 2}};
    auto* loadout = dynamic_cast<LoadoutState*>(GameManager::instance()->topState());
    ASSERT_NE(loadout, nullptr);
    // As when the loadout comes back after a run that brought that in; the preview then stands.
    loadout->Refresh();
    for (int i = 0; i < 60 && !loadout->previewCharacter(); ++i) Frames(1);
    Frames(2);
    const std::string size = std::to_string(Screen::width()) + "x" + std::to_string(Screen::height());
    // 2500 coins buy the fox: the shop button says so.
    Shoot("loadout-shop-badge-" + size + ".png");
    EXPECT_TRUE(loadout->shopBadge->activeInHierarchy());
    for (int i = 0; i < 30 && !AutoplayBot::Tap(*loadout->shopButton); ++i) Frames(1);
    Frames(15);  // the scene comes in, its pictures arrive
    ShopUI* shop = ShopUI::Instance();
    ASSERT_NE(shop, nullptr);
    const struct {
        const char* name;
        Ref<Button> ShopUI::*tab;
        ShopList* (*list)(ShopUI&);
        std::vector<const char*> owned, affordable, unaffordable;
    } tabs[] = {
        {"powerups",
         &ShopUI::itemTab,
         [](ShopUI& s) -> ShopList* { return s.itemList.get(); },
         {},
         {"Magnet", "x2"},
         {"Invincible", "Life"}},
        {"characters",
         &ShopUI::characterTab,
         [](ShopUI& s) -> ShopList* { return s.characterList.get(); },
         {"White Cat"},
         {"Ginger Fox"},
         {"Panda Pip"}},
        {"accessories",
         &ShopUI::accessoriesTab,
         [](ShopUI& s) -> ShopList* { return s.accessoriesList.get(); },
         {"White Cat:Top Hat"},
         {"White Cat:Red Scarf"},
         {"White Cat:Sunglasses"}},
        {"themes", &ShopUI::themeTab, [](ShopUI& s) -> ShopList* { return s.themeList.get(); }, {"Day"}, {}, {"Night"}},
    };
    for (const auto& t : tabs) {
        SCOPED_TRACE(std::string(t.name) + " at " + size);
        ASSERT_TRUE(AutoplayBot::Tap(*(shop->*t.tab)));
        Frames(2);
        ShopList* list = t.list(*shop);
        ASSERT_EQ(shop->openList(), list);
        Shoot("shop-" + std::string(t.name) + "-" + size + ".png");
        auto row = [&](const char* key) -> const ShopItemListItem* {
            for (const auto& r : list->rows())
                if (r && r->itemKey == key) return r.get();
            return nullptr;
        };
        for (const char* key : t.owned) {
            ASSERT_NE(row(key), nullptr) << key;
            EXPECT_FALSE(row(key)->buyButton->IsInteractable()) << key;
        }
        for (const char* key : t.affordable) {
            ASSERT_NE(row(key), nullptr) << key;
            EXPECT_TRUE(row(key)->buyButton->IsInteractable()) << key;
        }
        for (const char* key : t.unaffordable) {
            ASSERT_NE(row(key), nullptr) << key;
            EXPECT_FALSE(row(key)->buyButton->IsInteractable()) << key;
        }
        // The view lies between the tabs and the bottom row; the rows start at its top.
        const Rect view = Box(*list), tabsBox = Box(*shop->itemTab), close = Box(*shop->closeButton);
        EXPECT_LE(view.yMax(), tabsBox.yMin());
        EXPECT_GE(view.yMin(), close.yMax());
        ASSERT_FALSE(list->rows().empty());
        EXPECT_LE(Box(*list->rows().front()).yMax(), view.yMax() + 0.5f);
        EXPECT_GT(Box(*list->rows().front()).yMin(), view.yMin());
        ExpectTextsFit(*shop->gameObject(), " (" + std::string(t.name) + ")");
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ShopScreenshotTest, ::testing::Values(Size{540, 960}, Size{1080, 1920}));

}  // namespace
}  // namespace trilane::test
