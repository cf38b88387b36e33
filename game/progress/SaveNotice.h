#pragma once
// The banner that tells the player, once, that their progress is not being kept (see
// PlayerData::saveProblem): it shows PlayerData's notice over whatever screen is up, the loadout,
// the run or the game-over screen, for k_ShowSeconds of real time, then hides. Polls PlayerData
// every frame; allocates only when the notice first shows.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace trilane {

class SaveNotice final : public Component {
    TRILANE_COMPONENT(SaveNotice)
public:
    static constexpr float k_ShowSeconds = 8.0f;

    Ref<GameObject> panel;  // inactive until there is something to say
    Ref<Text> message;

    void Fields(FieldVisitor& v) override;
    void Update() override;

    bool showing() const { return m_Remaining > 0; }

private:
    float m_Remaining = 0;
};

}  // namespace trilane
