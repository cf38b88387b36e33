/*
 * Takes any pending notice from PlayerData each frame, puts it on the panel and restarts the
 * countdown; on other frames the countdown runs down in unscaled time and hides the panel when it
 * reaches zero.
 */
#include "game/progress/SaveNotice.h"

#include "game/progress/PlayerData.h"
#include "platform/core/Time.h"

namespace trilane {

void SaveNotice::Fields(FieldVisitor& v) {
    v("panel", panel);
    v("message", message);
}

void SaveNotice::Update() {
    if (PlayerData* data = PlayerData::instance()) {
        if (const std::string_view notice = data->TakeSaveNotice(); !notice.empty()) {
            if (message) message->text = std::string(notice);
            if (panel) panel->SetActive(true);
            m_Remaining = k_ShowSeconds;
            return;
        }
    }
    if (m_Remaining <= 0) return;
    m_Remaining -= Time::unscaledDeltaTime();
    if (m_Remaining <= 0 && panel) panel->SetActive(false);
}

}  // namespace trilane
