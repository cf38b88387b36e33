/*
 * Asks the player for consent with an in-game form and keeps the answer in a small JSON file.
 * Update reads the file into m_Answer, status combines that with the configuration, and the two
 * form calls either open the form or report back at once. The answer buttons lead to Answered,
 * which closes the form, stores the answer and runs the caller's callback. ConsentForm::s_Showing
 * is how the SDK finds an open form again, and ConsentSdk::Get creates this SDK on first use when
 * none was set.
 */
#include "platform/consent/LocalConsentSdk.h"

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/ConfigFile.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/FileSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace trilane {
namespace {

// Over the ads and every screen: nothing may be pressed behind the question.
constexpr int k_FormSortingOrder = 1100;
const Color k_Shade{0, 0, 0, 0.75f};
const Color k_Panel{0.12f, 0.14f, 0.24f, 1.0f};
const Color k_Agree{0.15f, 0.6f, 0.3f, 1.0f};
const Color k_Refuse{0.45f, 0.45f, 0.5f, 1.0f};
const Color k_Link{0.2f, 0.45f, 0.85f, 1.0f};

constexpr const char* k_FormText =
    "Trilane is free because it shows ads.\n"
    "May we and our ad partners use data\n"
    "from this device to choose them?\n"
    "\n"
    "You can change your answer at any time\n"
    "under Settings > Privacy.";

std::optional<bool>& RequiredOverride() {
    static std::optional<bool> required;
    return required;
}

std::string StorePath() {
    return FileSystem::Join(Application::persistentDataPath(), LocalConsentSdk::k_StoreFileName);
}

Text* FormText(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, int fontSize,
               const char* caption) {
    GameObject* object = UI::CreateObject(name, parent->transform());
    UI::Pin(object, anchor, position, size);
    auto* text = object->AddComponent<Text>();
    text->text = caption;
    text->fontSize = fontSize;
    text->lineSpacing = 1.2f;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color(1.0f);
    text->raycastTarget = false;
    return text;
}

Button* FormButton(GameObject* parent, const char* name, Vector2 position, Vector2 size, const char* caption,
                   Color color) {
    GameObject* object = UI::CreateObject(name, parent->transform());
    UI::Pin(object, {0.5f, 0}, position, size);
    auto* image = object->AddComponent<Image>();
    image->color = color;
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = image;
    FormText(object, "Text", {0.5f, 0.5f}, {0, 0}, size, 52, caption);
    return button;
}

}  // namespace

LocalConsentSdk::LocalConsentSdk(Config config) : m_Config(std::move(config)) {}

// Read by LoadConfig alone, so an SDK that is already built keeps its setting. An empty optional
// hands the choice back to the configuration file.
void LocalConsentSdk::SetRequiredOverride(std::optional<bool> required) { RequiredOverride() = required; }

LocalConsentSdk::Config LocalConsentSdk::LoadConfig() {
    Config config;
    const std::string what = std::string("Consent configuration ") + k_ConfigFileName;
    if (const auto json = ConfigFile::Read(k_ConfigFileName)) {
        config.required = ConfigFile::BoolAt(*json, "required", false, what);
        config.privacyPolicyUrl = ConfigFile::StringAt(*json, "privacyPolicyUrl", "", what);
    }
    // Applied last, so the override wins over the file, and also works when there is no file.
    if (RequiredOverride()) config.required = *RequiredOverride();
    return config;
}

// Returns a description of the fault, or an empty string. m_Answer goes back to None first, so
// every failure leaves the player unasked rather than keeping an earlier answer.
std::string LocalConsentSdk::ReadAnswer() {
    m_Read = true;
    m_Answer = Answer::None;
    const std::string path = StorePath();
    // No file means the player has not answered yet, which is not a fault.
    if (!FileSystem::Exists(path)) return {};
    std::string text;
    if (const FileSystem::ReadResult read = FileSystem::ReadText(path, text, 4096); !read)
        return "The stored consent " + path + " " + read.Describe();
    // With exceptions off, text that is not JSON yields a value that fails is_object. It ends in
    // the same damaged message as an object with an unknown answer, such as "yes".
    const auto json = nlohmann::json::parse(text, nullptr, false);
    const auto answer = json.is_object() ? json.find("answer") : json.end();
    if (json.is_object() && answer != json.end() && *answer == "granted")
        m_Answer = Answer::Granted;
    else if (json.is_object() && answer != json.end() && *answer == "declined")
        m_Answer = Answer::Declined;
    else
        return "The stored consent " + path + " is damaged; consent will be asked again";
    return {};
}

void LocalConsentSdk::Update(const ConsentRequestParameters& parameters, Completion onComplete) {
    m_Parameters = parameters;
    const std::string fault = ReadAnswer();
    if (!fault.empty()) Debug::LogError(fault);
    // Lives only until Update returns, so a callback that wants the message later must copy it.
    const FormError error{fault};
    if (onComplete) onComplete(fault.empty() ? nullptr : &error);
}

ConsentStatus LocalConsentSdk::status() const {
    if (!m_Config.required) return ConsentStatus::NotRequired;
    // A call before the first Update still sees the stored answer. The read happens once, as
    // ReadAnswer sets m_Read even when it fails.
    if (!m_Read) const_cast<LocalConsentSdk*>(this)->ReadAnswer();
    switch (m_Answer) {
        case Answer::Granted:
            return ConsentStatus::Obtained;
        // Declined differs from Unknown so that LoadAndShowConsentFormIfRequired does not ask
        // again at each start.
        case Answer::Declined:
            return ConsentStatus::Required;
        case Answer::None:
            return ConsentStatus::Unknown;
    }
    return ConsentStatus::Unknown;
}

// Only an unanswered question opens the form; after either answer, or where consent is not
// required, the callback runs before this returns.
void LocalConsentSdk::LoadAndShowConsentFormIfRequired(Completion onDismissed) {
    if (status() == ConsentStatus::Unknown) return ShowForm(std::move(onDismissed));
    if (onDismissed) onDismissed(nullptr);
}

void LocalConsentSdk::ShowPrivacyOptionsForm(Completion onDismissed) {
    // The stored answer is not looked at here, so a player who has already answered gets the form
    // too.
    if (m_Config.required) return ShowForm(std::move(onDismissed));
    if (onDismissed) onDismissed(nullptr);
}

void LocalConsentSdk::ShowForm(Completion onDismissed) {
    // Only one form is kept: a second request replaces the open one instead of stacking another
    // over it.
    if (ConsentForm* open = ConsentForm::Showing()) Destroy(open->gameObject());
    ++m_FormsShown;
    LifecycleBatch batch;
    Canvas* canvas = UI::CreateCanvas("ConsentForm", k_FormSortingOrder);
    GameObject* root = canvas->gameObject();
    SceneManager::DontDestroyOnLoad(root);
    UI::CoverScreen(*UI::RectOf(root));
    root->AddComponent<Image>()->color = k_Shade;
    GameObject* panel = UI::CreateObject("Panel", root->transform());
    UI::Pin(panel, {0.5f, 0.5f}, {0, 0}, {960, 1100});
    panel->AddComponent<Image>()->color = k_Panel;
    FormText(panel, "Title", {0.5f, 1}, {0, -50}, {880, 120}, 80, "YOUR PRIVACY");
    FormText(panel, "Question", {0.5f, 1}, {0, -200}, {880, 420}, 44, k_FormText)->alignment = TextAnchor::UpperCenter;
    auto* form = root->AddComponent<ConsentForm>();
    form->consentButton = FormButton(panel, "Consent", {0, 380}, {800, 150}, "CONSENT", k_Agree);
    form->declineButton = FormButton(panel, "DoNotConsent", {0, 200}, {800, 150}, "DO NOT CONSENT", k_Refuse);
    form->privacyButton = FormButton(panel, "PrivacyOptions", {0, 60}, {500, 100}, "Privacy options", k_Link);
    Ref<ConsentForm> self = form;
    // The listener holds this, so the SDK has to outlive the form. The self check ignores a click
    // once the form is gone.
    form->consentButton->onClick.AddListener([this, onDismissed, self] {
        if (self) Answered(true, onDismissed);
    });
    form->declineButton->onClick.AddListener([this, onDismissed, self] {
        if (self) Answered(false, onDismissed);
    });
    // Opening the page neither closes the form nor runs onDismissed; the player still has to
    // choose one of the two answers.
    form->privacyButton->onClick.AddListener([url = m_Config.privacyPolicyUrl] {
        if (url.empty() || !Application::OpenURL(url))
            Debug::LogWarning("The privacy options page could not be opened");
    });
}

void LocalConsentSdk::Answered(bool granted, const Completion& onDismissed) {
    if (ConsentForm* open = ConsentForm::Showing()) Destroy(open->gameObject());
    // Set before the write, so status follows the new answer even if storing it fails. The next
    // Update reads the file again and replaces it.
    m_Answer = granted ? Answer::Granted : Answer::Declined;
    m_Read = true;
    // Writes {"answer":"granted"} or {"answer":"declined"}; ReadAnswer accepts exactly these two
    // words, so change both places together.
    const nlohmann::json stored{{"answer", granted ? "granted" : "declined"}};
    const FileSystem::WriteResult written = FileSystem::WriteAtomic(StorePath(), stored.dump());
    const FormError error{"The consent answer could not be stored: " + written.error};
    if (!written) Debug::LogError(error.message);
    if (onDismissed) onDismissed(written ? nullptr : &error);
}

// ---- the form and the installed SDK

Ref<ConsentForm> ConsentForm::s_Showing;

ConsentForm* ConsentForm::Showing() { return s_Showing.get(); }
void ConsentForm::Awake() { s_Showing = this; }
void ConsentForm::OnDestroy() {
    // If a newer form has registered before this one is destroyed, the pointer must stay with the
    // newer one.
    if (s_Showing.get() == this) s_Showing = nullptr;
}

namespace {
std::shared_ptr<ConsentSdk>& InstalledSdk() {
    static std::shared_ptr<ConsentSdk> sdk;
    return sdk;
}
}  // namespace

// The reference stays valid only while the SDK is owned, so do not keep it across a call to Set.
ConsentSdk& ConsentSdk::Get() {
    auto& sdk = InstalledSdk();
    if (!sdk) sdk = std::make_shared<LocalConsentSdk>(LocalConsentSdk::LoadConfig());
    return *sdk;
}

// Passing null removes the installed SDK; the next Get then builds a local one and reads its
// configuration afresh.
void ConsentSdk::Set(std::shared_ptr<ConsentSdk> sdk) { InstalledSdk() = std::move(sdk); }

}  // namespace trilane
