/*
 * Divides the local day of the year by seven to get a track seed, and gives that seed to the track
 * manager when a run starts.
 */
#include "game/flow/SeededRun.h"

#include <ctime>

#include "game/flow/GameState.h"
#include "game/track/TrackManager.h"

namespace trilane {

SeededRun::SeededRun() : SeededRun(LocalDayOfYear()) {}

// Integer division: days 1 to 6 give seed 0, days 7 to 13 give 1, and day 366 gives 52.
SeededRun::SeededRun(int dayOfYear) : m_Seed(dayOfYear / k_DaysInAWeek) {}

namespace {
int g_DayOfYear = 0;
}  // namespace

void SeededRun::SetDayOfYear(int day) { g_DayOfYear = day >= 1 && day <= 366 ? day : 0; }

int SeededRun::LocalDayOfYear() {
    if (g_DayOfYear != 0) return g_DayOfYear;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_yday + 1;
}

void SeededRun::OnRunStart(GameState& state) {
    if (TrackManager* track = state.trackManager.get()) track->SetTrackSeed(m_Seed);
}

bool SeededRun::OnRunEnd(GameState& state) {
    state.QuitToLoadout();
    return false;
}

}  // namespace trilane
