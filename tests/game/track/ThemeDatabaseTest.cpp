#include "game/character/AssetBundlesDatabaseHandler.h"
#include "game/character/DatabaseFixture.h"
#include "game/flow/CoroutineHandler.h"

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
    const auto at = [&](const char* text) {
        return std::find_if(entries.begin(), entries.end(),
                            [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
    };
    EXPECT_LT(at("Loaded 1 character from"), at("Loaded 2 themes"));
}

TEST_F(ThemeDatabaseTest, ASecondLoadDoesNothingEvenWithOtherPackages) {
    WritePackage("themes/dusk", ThemePackage("Dusk"));
    WritePackage("themes/dawn", ThemePackage("Dawn"));
    Pack();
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
