#pragma once
// The cross-promotion screens: the loadout's "MORE GAMES" button with the embedded carousel it
// opens, and the host of the full-screen carousel that opens itself once per launch. Both read
// the "services/crosspromo" package; with no app to show (the shipped list) neither ever shows.
// The MORE GAMES button reports "More_Games_Button" and each INSTALL "More Games" to app analytics.
#include "platform/core/Math.h"

namespace trilane {

class GameObject;
class MoreGamesButton;
class Transform;

// The button (pinned to one point of canvasRoot) and its popup over the whole canvas; the button
// manager goes on owner, an object active from start-up. Both start hidden.
MoreGamesButton* BuildMoreGames(GameObject& owner, Transform* canvasRoot, Vector2 anchor, Vector2 position,
                                Vector2 size);

// The host with its own canvas over every other screen, kept across scene loads. Nothing when a
// host exists already.
void BuildCrossPromoHost();

}  // namespace trilane
