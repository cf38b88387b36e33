/*
 * Wraps a mode's rules in a ChallengeRun that forwards start, tick and end to them and records the
 * score at the end. Bests live in PlayerPrefs under one key per mode, while the last scores live
 * in g_Last and go with the process. The Weekly best is stored with its week number, and
 * StoredBest ignores it when the weeks differ. Make builds the wrapper, and a normal run gets a
 * plain Modifier instead.
 */
#include "game/flow/ChallengeRun.h"

#include <array>

#include "game/flow/GameState.h"
#include "game/flow/LimitedLengthRun.h"
#include "game/flow/SeededRun.h"
#include "game/flow/SingleLifeRun.h"
#include "game/track/TrackManager.h"
#include "platform/core/PlayerPrefs.h"

namespace trilane {
namespace {

// Indexed by ChallengeKind, so the order must follow the enum. Normal's entry is never read, as
// StoredBest and Keep return before indexing.
constexpr const char* k_BestKeys[k_ChallengeKindCount] = {"", "ChallengeBest_Sprint", "ChallengeBest_Weekly",
                                                          "ChallengeBest_OneLife"};
// The week the stored Weekly best was made in.
constexpr const char* k_WeeklyBestWeekKey = "ChallengeBest_WeeklyWeek";

// A score of -1 means not played yet, which a real score of 0 must not be mistaken for.
struct Last {
    int score = -1;
    bool best = false;
};
std::array<Last, k_ChallengeKindCount> g_Last;

size_t Index(ChallengeKind kind) { return static_cast<size_t>(kind); }

// A default-built SeededRun carries the current week as its seed, so the week is worked out in one
// place.
int ThisWeek() { return SeededRun().seed(); }

}  // namespace

std::shared_ptr<Modifier> ChallengeRun::Make(ChallengeKind kind) {
    switch (kind) {
        case ChallengeKind::Sprint:
            return std::make_shared<ChallengeRun>(kind, std::make_shared<LimitedLengthRun>(k_SprintLength));
        case ChallengeKind::Weekly:
            return std::make_shared<ChallengeRun>(kind, std::make_shared<SeededRun>());
        case ChallengeKind::OneLife:
            return std::make_shared<ChallengeRun>(kind, std::make_shared<SingleLifeRun>());
        case ChallengeKind::Normal:
            break;
    }
    return std::make_shared<Modifier>();
}

const char* ChallengeRun::Name(ChallengeKind kind) {
    constexpr const char* k_Names[k_ChallengeKindCount] = {"Normal run", "Sprint", "Weekly", "One life"};
    return k_Names[Index(kind)];
}

const char* ChallengeRun::Rule(ChallengeKind kind) {
    constexpr const char* k_Rules[k_ChallengeKindCount] = {"Three lives, high-score table", "Best score over 1000 m",
                                                           "This week's track, the same for all",
                                                           "One hit ends the run"};
    return k_Rules[Index(kind)];
}

int ChallengeRun::Best(ChallengeKind kind) { return StoredBest(kind, ThisWeek()); }

int ChallengeRun::StoredBest(ChallengeKind kind, int week) {
    if (kind == ChallengeKind::Normal) return 0;
    // With week 51 stored and week 52 asked for, the old best counts as 0; nothing is erased until
    // a new best is kept.
    if (kind == ChallengeKind::Weekly && PlayerPrefs::GetInt(k_WeeklyBestWeekKey, -1) != week) return 0;
    return PlayerPrefs::GetInt(k_BestKeys[Index(kind)], 0);
}

int ChallengeRun::LastScore(ChallengeKind kind) { return g_Last[Index(kind)].score; }

bool ChallengeRun::LastWasBest(ChallengeKind kind) { return g_Last[Index(kind)].best; }

void ChallengeRun::ForgetLastScores() { g_Last.fill(Last{}); }

// Null rules become a plain Modifier, so the forwarding calls and rules() can use m_Rules
// unchecked.
ChallengeRun::ChallengeRun(ChallengeKind kind, std::shared_ptr<Modifier> rules)
    : m_Kind(kind), m_Rules(rules ? std::move(rules) : std::make_shared<Modifier>()) {}

void ChallengeRun::OnRunStart(GameState& state) { m_Rules->OnRunStart(state); }

void ChallengeRun::OnRunTick(GameState& state) { m_Rules->OnRunTick(state); }

// A Weekly run that began before midnight of a new week counts for the week it was played in.
int ChallengeRun::Week() const {
    const auto* seeded = dynamic_cast<const SeededRun*>(m_Rules.get());
    return seeded ? seeded->seed() : ThisWeek();
}

std::string ChallengeRun::HudMark() const {
    switch (m_Kind) {
        case ChallengeKind::Sprint:
            // The cast to int drops the decimals that to_string would print for a float.
            return "SPRINT " + std::to_string(static_cast<int>(k_SprintLength)) + " m";
        case ChallengeKind::Weekly:
            return "WEEKLY #" + std::to_string(Week());
        case ChallengeKind::OneLife:
            return "ONE LIFE";
        case ChallengeKind::Normal:
            break;
    }
    return "";
}

// The score is read before the wrapped rules end the run, and their answer is returned unchanged.
bool ChallengeRun::OnRunEnd(GameState& state) {
    if (const TrackManager* track = state.trackManager.get()) Keep(track->score());
    return m_Rules->OnRunEnd(state);
}

void ChallengeRun::Keep(int score) const {
    if (m_Kind == ChallengeKind::Normal) return;
    // Taken once, so the best that is compared and the week that is stored belong together.
    const int week = Week();
    Last& last = g_Last[Index(m_Kind)];
    last.score = score;
    // Strictly greater: equalling the best doesn't count, nor does a first run that scores 0.
    last.best = score > StoredBest(m_Kind, week);
    if (!last.best) return;
    // The week goes in with the score, or StoredBest would reject it. If week 51 holds 900, a 300
    // in week 52 beats 0 and replaces it.
    if (m_Kind == ChallengeKind::Weekly) PlayerPrefs::SetInt(k_WeeklyBestWeekKey, week);
    PlayerPrefs::SetInt(k_BestKeys[Index(m_Kind)], score);
}

}  // namespace trilane
