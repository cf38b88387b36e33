/*
 * Runs the shop scene over the small packed content of the fixture and checks purchases, row
 * looks, saving and analytics. A test sets balances and owned items in the player data, opens the
 * shop, which usually waits for the databases, and then opens a tab, which paints its rows from
 * the data of that moment. It buys either through the list's Buy, which ignores the state of the
 * button, or by a tap of the bot, which goes through the button and needs a frame. ListOf and
 * BuyByCall let one table cover several tabs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "game/bot/AutoplayBot.h"
#include "game/shop/ShopFixture.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/ui/UI.h"

namespace trilane::test {
namespace {

using nlohmann::ordered_json;

// The spending the shop reported, as (item, amount, type, balance) in the order sent.
std::vector<std::string> Spent(const std::filesystem::path& dataDir) {
    std::vector<std::string> out;
    for (const auto& e : AnalyticsEventsIn(dataDir, "currency_spent")) out.push_back(e["fields"].dump());
    return out;
}

// The events are compared as text, so the key order matters too; ordered_json keeps it as written
// here. Coins are reported as "soft" and premium as "hard", each with the balance left in that
// currency.
std::string SpentEvent(const std::string& item, int amount, const char* type, int balance) {
    return ordered_json({{"item_name", item}, {"amount", amount}, {"type", type}, {"new_balance", balance}}).dump();
}

// Coins come first in the tables: {2000, 4} is 2000 coins and 4 premium.
struct Wallet {
    int coins, premium;
};

// Which tab, and how to buy its row with that key.
enum class Tab { Powerups, Characters, Accessories, Themes };

// Opens the tab as well as finding its list, so the rows are repainted from the current player
// data. Change balances or ownership before calling it, or the rows show the old state. The list
// stays owned by the shop.
ShopList* ListOf(ShopUI& shop, Tab tab) {
    switch (tab) {
        case Tab::Powerups:
            shop.OpenItemList();
            return shop.itemList.get();
        case Tab::Characters:
            shop.OpenCharacterList();
            return shop.characterList.get();
        case Tab::Accessories:
            shop.OpenAccessoriesList();
            return shop.accessoriesList.get();
        case Tab::Themes:
            shop.OpenThemeList();
            return shop.themeList.get();
    }
    // Each tab returns above; this is for a value outside the enum.
    return nullptr;
}

// Calls Buy without looking at the button, so a purchase that must not happen has to be refused by
// the list itself.
bool BuyByCall(ShopUI& shop, Tab tab, const std::string& key) {
    switch (tab) {
        case Tab::Powerups:
            // This list buys by type, not by name, so the key is matched against the consumable
            // names. A type for which the database gives null is passed over.
            for (auto type : ShopItemList::s_ConsumablesTypes)
                if (const Consumable* c = ConsumableDatabase::GetConsumbale(type); c && c->GetConsumableName() == key)
                    return shop.itemList->Buy(type);
            return false;
        case Tab::Characters:
            return shop.characterList->Buy(key);
        case Tab::Themes:
            return shop.themeList->Buy(key);
        case Tab::Accessories: {
            // "Cat:Scarf" splits at the colon into the character "Cat" and the accessory "Scarf".
            // Accessories are bought by index, and the fixture's packages hold the hat at 0 and
            // the scarf at 1.
            const std::string character = key.substr(0, key.find(':'));
            return shop.accessoriesList->Buy(character, key.substr(key.find(':') + 1) == "Hat" ? 0 : 1);
        }
    }
    return false;
}

// A price is taken whole or not at all. The dog costs 500 coins and 5 premium: {600, 9} becomes
// {100, 4}, while {499, 5} stays as it is, although the premium alone would be enough.
TEST_F(ShopTest, APurchaseTakesBothPricesAndReportsEachPaidCurrencyOrChangesNothing) {
    const struct Case {
        const char* name;
        Tab tab;
        const char* key;
        Wallet before;
        std::vector<std::string> owned;  // characters
        // Stands for two expectations: whether the button can be pressed and what Buy returns.
        bool bought;
        Wallet after;
        // Coins are reported before premium, and a currency with a zero price sends no event: the
        // magnet gives one, the free hat none.
        std::vector<std::string> events;
    } cases[] = {
        {"coins only",
         Tab::Powerups,
         "Magnet",
         {800, 0},
         {"Cat"},
         true,
         {50, 0},
         {SpentEvent("Magnet", 750, "soft", 50)}},
        {"premium short", Tab::Powerups, "Life", {2000, 4}, {"Cat"}, false, {2000, 4}, {}},
        {"coins short", Tab::Characters, "Dog", {499, 5}, {"Cat"}, false, {499, 5}, {}},
        {"both, coins first",
         Tab::Powerups,
         "Life",
         {2000, 5},
         {"Cat"},
         true,
         {0, 0},
         {SpentEvent("Life", 2000, "soft", 0), SpentEvent("Life", 5, "hard", 0)}},
        {"character",
         Tab::Characters,
         "Dog",
         {600, 9},
         {"Cat"},
         true,
         {100, 4},
         {SpentEvent("Dog", 500, "soft", 100), SpentEvent("Dog", 5, "hard", 4)}},
        {"theme",
         Tab::Themes,
         "Night",
         {300, 3},
         {"Cat"},
         true,
         {0, 0},
         {SpentEvent("Night", 300, "soft", 0), SpentEvent("Night", 3, "hard", 0)}},
        {"accessory by compound name",
         Tab::Accessories,
         "Cat:Scarf",
         {60, 2},
         {"Cat"},
         true,
         {10, 0},
         {SpentEvent("Cat:Scarf", 50, "soft", 10), SpentEvent("Cat:Scarf", 2, "hard", 0)}},
        {"free item sends nothing", Tab::Accessories, "Cat:Hat", {0, 0}, {"Cat"}, true, {0, 0}, {}},
        {"accessory of a character not owned",
         Tab::Accessories,
         "Dog:Scarf",
         {1000, 10},
         {"Cat"},
         false,
         {1000, 10},
         {}},
        {"owned character", Tab::Characters, "Cat", {1000, 10}, {"Cat"}, false, {1000, 10}, {}},
    };
    ShopUI* shop = Open();
    ASSERT_NE(shop, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves only the events of this case to be read; removing a file that does not exist is
        // no error.
        std::filesystem::remove(dataDir / Analytics::k_DefaultFileName);
        data().coins = c.before.coins;
        data().premium = c.before.premium;
        data().characters = c.owned;
        // One shop serves all the cases, so what an earlier one bought has to be taken back, or it
        // would count as owned here.
        data().characterAccessories.clear();
        data().themes = {"Day"};
        // Comes after the data is set, because opening the tab decides which buttons can be
        // pressed.
        ShopList* list = ListOf(*shop, c.tab);
        ASSERT_NE(list, nullptr);
        ShopItemListItem* row = Row(*list, c.key);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Buyable(*row), c.bought) << "the button offers exactly what can be bought";
        EXPECT_EQ(BuyByCall(*shop, c.tab, c.key), c.bought);
        EXPECT_EQ(data().coins, c.after.coins);
        EXPECT_EQ(data().premium, c.after.premium);
        EXPECT_EQ(Spent(dataDir), c.events);
    }
}

TEST_F(ShopTest, NeitherADoubleTapNorAStaleRowTakesABalanceBelowZero) {
    data().coins = 800;
    ShopUI* shop = Open();
    ASSERT_NE(shop, nullptr);
    ShopItemListItem* magnet = Row(*shop->itemList, "Magnet");
    ASSERT_TRUE(magnet && Buyable(*magnet));
    // Two presses before the row is looked at again: the second finds too little.
    EXPECT_TRUE(shop->itemList->Buy(Consumable::ConsumableType::COIN_MAG));
    // The first purchase took 750 of the 800 coins; the 50 left do not pay for another.
    EXPECT_FALSE(shop->itemList->Buy(Consumable::ConsumableType::COIN_MAG));
    EXPECT_EQ(data().coins, 50);
    EXPECT_EQ(data().HeldCount(Consumable::ConsumableType::COIN_MAG), 1);
    EXPECT_TRUE(log.Contains("nothing is bought", LogType::Warning));

    // A row painted when the balance was enough, the balance spent elsewhere since.
    data().coins = 3000;
    data().premium = 10;
    shop->OpenCharacterList();
    ASSERT_TRUE(Buyable(*Row(*shop->characterList, "Dog")));
    data().premium = 4;
    // The dog needs 5 premium and 4 are left. The row still looks buyable, so Buy has to check the
    // balance anew, and must do so before taking the coins, which are enough.
    EXPECT_FALSE(shop->characterList->Buy("Dog"));
    EXPECT_EQ(data().coins, 3000);
    EXPECT_EQ(data().premium, 4);
    EXPECT_EQ(data().characters, std::vector<std::string>{"Cat"});
}

TEST_F(ShopTest, TheAdRewardReenablesRowsThatHaveBecomeAffordable) {
    data().coins = 100;
    ShopUI* shop = Open();
    ASSERT_NE(shop, nullptr);
    ShopItemListItem* magnet = Row(*shop->itemList, "Magnet");
    ASSERT_NE(magnet, nullptr);
    EXPECT_FALSE(Buyable(*magnet));
    EXPECT_EQ(magnet->pricetext->color, ShopList::k_UnaffordableColor);
    // Six rewards of 100 lift the balance from 100 to 700, still 50 short of the magnet; the
    // seventh makes 800. No tab is reopened in between, so AdCoins itself has to refresh the rows.
    for (int i = 0; i < 6; ++i) shop->AdCoins();
    EXPECT_EQ(data().coins, 700);
    EXPECT_FALSE(Buyable(*magnet));
    shop->AdCoins();
    EXPECT_TRUE(Buyable(*magnet)) << "750 coins are there now";
    EXPECT_EQ(magnet->pricetext->color, ShopList::k_AffordableColor);
    EXPECT_TRUE(AutoplayBot::Tap(*magnet->buyButton));
    Frames(1);
    EXPECT_EQ(data().coins, 50);
}

TEST_F(ShopTest, EachAdRewardAddsAHundredCoinsSavedOnceAndStopsAtTheTop) {
    // Adding 100 to INT_MAX - 50 would overflow a signed int, so the balance stops at INT_MAX.
    const struct { int before, after; } cases[] = {{0, 100}, {1234, 1334}, {INT_MAX - 50, INT_MAX}, {INT_MAX, INT_MAX}};
    ShopUI* shop = Open();
    ASSERT_NE(shop, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        data().coins = c.before;
        // A write still in flight would leave the next save owed to a frame's end.
        data().Flush();
        const int writes = data().fileWrites();
        shop->AdCoins();
        EXPECT_EQ(data().coins, c.after);
        // Holds for the last case too, where the balance is already at the top and does not
        // change.
        EXPECT_EQ(data().fileWrites(), writes + 1);
    }
}

TEST_F(ShopTest, APurchaseWritesTheSaveOnce) {
    const struct {
        Tab tab;
        const char* key;
    } cases[] = {
        {Tab::Powerups, "Magnet"}, {Tab::Characters, "Bird"}, {Tab::Themes, "Night"}, {Tab::Accessories, "Cat:Scarf"}};
    ShopUI* shop = Open();
    ASSERT_NE(shop, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        data().coins = 5000;
        data().premium = 50;
        // Opened before the writes are counted, so that only the purchase falls into the count.
        ListOf(*shop, c.tab);
        // Outside a frame each save request is a write of its own, once the last one is done.
        data().Flush();
        const int writes = data().fileWrites();
        ASSERT_TRUE(BuyByCall(*shop, c.tab, c.key));
        EXPECT_EQ(data().fileWrites(), writes + 1);
    }
}

TEST_F(ShopTest, OwnedItemsShowOwnedAndAnAccessoryIsOwnedOnlyForItsCharacter) {
    data().coins = 5000;
    data().premium = 50;
    data().characters = {"Cat", "Dog"};
    data().themes = {"Day", "Night"};
    // Accessories are stored under the compound name, so owning the cat's hat leaves the dog's hat
    // for sale.
    data().characterAccessories = {"Cat:Hat"};
    ShopUI* shop = Open();
    ASSERT_NE(shop, nullptr);
    const struct {
        Tab tab;
        const char* key;
        bool buyable;
        const char* button;
    } rows[] = {
        {Tab::Characters, "Cat", false, "Owned"},   {Tab::Characters, "Dog", false, "Owned"},
        {Tab::Characters, "Bird", true, "BUY"},     {Tab::Themes, "Night", false, "Owned"},
        {Tab::Themes, "Day", false, "Owned"},       {Tab::Accessories, "Cat:Hat", false, "Owned"},
        {Tab::Accessories, "Dog:Hat", true, "BUY"}, {Tab::Accessories, "Dog:Scarf", true, "BUY"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        ShopItemListItem* row = Row(*ListOf(*shop, r.tab), r.key);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Buyable(*row), r.buyable);
        EXPECT_EQ(ButtonText(*row), r.button);
        EXPECT_EQ(row->PanelImag->color, r.buyable ? row->buyColor : row->ownedColor);
    }
    // Too poor to buy it again: what the player owns must still not show a price in the warning colour.
    data().coins = 0;
    data().premium = 0;
    // Fetching the row again repaints it against the empty balances. The dog costs both
    // currencies, so without ownership both prices would be in the warning colour.
    ShopItemListItem* owned = Row(*ListOf(*shop, Tab::Characters), "Dog");
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->pricetext->color, ShopList::k_AffordableColor);
    EXPECT_EQ(owned->premiumText->color, ShopList::k_AffordableColor);
    // Without the dog its accessories stay listed but locked, even the hat, which costs nothing.
    data().characters = {"Cat"};
    ShopItemListItem* locked = Row(*ListOf(*shop, Tab::Accessories), "Dog:Hat");
    EXPECT_FALSE(Buyable(*locked));
    EXPECT_EQ(ButtonText(*locked), ShopItemListItem::k_LockedText);
}

TEST_F(ShopTest, TheAccessoryTabHasAHeaderOnlyForCharactersWithAccessories) {
    ShopUI* shop = Open();
    ASSERT_NE(shop, nullptr);
    shop->OpenAccessoriesList();
    Transform* root = shop->accessoriesList->listRoot->transform();
    std::vector<std::string> lines;
    for (int i = 0; i < root->childCount(); ++i) {
        // A row with an empty key is a header. Children without this component and inactive ones
        // are passed over, so the lines hold what the player sees. The dog has a header although
        // only the cat is owned, and the bird has none because it has no accessories.
        const auto* item = root->GetChild(i)->gameObject()->GetComponent<ShopItemListItem>();
        if (item && root->GetChild(i)->gameObject()->activeSelf())
            lines.push_back(item->itemKey.empty() ? "header " + item->nameText->text : item->itemKey);
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{"header Cat", "Cat:Hat", "Cat:Scarf", "header Dog", "Dog:Hat", "Dog:Scarf"}));
}

TEST_F(ShopTest, ThePremiumBadgeShowsOnlyForAPremiumPrice) {
    data().premium = 0;
    ShopUI* shop = Open();
    ASSERT_NE(shop, nullptr);
    const struct {
        Tab tab;
        const char* key;
        bool badge;
        bool buyable;
    } rows[] = {{Tab::Powerups, "Magnet", false, false},
                {Tab::Powerups, "Life", true, false},
                {Tab::Characters, "Bird", false, false},
                {Tab::Characters, "Dog", true, false}};
    data().coins = 700;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        ShopItemListItem* row = Row(*ListOf(*shop, r.tab), r.key);
        ASSERT_NE(row, nullptr);
        // The badge is the parent object of the premium text, so hiding it hides the text as well.
        EXPECT_EQ(row->premiumText->transform()->parent()->gameObject()->activeSelf(), r.badge);
        // No premium price asks nothing of an empty premium balance.
        if (!r.badge) {
            EXPECT_EQ(row->premiumText->color, ShopList::k_AffordableColor);
        }
    }
}

TEST_F(ShopTest, BuyingAPowerUpCountsItAndDisablesWhatIsNowTooDear) {
    data().coins = 2700;
    data().premium = 5;
    ShopUI* shop = Open();
    ASSERT_NE(shop, nullptr);
    ShopItemListItem* magnet = Row(*shop->itemList, "Magnet");
    ShopItemListItem* life = Row(*shop->itemList, "Life");
    ASSERT_TRUE(magnet && life);
    // A power-up that is not held still shows its count, as 0.
    EXPECT_EQ(magnet->countText->text, "0");
    EXPECT_TRUE(magnet->countText->gameObject()->activeSelf());
    EXPECT_TRUE(Buyable(*life));
    ASSERT_TRUE(AutoplayBot::Tap(*magnet->buyButton));
    Frames(1);
    EXPECT_EQ(magnet->countText->text, "1");
    // The magnet took 750 of the 2700 coins, which leaves 1950 against the 2000 that the life
    // costs.
    EXPECT_FALSE(Buyable(*life)) << "1950 coins are left";
    EXPECT_EQ(life->pricetext->color, ShopList::k_UnaffordableColor);
    // Each currency is coloured on its own: the 5 premium still cover their part of the price.
    EXPECT_EQ(life->premiumText->color, ShopList::k_AffordableColor);
}

TEST_F(ShopTest, TheInstanceIsClearedAsSoonAsTheShopCloses) {
    ShopUI* shop = Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(ShopUI::Instance(), shop);
    // The scene goes at the end of the frame; a reward in between must not reach it.
    shop->CloseScene();
    // Checked before any frame runs, so CloseScene itself must clear the instance; waiting for the
    // scene to be unloaded would be too late.
    EXPECT_EQ(ShopUI::Instance(), nullptr) << "a reward arriving now finds no shop";
    Frames(2);
    EXPECT_EQ(SceneManager::GetSceneByName(ShopUI::k_SceneName), nullptr);
    EXPECT_EQ(ShopUI::Instance(), nullptr);
}

TEST_F(ShopTest, OpeningTheShopKeepsTheChoicesNotSavedYet) {
    data().characters = {"Cat", "Dog"};
    // Puts the older choices on disk. If opening the shop read the save again, the values set
    // below would be lost.
    data().Save();
    // Choices made on the loadout, not saved.
    data().usedCharacter = 1;
    data().usedAccessory = 0;
    data().coins = 77;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(data().usedCharacter, 1);
    EXPECT_EQ(data().usedAccessory, 0);
    EXPECT_EQ(data().coins, 77);
}

TEST_F(ShopTest, TabsOpenedBeforeTheDatabasesLoadFillWhenOpenedAgain) {
    // Loads the scene without the fixture's Open, which would wait for the databases and leave no
    // early moment to test.
    SceneManager::LoadSceneImmediate(ShopUI::k_SceneName, LoadSceneMode::Additive);
    Frames(1);
    ShopUI* shop = ShopUI::Instance();
    ASSERT_NE(shop, nullptr);
    ASSERT_FALSE(CharacterDatabase::loaded());
    shop->OpenCharacterList();
    // The packed content has three characters; fewer rows show that the tab was filled before
    // loading had finished.
    const size_t early = shop->characterList->rows().size();
    EXPECT_LT(early, 3u);
    FramesUntilLoaded();
    shop->OpenCharacterList();
    EXPECT_EQ(shop->characterList->rows().size(), 3u);
    shop->OpenThemeList();
    EXPECT_EQ(shop->themeList->rows().size(), 2u);
}

TEST_F(ShopTest, OpeningSendsStoreOpenedAndShowsThePowerUpsFirst) {
    ShopUI* shop = Open();
    ASSERT_NE(shop, nullptr);
    const auto opened = AnalyticsEventsIn(dataDir, "store_opened");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["fields"], ordered_json({{"type", "soft"}}));
    EXPECT_EQ(shop->openList(), shop->itemList.get());
    EXPECT_TRUE(shop->itemList->gameObject()->activeSelf());
    // The three lists are of different classes, and a braced list in a loop needs one element
    // type, hence the casts to the base.
    for (const ShopList* other :
         {static_cast<ShopList*>(shop->characterList.get()), static_cast<ShopList*>(shop->accessoriesList.get()),
          static_cast<ShopList*>(shop->themeList.get())})
        EXPECT_FALSE(other->gameObject()->activeSelf());
    ASSERT_TRUE(AutoplayBot::Tap(*shop->themeTab));
    Frames(1);
    EXPECT_EQ(shop->openList(), shop->themeList.get());
    EXPECT_FALSE(shop->itemList->gameObject()->activeSelf());
}

TEST_F(ShopTest, TheAdOfferShowsOnlyWhileAnAdCanBeAskedForAndAsksWithTheShopTag) {
    ShopUI* shop = Open();
    ASSERT_NE(shop, nullptr);
    // No hook for rewarded ads has been set at this point, so there is nothing the button could
    // ask.
    EXPECT_FALSE(shop->adButton->gameObject()->activeSelf());
    std::vector<std::string> asked;
    // Setting the hook is enough: the shop notices it in the next frame and shows the button.
    RunServices::hooks().showRewardedAd = [&asked](const std::string& tag) { asked.push_back(tag); };
    Frames(1);
    ASSERT_TRUE(shop->adButton->gameObject()->activeSelf());
    Frames(1);  // the bottom row makes room for it
    ASSERT_TRUE(AutoplayBot::Tap(*shop->adButton));
    Frames(1);
    EXPECT_EQ(asked, std::vector<std::string>{"Shop"});
    EXPECT_EQ(data().coins, 0) << "the coins come with the reward, not the request";
}

// The bot reaches a row out of view by dragging the list, as a finger would.
TEST_F(ShopTest, ARowOutOfViewIsDraggedIntoItBeforeItIsTapped) {
    data().coins = 5000;
    data().premium = 10;
    ShopUI* shop = Open();
    ASSERT_NE(shop, nullptr);
    // A view one row high: the second row lies below it, clipped.
    UI::Stretch(*UI::RectOf(shop->itemList.get()), 40, 1300, 40, 400);
    Frames(2);
    ShopItemListItem* life = Row(*shop->itemList, "Life");
    ASSERT_NE(life, nullptr);
    EXPECT_FALSE(AutoplayBot::Tap(*life->buyButton)) << "a clipped row takes no tap";
    bool tapped = false;
    // Each pass drags a little and lets a frame apply it. The limit of 90 frames makes a list that
    // never scrolls fail the test instead of hanging it.
    for (int i = 0; i < 90 && !tapped; ++i) {
        if (!AutoplayBot::Tap(*life->buyButton))
            AutoplayBot::ScrollTowards(*shop->itemList, *life);
        else
            tapped = true;
        Frames(1);
    }
    ASSERT_TRUE(tapped);
    Frames(1);
    EXPECT_EQ(data().HeldCount(Consumable::ConsumableType::EXTRALIFE), 1);
    EXPECT_EQ(data().HeldCount(Consumable::ConsumableType::COIN_MAG), 0) << "the drag pressed nothing";
}

}  // namespace
}  // namespace trilane::test
