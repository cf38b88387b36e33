#pragma once
// The consent SDK of desktop and headless builds. Whether consent is required comes from the
// build's config/consent.json ({"required": false, "privacyPolicyUrl": "https://..."}), unless
// SetRequiredOverride says otherwise (the command line's --consent). The player's answer is kept
// in consent.json in the persistent data folder, written atomically.
//
// Status: NotRequired where consent is not required; else Obtained once the player consented,
// Required after a refusal or before any answer. The form is drawn with platform/ui over every
// screen: a short text, "CONSENT", "DO NOT CONSENT" and a link to the privacy options page. A
// damaged stored answer is logged, reported as the update's error and read as no answer.
#include <optional>
#include <string>

#include "platform/consent/ConsentSdk.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace trilane {

class Button;

class LocalConsentSdk final : public ConsentSdk {
public:
    static constexpr const char* k_ConfigFileName = "consent.json";
    static constexpr const char* k_StoreFileName = "consent.json";

    struct Config {
        bool required = false;
        std::string privacyPolicyUrl;
    };

    explicit LocalConsentSdk(Config config);
    // The build's file, with the override applied; a bad file is logged and gives "not required"
    // only when the override does not say otherwise.
    static Config LoadConfig();
    // --consent required|not-required; nothing leaves the file's answer.
    static void SetRequiredOverride(std::optional<bool> required);

    void Update(const ConsentRequestParameters& parameters, Completion onComplete) override;
    ConsentStatus status() const override;
    void LoadAndShowConsentFormIfRequired(Completion onDismissed) override;
    void ShowPrivacyOptionsForm(Completion onDismissed) override;

    const Config& config() const { return m_Config; }
    const ConsentRequestParameters& lastParameters() const { return m_Parameters; }
    int formsShown() const { return m_FormsShown; }

private:
    enum class Answer { None, Granted, Declined };
    // Reads the stored answer; the fault's text when it is damaged.
    std::string ReadAnswer();
    void ShowForm(Completion onDismissed);
    void Answered(bool granted, const Completion& onDismissed);

    Config m_Config;
    ConsentRequestParameters m_Parameters;
    Answer m_Answer = Answer::None;
    bool m_Read = false;
    int m_FormsShown = 0;
};

// The consent form on the screen; the bot and tests find its buttons here.
class ConsentForm final : public Component {
    TRILANE_COMPONENT(ConsentForm)
public:
    Ref<Button> consentButton;
    Ref<Button> declineButton;
    Ref<Button> privacyButton;

    static ConsentForm* Showing();
    void Awake() override;
    void OnDestroy() override;

private:
    static Ref<ConsentForm> s_Showing;
};

}  // namespace trilane
