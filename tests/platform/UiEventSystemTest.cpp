#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

namespace trilane::test {
namespace {

// Two buttons stacked on one spot of a 1080x1920 canvas, on a 540x960 screen (scale 0.5), so
// that a click at screen (150, 150) lands on canvas (300, 300), inside both.
class UiClickTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Screen::SetResolution(540, 960);
        canvas = UI::CreateCanvas("Screen");
        lower = MakeButton("Lower", canvas->transform());
        upper = MakeButton("Upper", canvas->transform());
    }
    Button* MakeButton(const char* name, Transform* parent) {
        GameObject* go = Box(name, parent, 200, 200, 200, 200);
        go->AddComponent<Image>();
        Button* b = go->AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    const Vector2 k_Spot{150, 150};
    Canvas* canvas = nullptr;
    Button* lower = nullptr;
    Button* upper = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(UiClickTest, ClickGoesToTheTopmostInteractableButtonOnly) {
    EventSystem::Click(k_Spot);
    EXPECT_EQ(clicks, std::vector<std::string>{"Upper"});
    // Reordering the siblings puts the other one on top.
    lower->transform()->SetAsLastSibling();
    EventSystem::Click(k_Spot);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Upper", "Lower"}));
    // Outside both: nothing.
    EventSystem::Click(Vector2(10, 10));
    EXPECT_EQ(clicks.size(), 2u);
}

// Hit testing places the canvas's frame on the screen as drawing does, in every window shape: a
// click where a button is drawn presses it, one just beside it does not. Beside the portrait
// frame of a landscape window lies the world, where only a shade that covers the screen is hit.
TEST_F(UiTest, AClickWhereAButtonIsDrawnPressesItInEveryWindowShape) {
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1080, 2340}, std::pair{540, 960}}) {
        Screen::SetResolution(width, height);
        const std::string where = std::to_string(width) + "x" + std::to_string(height);
        Canvas* canvas = UI::CreateCanvas("Screen");
        GameObject* shade = UI::CreateObject("Shade", canvas->transform());
        UI::CoverScreen(*UI::RectOf(shade));
        Image* shadeImage = shade->AddComponent<Image>();
        shade->SetActive(false);
        GameObject* go = UI::CreateObject("Go", canvas->transform());
        UI::Pin(go, {0.5f, 1}, {0, -60}, {400, 200});
        go->AddComponent<Image>();
        int clicks = 0;
        go->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });

        UiDrawList list;
        UiRenderer::Build(list, Font::Default());
        ASSERT_EQ(list.quadCount(), 1) << where;
        Vector2 lo(1e9f), hi(-1e9f);
        for (const UiVertex& v : list.vertices()) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        EventSystem::Click((lo + hi) * 0.5f);
        EXPECT_EQ(clicks, 1) << where;
        EventSystem::Click(lo - Vector2(2));
        EventSystem::Click(hi + Vector2(2));
        EXPECT_EQ(clicks, 1) << where;

        const Vector2 side(2, static_cast<float>(height) * 0.5f);
        EXPECT_EQ(EventSystem::Raycast(side), nullptr) << where;
        shade->SetActive(true);
        EXPECT_EQ(EventSystem::Raycast(side), shadeImage) << where;
        canvas->gameObject()->SetActive(false);
    }
}

// What the upper button is made into, and which button then gets the click.
struct CoverCase {
    const char* what;
    void (*apply)(Button& upper);
    const char* clicked;  // nullptr: no click at all
};

void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.what; }

