/*
 * Checks that a world curver copies its curveStrength into the global shader value _CurveStrength
 * as frames run, so a change shows after the next frame.
 */
#include "game/GameTestSupport.h"
#include "game/track/WorldCurver.h"
#include "platform/core/GameObject.h"

namespace trilane::test {
namespace {

class WorldCurverTest : public GameTest {};

TEST_F(WorldCurverTest, FeedsItsStrengthToTheWorldShadersEveryFrame) {
    auto* curver = GameObject::Create("Curver")->AddComponent<WorldCurver>();
    EXPECT_FLOAT_EQ(curver->curveStrength, 0.01f);
    Frames(1);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_CurveStrength"), 0.01f);
    curver->curveStrength = -0.004f;
    Frames(1);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_CurveStrength"), -0.004f);
    // The strength changes only after the object is inactive, so 0.5 must not reach the shaders.
    curver->gameObject()->SetActive(false);
    curver->curveStrength = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_CurveStrength"), -0.004f) << "an inactive curver leaves the value";
}

}  // namespace
}  // namespace trilane::test
