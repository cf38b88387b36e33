#pragma once
// The loadout screen in the game scene, laid out for portrait phones from 9:16 to 9:19.5 (the
// canvas follows the width, so taller screens only add room in the middle, where the character
// stands; a wider window shows it in a centred 9:16 frame, the stage filling the rest): both
// balances along the top with the settings gear between them, and the missions, high-score, shop
// and quit buttons under them; the character's name between its arrows and the accessory chooser
// under it, above the preview; the theme and power-up cards side by side near the bottom; and the
// big run button under them. The 3D stage (the preview spot, the theme's ground under it and the
// theme's sky) stands in front of the main camera's home position.
#include "scenes/RunWorld.h"

namespace trilane {

class Canvas;
class LoadoutState;

// Where the preview character stands, in world units: below and in front of the run camera's
// home, so that it fills the space between the top rows and the bottom cards.
struct LoadoutStage {
    static constexpr float k_Height = k_RunCameraHome.y - 1.48f;  // ground level under the preview
    static constexpr float k_Depth = k_RunCameraHome.z + 4.4f;    // z of the preview spot
};

// Builds the canvas (hidden until the loadout enters) and the stage, sets the state's interface
// fields and wires the buttons to it. The missions, high-score and shop buttons are shown only
// while the state has something to open (its hooks, a registered "shop" scene); the settings
// popup, over everything else, always. Returns the canvas.
Canvas* BuildLoadoutScreen(LoadoutState& state);

}  // namespace trilane
