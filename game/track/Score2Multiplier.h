#pragma once
// The score doubler: while it runs, the track manager's multiplier chain holds one entry of it
// that doubles the multiplier; the entry goes when the doubler ends or is destroyed.
#include <cstdint>

#include "game/character/Consumable.h"

namespace trilane {

class TrackManager;

class Score2Multiplier final : public Consumable {
    TRILANE_COMPONENT(Score2Multiplier)
public:
    Score2Multiplier() = default;
    // A copy is not in any chain until it is started itself.
    Score2Multiplier(const Score2Multiplier& other);

    ConsumableType GetConsumableType() const override { return ConsumableType::SCORE_MULTIPLAYER; }
    std::string GetConsumableName() const override { return "x2"; }
    int GetPrice() const override { return 750; }
    int GetPremiumCost() const override { return 0; }
    void Started(CharacterInputController* c) override;
    void Ended(CharacterInputController* c) override;
    void OnDestroy() override;

    static int MultiplyModify(int multi) { return multi * 2; }
    // Whether this doubler has an entry in a chain now.
    bool inChain() const { return m_ChainId != 0; }

private:
    void LeaveChain();

    Ref<TrackManager> m_Track;  // whose chain holds the entry
    uint64_t m_ChainId = 0;     // 0: no entry
};

}  // namespace trilane
