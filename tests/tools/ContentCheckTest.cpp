// trilane-pack's refusal of broken content: each kind of mistake stops the build with a message
// that names the package, the file and what is wrong, and the good packages beside it still pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/EngineTestSupport.h"
#include "tools/trilane-pack/ContentCheck.h"

namespace trilane::test {
namespace {

namespace fs = std::filesystem;

// Writes small source packages into a temporary tree, runs the packer and its check over them
// in-process, and reads the result from the return code, the log and the output folder. Package
// lays out the input and PackAndCheck turns everything under src into packs under out, so the
// packages have to be written before it is called. A broken package is always packed next to a
// good one, to show that the fault stays with its own folder.
class ContentCheckTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();  // the check sees the packages as the game will, as the tool does
    }
    // Writes files (path under the package folder, text) into packages/<package>.
    void Package(const std::string& package, const std::vector<std::pair<std::string, std::string>>& files) {
        for (const auto& [path, text] : files) {
            // A path may contain folders of its own, such as assets/Block.json, so the parent is
            // created for each file.
            const fs::path file = dataDir / "src/packages" / package / path;
            fs::create_directories(file.parent_path());
            // The stream is a temporary, closed at the end of the statement, so the text is on
            // disk before the packer reads it.
            std::ofstream(file) << text;
        }
    }
    int PackAndCheck() {
        return pack::ContentCheck::PackAndCheck((dataDir / "src").string(), (dataDir / "out").string(), "Linux");
    }
};

// Has both an object and an asset, so the good package exercises both halves of the format.
constexpr const char* k_GoodPackage = R"({"objects": {"Crate": {"components": [
    {"type": "BoxCollider", "fields": {"size": [1, 2, 1], "isTrigger": true}}]}},
    "assets": {"Block": {"type": "Mesh", "generate": {"primitive": "box"}}}})";

TEST_F(ContentCheckTest, BrokenContentIsRefusedWithAMessageThatSaysWhere) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        const char* message;
    };
    // Messages starting "trilane-pack: check:" concern packages whose JSON could be read but whose
    // contents do not fit the game's types or assets. In the bad JSON case the text is 22
    // characters long, so the parser gives up at column 23, where the input ends. In the mesh case
    // three positions allow indices 0 to 2, so 7 is the one reported.
    const Case cases[] = {
        {"a missing package file",
         {{"assets/Block.json", R"({"type": "Mesh", "generate": {"primitive": "box"}})"}},
         "trilane-pack: themes/broken: package.json: no such file; the folder's objects and assets are not packed"},
        {"bad JSON",
         {{"package.json", R"({"objects": {"Crate": )"}},
         "themes/broken: package.json: bad JSON: [json.exception.parse_error.101] parse error at line 1, column 23"},
        {"a mesh whose indices point past its vertices",
         {{"package.json", R"({"assets": {"Tri": {"type": "Mesh", "positions": [[0, 0, 0], [1, 0, 0], [0, 1, 0]],
             "normals": [[0, 0, 1], [0, 0, 1], [0, 0, 1]], "colors": [[1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 1]],
             "indices": [0, 1, 7]}}})"}},
         "themes/broken: package.json: Tri: index 7 is out of range"},
        {"a field of the wrong type",
         {{"package.json", R"({"objects": {"Crate": {"components": [
             {"type": "BoxCollider", "fields": {"size": "large"}}]}}})"}},
         "trilane-pack: check: themes/broken: objects/Crate/components/BoxCollider.size: expected [x,y,z] of finite "
         "numbers"},
        {"a field no component has",
         {{"package.json", R"({"objects": {"Crate": {"components": [
             {"type": "BoxCollider", "fields": {"sise": [1, 1, 1]}}]}}})"}},
         "trilane-pack: check: themes/broken: objects/Crate/components/BoxCollider.sise: unknown field"},
        {"a reference to an asset the package lacks",
         {{"package.json", R"({"objects": {"Crate": {"components": [
             {"type": "MeshFilter", "fields": {"sharedMesh": "Nowhere"}}]}}})"}},
         "trilane-pack: check: themes/broken: objects/Crate/components/MeshFilter.sharedMesh: no asset named "
         "\"Nowhere\" in the package"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files of the previous case would otherwise stay in themes/broken and mix with this
        // one's, as cases do not all write the same paths.
        fs::remove_all(dataDir / "src");
        log.Clear();
        Package("themes/good", {{"package.json", k_GoodPackage}});
        Package("themes/broken", c.files);
        // One bad package is enough to make the whole run return 1.
        EXPECT_EQ(PackAndCheck(), 1);
        // Contains looks for a part of the log text, so a case may leave out the start or the end
        // of the full message.
        EXPECT_TRUE(log.Contains(c.message, LogType::Error)) << c.message;
        EXPECT_TRUE(fs::exists(dataDir / "out/AssetBundles/Linux/themes/good.pack"));
    }
    // The same folders without the broken package pass.
    fs::remove_all(dataDir / "src/packages/themes/broken");
    // The last case's errors are dropped, so the count of 0 speaks for this run alone.
    log.Clear();
    EXPECT_EQ(PackAndCheck(), 0);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

}  // namespace
}  // namespace trilane::test
