#pragma once
// The dialog that asks before the player's progress is erased. Confirming replaces the progress
// with a new save (PlayerData::NewSave: the high scores, the last name, the licence acceptance
// and the volumes stay) and refreshes the loadout screen that opened it, if any; denying only
// closes it. Main thread only.
#include "platform/core/Component.h"

namespace trilane {

class LoadoutState;

class DataDeleteConfirmation : public Component {
    TRILANE_COMPONENT(DataDeleteConfirmation)
public:
    void Fields(FieldVisitor& v) override;

    // Shows the dialog; owner (may be null) is refreshed after a confirmed reset.
    void Open(LoadoutState* owner);
    void Close();
    void Confirm();
    void Deny();

private:
    Ref<LoadoutState> m_LoadoutState;
};

}  // namespace trilane
