/*
 * Builds small canvases, turns them into a UiDrawList with UiRenderer::Build, and checks the quads
 * that come out: their number, order, colours and place on the screen. A quad is six vertices, so
 * quad q starts at vertex q * 6, and the tests find a graphic by its place in the drawing order.
 * UiTest sets a 1080x1920 screen, where one canvas unit is one pixel; tests that set another
 * resolution work out the scale in their expected numbers. Build must run again after a change to
 * the scene, since the list holds only what the last Build put in it.
 */
#include "platform/UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

namespace trilane::test {
namespace {

class UiRendererTest : public UiTest {
protected:
    // The box around every vertex of the list from vertex `first` on, in screen pixels.
    Rect Extent(int first = 0, int count = 1 << 30) const {
        // The bounds start inverted so that the first vertex replaces both. A range with no
        // vertices leaves them so and gives a width of -2e9, which is why the quad count is
        // usually asserted before a box is measured.
        Vector2 lo(1e9f), hi(-1e9f);
        const auto& v = list.vertices();
        // The default count is larger than any list built here, so it means "to the end".
        // Extent(6, 12) takes vertices 6 to 17, which are quads 1 and 2.
        for (size_t i = static_cast<size_t>(first); i < v.size() && i < static_cast<size_t>(first) + count; ++i) {
            lo = glm::min(lo, v[i].position);
            hi = glm::max(hi, v[i].position);
        }
        return Rect(lo, hi - lo);
    }
    // The rectangle is in the parent's units, measured from its lower-left corner. The size of 60
    // is fixed here, and the line-height check of the wrapping test relies on it.
    Text* AddText(Transform* parent, const char* s, TextAnchor align, Rect r) {
        Text* t = BoxWith<Text>("Text", parent, r.x, r.y, r.width, r.height);
        t->text = s;
        t->fontSize = 60;
        t->alignment = align;
        return t;
    }
    // Shared by the helpers and the test body. A second Build replaces the contents, so a box
    // needed for comparison has to be taken before building again.
    UiDrawList list;
};

TEST_F(UiRendererTest, CentredTextSitsInTheMiddleOfItsRectangle) {
    // Without a loaded font the glyph counts below would say nothing about layout, so the test
    // stops here.
    ASSERT_TRUE(Font::Default().isLoaded());
    Canvas* canvas = UI::CreateCanvas("Canvas");
    AddText(canvas->transform(), "HELLO", TextAnchor::MiddleCenter, Rect(100, 100, 800, 300));
    UiRenderer::Build(list, Font::Default());
    ASSERT_EQ(list.quadCount(), 5);
    const Rect e = Extent();
    // The rectangle's middle is 100 + 800 / 2 = 500 across and 100 + 300 / 2 = 250 up. The
    // vertical tolerance is wider because capitals have no descenders, so the box of their glyphs
    // need not be centred on the line.
    EXPECT_NEAR(e.center().x, 500, 4);
    EXPECT_NEAR(e.center().y, 250, 12);
}

TEST_F(UiRendererTest, LongTextWrapsInsideItsWidthAndAlignsRight) {
    Canvas* canvas = UI::CreateCanvas("Canvas");
    AddText(canvas->transform(), "one two three four five six seven", TextAnchor::UpperRight,
            Rect(100, 1000, 400, 600));
    UiRenderer::Build(list, Font::Default());
    const Rect e = Extent();
    EXPECT_GE(e.x, 100 - 1);
    EXPECT_LE(e.xMax(), 500 + 1);
    EXPECT_GT(e.xMax(), 480);        // flush right
    EXPECT_GT(e.height, 60 * 2.5f);  // three lines or more
    EXPECT_LE(e.yMax(), 1600 + 1);   // from the top down
}

TEST_F(UiRendererTest, HigherSortingOrderDrawsLaterAndChildrenAfterParents) {
    // The canvas with the higher order is created first, so drawing in order of creation would
    // fail the colour checks.
    Canvas* top = UI::CreateCanvas("Top", 5);
    Canvas* bottom = UI::CreateCanvas("Bottom", 0);
    Image* panel = BoxWith<Image>("Panel", bottom->transform(), 0, 0, 100, 100);
    panel->color = Color(1, 0, 0, 1);
    BoxWith<Image>("Icon", panel->transform(), 0, 0, 50, 50)->color = Color(0, 1, 0, 1);
    BoxWith<Image>("Over", top->transform(), 0, 0, 100, 100)->color = Color(0, 0, 1, 1);
    UiRenderer::Build(list, Font::Default());
    ASSERT_EQ(list.quadCount(), 3);
    // Vertices 0, 6 and 12 open the three quads: the red panel, its green child, then the blue
    // image of the canvas with order 5.
    EXPECT_EQ(list.vertices()[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(list.vertices()[6].color, Color(0, 1, 0, 1));
    EXPECT_EQ(list.vertices()[12].color, Color(0, 0, 1, 1));
}

TEST_F(UiRendererTest, CanvasGroupFadesAndInactiveOrDisabledGraphicsAreSkipped) {
    Canvas* canvas = UI::CreateCanvas("Canvas");
    GameObject* panel = Box("Panel", canvas->transform(), 0, 0, 200, 200);
    // The group sits on the same object as the image and still fades it: 0.8 * 0.5 = 0.4.
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel->AddComponent<Image>()->color = Color(1, 1, 1, 0.8f);
    // Two different ways to be skipped: this child's object is inactive, the next one's object is
    // active but its Image is disabled. Either one being drawn would raise the count above 1.
    BoxWith<Image>("Hidden", panel->transform(), 0, 0, 10, 10)->gameObject()->SetActive(false);
    BoxWith<Image>("Off", panel->transform(), 0, 0, 10, 10)->SetEnabled(false);
    UiRenderer::Build(list, Font::Default());
    ASSERT_EQ(list.quadCount(), 1);
    EXPECT_FLOAT_EQ(list.vertices()[0].color.a, 0.4f);
}

TEST_F(UiRendererTest, DisabledButtonDrawsInItsDisabledTint) {
    Canvas* canvas = UI::CreateCanvas("Canvas");
    Image* image = BoxWith<Image>("Button", canvas->transform(), 0, 0, 300, 100);
    Button* button = image->gameObject()->AddComponent<Button>();
    button->targetGraphic = image;
    button->interactable = false;
    UiRenderer::Build(list, Font::Default());
    ASSERT_EQ(list.quadCount(), 1);
    // The tint multiplies the image's own colour rather than replacing it. No frame has run, so
    // the tint has to be applied during Build itself.
    EXPECT_EQ(list.vertices()[0].color, image->color * button->disabledColor);
}

TEST_F(UiRendererTest, FocusedInputFieldShowsACaretAfterItsText) {
    Canvas* canvas = UI::CreateCanvas("Canvas");
    GameObject* go = Box("Name", canvas->transform(), 100, 100, 800, 120);
    go->AddComponent<Image>();
    InputField* field = go->AddComponent<InputField>();
    field->textComponent = AddText(go->transform(), "", TextAnchor::MiddleLeft, Rect(0, 0, 800, 120));
    field->SetText("AB");
    UiRenderer::Build(list, Font::Default());
    // Counted before focusing, so that the caret shows up as exactly one more quad at the end of
    // the list.
    const int unfocused = list.quadCount();
    EXPECT_EQ(unfocused, 3);  // the field and two glyphs
    field->ActivateInputField();
    UiRenderer::Build(list, Font::Default());  // time 0: the caret's visible half of the blink
    ASSERT_EQ(list.quadCount(), unfocused + 1);
    // The caret is quad 3, so its vertices start at 18; the range runs to the end of the list.
    const Rect caret = Extent(unfocused * 6);
    const Rect glyphs = Extent(6, 12);  // 6 vertices per quad: quads 1 and 2
    EXPECT_GE(caret.x, glyphs.xMax() - 2);
    EXPECT_LT(caret.x, glyphs.xMax() + 20);
}

// A rounded panel covers the same rectangle as a square one, in one batch, with see-through
// corners and an opaque middle; the radius never exceeds half the shorter side (a pill).
TEST_F(UiRendererTest, RoundedPanelCoversItsRectangleWithTransparentCornersAndOpaqueMiddle) {
    // The radius is capped at half the shorter side. For 400x100 a radius of 500 becomes 50, the
    // corners fill the height and the middle row goes, leaving 3 x 2 quads. For 60x300 a radius of
    // 40 becomes 30 and the middle column goes, leaving 2 x 3.
    const struct {
        float width, height, radius, corner;  // corner: pixels each corner quad spans
        int quads;                            // nine, less the strips a pill has no room for
    } cases[] = {{400, 200, 30, 30, 9}, {400, 100, 500, 50, 6}, {60, 300, 40, 30, 6}};
    for (const auto& c : cases) {
        Canvas* canvas = UI::CreateCanvas("Canvas");
        Image* panel = BoxWith<Image>("Panel", canvas->transform(), 100, 100, c.width, c.height);
        panel->cornerRadius = c.radius;
        UiRenderer::Build(list, Font::Default());
        ASSERT_EQ(list.quadCount(), c.quads);
        ASSERT_EQ(list.batches().size(), 1u);
        const Rect e = Extent();
        EXPECT_EQ(e.size(), Vector2(c.width, c.height));
        EXPECT_EQ(Extent(0, 6).size(), Vector2(c.corner, c.corner)) << c.width << "x" << c.height;
        const Texture& texture = *list.batches()[0].texture;
        // Reads the texel under a texture coordinate, with 0 and 1 mapped to the first and last
        // texel so that the edges stay inside the texture.
        const auto alphaAt = [&](Vector2 uv) {
            return texture
                .GetPixel(static_cast<int>(uv.x * static_cast<float>(texture.width - 1)),
                          static_cast<int>(uv.y * static_cast<float>(texture.height - 1)))
                .a;
        };
        for (const UiVertex& v : list.vertices()) {
            // Exact comparison works because the box was taken from these same vertices and the
            // coordinates are whole numbers.
            const bool outerCorner =
                (v.position.x == e.x || v.position.x == e.xMax()) && (v.position.y == e.y || v.position.y == e.yMax());
            if (outerCorner) {
                EXPECT_EQ(alphaAt(v.uv), 0.0f);
            }
        }
        // Only the full three by three grid has a middle quad. It is index 4 whether the grid is
        // listed by rows or by columns.
        if (c.quads == 9) {
            EXPECT_EQ(alphaAt(list.vertices()[4 * 6].uv), 1.0f);  // the middle quad
        }
        // Removed at once, so that the next case's Build does not count this panel too.
        DestroyImmediate(canvas->gameObject());
    }
    // A picture keeps its own shape: one quad.
    Canvas* canvas = UI::CreateCanvas("Canvas");
    Image* icon = BoxWith<Image>("Icon", canvas->transform(), 0, 0, 100, 100);
    icon->cornerRadius = 20;
    icon->sprite = Sprite::Create("Icon", Texture::Create("Icon", 4, 4, Color(1.0f)));
    UiRenderer::Build(list, Font::Default());
    EXPECT_EQ(list.quadCount(), 1);
}

// An outlined read-out draws eight rims per glyph in the outline colour, then the glyphs on
// top; the rims stand out around the glyphs by the outline's width.
TEST_F(UiRendererTest, OutlinedTextDrawsRimsUnderEveryGlyph) {
    ASSERT_TRUE(Font::Default().isLoaded());
    Canvas* canvas = UI::CreateCanvas("Canvas");
    Text* text = AddText(canvas->transform(), "42", TextAnchor::MiddleCenter, Rect(100, 100, 800, 300));
    UiRenderer::Build(list, Font::Default());
    // Measured before the outline is set, as the base for the growth checked at the end.
    const Rect plain = Extent();
    text->outlineColor = Color(0, 0, 0, 1);
    text->outlineWidth = 6;
    UiRenderer::Build(list, Font::Default());
    ASSERT_EQ(list.quadCount(), 2 * 9);
    // Quads 0 to 15 are the rims of both glyphs and the glyphs themselves start at quad 16, so the
    // rim of one digit cannot cover its neighbour.
    for (int q = 0; q < 16; ++q) EXPECT_EQ(list.vertices()[static_cast<size_t>(q) * 6].color, Color(0, 0, 0, 1));
    EXPECT_EQ(list.vertices()[16 * 6].color, text->color);
    const Rect outlined = Extent();
    // Six pixels on each side make twelve in both directions.
    EXPECT_NEAR(outlined.width, plain.width + 12, 2);
    EXPECT_NEAR(outlined.height, plain.height + 12, 2);
}

TEST_F(UiRendererTest, ScalesTheReferenceCanvasToTheScreen) {
    Screen::SetResolution(540, 960);
    Canvas* canvas = UI::CreateCanvas("Canvas");
    BoxWith<Image>("Panel", canvas->transform(), 100, 200, 400, 300);
    UiRenderer::Build(list, Font::Default());
    // 540 is half the reference width of 1080, so each canvas number is halved.
    EXPECT_EQ(Extent(), Rect(50, 100, 200, 150));
}

// A landscape window draws the canvas in a centred portrait frame and a tall phone keeps the
// strip at its top clear, while a shade that covers the screen reaches every edge of the window.
TEST_F(UiRendererTest, TheFrameSitsInTheWindowAndAShadeCoversAllOfIt) {
    // At 1920x1080 the scale is 1080 / 1920 = 0.5625 and the frame starts at x 656, so the panel's
    // left edge is 656 + 100 * 0.5625. Its lower edge lies 50 + 300 = 350 units below the top. At
    // 1080x2340 the scale is 1 and another 100 pixels at the top stay clear.
    const struct {
        int width, height;
        Rect panel;  // pixels of a 400x300 panel pinned 100 in and 50 down from the top left
    } cases[] = {
        {1920, 1080, Rect(656 + 56.25f, (1920 - 350) * 0.5625f, 225, 168.75f)},
        {1080, 2340, Rect(100, 2340 - 100 - 350, 400, 300)},
        {1080, 1920, Rect(100, 1920 - 350, 400, 300)},
    };
    for (const auto& c : cases) {
        Screen::SetResolution(c.width, c.height);
        Canvas* canvas = UI::CreateCanvas("Canvas");
        GameObject* shade = UI::CreateObject("Shade", canvas->transform());
        UI::CoverScreen(*UI::RectOf(shade));
        shade->AddComponent<Image>();
        GameObject* panel = UI::CreateObject("Panel", canvas->transform());
        UI::Pin(panel, {0, 1}, {100, -50}, {400, 300});
        panel->AddComponent<Image>();
        UiRenderer::Build(list, Font::Default());
        ASSERT_EQ(list.quadCount(), 2);
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height);
        // The shade was created first, so it is quad 0 and the panel is quad 1.
        EXPECT_EQ(Extent(0, 6), Rect(0, 0, static_cast<float>(c.width), static_cast<float>(c.height))) << where;
        const Rect drawn = Extent(6, 6);
        EXPECT_NEAR(drawn.x, c.panel.x, 1e-2f) << where;
        EXPECT_NEAR(drawn.y, c.panel.y, 1e-2f) << where;
        EXPECT_NEAR(drawn.width, c.panel.width, 1e-2f) << where;
        EXPECT_NEAR(drawn.height, c.panel.height, 1e-2f) << where;
        // An inactive canvas is not drawn, so the next case again finds just its own two quads.
        canvas->gameObject()->SetActive(false);
    }
}

}  // namespace
}  // namespace trilane::test
