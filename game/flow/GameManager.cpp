/*
 * Runs a stack of named states. OnEnable fills the name map from the scene's list and pushes the
 * first state; after that a transition looks its target up in the map, calls Exit on the old top
 * and Enter on the new one, and changes the stack last. During both calls topState() therefore
 * still answers with the old state. A name that is not in the map is logged, and the stack stays
 * as it was.
 */
#include "game/flow/GameManager.h"

#include "game/flow/CoroutineHandler.h"
#include "game/progress/PlayerData.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace trilane {

Ref<GameManager> GameManager::s_Instance;

GameManager* GameManager::instance() { return s_Instance.get(); }

AState* GameManager::topState() const { return m_StateStack.empty() ? nullptr : m_StateStack.back().get(); }

void GameManager::OnEnable() {
    PlayerData::Create();
    // Set before the first state is pushed, so that its Enter can already reach instance().
    s_Instance = this;
    if (m_ConsumableDatabase) m_ConsumableDatabase->Load();
    if (assetBundlesDatabaseLoad) CoroutineHandler::StartStaticCoroutine(assetBundlesDatabaseLoad());
    m_StateDict.clear();
    if (states.empty()) return;
    RegisterStates();
    m_StateStack.clear();
    // With states[0] unset nothing is pushed: the stack stays empty and Update does nothing.
    if (AState* first = states[0].get()) PushState(first->GetName());
}

void GameManager::RegisterStates() {
    for (size_t i = 0; i < states.size(); ++i) {
        AState* state = states[i].get();
        if (!state) {
            Debug::LogError("GameManager: states[" + std::to_string(i) + "] is not set");
            continue;
        }
        state->manager = this;
        const std::string name = state->GetName();
        // emplace keeps the entry that is already there, so of two states with one name the
        // earlier in the list wins.
        if (!m_StateDict.emplace(name, state).second)
            Debug::LogError("GameManager: two states are named " + name + "; the one on \"" + state->name() +
                            "\" is ignored");
    }
}

void GameManager::Update() {
    if (AState* top = topState()) top->Tick();
}

void GameManager::PushState(const std::string& name) {
    AState* state = FindState(name);
    if (!state) {
        Debug::LogError("Can't find the state named " + name);
        return;
    }
    if (AState* top = topState()) {
        top->Exit(state);
        state->Enter(top);
    } else {
        state->Enter(nullptr);
    }
    m_StateStack.push_back(state);
}

void GameManager::SwitchState(const std::string& newState) {
    AState* state = FindState(newState);
    if (!state) {
        Debug::LogError("Can't find the state named " + newState);
        return;
    }
    AState* top = topState();
    if (!top) {
        PushState(newState);
        return;
    }
    top->Exit(state);
    state->Enter(top);
    m_StateStack.pop_back();
    m_StateStack.push_back(state);
}

void GameManager::PopState() {
    // Popping needs a state to return to, so a stack of one or none is left alone.
    if (m_StateStack.size() < 2) {
        Debug::LogError("Can't pop states, only one in stack.");
        return;
    }
    AState* top = m_StateStack.back().get();
    // With three states on the stack this is index 1, just under the top at index 2.
    AState* beneath = m_StateStack[m_StateStack.size() - 2].get();
    if (top) top->Exit(beneath);
    if (beneath) beneath->Enter(top);
    m_StateStack.pop_back();
}

AState* GameManager::FindState(const std::string& stateName) const {
    auto it = m_StateDict.find(stateName);
    return it == m_StateDict.end() ? nullptr : it->second.get();
}

void GameManager::OnApplicationQuit() {
    const AState* top = topState();
    const bool inRun = top && top->GetName() == k_RunStateName;
    Analytics::CustomEvent("user_end_session", {{"force_exit", inRun}, {"timer", Time::realtimeSinceStartup()}});
}

}  // namespace trilane
