#pragma once
namespace trilane {
class Scene;
// The game scene: state machine, track, character, HUD and menus.
void BuildMainScene(Scene& scene);
}  // namespace trilane
