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
// The settings gear sits at the top right, beneath the licence panel: the volumes can be set and
// the progress reset once the licence is out of the way.

namespace trilane {

class Scene;

inline constexpr const char* k_TitleSceneName = "title";

void BuildTitleScene(Scene& scene);

}  // namespace trilane
