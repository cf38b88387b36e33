#pragma once
// The game-over screen in the game scene, laid out for portrait phones from 9:16 to 9:19.5
// (the canvas follows the width, so taller screens only add room in the middle; a wider window
// shows it in a centred 9:16 frame, the backdrop dimming the whole window): the title and
// the short high-score list with the player's editable name at the top, the leaderboard button
// under it; the continue offer ("AD for 1-up"), run again, and back to the loadout beside the
// shop at the bottom; the missions popup and the full high-score list open over everything.
namespace trilane {

class Canvas;
class GameOverState;

// Builds the canvas (hidden until the state enters), sets the state's interface fields and
// wires the buttons to it. Returns the canvas.
Canvas* BuildGameOverScreen(GameOverState& state);

}  // namespace trilane