class UiCoverTest : public UiClickTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(UiCoverTest, ClickThroughOrBlocked) {
    GetParam().apply(*upper);
    const bool over = EventSystem::IsPointerOverInteractable(k_Spot);
    EventSystem::Click(k_Spot);
    if (GetParam().clicked) {
        EXPECT_EQ(clicks, std::vector<std::string>{GetParam().clicked});
        EXPECT_TRUE(over);
    } else {
        EXPECT_TRUE(clicks.empty());
        EXPECT_FALSE(over);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiCoverTest,
    ::testing::Values(
        // Passing through to the button beneath.
        CoverCase{"inactive", [](Button& b) { b.gameObject()->SetActive(false); }, "Lower"},
        CoverCase{"graphic disabled", [](Button& b) { b.GetComponent<Image>()->SetEnabled(false); }, "Lower"},
        CoverCase{"not a raycast target", [](Button& b) { b.GetComponent<Image>()->raycastTarget = false; }, "Lower"},
        CoverCase{"group lets rays through",
                  [](Button& b) { b.gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "Lower"},
        CoverCase{"scaled to nothing", [](Button& b) { b.transform()->SetLocalScale(Vector3(0)); }, "Lower"},
        // Still covering the spot, but not taking the click.
        CoverCase{"not interactable", [](Button& b) { b.interactable = false; }, nullptr},
        CoverCase{"group not interactable",
                  [](Button& b) { b.gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, nullptr},
        CoverCase{"covered by a blocking panel",
                  [](Button& b) {
                      // A full-screen panel in its own group, above both buttons.
                      GameObject* panel = UI::CreateObject("Panel", b.transform()->parent());
                      UI::Stretch(*UI::RectOf(panel));
                      panel->AddComponent<CanvasGroup>();
                      panel->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
                  },
                  nullptr}),
    CaseName());

TEST_F(UiClickTest, HigherCanvasWinsAndDisabledCanvasIsIgnored) {
    Canvas* popup = UI::CreateCanvas("Popup", 5);
    Box("Blocker", popup->transform(), 0, 0, 1080, 1920)->AddComponent<Image>();
    EventSystem::Click(k_Spot);
    EXPECT_TRUE(clicks.empty());
    popup->sortingOrder = -1;  // now beneath the screen
    EventSystem::Click(k_Spot);
    EXPECT_EQ(clicks, std::vector<std::string>{"Upper"});
    popup->sortingOrder = 5;
    popup->SetEnabled(false);
    EventSystem::Click(k_Spot);
    popup->SetEnabled(true);
    popup->gameObject()->SetActive(false);
    EventSystem::Click(k_Spot);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Upper", "Upper", "Upper"}));
}

TEST_F(UiClickTest, PressAndReleaseMustBothBeOnTheButton) {
    // Released elsewhere: no click, and the press state is shown while held.
    EventSystem::PointerDown(k_Spot);
    EXPECT_TRUE(upper->isPressed());
    EXPECT_EQ(upper->CurrentTint(), upper->pressedColor);
    EventSystem::PointerUp(Vector2(10, 10));
    EXPECT_FALSE(upper->isPressed());
    // Pressed elsewhere and released on it: no click either.
    EventSystem::PointerDown(Vector2(10, 10));
    EventSystem::PointerUp(k_Spot);
    // A second press without a release (a lost touch end) cancels the first.
    EventSystem::PointerDown(k_Spot);
    EventSystem::PointerDown(Vector2(10, 10));
    EXPECT_FALSE(upper->isPressed());
    EventSystem::PointerUp(Vector2(10, 10));
    // Becoming non-interactable while held cancels the click.
    EventSystem::PointerDown(k_Spot);
    upper->interactable = false;
    EventSystem::PointerUp(k_Spot);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiClickTest, ListenersRunInOrderAndAFailingOneIsLogged) {
    upper->onClick.AddListener([] { throw std::runtime_error("boom"); });
    upper->onClick.AddListener([this] { clicks.push_back("third"); });
    EventSystem::Click(k_Spot);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Upper", "third"}));
    EXPECT_TRUE(log.Contains("UI listener failed: boom", LogType::Error));
    upper->onClick.RemoveAllListeners();
    EventSystem::Click(k_Spot);
    EXPECT_EQ(clicks.size(), 2u);

    // A listener that rewires its own button (a shop row rebuilt on purchase): the rest of this
    // click is dropped, the new listener answers the next one.
    Button* b = upper;
    upper->onClick.AddListener([this, b] {
        clicks.push_back("rewire");
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this] { clicks.push_back("new"); });
    });
    upper->onClick.AddListener([this] { clicks.push_back("dropped"); });
    EventSystem::Click(k_Spot);
    EventSystem::Click(k_Spot);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Upper", "third", "rewire", "new"}));
    EXPECT_EQ(upper->onClick.listenerCount(), 1u);
}

TEST_F(UiClickTest, MaskClipsHitsOutsideIt) {
    // A viewport masking the lower half of the buttons' area away.
    GameObject* view = Box("View", canvas->transform(), 200, 200, 200, 50);
    view->AddComponent<RectMask2D>();
    Button* inside = MakeButton("Inside", view->transform());
    UI::RectOf(inside)->anchoredPosition = Vector2(0, 0);
    EventSystem::Click(k_Spot);  // canvas (300, 300): inside the button, outside the mask
    EXPECT_EQ(clicks, std::vector<std::string>{"Upper"});
    EventSystem::Click(Vector2(150, 110));  // canvas (300, 220): inside both
    EXPECT_EQ(clicks, (std::vector<std::string>{"Upper", "Inside"}));
}

TEST_F(UiClickTest, DestroyedButtonMidPressAndEngineResetLeaveNothingBehind) {
    EventSystem::PointerDown(k_Spot);
    Destroy(upper->gameObject());
    Frames(1);
    EventSystem::PointerUp(k_Spot);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(EventSystem::pressed(), nullptr);

    EventSystem::PointerDown(k_Spot);
    Engine::Get().Reset();
    EXPECT_TRUE(Canvas::SortedRootCanvases().empty());
    EXPECT_EQ(EventSystem::Raycast(k_Spot), nullptr);
    EXPECT_EQ(EventSystem::pressed(), nullptr);
    EventSystem::PointerUp(k_Spot);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiTest, ButtonLabelIsTheFirstChildText) {
    Canvas* canvas = UI::CreateCanvas("C");
    GameObject* go = Box("Run", canvas->transform(), 0, 0, 100, 100);
    Button* run = go->AddComponent<Button>();
    EXPECT_EQ(run->label(), nullptr);
    run->SetLabel("GO");
    EXPECT_TRUE(log.Contains("Button \"Run\" has no label Text to show \"GO\"", LogType::Error));

    GameObject* icon = UI::CreateObject("Icon", go->transform());
    icon->AddComponent<Image>();
    GameObject* deep = UI::CreateObject("Deep", icon->transform());
    Text* deepText = deep->AddComponent<Text>();
    EXPECT_EQ(run->label(), deepText);  // no Text on the first child: the first one further down
    Text* first = UI::CreateObject("Label", go->transform())->AddComponent<Text>();
    first->transform()->SetAsFirstSibling();
    EXPECT_EQ(run->label(), first);
    first->gameObject()->SetActive(false);
    run->SetLabel("LOADING...");
    EXPECT_EQ(first->text, "LOADING...");
}

}  // namespace
}  // namespace trilane::test
