#pragma once
// The challenge runs a player picks on the loadout, and the best score each one keeps.
//
// A ChallengeRun wraps the modifier that makes a mode's rules (LimitedLengthRun, SeededRun,
// SingleLifeRun) and, when the run ends, keeps its score as the mode's best in PlayerPrefs when
// it beats it. Such runs end on the loadout without a game-over screen, so the high-score table
// and the save file never see them; the loadout's chooser shows the best (and the last score,
// marked when it was a new best). The Weekly best belongs to its week: a new week's track starts
// from no best. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "game/flow/Modifier.h"

namespace trilane {

enum class ChallengeKind : uint8_t { Normal, Sprint, Weekly, OneLife };
inline constexpr int k_ChallengeKindCount = 4;

class ChallengeRun : public Modifier {
public:
    // Metres of a Sprint.
    static constexpr float k_SprintLength = 1000.0f;

    // The rules of a run of that kind; a plain Modifier for Normal. Weekly takes today's week.
    static std::shared_ptr<Modifier> Make(ChallengeKind kind);

    // The chooser's words: "Normal run", "Sprint", "Weekly", "One life"; and a line on the rule.
    static const char* Name(ChallengeKind kind);
    static const char* Rule(ChallengeKind kind);

    // The mode's best score, 0 when there is none yet (or, for Weekly, none this week).
    static int Best(ChallengeKind kind);
    // The score of the mode's latest run this session and whether it set the best; -1 when none.
    static int LastScore(ChallengeKind kind);
    static bool LastWasBest(ChallengeKind kind);
    // Forgets the session's last scores (tests, a reset of the saved data).
    static void ForgetLastScores();

    ChallengeRun(ChallengeKind kind, std::shared_ptr<Modifier> rules);
    ChallengeKind kind() const { return m_Kind; }
    const Modifier& rules() const { return *m_Rules; }
    // The run's heads-up mark: "SPRINT 1000 m", "WEEKLY #52" (the run's week) or "ONE LIFE".
    std::string HudMark() const;

    void OnRunStart(GameState& state) override;
    void OnRunTick(GameState& state) override;
    // Keeps the score (and the best), then lets the mode's rules end the run.
    bool OnRunEnd(GameState& state) override;

private:
    // The stored best of the mode; for Weekly, the best of that week only.
    static int StoredBest(ChallengeKind kind, int week);
    int Week() const;
    void Keep(int score) const;

    ChallengeKind m_Kind;
    std::shared_ptr<Modifier> m_Rules;
};

}  // namespace trilane
