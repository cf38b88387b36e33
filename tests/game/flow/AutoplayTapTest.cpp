// The bot taps a button only where a finger would reach it.
#include <gtest/gtest.h>

#include "game/bot/AutoplayBot.h"
#include "platform/UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace trilane::test {
namespace {

class AutoplayTapTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Screen::SetResolution(540, 960);
        canvas = UI::CreateCanvas("Screen");
        GameObject* object = Box("Go", canvas->transform(), 300, 400, 400, 200);
        object->AddComponent<Image>();
        button = object->AddComponent<Button>();
        button->onClick.AddListener([this] { ++taps; });
    }
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    int taps = 0;
};

TEST_F(AutoplayTapTest, TapsOnlyAButtonThatTakesInputAndLiesOnTop) {
    button->interactable = false;
    EXPECT_FALSE(AutoplayBot::Tap(*button));
    EXPECT_EQ(taps, 0);
    button->interactable = true;
    // A shade over the whole screen keeps the tap, as it would keep a finger's.
    GameObject* shade = Box("Shade", canvas->transform(), 0, 0, 1080, 1920);
    shade->AddComponent<Image>();
    EXPECT_FALSE(AutoplayBot::Tap(*button));
    EXPECT_EQ(taps, 0);
    shade->SetActive(false);
    EXPECT_TRUE(AutoplayBot::Tap(*button));
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace trilane::test
