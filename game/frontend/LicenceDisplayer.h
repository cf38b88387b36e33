#pragma once
// The licence panel of the title screen, on the panel's own object: the player accepts the
// licence once per save file, or refuses and the game quits.
//
// When it starts it loads the player (PlayerData::Create) and hides the panel at once if the
// licence was accepted before; a data reset keeps that acceptance. Accepted() records and saves
// it, then hides the panel; Close() only hides it, so the panel comes back at the next start.
// Main thread only.
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

namespace trilane {

class LicenceDisplayer : public Component {
    TRILANE_COMPONENT(LicenceDisplayer)
public:
    // The panel's accept button (its click is bound to Accepted in the scene), for players that
    // press it as a finger would, such as the bot.
    Ref<Button> acceptButton;

    void Fields(FieldVisitor& v) override { v("acceptButton", acceptButton); }
    void Start() override;

    void Accepted();
    void Refuse();
    void Close();
};

}  // namespace trilane
