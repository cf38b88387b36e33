/*
 * Runs the consent flow as a chain of SDK callbacks: update the status, stop if ads are already
 * allowed, otherwise let the SDK show its form if required. The update error, the early stop and
 * the form's dismissal all end in the one completion built by Chained.
 */
#include "game/services/ConsentManager.h"

#include "game/services/AdController.h"
#include "platform/consent/ConsentSdk.h"
#include "platform/core/Debug.h"

namespace trilane {
namespace {

std::optional<std::string> MessageOf(const FormError* error) {
    if (!error) return std::nullopt;
    return error->message;
}

}  // namespace

// A completion without an error says only that the flow ended; whether ads may be requested is
// decided here, from the SDK's current status.
bool ConsentManager::CanRequestAds() const {
    const ConsentStatus status = ConsentSdk::Get().status();
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

ConsentManager::Completion ConsentManager::Chained(Completion onComplete) {
    Ref<ConsentManager> self = this;
    return [self, onComplete = std::move(onComplete)](const std::optional<std::string>& error) {
        // The caller hears first, and hears even when the manager is gone; only the popup hook
        // needs it alive.
        if (onComplete) onComplete(error);
        if (ConsentManager* manager = self.get(); manager && error) manager->UpdateErrorPopup(*error);
    };
}

void ConsentManager::GatherConsent(Completion onComplete) {
    Debug::Log("Gathering consent.");
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = _tagForUnderAgeOfConsent;
    parameters.debugGeographyOff = true;
    parameters.testDeviceIds = AdController::TestDeviceIds;
    Completion done = Chained(std::move(onComplete));
    Ref<ConsentManager> self = this;
    ConsentSdk::Get().Update(parameters, [self, done](const FormError* error) {
        ConsentManager* manager = self.get();
        // A manager destroyed while the update runs ends the flow here, without calling done.
        if (!manager) return;
        manager->UpdatePrivacyButton();
        if (error) return done(error->message);
        Debug::Log("Consent information updated.");
        if (manager->CanRequestAds()) return done(std::nullopt);
        // The answer completes the flow too: with consent given, ads start in this launch.
        ConsentSdk::Get().LoadAndShowConsentFormIfRequired(
            [done](const FormError* dismissed) { done(MessageOf(dismissed)); });
    });
}

void ConsentManager::ShowPrivacyOptionsForm(Completion onComplete) {
    Debug::Log("Showing privacy options form.");
    Completion done = Chained(std::move(onComplete));
    ConsentSdk::Get().ShowPrivacyOptionsForm([done](const FormError* error) { done(MessageOf(error)); });
}

}  // namespace trilane
