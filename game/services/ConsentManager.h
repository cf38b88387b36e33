#pragma once
// Asks the consent SDK (platform/consent) whether ads may be requested, and runs the consent
// form when it is needed. The ad controller calls GatherConsent once per app start; the settings
// popup's privacy button calls ShowPrivacyOptionsForm. A completion receives no error on
// success, else the SDK's message. An answer given in the form completes the flow at once, so
// that ads consented to start in this launch. Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace trilane {

class ConsentManager : public Component {
    TRILANE_COMPONENT(ConsentManager)
public:
    using Completion = std::function<void(const std::optional<std::string>& error)>;

    bool _tagForUnderAgeOfConsent = true;

    // The consent status is obtained or not required.
    bool CanRequestAds() const;
    void GatherConsent(Completion onComplete);
    void ShowPrivacyOptionsForm(Completion onComplete);
    // Hooks at the flow's points; this game shows nothing extra there.
    void UpdatePrivacyButton() {}
    void UpdateErrorPopup(const std::string&) {}

private:
    // onComplete followed by UpdateErrorPopup, for every message.
    Completion Chained(Completion onComplete);
};

}  // namespace trilane
