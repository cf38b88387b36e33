/*
 * Hands websiteAddress as it stands to Application on a click.
 */
#include "game/frontend/OpenURL.h"

#include "platform/core/Application.h"

namespace trilane {

void OpenURL::OpenURLOnClick() { Application::OpenURL(websiteAddress); }

}  // namespace trilane
