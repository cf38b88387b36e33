#pragma once
// The rules of one run. The run state holds one modifier per run: it is told when the run starts
// (before the track begins), at the end of every run-state tick, and two seconds after the death,
// when it decides whether the game-over screen follows. The plain Modifier changes nothing; the
// challenge runs derive from it. A continued run keeps its modifier and gets OnRunStart again.
// Plain class, main thread only.
namespace trilane {

class GameState;

class Modifier {
public:
    virtual ~Modifier() = default;
    virtual void OnRunStart(GameState& state);
    virtual void OnRunTick(GameState& state);
    // True: the run state goes on to the game-over screen. False: the modifier has ended the
    // run itself.
    virtual bool OnRunEnd(GameState& state);
};

}  // namespace trilane
