#include <gtest/gtest.h>

#include "platform/UiTestSupport.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace trilane::test {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

class UiLayoutTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = UI::CreateCanvas("Shop");
        // A 600x1000 list whose upper-left corner is at canvas (100, 1500).
        list = Box("List", canvas->transform(), 100, 500, 600, 1000);
    }
    GameObject* Row(const char* name, float w, float h) { return Box(name, list->transform(), 0, 0, w, h); }
    Rect R(GameObject* go) { return UI::RectOf(go)->worldRect(); }

    Canvas* canvas = nullptr;
    GameObject* list = nullptr;
};

TEST_F(UiLayoutTest, VerticalStacksActiveChildrenWithPaddingSpacingAndAlignment) {
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->padding = RectOffset{10, 20, 30, 0};
    v->spacing = 5;
    v->childAlignment = TextAnchor::UpperCenter;
    GameObject* a = Row("A", 200, 100);
    GameObject* hidden = Row("Hidden", 200, 100);
    hidden->SetActive(false);
    GameObject* b = Row("B", 570, 50);
    Frames(1);
    // Inner width 570: A is centred across it, B fills it.
    ExpectRect(R(a), 100 + 10 + 185, 1500 - 30 - 100, 200, 100);
    ExpectRect(R(b), 110, 1500 - 30 - 100 - 5 - 50, 570, 50);

    // Showing the hidden row is noticed without SetDirty and pushes B down.
    hidden->SetActive(true);
    Frames(1);
    ExpectRect(R(hidden), 295, 1500 - 30 - 205, 200, 100);
    ExpectRect(R(b), 110, 1500 - 290, 570, 50);

    // Children controlled by the group: stretched across, as tall as their text asks.
    v->childControlWidth = true;
    v->childControlHeight = true;
    Text* t = b->AddComponent<Text>();
    t->fontSize = 40;
    t->text = "two\nlines";
    v->SetDirty();
    Frames(1);
    ExpectRect(R(b), 110, 1500 - 240 - 80, 570, 80);
}

TEST_F(UiLayoutTest, VerticalResizesToContentsForScrollViews) {
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->resizeToContents = true;
    v->padding.top = v->padding.bottom = 10;
    v->spacing = 10;
    for (int i = 0; i < 3; ++i) Row("Row", 600, 200);
    v->Rebuild();  // at once, without waiting for the frame
    // Padding, three rows and two gaps.
    EXPECT_NEAR(UI::RectOf(list)->rect().height, 10 + 3 * 200 + 2 * 10 + 10, 1e-3f);
    EXPECT_NEAR(v->preferredSize().y, 640, 1e-3f);
}

struct GridCase {
    const char* what;
    GridLayoutGroup::Constraint constraint;
    GridLayoutGroup::Axis axis;
    int count;
    // Expected column and row of children 0..4.
    int cells[5][2];
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.what; }

class UiGridTest : public UiLayoutTest, public ::testing::WithParamInterface<GridCase> {};

// Five cells of 150x100, 10 apart, in the 600-wide list with 15 of left padding: three fit on
// a row when the columns are flexible (a fourth would need 630).
TEST_P(UiGridTest, PlacesCellsInRowsOrColumns) {
    const GridCase c = GetParam();
    auto* g = list->AddComponent<GridLayoutGroup>();
    g->cellSize = Vector2(150, 100);
    g->spacing = Vector2(10, 10);
    g->padding.left = 15;
    g->constraint = c.constraint;
    g->startAxis = c.axis;
    g->constraintCount = c.count;
    GameObject* cells[5];
    for (auto& cell : cells) cell = Row("Cell", 10, 10);
    Frames(1);
    for (int i = 0; i < 5; ++i)
        ExpectRect(R(cells[i]), 100 + 15 + c.cells[i][0] * 160.0f, 1500 - 100 - c.cells[i][1] * 110.0f, 150, 100);
}

using C = GridLayoutGroup::Constraint;
using A = GridLayoutGroup::Axis;
INSTANTIATE_TEST_SUITE_P(
    Cases, UiGridTest,
    ::testing::Values(
        GridCase{"flexible_rows", C::Flexible, A::Horizontal, 0, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        GridCase{"two_columns", C::FixedColumnCount, A::Horizontal, 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
        GridCase{"two_rows_by_column", C::FixedRowCount, A::Vertical, 2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}}),
    CaseName());

TEST_F(UiLayoutTest, GridCentresItsBlockAndRefusesABadCount) {
    auto tmpl = GameObject::CreateTemplate("Grid");
    tmpl->AddComponent<RectTransform>();
    tmpl->AddComponent<GridLayoutGroup>()->constraintCount = 0;
    GameObject* go = Instantiate(*tmpl, list->transform());
    EXPECT_TRUE(log.Contains("constraint count 0 is below 1; using 1", LogType::Error));
    UI::Stretch(*UI::RectOf(go));
    auto* g = go->GetComponent<GridLayoutGroup>();
    g->cellSize = Vector2(100, 100);
    g->childAlignment = TextAnchor::MiddleCenter;
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    GameObject* a = Box("A", go->transform(), 0, 0, 1, 1);
    GameObject* b = Box("B", go->transform(), 0, 0, 1, 1);
    Frames(2);
    // A 200x100 block in the middle of the 600x1000 list.
    ExpectRect(R(a), 100 + 200, 500 + 450, 100, 100);
    ExpectRect(R(b), 100 + 300, 500 + 450, 100, 100);
}

}  // namespace
}  // namespace trilane::test
