#pragma once
// The fixture of every test of the game: a fresh engine (EngineTest) and a fresh game. What the
// game keeps for the whole process is put back as a new process has it before and after each
// test, so that no test sees what another left and no fixture keeps a list of its own.
#include "game/character/CharacterDatabase.h"
#include "game/hooks/RunServices.h"
#include "game/progress/PlayerData.h"
#include "game/track/Coin.h"
#include "game/track/ConsumableDatabase.h"
#include "game/track/ThemeDatabase.h"
#include "platform/EngineTestSupport.h"
#include "platform/assets/AssetBundles.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/EventSystem.h"

namespace trilane::test {

// The player's data, the pools, the databases and their packages, the run's services and the
// interface's event system, each as at start-up.
inline void ResetGame() {
    Coin::coinPool.reset();
    PlayerData::DestroyInstance();
    ConsumableDatabase::Unload();
    AssetBundles::Reset();
    CharacterDatabase::Reset();
    ThemeDatabase::Reset();
    RunServices::Reset();
    EventSystem::Reset();
    AudioListener::pause = false;
}

class GameTest : public EngineTest {
protected:
    void ResetWorld() override { ResetGame(); }
};

}  // namespace trilane::test
