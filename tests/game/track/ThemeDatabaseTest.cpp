/*
 * Writes small asset packages to disk, packs them, and checks which themes ThemeDatabase ends up
 * with. Loading runs in coroutines, so a test starts it and then steps frames before reading the
 * static dictionary. Themes are loaded after characters, and packages with no theme or with one
 * that breaks a limit are passed over while the others still load. The same limits are checked
 * again through the packer's ContentCheck.
 */
#include "game/character/DatabaseFixture.h"
#include "game/flow/AssetBundlesDatabaseHandler.h"
#include "game/flow/CoroutineHandler.h"
#include "tools/trilane-pack/ContentCheck.h"

namespace trilane::test {
namespace {

class ThemeDatabaseTest : public DatabaseTest {};

TEST_F(ThemeDatabaseTest, NothingBeforeLoadingStarts) {
    EXPECT_EQ(ThemeDatabase::dictionnary(), nullptr);
    EXPECT_EQ(ThemeDatabase::GetThemeData("Day"), nullptr);
    EXPECT_FALSE(ThemeDatabase::loaded());
}

TEST_F(ThemeDatabaseTest, LoadsEachThemePackageAfterTheCharactersAndSkipsOnesWithoutATheme) {
    WritePackage("characters/bee", CharacterPackage("Bee"));
    // Holds an object but no theme data. It adds nothing to the dictionary, yet the summary line
    // still names it among the packages gone through.
    WritePackage("themes/a_empty", {{"objects", {{"Thing", nlohmann::json::object()}}}});
    WritePackage("themes/b_dusk", ThemePackage("Dusk"));
    WritePackage("themes/c_dawn", ThemePackage("Dawn"));
    Pack();
    AssetBundlesDatabaseHandler::Load();
    EXPECT_FALSE(ThemeDatabase::loaded());
    EXPECT_GT(FramesUntilLoaded(), 1);
    ASSERT_TRUE(ThemeDatabase::loaded());
    EXPECT_EQ(ThemeDatabase::dictionnary()->size(), 2u);
    ASSERT_NE(ThemeDatabase::GetThemeData("Dusk"), nullptr);
    EXPECT_EQ(ThemeDatabase::GetThemeData("Dusk")->themeName, "Dusk");
    EXPECT_NE(ThemeDatabase::GetThemeData("Dawn"), nullptr);
    EXPECT_EQ(ThemeDatabase::GetThemeData("Noon"), nullptr);
    EXPECT_TRUE(log.Contains("Loaded 2 themes from themes/a_empty, themes/b_dusk, themes/c_dawn", LogType::Log));
    // Characters come first: their line is logged before the themes' one.
    const auto entries = log.entries();
    // Gives the first entry containing the text, or end() if there is none. A missing character
    // line would therefore compare as not earlier and fail the check below.
    const auto at = [&](const char* text) {
        return std::find_if(entries.begin(), entries.end(),
                            [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
    };
    EXPECT_LT(at("Loaded 1 character from"), at("Loaded 2 themes"));
}

// A theme package with one segment template, for the cases below to spoil.
nlohmann::json SegmentTheme(const std::string& themeName, float farZ, int obstaclePlaces, int cloudNumber) {
    using nlohmann::json;
    // The path is a straight line from z = 0 to farZ, so the absolute value of farZ is its length;
    // the sign does not matter for the limit.
    const json points = {{{"name", "P0"}, {"position", {0, 0, 0}}}, {{"name", "P1"}, {"position", {0, 0, farZ}}}};
    const json segment = {
        {"components",
         {{{"type", "TrackSegment"},
           {"fields", {{"pathParent", "./Path"}, {"obstaclePositions", std::vector<float>(obstaclePlaces, 0.5f)}}}}}},
        {"children", {{{"name", "Path"}, {"children", points}}}}};
    const json fields = {{"themeName", themeName},
                         {"zones", {{{"length", 100}, {"prefabList", {"@Segment"}}}}},
                         {"cloudNumber", cloudNumber}};
    return {{"objects", {{"Segment", segment}}},
            {"assets", {{"themeData", {{"type", "ThemeData"}, {"fields", fields}}}}}};
}

// A theme that would hang or swamp a run is refused with a logged error, by the game and by the
// packer's check alike; the other themes load.
TEST_F(ThemeDatabaseTest, AThemeThatARunCouldNotLayOutIsSkippedWithAnError) {
    struct Case {
        const char* package;
        nlohmann::json content;
        const char* error;
    };
    // Each case breaks one limit and keeps the other values acceptable: a length of 2147483648
    // against 1000, 65 places against 64, and a cloud number of 1000000 against 100. An error can
    // then be traced to a single cause.
    const Case cases[] = {
        {"themes/far_point", SegmentTheme("Far", -2147483648.0f, 1, 10),
         "themes/far_point: assets/themeData: segment \"Segment\" of zone 0: its path is 2.14748e+09 units long, "
         "more than the 1000 a segment may be; it is not loaded"},
        {"themes/crowded", SegmentTheme("Crowded", 30, 65, 10),
         "themes/crowded: assets/themeData: segment \"Segment\" of zone 0: it has 65 obstacle places, more than the "
         "64 a segment may have; it is not loaded"},
        {"themes/cloudy", SegmentTheme("Cloudy", 30, 1, 1000000),
         "themes/cloudy: assets/themeData: cloudNumber 1000000 is outside 0..100; it is not loaded"},
    };
    WritePackage("characters/bee", CharacterPackage("Bee"));
    for (const Case& c : cases) WritePackage(c.package, c.content);
    WritePackage("themes/good", SegmentTheme("Good", 30, 2, 10));
    Pack();
    AssetBundlesDatabaseHandler::Load();
    FramesUntilLoaded();
    ASSERT_TRUE(ThemeDatabase::loaded());
    EXPECT_EQ(ThemeDatabase::dictionnary()->size(), 1u);
    EXPECT_NE(ThemeDatabase::GetThemeData("Good"), nullptr);
    for (const Case& c : cases) EXPECT_TRUE(log.Contains(c.error, LogType::Error)) << c.error;

    // Without clearing, the messages the game logged above would satisfy the checks below even if
    // the packer's check reported nothing.
    log.Clear();
    // The result matches the three spoilt themes; the good theme and the character package add
    // nothing to it.
    EXPECT_EQ(pack::ContentCheck::CheckAll((dataDir / "out").string(), "Linux"), 3);
    for (const Case& c : cases) EXPECT_TRUE(log.Contains(c.error, LogType::Error)) << c.error;
}

TEST_F(ThemeDatabaseTest, ASecondLoadDoesNothingEvenWithOtherPackages) {
    WritePackage("themes/dusk", ThemePackage("Dusk"));
    WritePackage("themes/dawn", ThemePackage("Dawn"));
    Pack();
    // Both loads are started before the bundles are initialised, so the second one arrives while
    // the first is still unfinished. The first to start wins, and the dawn package is never added.
    CoroutineHandler::StartStaticCoroutine(ThemeDatabase::LoadDatabase({"themes/dusk"}));
    CoroutineHandler::StartStaticCoroutine(ThemeDatabase::LoadDatabase({"themes/dawn"}));
    AssetBundles::Initialize();
    Frames(10);
    ASSERT_TRUE(ThemeDatabase::loaded());
    EXPECT_EQ(ThemeDatabase::dictionnary()->size(), 1u);
    EXPECT_NE(ThemeDatabase::GetThemeData("Dusk"), nullptr);
    EXPECT_EQ(ThemeDatabase::GetThemeData("Dawn"), nullptr);
}

}  // namespace
}  // namespace trilane::test
