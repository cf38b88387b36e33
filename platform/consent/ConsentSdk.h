#pragma once
// The user-consent SDK as the game sees it: it keeps the player's privacy choice, says whether
// consent is required where the player is, and shows the consent form when it is. A phone build
// puts the vendor's SDK behind this interface; desktop and headless builds use LocalConsentSdk.
// Main thread only; callbacks may run inside the call that asked (the local SDK answers at once).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace trilane {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

struct FormError {
    std::string message;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = true;
    bool debugGeographyOff = true;
    std::vector<std::string> testDeviceIds;
};

class ConsentSdk {
public:
    using Completion = std::function<void(const FormError* error)>;

    virtual ~ConsentSdk() = default;
    // Refreshes what the SDK knows (region, stored choice); error is null on success.
    virtual void Update(const ConsentRequestParameters& parameters, Completion onComplete) = 0;
    virtual ConsentStatus status() const = 0;
    // Shows the consent form when consent is required and the player has not answered yet;
    // onDismissed runs when it closes (at once when no form is needed).
    virtual void LoadAndShowConsentFormIfRequired(Completion onDismissed) = 0;
    // Shows the form again so that the player can change the answer, wherever consent is
    // required; onDismissed runs when it closes (at once, without error, where none is required).
    virtual void ShowPrivacyOptionsForm(Completion onDismissed) = 0;

    // The installed SDK; a LocalConsentSdk with the build's configuration until one is set.
    static ConsentSdk& Get();
    static void Set(std::shared_ptr<ConsentSdk> sdk);
};

}  // namespace trilane
