#pragma once
// The game's screen flow: a stack of named states, of which only the top one is ticked, and the
// game's start-up. All transitions the game makes are SwitchState, so the stack holds one state
// for the life of the scene.
//
// Start-up runs when the component is enabled (the scene start): the player data is loaded,
// the consumable database and the asset-bundle databases are started, the states are
// registered by name and states[0] is entered. When the application quits, the custom event
// "user_end_session" reports whether the player left in the middle of a run.
//
// Main thread only. Transitions take effect within the call, including from inside Tick,
// Enter or a routine.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/AState.h"
#include "game/track/ConsumableDatabase.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace trilane {

class GameManager : public Component {
    TRILANE_COMPONENT(GameManager)
public:
    // Name of the run state; quitting while it is on top is a forced exit.
    static constexpr const char* k_RunStateName = "Game";

    // The scene's states; the first is entered at start-up. Names must be unique.
    std::vector<Ref<AState>> states;

    // The power-up templates, loaded at start-up after the player data; may be unset.
    std::shared_ptr<ConsumableDatabase> m_ConsumableDatabase;

    // Start-up step of a subsystem that hooks in from its own scene set-up: the routine that
    // loads the asset-bundle databases (started on the CoroutineHandler; start-up does not wait
    // for it). An unset step is skipped.
    std::function<Routine()> assetBundlesDatabaseLoad;

    // The manager that ran start-up last; null before that or once it is destroyed.
    static GameManager* instance();
    // The state on top of the stack, or null when it is empty.
    AState* topState() const;

    // Enters the named state on top of the current one.
    void PushState(const std::string& name);
    // Replaces the top state by the named one (Exit of the old top, then Enter of the new one);
    // the stack depth does not change. On an empty stack it enters the state like PushState.
    void SwitchState(const std::string& newState);
    // Leaves the top state and returns to the one beneath it.
    void PopState();
    // The state registered under stateName, or null.
    AState* FindState(const std::string& stateName) const;

    void Fields(FieldVisitor& v) override {
        v("states", states);
        v("m_ConsumableDatabase", m_ConsumableDatabase);
    }
    void OnEnable() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    void RegisterStates();

    static Ref<GameManager> s_Instance;
    std::vector<Ref<AState>> m_StateStack;
    std::map<std::string, Ref<AState>> m_StateDict;
};

}  // namespace trilane
