#pragma once
// The run's heads-up display in the game scene, laid out for portrait phones from 9:16 to
// 9:19.5 (the canvas follows the width, so taller screens only add room in the middle; a wider
// window shows it in a centred 9:16 frame, the world filling the rest): a top
// bar with score, distance and multiplier on the left, coins, premium and the three hearts on
// the right and the pause button in the corner; the countdown big in the centre; the power-up
// icons down the left edge; the held power-up's button at the bottom right; and the pause menu
// with its resume and quit buttons over everything.
namespace trilane {

class Canvas;
class GameState;

// Builds the canvas (hidden until the run state enters) and the power-up icon template, sets
// the state's interface fields and wires the buttons to it (the inventory button uses the
// controller of the state's track manager at the time of the click). Returns the canvas.
Canvas* BuildRunScreen(GameState& state);

}  // namespace trilane
