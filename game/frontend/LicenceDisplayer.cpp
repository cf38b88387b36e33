/*
 * Shows or hides the licence panel by the acceptance flag kept in the player's save.
 */
#include "game/frontend/LicenceDisplayer.h"

#include "game/progress/PlayerData.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"

namespace trilane {

void LicenceDisplayer::Start() {
    PlayerData::Create();
    if (PlayerData::instance()->licenceAccepted) Close();
}

void LicenceDisplayer::Accepted() {
    // The flag is written through the instance without a null test, so a player has to be loaded
    // first.
    if (!PlayerData::instance()) PlayerData::Create();
    PlayerData* data = PlayerData::instance();
    data->licenceAccepted = true;
    data->Save();
    Close();
}

void LicenceDisplayer::Refuse() { Application::Quit(); }

void LicenceDisplayer::Close() { gameObject()->SetActive(false); }

}  // namespace trilane
