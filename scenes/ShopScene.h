#pragma once
// The shop scene "shop", opened over the game scene from the loadout and the game-over screen:
// the balances along the top as on the loadout, the four tab buttons under them, the open tab's
// rows in a scroll view (light rows: icon, name, coin price, premium badge, count held for
// power-ups, buy button; white headers per character among the accessories), and at the bottom
// the close button, with the "+100 coins" offer beside it while an ad service is there.
namespace trilane {

class Scene;

void BuildShopScene(Scene& scene);

}  // namespace trilane
