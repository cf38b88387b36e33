// The generic scene buttons: each replaces the open scenes by the one it names, and a name no
// scene has is logged and changes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "game/GameTestSupport.h"
#include "game/frontend/LevelLoader.h"
#include "game/frontend/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace trilane::test {
namespace {

class SceneLoaderTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // "from" holds the object the loaders are put on, while "to" is empty, so the two can be
        // told apart by more than their names.
        SceneManager::Register("from", [](Scene&) { GameObject::Create("Buttons"); });
        SceneManager::Register("to", [](Scene&) {});
    }
};

TEST_F(SceneLoaderTest, EachLoadsTheNamedSceneInPlaceOfTheOpenOnesAndLogsAnUnknownName) {
    const struct {
        const char* component;
        // Adds the loader to the given object and calls its load method, which hides from the loop
        // that the two methods are named differently.
        std::function<void(GameObject&, const std::string&)> press;
    } loaders[] = {
        {"MainMenu", [](GameObject& o, const std::string& name) { o.AddComponent<MainMenu>()->LoadScene(name); }},
        {"LevelLoader", [](GameObject& o, const std::string& name) { o.AddComponent<LevelLoader>()->LoadLevel(name); }},
    };
    for (const auto& loader : loaders) {
        SCOPED_TRACE(loader.component);
        // Loaded afresh for each loader, since the round before ended in "to", which has no
        // Buttons object.
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("from"));
        loader.press(*GameObject::Find("Buttons"), "nowhere");
        Frames(1);
        EXPECT_TRUE(log.Contains("'nowhere'", LogType::Error));
        ASSERT_EQ(SceneManager::sceneCount(), 1);
        EXPECT_EQ(SceneManager::GetSceneAt(0)->name(), "from");

        // The failed load left the scene in place, so the same object is found again and receives
        // a second loader component.
        loader.press(*GameObject::Find("Buttons"), "to");
        Frames(1);
        ASSERT_EQ(SceneManager::sceneCount(), 1);
        EXPECT_EQ(SceneManager::GetSceneAt(0)->name(), "to");
        // Without this the error logged for the first loader would satisfy the check for the
        // second.
        log.Clear();
    }
}

}  // namespace
}  // namespace trilane::test
