#pragma once
// One row of the high-score table.
#include <cstdint>
#include <string>

namespace trilane {

struct HighscoreEntry {
    std::string name;
    int32_t score = 0;

    // The table is kept best first: negative when this entry sorts before other (its score is
    // higher), positive when after, zero for equal scores.
    int CompareTo(const HighscoreEntry& other) const {
        return other.score < score ? -1 : (other.score > score ? 1 : 0);
    }
    bool operator<(const HighscoreEntry& other) const { return CompareTo(other) < 0; }
};

}  // namespace trilane
