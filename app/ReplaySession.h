#pragma once
// The backends' side of replays (see platform/input/InputTape.h). --record FILE records the whole
// session, from the title on, and writes it when the program ends; --replay FILE plays one back:
// the recording's seed, step, screen size and day of the year (for the week's track) replace the
// command line's, live input is ignored, and the program quits after the last recorded frame.
// While either is on, every run plays the recorded seed's track (pinned before each run, as the
// bot's sessions do), so that the same input meets the same track. Progress starts from the data
// folder as it is: a replay matches its recording when both start from the same saved progress
// (a new data folder, as tests and the bot use).
#include <string>

#include "app/Options.h"

namespace trilane {

class ReplaySession {
public:
    // Loads the replay or starts the recording, adjusting the options. False (one line on stderr
    // saying why) when the replay cannot be played: nothing of it is played then. A window a
    // person plays in records always, in memory, so that its game-over screen can offer the run
    // just played again (WatchInOwnWindow); the data folder's files are kept as they were at the
    // start for that replay.
    static bool Begin(Options& options, bool personsWindow = false);
    // Before each frame is stepped, after the bot's turn: the step to take (recorded or replayed).
    static void BeforeFrame(float& dt, float& realtime);
    // Playing, and the last recorded frame has been stepped.
    static bool Finished();
    // Writes the session so far and the data folder as it began into "replay" in the data folder,
    // and starts this program on them in a window of its own (--replay), which plays up to now
    // and closes. False (logged) when it cannot.
    static bool WatchInOwnWindow();
    // Writes the recording when one was asked for; false (logged) when it cannot be written.
    static bool End(const Options& options);
};

}  // namespace trilane
