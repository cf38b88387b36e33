#include "game/track/Score2Multiplier.h"

#include "game/character/CharacterInputController.h"
#include "game/track/TrackManager.h"

namespace trilane {

Score2Multiplier::Score2Multiplier(const Score2Multiplier& other) : Consumable(other) {}

void Score2Multiplier::Started(CharacterInputController* c) {
    Consumable::Started(c);
    m_SinceStart = 0;
    // Started twice without an end must not leave a second doubling behind.
    LeaveChain();
    // The doubling goes into the chain of the runner's own track.
    auto* track = c ? dynamic_cast<TrackManager*>(c->trackManager.get()) : nullptr;
    if (!track) return;
    m_Track = track;
    m_ChainId = track->modifyMultiply.Add(&Score2Multiplier::MultiplyModify);
}

void Score2Multiplier::Ended(CharacterInputController* c) {
    Consumable::Ended(c);
    LeaveChain();
}

void Score2Multiplier::OnDestroy() { LeaveChain(); }

void Score2Multiplier::LeaveChain() {
    if (TrackManager* track = m_Track.get(); track && m_ChainId != 0) track->modifyMultiply.Remove(m_ChainId);
    m_Track.Reset();
    m_ChainId = 0;
}

}  // namespace trilane
