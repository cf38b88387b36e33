#pragma once
// Bends the rendered world: every frame it hands curveStrength to the world shaders through
// the global shader value "_CurveStrength".
#include "platform/core/Component.h"

namespace trilane {

class WorldCurver : public Component {
    TRILANE_COMPONENT(WorldCurver)
public:
    float curveStrength = 0.01f;  // bend per squared world unit of distance from the camera

    void Fields(FieldVisitor& v) override { v("curveStrength", curveStrength); }
    void OnEnable() override;
    void Update() override;

private:
    int m_CurveStrengthID = 0;
};

}  // namespace trilane
