/*
 * Looks up the shader property's ID once on enabling, so that the per-frame update needs no name
 * lookup.
 */
#include "game/track/WorldCurver.h"

#include "platform/render/Shader.h"

namespace trilane {

void WorldCurver::OnEnable() { m_CurveStrengthID = Shader::PropertyToID("_CurveStrength"); }

void WorldCurver::Update() { Shader::SetGlobalFloat(m_CurveStrengthID, curveStrength); }

}  // namespace trilane
