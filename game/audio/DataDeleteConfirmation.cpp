/*
 * Shows and hides the dialog by switching its object on and off, and resets the progress on a yes.
 */
#include "game/audio/DataDeleteConfirmation.h"

#include "game/flow/LoadoutState.h"
#include "game/progress/PlayerData.h"
#include "platform/core/GameObject.h"

namespace trilane {

void DataDeleteConfirmation::Fields(FieldVisitor& v) { v("m_LoadoutState", m_LoadoutState); }

void DataDeleteConfirmation::Open(LoadoutState* owner) {
    gameObject()->SetActive(true);
    m_LoadoutState = owner;
}

void DataDeleteConfirmation::Close() { gameObject()->SetActive(false); }

void DataDeleteConfirmation::Confirm() {
    PlayerData::NewSave();
    // Comes after NewSave so that the screen refreshes from the new record.
    if (LoadoutState* loadout = m_LoadoutState.get()) loadout->Refresh();
    Close();
}

void DataDeleteConfirmation::Deny() { Close(); }

}  // namespace trilane
