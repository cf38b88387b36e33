#pragma once
// The game scene's ingredients with the shipped content packages: a fresh player, no power-ups
// loaded yet, a clean event system and the scenes registered. Each test loads "main" itself, and
// may change the screen's size.
#include "game/character/DatabaseFixture.h"
#include "game/progress/PlayerData.h"
#include "game/track/Coin.h"
#include "game/track/ConsumableDatabase.h"
#include "platform/core/Screen.h"
#include "platform/ui/EventSystem.h"
#include "scenes/Scenes.h"

namespace trilane::test {

class ShippedGameTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        Application::SetStreamingAssetsPath(TRILANE_STREAMING_ASSETS);
        RegisterScenes();
    }
};

}  // namespace trilane::test
