#include <gtest/gtest.h>

#include "platform/UiTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace trilane::test {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

struct AspectCase {
    const char* what;
    int screenW, screenH;
    float canvasH;         // canvas units: the width always matches the 1080 reference
    float frameX, frameW;  // screen pixels of the canvas's frame
};

void PrintTo(const AspectCase& c, std::ostream* os) { *os << c.what; }

class UiRectAspectTest : public UiTest, public ::testing::WithParamInterface<AspectCase> {};

// A HUD laid out once must keep its top bar at the top, its run button centred on the bottom and
// its full-screen panel covering the screen, on a 9:16 phone, on a taller 9:19.5 one (less the
// strip its notch takes) and in a landscape window (in a centred portrait frame).
TEST_P(UiRectAspectTest, AnchorsAndPivotFollowTheScreen) {
    const AspectCase c = GetParam();
    Screen::SetResolution(c.screenW, c.screenH);
    Canvas* canvas = UI::CreateCanvas("HUD");
    EXPECT_NEAR(canvas->scaleFactor(), c.frameW / 1080.0f, 1e-5f);
    ExpectRect(UI::RectOf(canvas)->worldRect(), 0, 0, 1080, c.canvasH);
    const Vector2 lowerLeft = canvas->CanvasToScreen(Vector2(0, 0));
    const Vector2 upperRight = canvas->CanvasToScreen(Vector2(1080, c.canvasH));
    EXPECT_NEAR(lowerLeft.x, c.frameX, 1e-3f);
    EXPECT_NEAR(lowerLeft.y, 0, 1e-3f);
    EXPECT_NEAR(upperRight.x, c.frameX + c.frameW, 1e-2f);
    EXPECT_NEAR(upperRight.y, c.canvasH * c.frameW / 1080.0f, 1e-2f);
    EXPECT_NEAR(canvas->ScreenToCanvas(upperRight).y, c.canvasH, 1e-2f);

    RectTransform* top = UI::RectOf(UI::CreateObject("TopBar", canvas->transform()));
    top->anchorMin = Vector2(0, 1);
    top->anchorMax = Vector2(1, 1);
    top->pivot = Vector2(0.5f, 1);
    top->sizeDelta = Vector2(-40, 200);  // 20 units in from both sides
    ExpectRect(top->worldRect(), 20, c.canvasH - 200, 1040, 200);

    RectTransform* run = UI::RectOf(UI::CreateObject("Run", canvas->transform()));
    run->anchorMin = run->anchorMax = Vector2(0.5f, 0);
    run->pivot = Vector2(0.5f, 0);
    run->anchoredPosition = Vector2(0, 100);
    run->sizeDelta = Vector2(400, 150);
    ExpectRect(run->worldRect(), 340, 100, 400, 150);
    EXPECT_NEAR(run->position().x, 540, 1e-3f);

    // A label stretched inside the button with insets, then the button scaled about its pivot.
    RectTransform* label = UI::RectOf(UI::CreateObject("Label", run->transform()));
    UI::Stretch(*label, 10, 20, 30, 40);
    ExpectRect(label->worldRect(), 350, 120, 360, 90);
    run->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 1));
    ExpectRect(run->worldRect(), 440, 100, 200, 75);
    ExpectRect(label->worldRect(), 445, 110, 180, 45);

    RectTransform* panel = UI::RectOf(UI::CreateObject("Panel", canvas->transform()));
    UI::Stretch(*panel);
    ExpectRect(panel->worldRect(), 0, 0, 1080, c.canvasH);
    // Centre-anchored box halfway up whatever the height.
    RectTransform* mid = UI::RectOf(UI::CreateObject("Mid", panel->transform()));
    mid->sizeDelta = Vector2(200, 100);
    ExpectRect(mid->worldRect(), 440, c.canvasH / 2 - 50, 200, 100);
    // SetPosition moves the pivot to a canvas point through the parent's units.
    mid->SetPosition(Vector2(100, 100));
    ExpectRect(mid->worldRect(), 0, 50, 200, 100);
}

INSTANTIATE_TEST_SUITE_P(Phones, UiRectAspectTest,
                         ::testing::Values(AspectCase{"9_by_16_at_1080x1920", 1080, 1920, 1920, 0, 1080},
                                           AspectCase{"9_by_19_5_at_540x1170", 540, 1170, 2240, 0, 540},
                                           AspectCase{"16_by_9_at_1920x1080", 1920, 1080, 1920, 656, 607.5f}),
                         CaseName());

TEST_F(UiTest, ScaleFactorMatchesWidthHeightOrBoth) {
    Screen::SetResolution(540, 1920);  // half the reference width, the full height
    Canvas* canvas = UI::CreateCanvas("C");
    const float expected[] = {0.5f, std::sqrt(0.5f), 1.0f};
    const float match[] = {0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        canvas->matchWidthOrHeight = match[i];
        EXPECT_NEAR(canvas->scaleFactor(), expected[i], 1e-5f) << "match " << match[i];
    }
    EXPECT_NEAR(canvas->ScreenToCanvas(Vector2(270, 960)).x, 270, 1e-3f);
}

TEST_F(UiTest, BadScreenAndReferenceSizesAreRefusedWithAnError) {
    Screen::SetResolution(0, 500);
    EXPECT_TRUE(log.Contains("refusing a screen of 0x500", LogType::Error));
    EXPECT_EQ(Screen::width(), 1080);

    auto tmpl = GameObject::CreateTemplate("Canvas");
    tmpl->AddComponent<Canvas>()->referenceResolution = Vector2(0, 0);
    GameObject* go = Instantiate(*tmpl);
    EXPECT_TRUE(log.Contains("is not a size; using 1080x1920", LogType::Error));
    EXPECT_EQ(go->GetComponent<Canvas>()->referenceResolution, Vector2(1080, 1920));
    EXPECT_NE(UI::RectOf(go), nullptr);  // the canvas gets its rectangle
}

TEST_F(UiTest, ObjectsOutsideACanvasHaveAnEmptyRect) {
    RectTransform* loose = UI::RectOf(UI::CreateObject("Loose"));
    ExpectRect(loose->worldRect(), 0, 0, 0, 0);
    EXPECT_EQ(loose->canvas(), nullptr);
    EXPECT_EQ(UI::RectOf(static_cast<GameObject*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace trilane::test
