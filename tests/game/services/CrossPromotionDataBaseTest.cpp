// Which apps a carousel lists, and the store page an install button opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/services/CrossPromoItem.h"
#include "game/services/CrossPromotionDataBase.h"

namespace trilane::test {
namespace {

using App = CrossPromotionDataBase::AppDetail;

// Turns the pointers into names, in the same order, so that lists compare by value and print
// readably on failure.
std::vector<std::string> Names(const std::vector<const App*>& apps) {
    std::vector<std::string> names;
    for (const App* app : apps) names.push_back(app->AppName);
    return names;
}

class CrossPromotionListTest : public GameTest {};

TEST_F(CrossPromotionListTest, ThisAppBadEntriesAndGrownUpAppsInAChildBuildAreNotListed) {
    // The last value marks an app fit for children: the child build drops "Pebble Drift", which
    // has false, and keeps "Lantern Keep".
    const App self{"Trilane", "org.example.trilane", nullptr, true};
    const App pebble{"Pebble Drift", "org.example.pebbledrift", nullptr, false};
    const App lantern{"Lantern Keep", "org.example.lanternkeep", nullptr, true};
    const App unnamed{"No Package", "", nullptr, true};
    // In an address the ampersand would begin another query parameter, so the name must not get
    // that far.
    const App spoofed{"Spoofed", "org.example.x&ref=evil", nullptr, true};
    const struct {
        const char* what;
        std::vector<App> list;
        bool childBuild;
        std::vector<std::string> shown;
        // Leaving out this app or a grown-up app is silent; an entry with a bad package name is
        // logged as one error.
        int errors;
    } cases[] = {
        {"an empty list", {}, false, {}, 0},
        {"only this app", {self}, false, {}, 0},
        {"this app among others", {pebble, self, lantern}, false, {"Pebble Drift", "Lantern Keep"}, 0},
        {"a child build", {pebble, self, lantern}, true, {"Lantern Keep"}, 0},
        {"an entry without a package", {unnamed, lantern}, false, {"Lantern Keep"}, 1},
        {"a package name no store takes", {spoofed, pebble}, false, {"Pebble Drift"}, 1},
    };
    for (const auto& c : cases) {
        CrossPromotionDataBase data;
        data.currentAppPackageName = "org.example.trilane";
        data.ChildApp = c.childBuild;
        data.AppList = c.list;
        // Cleared for each case, so the count covers the single ShownApps call; HasAppsToShow runs
        // after the count.
        log.Clear();
        EXPECT_EQ(Names(data.ShownApps()), c.shown) << c.what;
        EXPECT_EQ(log.Count(LogType::Error), c.errors) << c.what;
        EXPECT_EQ(data.HasAppsToShow(), !c.shown.empty()) << c.what;
    }
}

// A part between dots may not be empty or start with a digit: "game_2" passes, "2example" does
// not. Letters means ASCII letters, so the UTF-8 bytes of an accented one fail.
TEST(StorePackageName, OnlyDottedPartsOfLettersDigitsAndUnderscoresPass) {
    const struct {
        const char* name;
        bool ok;
    } cases[] = {
        {"org.example.game", true},   {"a", true},
        {"org.example.game_2", true}, {"", false},
        {".org.example", false},      {"org..example", false},
        {"org.example.", false},      {"org.2example", false},
        {"org.ex ample", false},      {"org.ex/ample", false},
        {"org.ex%41", false},         {"org.ex\xc3\xa9", false},
        {"x&id=other", false},        {"x#frag", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CrossPromotionDataBase::IsStorePackageName(c.name), c.ok) << c.name;
    // Each character here is allowed, so it is the length of 256 alone that is refused.
    EXPECT_FALSE(CrossPromotionDataBase::IsStorePackageName(std::string(256, 'a')));
}

TEST(StorePage, TheAddressIsTheConfiguredPrefixFollowedByThePackageName) {
    const std::string prefix = CrossPromoItem::StorePagePrefix();
    // Searching backwards from position 0 can match only at the very start, which makes rfind a
    // prefix test.
    ASSERT_TRUE(prefix.rfind("https://", 0) == 0 || prefix.rfind("http://", 0) == 0) << prefix;
    EXPECT_EQ(CrossPromoItem::StorePageAddress("org.example.pebbledrift"), prefix + "org.example.pebbledrift");
    // A name that fails the check gives an empty address, not the bare prefix.
    EXPECT_EQ(CrossPromoItem::StorePageAddress("org.example.x&id=y"), "");
}

}  // namespace
}  // namespace trilane::test
