#pragma once
// A fresh loader and empty databases, the game's types registered, and small packages written and
// packed into the test's data folder, which becomes the streaming-assets folder.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/GameTestSupport.h"
#include "game/GameTypes.h"
#include "tools/trilane-pack/Packer.h"

namespace trilane::test {

class DatabaseTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        RegisterGameTypes();
        m_SavedAssets = Application::streamingAssetsPath();
    }
    void TearDown() override {
        Application::SetStreamingAssetsPath(m_SavedAssets);
        GameTest::TearDown();
    }
    // The loader and the databases alone, as a restarted program has them.
    static void ResetDatabases() {
        AssetBundles::Reset();
        CharacterDatabase::Reset();
        ThemeDatabase::Reset();
    }

    // Writes content/packages/<name>/package.json.
    void WritePackage(const std::string& name, const nlohmann::json& package) {
        const std::filesystem::path folder = dataDir / "content" / "packages" / name;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "package.json") << package.dump(1);
    }
    static nlohmann::json CharacterPackage(const std::string& characterName) {
        using nlohmann::json;
        json accessory = [](const char* n) {
            return json{{"name", n},
                        {"components", {{{"type", "CharacterAccessories"}, {"fields", {{"accessoryName", n}}}}}}};
        }("Hat");
        json scarf = accessory;
        scarf["name"] = "Scarf";
        return {{"objects",
                 {{"character",
                   {{"components",
                     {{{"type", "Character"},
                       {"fields", {{"characterName", characterName}, {"accessories", {"./Hat", "./Scarf"}}}}}}},
                    {"children", {accessory, scarf}}}}}}};
    }
    static nlohmann::json ThemePackage(const std::string& themeName) {
        return {{"assets", {{"themeData", {{"type", "ThemeData"}, {"fields", {{"themeName", themeName}}}}}}}};
    }
    // Packs what was written and makes it the game's streaming-assets folder.
    void Pack() {
        ASSERT_EQ(pack::PackAll((dataDir / "content").string(), (dataDir / "out").string()), 0);
        Application::SetStreamingAssetsPath((dataDir / "out").string());
    }
    // Frames until both databases are loaded (at most limit); the number of frames it took.
    int FramesUntilLoaded(int limit = 30) {
        int n = 0;
        while (n < limit && !(CharacterDatabase::loaded() && ThemeDatabase::loaded())) {
            Frames(1);
            ++n;
        }
        return n;
    }

private:
    std::string m_SavedAssets;
};

}  // namespace trilane::test
