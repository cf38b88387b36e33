#pragma once
// The track of the week: every run in the same seven-day block of the year gets the same track,
// and the run goes back to the loadout without a game-over screen.
#include <cstdint>

#include "game/flow/Modifier.h"

namespace trilane {

class SeededRun : public Modifier {
public:
    static constexpr int k_DaysInAWeek = 7;

    // Seeded from today's local date.
    SeededRun();
    // Seeded from a day of the year, 1 to 366.
    explicit SeededRun(int dayOfYear);

    int32_t seed() const { return m_Seed; }
    // Today's day of the year in local time, 1 to 366; or the day set below.
    static int LocalDayOfYear();
    // Makes "today" that day (a replay of a run on an earlier week's track); 0 goes back to the
    // clock.
    static void SetDayOfYear(int day);

    void OnRunStart(GameState& state) override;
    bool OnRunEnd(GameState& state) override;

private:
    int32_t m_Seed;
};

}  // namespace trilane
