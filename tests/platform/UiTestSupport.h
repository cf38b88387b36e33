#pragma once
// Shared set-up for the UI tests: a known screen, a clean event system, and small builders.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "platform/EngineTestSupport.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UI.h"

namespace trilane::test {

// Names each case of a table after its `what`, in the letters, digits and '_' that test names
// take; the fourth argument of INSTANTIATE_TEST_SUITE_P.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }
};

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(1080, 1920);
        EventSystem::Reset();
    }
    void TearDown() override {
        EventSystem::Reset();
        Screen::SetResolution(540, 960);
        EngineTest::TearDown();
    }

    // A UI object pinned by its lower-left corner at (x, y) of its parent, w x h canvas units.
    static GameObject* Box(const char* name, Transform* parent, float x, float y, float w, float h) {
        GameObject* go = UI::CreateObject(name, parent);
        RectTransform* rt = UI::RectOf(go);
        rt->anchorMin = rt->anchorMax = Vector2(0, 0);
        rt->pivot = Vector2(0, 0);
        rt->anchoredPosition = Vector2(x, y);
        rt->sizeDelta = Vector2(w, h);
        return go;
    }
    template <class T>
    static T* BoxWith(const char* name, Transform* parent, float x, float y, float w, float h) {
        return Box(name, parent, x, y, w, h)->AddComponent<T>();
    }
};

}  // namespace trilane::test
