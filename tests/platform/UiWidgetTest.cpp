/*
 * Drives the widgets through EventSystem's clicks, drags and typing, then checks their values, the
 * events they send and the layout that follows. UiTest sets a 1080x1920 screen, so pointer
 * positions in pixels and Box positions in canvas units share the same numbers. UiWidgetTest
 * provides the canvas, and two further fixtures add a text field and a scrolling list with
 * listeners that record events. A field must be clicked before it takes typing, and a drag needs a
 * press, then moves, then a release. Tests that replace static settings of Button or Text put them
 * back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/UiTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace trilane::test {
namespace {

// Base for the widget tests. The canvas is made afresh for each test and the test objects hang
// below it, so hiding it hides the widgets as well.
class UiWidgetTest : public UiTest {
protected:
    void SetUp() override {
        // Runs first because it sets the screen size and resets the event system that the canvas
        // and the later clicks depend on.
        UiTest::SetUp();
        canvas = UI::CreateCanvas("Screen");
    }
    Canvas* canvas = nullptr;
};

// ---------------------------------------------------------------- InputField

class UiInputTest : public UiWidgetTest {
protected:
    void SetUp() override {
        UiWidgetTest::SetUp();
        // The field covers x 100 to 500 and y 100 to 200, so a click at (150, 150) focuses it and
        // one at (900, 900) lands outside.
        GameObject* go = Box("Name", canvas->transform(), 100, 100, 400, 100);
        go->AddComponent<Image>();
        field = go->AddComponent<InputField>();
        label = UI::CreateObject("Text", go->transform())->AddComponent<Text>();
        hint = UI::CreateObject("Placeholder", go->transform())->AddComponent<Text>();
        field->textComponent = label;
        field->placeholder = hint;
        // Keeps the text of each finished edit in order, so a test can tell an edit that ended
        // once from one that ended twice or not at all.
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    }
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> ended;
};

// One row of the typing table. A limit of 0 means no limit, and both strings are UTF-8, so their
// length in bytes may exceed the number of characters.
struct TypingCase {
    const char* what;
    int limit;
    bool printableOnly;
    const char* typed;
    const char* expected;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.what; }

class UiTypingTest : public UiInputTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(UiTypingTest, LimitAndFilterApplyToTypedText) {
    const TypingCase c = GetParam();
    // Limit and filter are in place before the text arrives, since they act on text as it is
    // entered.
    field->characterLimit = c.limit;
    if (c.printableOnly) field->contentFilter = &InputField::IsPrintable;
    EventSystem::Click(Vector2(150, 150));
    ASSERT_TRUE(field->isFocused());
    EventSystem::TextInput(c.typed);
    EXPECT_EQ(field->text(), c.expected);
    // The label has to show the same text as the field holds, so both are compared.
    EXPECT_EQ(label->text, c.expected);
}

// Dropped characters do not use up the limit: in the format mark case the three-byte mark goes,
// and the limit of 5 then keeps "ab" and "cde" and cuts the "f". The literals are split after \x8B
// and \xFF because the "c" or "b" that follows is a hex digit and would be read as part of the
// escape.
INSTANTIATE_TEST_SUITE_P(Cases, UiTypingTest,
                         ::testing::Values(TypingCase{"no_limit", 0, false, "Pelmory", "Pelmory"},
                                           TypingCase{"limit_cuts", 4, false, "Pelmory", "Pelm"},
                                           // Characters, not bytes: e-acute is two bytes.
                                           TypingCase{"limit_counts_characters", 3, false,
                                                      "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"},
                                           TypingCase{"control_characters_never_enter", 0, false, "a\nb\tc\x7F", "abc"},
                                           TypingCase{"printable_filter_drops_format_marks", 5, true,
                                                      "ab\xE2\x80\x8B"
                                                      "cdef",
                                                      "abcde"},
                                           TypingCase{"broken_utf8_is_dropped_by_the_filter", 0, true,
                                                      "a\xFF"
                                                      "b",
                                                      "ab"}),
                         CaseName());

TEST_F(UiInputTest, FocusEditingAndEndEdit) {
    // Not focused: typing goes nowhere.
    EventSystem::TextInput("x");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->enabled());

    // Only a to z pass, so of "abC1d" the "C" and the "1" are dropped one by one and the rest
    // still enters, giving "abd".
    field->contentFilter = [](char32_t c) { return c >= U'a' && c <= U'z'; };
    EventSystem::Click(Vector2(150, 150));
    EventSystem::TextInput("abC1d");
    EXPECT_EQ(field->text(), "abd");
    // The placeholder shows while the field is empty and unfocused, and is off once there is text
    // in it.
    EXPECT_FALSE(hint->enabled());
    EventSystem::Backspace();
    EXPECT_EQ(field->text(), "ab");
    // A press elsewhere ends the edit once.
    EventSystem::Click(Vector2(900, 900));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"ab"});
    // Submit ends it too; so does hiding the screen.
    EventSystem::Click(Vector2(150, 150));
    // Each ending needs a fresh click first, because an edit that has ended leaves nothing focused
    // to end again. The three entries come from the press elsewhere, the submit and the hidden
    // canvas.
    EventSystem::Submit();
    EventSystem::Click(Vector2(150, 150));
    canvas->gameObject()->SetActive(false);
    EXPECT_EQ(ended, (std::vector<std::string>{"ab", "ab", "ab"}));
    // Hiding the canvas must also release the focus, or typing would still go to a field that
    // nobody can see.
    EXPECT_EQ(EventSystem::focused(), nullptr);

    // Code sets text through the same rules.
    field->characterLimit = 2;
    // The a to z filter set earlier still applies and lets all three letters through; the limit of
    // 2 then cuts the "z". This works although the field is unfocused and its canvas hidden.
    field->SetText("xyz");
    EXPECT_EQ(field->text(), "xy");
}

// Every button plays the one press sound as it is clicked; a button that cannot be pressed is
// silent, and once the sound's source is gone the clicks still work, silently.
TEST_F(UiWidgetTest, EveryPressedButtonPlaysThePressSound) {
    auto* source = GameObject::Create("PressSound")->AddComponent<AudioSource>();
    // The source must stay silent until a press, or isPlaying would prove nothing.
    source->playOnAwake = false;
    // The press sound is static, one source and clip for all buttons, which is why the buttons
    // below are not told about it.
    Button::SetPressSound(source, AudioClip::Create("press", 800, 1, 8000));
    int clicks = 0;
    // Each button is 200 wide, so "Play" spans x 100 to 300 and "Off" 400 to 600; the clicks at
    // 200 and 500 hit their centres.
    const auto button = [&](const char* name, float x) {
        GameObject* object = Box(name, canvas->transform(), x, 100, 200, 100);
        auto* b = object->AddComponent<Button>();
        b->targetGraphic = object->AddComponent<Image>();
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    };
    button("Play", 100);
    Button* off = button("Off", 400);
    off->interactable = false;

    EventSystem::Click(Vector2(200, 150));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(source->isPlaying());
    // Stopped by hand so that a sound after the next click could only come from the disabled
    // button.
    source->Stop();
    EventSystem::Click(Vector2(500, 150));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(source->isPlaying());

    DestroyImmediate(source->gameObject());
    // Destroying the source makes the static reference read as null instead of dangling, and the
    // click that follows still reaches its listener.
    EXPECT_EQ(Button::pressSource(), nullptr);
    EventSystem::Click(Vector2(200, 150));
    EXPECT_EQ(clicks, 2);
    // Clears the static setting, which would otherwise carry over into later tests.
    Button::SetPressSound(nullptr, nullptr);
}

TEST_F(UiWidgetTest, InstantiatedRowsKeepTheirOwnWiring) {
    auto row = GameObject::CreateTemplate("Row");
    row->AddComponent<RectTransform>();
    auto* field = row->AddComponent<InputField>();
    field->characterLimit = 3;
    auto* scroll = row->AddComponent<ScrollRect>();
    GameObject* label = UI::CreateTemplateChild(*row, "Text");
    // Both references point at the template's own child. Instantiating has to redirect them to the
    // matching child of the copy, or each row would write into the template's label.
    field->textComponent = label->AddComponent<Text>();
    scroll->content = UI::RectOf(label);

    GameObject* copy = Instantiate(*row, canvas->transform());
    Text* copiedLabel = copy->child(0)->GetComponent<Text>();
    auto* f = copy->GetComponent<InputField>();
    EXPECT_EQ(f->textComponent.get(), copiedLabel);
    EXPECT_EQ(copy->GetComponent<ScrollRect>()->content.get(), UI::RectOf(copy->child(0)));
    f->SetText("abcdef");
    // The limit of 3 was copied along with the wiring, so "abcdef" becomes "abc" in the copy's
    // label while the template's label stays empty.
    EXPECT_EQ(copiedLabel->text, "abc");
    EXPECT_EQ(label->GetComponent<Text>()->text, "");
}

TEST_F(UiWidgetTest, TextMeasureIsDeterministicAndReplaceable) {
    Text* t = UI::CreateObject("T", canvas->transform())->AddComponent<Text>();
    t->fontSize = 20;
    t->text = "ab\n\xC3\xA9t\xC3\xA9";  // two lines, the longer one three characters
    // The built-in measure gives each character half the font size and each line the full size: 3
    // * 10 = 30 wide, 2 * 20 = 40 high.
    EXPECT_EQ(t->preferredSize(), Vector2(30, 40));
    Text::SetMeasure([](std::string_view s, int size, float) { return Vector2(float(s.size()), float(size)); });
    EXPECT_EQ(t->preferredSize(), Vector2(8, 20));
    // Null brings back the built-in measure. The setting is static, so leaving the replacement in
    // place would affect other tests.
    Text::SetMeasure(nullptr);
    EXPECT_EQ(t->preferredSize(), Vector2(30, 40));
    t->fontSize = 0;
    EXPECT_EQ(t->preferredSize(), Vector2(0, 0));
}

TEST_F(UiWidgetTest, ImageNativeSizeAndFill) {
    GameObject* go = UI::CreateObject("Dot", canvas->transform());
    Image* dot = go->AddComponent<Image>();
    dot->SetNativeSize();
    EXPECT_TRUE(log.Contains("Image \"Dot\": SetNativeSize needs a sprite", LogType::Error));
    // With no sprite to take a size from, the call logs an error and leaves the rectangle at the
    // 100x100 it was created with.
    EXPECT_EQ(UI::RectOf(go)->rect().size(), Vector2(100, 100));
    auto selected = std::make_shared<Sprite>();
    selected->name = "Selected";
    // The last two numbers are the width and height, which become the native size of 64x32.
    selected->rect = Vector4(0, 0, 64, 32);
    dot->sprite = selected;
    dot->SetNativeSize();
    EXPECT_EQ(UI::RectOf(go)->rect().size(), Vector2(64, 32));
    dot->fillAmount = 1.5f;
    // The field keeps whatever is assigned; fill() is what limits it to 1.
    EXPECT_EQ(dot->fill(), 1.0f);
}

TEST_F(UiWidgetTest, CanvasGroupsMultiplyDownUntilOneIgnoresItsParents) {
    GameObject* outer = UI::CreateObject("Outer", canvas->transform());
    GameObject* inner = UI::CreateObject("Inner", outer->transform());
    GameObject* leaf = UI::CreateObject("Leaf", inner->transform());
    auto* a = outer->AddComponent<CanvasGroup>();
    auto* b = inner->AddComponent<CanvasGroup>();
    a->alpha = 0.5f;
    a->interactable = false;
    b->alpha = 0.5f;
    // 0.5 * 0.5 = 0.25. The inner group allows interaction itself, but one group above that
    // forbids it is enough.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.25f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(*leaf));
    // The walk upwards now ends at the inner group, so neither the outer alpha nor its block
    // counts.
    b->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(*leaf));
    b->SetEnabled(false);  // a disabled group counts for nothing
    // Disabling the inner group also cancels its ignoreParentGroups, so the outer group counts
    // again. The alpha is 0.5 as before, now from the outer group; the interaction check tells the
    // two situations apart.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(*leaf));
}

// ---------------------------------------------------------------- Slider

TEST_F(UiWidgetTest, SliderClampsAndNotifiesOnlyOnChange) {
    GameObject* go = Box("Volume", canvas->transform(), 0, 0, 1000, 50);
    go->AddComponent<Image>();
    Slider* s = go->AddComponent<Slider>();
    RectTransform* fill = UI::RectOf(UI::CreateObject("Fill", go->transform()));
    s->fillRect = fill;
    std::vector<float> seen;
    s->onValueChanged.AddListener([&seen](float v) { seen.push_back(v); });
    s->SetRange(-80, 0);  // decibels: the value 0 already lies in range, no notification
    // Values are clamped before they are compared with the current one. Setting 5 gives 0 and
    // notifies, as the value was -20; the 0 after it changes nothing. NAN leaves the slider at -80
    // and sends no event. Six calls therefore give four notifications.
    const struct { float set, expected; } cases[] = {{-20, -20}, {5, 0}, {0, 0}, {-200, -80}, {NAN, -80}, {-40, -40}};
    for (const auto& c : cases) {
        s->SetValue(c.set);
        EXPECT_EQ(s->value(), c.expected) << "set " << c.set;
    }
    EXPECT_EQ(seen, (std::vector<float>{-20, 0, -80, -40}));
    // -40 lies halfway between -80 and 0, so the fill's right anchor is at 0.5.
    EXPECT_NEAR(fill->anchorMax.x, 0.5f, 1e-6f);

    // Pressing and dragging along it.
    EventSystem::PointerDown(Vector2(250, 25));
    // 250 of 1000 units is a quarter of the way: -80 + 0.25 * 80 = -60. The move to 750 gives -20
    // in the same way.
    EXPECT_NEAR(s->value(), -60, 1e-3f);
    EventSystem::PointerMove(Vector2(750, 25));
    EventSystem::PointerUp(Vector2(750, 25));
    EXPECT_NEAR(s->value(), -20, 1e-3f);

    s->wholeNumbers = true;
    s->SetValue(-12.6f);
    EXPECT_EQ(s->value(), -13);
    // The limits are swapped to -10 and 10, and the current value of -13 is pulled up to the new
    // minimum.
    s->SetRange(10, -10);
    EXPECT_TRUE(log.Contains("minimum 10.000000 is above maximum -10.000000; swapping them", LogType::Error));
    EXPECT_EQ(s->value(), -10);
}

// Where a slider is pressed and where the pointer then goes: a press on the handle (even on its
// part past the slider's end) grabs it there, so only the move changes the value; a press beside
// it moves the value to the pointer first.
TEST_F(UiWidgetTest, APressOnASlidersHandleGrabsItWithoutAJump) {
    GameObject* go = Box("Volume", canvas->transform(), 100, 100, 800, 50);  // x 100 to 900
    go->AddComponent<Image>();
    Slider* s = go->AddComponent<Slider>();
    GameObject* handle = UI::CreateObject("Handle", go->transform());
    // At value 1 the handle is centred on x 900 and, being 80 wide, reaches from 860 to 940, so it
    // can be pressed beyond the track's end.
    UI::RectOf(handle)->sizeDelta = Vector2(80, 30);
    handle->AddComponent<Image>();
    s->handleRect = UI::RectOf(handle);
    // A grab keeps the distance between pointer and handle centre. Pressed at 920 it is 20 right
    // of the centre, so the pointer at 520 puts the centre at 500, and (500 - 100) / 800 = 0.5. In
    // the last row 300 is outside the handle, so the press itself sets (300 - 100) / 800 = 0.25.
    const struct {
        float start, pressX, pressedValue, toX, draggedValue;
    } cases[] = {
        {1, 920, 1, 520, 0.5f},          // the handle's right half, past the end
        {0.5f, 480, 0.5f, 280, 0.25f},   // left of the handle's centre
        {0.5f, 300, 0.25f, 700, 0.75f},  // beside the handle
    };
    for (const auto& c : cases) {
        // Each case starts from its own value, so it does not depend on where the last drag ended.
        s->SetValue(c.start);
        EventSystem::PointerDown(Vector2(c.pressX, 125));
        EXPECT_FLOAT_EQ(s->value(), c.pressedValue) << "pressed at " << c.pressX;
        EventSystem::PointerMove(Vector2(c.toX, 125));
        EventSystem::PointerUp(Vector2(c.toX, 125));
        EXPECT_NEAR(s->value(), c.draggedValue, 1e-5f) << "dragged from " << c.pressX << " to " << c.toX;
    }
}

// ---------------------------------------------------------------- ScrollRect

class UiScrollTest : public UiWidgetTest {
protected:
    void SetUp() override {
        UiWidgetTest::SetUp();
        // A 500x500 viewport at (100, 100) holding a 500x1500 list that starts at its top.
        GameObject* view = Box("View", canvas->transform(), 100, 100, 500, 500);
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        // Only vertical scrolling is left, so the tests can follow a single coordinate.
        scroll->horizontal = false;
        GameObject* list = UI::CreateObject("Content", view->transform());
        content = UI::RectOf(list);
        // Anchor and pivot are both at the upper left, so the content's top starts at the view's
        // top, y 600, and the remaining 1000 units hang below the view.
        content->anchorMin = content->anchorMax = Vector2(0, 1);
        content->pivot = Vector2(0, 1);
        content->sizeDelta = Vector2(500, 1500);
        scroll->content = content;
        // The row takes the top 200 units of the content, which is y 400 to 600 on the canvas at
        // the start.
        GameObject* row = Box("Row", list->transform(), 0, 1300, 500, 200);
        row->AddComponent<Image>();
        rowButton = row->AddComponent<Button>();
        rowButton->onClick.AddListener([this] { ++clicks; });
        scroll->onBeginDrag.AddListener([this] { events.push_back("begin"); });
        scroll->onEndDrag.AddListener([this] { events.push_back("end"); });
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* rowButton = nullptr;
    int clicks = 0;
    // Records the start and end of drags in order, so the tests can check that they come in pairs.
    std::vector<std::string> events;
};

TEST_F(UiScrollTest, DragBeginsPastTheThresholdMovesContentAndCancelsTheClick) {
    // The normalized position is 1 at the top of the list and 0 at its bottom.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // showing the top
    const Vector2 onRow(300, 500);
    EXPECT_TRUE(EventSystem::IsPointerOverInteractable(onRow));
    EventSystem::PointerDown(onRow);
    EventSystem::PointerMove(onRow + Vector2(0, 5));  // under the 10-pixel threshold
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(rowButton->isPressed());
    EventSystem::PointerMove(onRow + Vector2(0, 15));
    EXPECT_EQ(events, std::vector<std::string>{"begin"});
    // Once the drag begins, the button under the pointer loses its press, so the release further
    // on cannot count as a click.
    EXPECT_FALSE(rowButton->isPressed());
    EXPECT_EQ(EventSystem::dragging(), scroll);
    EventSystem::PointerMove(onRow + Vector2(0, 215));  // drag the list up by 200
    EventSystem::PointerUp(onRow + Vector2(0, 215));
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(clicks, 0);
    // The content moves with the pointer from where the drag began, not from the press: 215 - 15 =
    // 200.
    EXPECT_NEAR(content->worldRect().yMax(), 600 + 200, 1e-3f);
    // The list can travel 1500 - 500 = 1000 units, and 200 of them are used: 1 - 0.2 = 0.8.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.8f, 1e-4f);

    // A plain tap on the row still clicks it.
    EventSystem::Click(Vector2(300, 650));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(UiScrollTest, ClampedContentStopsAtTheEndsAndGlidesAfterAFling) {
    scroll->SetNormalizedPosition(Vector2(0, 0));
    EXPECT_NEAR(content->worldRect().y, 100, 1e-3f);  // bottom of the list on the view's bottom
    // Dragging further up cannot pass the end.
    EventSystem::PointerDown(Vector2(300, 300));
    EventSystem::PointerMove(Vector2(300, 500));
    EventSystem::PointerUp(Vector2(300, 500));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);

    // A fling downwards, one step per frame, keeps moving after release and slows down.
    scroll->SetNormalizedPosition(Vector2(0, 0.5f));
    EventSystem::PointerDown(Vector2(300, 400));
    for (int i = 1; i <= 4; ++i) {
        EventSystem::PointerMove(Vector2(300, 400 - 20.0f * i));
        // A frame has to pass between moves, because the velocity is a distance over time.
        Frames(1);
    }
    EventSystem::PointerUp(Vector2(300, 320));
    const float released = scroll->verticalNormalizedPosition();
    const float speed = std::abs(scroll->velocity().y);
    EXPECT_GT(speed, 100);
    Frames(3);
    // Pulling the list down brings its top closer, so the normalized position rises.
    EXPECT_GT(scroll->verticalNormalizedPosition(), released);
    EXPECT_LT(std::abs(scroll->velocity().y), speed);
    Frames(300);
    // The glide ends at exactly zero instead of shrinking for ever, and the position checked next
    // must not have run past the top.
    EXPECT_EQ(scroll->velocity(), Vector2(0));
    EXPECT_LE(scroll->verticalNormalizedPosition(), 1.0f + 1e-4f);
}

}  // namespace
}  // namespace trilane::test
