#pragma once
// The title scene "title", the first one the game opens: the game's name over a still view of
// the world, the start button into the game scene, links to the licence and privacy pages and
// the credits, and the licence panel over all of it until the licence is accepted. The music
// player is built here, so the menu theme starts on the title and plays on into the game.
//
// The licence and privacy addresses are build configuration (CMake cache variables
// TRILANE_LICENCE_URL and TRILANE_PRIVACY_URL); an address that is not http or https is refused,
// logged, when its button is pressed.
//
// The settings gear's place: the title canvas holds an empty "SettingsSpot" at its top right,
// k_SettingsSpotSize canvas units square, above the title's buttons and beneath the licence
// panel. BuildSettingsSpot makes it; a gear button built as its child (stretched over it) sits
// there with nothing else to move.
#include "platform/core/Math.h"

namespace trilane {

class Scene;
class Transform;

inline constexpr const char* k_TitleSceneName = "title";
inline constexpr Vector2 k_SettingsSpotSize{140.0f, 140.0f};

void BuildTitleScene(Scene& scene);
// The empty spot for the settings gear under the title canvas root; returns it.
Transform* BuildSettingsSpot(Transform* root);

}  // namespace trilane
