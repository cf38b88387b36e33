#pragma once
// The game's named events to the app-analytics SDK (platform/analytics/AppAnalytics.h): plain
// names without parameters, spelled exactly as below, spaces included. On its first frame it
// sends "Game_Start" and starts the SDK's dependency check; a failed check is logged as an
// error and later events are still handed to the SDK. The first manager created is the
// class-wide instance; the screens' buttons call it through instance(). Main thread only.
#include <memory>

#include "platform/analytics/AppAnalytics.h"
#include "platform/core/Component.h"

namespace trilane {

class AnalyticsManager : public Component {
    TRILANE_COMPONENT(AnalyticsManager)
public:
    std::shared_ptr<AppAnalyticsHandle> app;  // set once the dependency check succeeded

    static AnalyticsManager* instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Play_Button();
    void Garage();
    void Settings_Button();
    void Pause_Button();
    void Add_Coins_Button();
    void Daily_Reward_Button();
    void More_Games_Button();
    void Reward_Vedio_Watched();
    void Rate_Us_Button();
    void Current_Level(int lvl);
    void More_Games();
    void Quit();
    void Add_Coins();
    // "Level_Number" + the stored "LevelNo" (0 when none) + "Started" / "Failed" / "Completed".
    void Level_Started();
    void Level_Failed();
    void Level_Completed();
    void Level_No3();

    // Calls event on the instance when there is one (the buttons' way in).
    static void Send(void (AnalyticsManager::*event)());

private:
    static void Log(const std::string& name);
    static std::string LevelEvent(const char* what);
    static Ref<AnalyticsManager> s_Instance;
};

}  // namespace trilane
