/*
 * Turns calls from the screens into event names and hands them to the analytics SDK through Log.
 * Callers reach the current manager through instance or Send, and Send drops the event while the
 * slot is empty. Log itself uses neither the instance nor app, so events go out before the
 * dependency check has answered.
 */
#include "game/services/AnalyticsManager.h"

#include "platform/core/Debug.h"
#include "platform/core/PlayerPrefs.h"

namespace trilane {

Ref<AnalyticsManager> AnalyticsManager::s_Instance;

AnalyticsManager* AnalyticsManager::instance() { return s_Instance.get(); }

void AnalyticsManager::Awake() {
    // A later copy leaves the slot alone but stays alive, and its own Start still logs and runs
    // the check.
    if (!s_Instance) s_Instance = this;
}

void AnalyticsManager::OnDestroy() {
    // Only the holder empties the slot, so destroying a spare copy does not cut off the current
    // manager.
    if (s_Instance.get() == this) s_Instance = nullptr;
}

void AnalyticsManager::Start() {
    Log("Game_Start");
    // The events above do not wait for the check: the SDK queues them itself.
    Ref<AnalyticsManager> self = this;
    AppAnalytics::Get().CheckAndFixDependenciesAsync([self](DependencyStatus status) {
        if (status != DependencyStatus::Available) {
            Debug::LogError(std::string("Could not resolve all Telvora dependencies: ") + DependencyStatusName(status));
            return;
        }
        // The answer may come after this manager is gone, so it is looked up again before app is
        // written.
        if (AnalyticsManager* manager = self.get()) manager->app = AppAnalytics::Get().DefaultInstance();
    });
}

void AnalyticsManager::Send(void (AnalyticsManager::*event)()) {
    // Takes only events without arguments; Current_Level needs its number and does not fit.
    if (AnalyticsManager* manager = instance()) (manager->*event)();
}

void AnalyticsManager::Log(const std::string& name) { AppAnalytics::Get().LogEvent(name); }

std::string AnalyticsManager::LevelEvent(const char* what) {
    // A stored LevelNo of 4 and "Started" give "Level_Number4Started".
    return "Level_Number" + std::to_string(PlayerPrefs::GetInt("LevelNo", 0)) + what;
}

void AnalyticsManager::Play_Button() { Log("Play_Button_MainMenu"); }
void AnalyticsManager::Garage() { Log("Garage Button"); }
void AnalyticsManager::Settings_Button() { Log("Settings_Button"); }
void AnalyticsManager::Pause_Button() { Log("Pause_Button"); }
void AnalyticsManager::Add_Coins_Button() { Log("Add_Coins_Button"); }
void AnalyticsManager::Daily_Reward_Button() { Log("Daily_Reward_Button"); }
void AnalyticsManager::More_Games_Button() { Log("More_Games_Button"); }
void AnalyticsManager::Reward_Vedio_Watched() { Log("Reward Vedio Watched"); }
void AnalyticsManager::Rate_Us_Button() { Log("Rate_Us_Button"); }
void AnalyticsManager::Current_Level(int lvl) { Log("LevelNumber" + std::to_string(lvl)); }
void AnalyticsManager::More_Games() { Log("More Games"); }
void AnalyticsManager::Quit() { Log("Quit"); }
void AnalyticsManager::Add_Coins() { Log("Add Coins"); }
void AnalyticsManager::Level_Started() { Log(LevelEvent("Started")); }
void AnalyticsManager::Level_Failed() { Log(LevelEvent("Failed")); }
void AnalyticsManager::Level_Completed() { Log(LevelEvent("Completed")); }
void AnalyticsManager::Level_No3() { Log("Level3Playing"); }

}  // namespace trilane
