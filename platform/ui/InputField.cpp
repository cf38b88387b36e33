/*
 * Edits a text held as UTF-8 and keeps its display in step. Typed and programmatic text both pass
 * through AppendFiltered, and changes end in Changed, which updates the text component and
 * placeholder before notifying. Focus is not stored here: the EventSystem holds it, and the typing
 * methods check it first.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Debug.h"
#include "platform/core/Utf8.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace trilane {
namespace {
// Covers both control blocks and DEL, so tabs and line breaks count too.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }
}  // namespace

void InputField::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("text", m_Text);
    v("characterLimit", characterLimit);
    v("textComponent", textComponent);
    v("placeholder", placeholder);
}

void InputField::Awake() {
    if (characterLimit < 0) {
        Debug::LogError("InputField \"" + name() + "\": character limit " + std::to_string(characterLimit) +
                        " is negative; using no limit");
        characterLimit = 0;
    }
    // Passes the loaded text through the filter and limit and refreshes the display, without
    // notifying listeners.
    SetTextWithoutNotify(m_Text);
}

bool InputField::IsPrintable(char32_t c) {
    if (IsControl(c) || c == 0xFFFD) return false;
    // Format and invisible characters (zero-width joiners, direction marks, BOM) and private use.
    if ((c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
        (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000)
        return false;
    return true;
}

// Control characters are refused before the filter is asked, so a filter cannot let them in.
bool InputField::Accepts(char32_t c) const {
    if (IsControl(c)) return false;
    return !contentFilter || contentFilter(c);
}

bool InputField::AppendFiltered(std::string& out, std::string_view utf8) const {
    // Characters already in out count towards the limit: with a limit of 5, adding "d", a tab and
    // "efg" to "abc" gives "abcde". The rejected tab uses up no room.
    size_t count = characterLimit > 0 ? Utf8::Count(out) : 0;
    bool added = false;
    for (size_t at = 0; at < utf8.size();) {
        const char32_t c = Utf8::Next(utf8, at);
        if (!Accepts(c)) continue;
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        Utf8::Append(out, c);
        ++count;
        added = true;
    }
    return added;
}

void InputField::SetText(std::string_view text) {
    std::string filtered;
    AppendFiltered(filtered, text);
    // Compared after filtering, so input that reduces to the current text does not notify.
    const bool changed = filtered != m_Text;
    m_Text = std::move(filtered);
    Changed(changed);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    // Built in a separate string because text may be a view of m_Text itself, as it is from Awake.
    std::string filtered;
    AppendFiltered(filtered, text);
    m_Text = std::move(filtered);
    Changed(false);
}

void InputField::AppendText(std::string_view utf8) {
    if (!isFocused() || !IsInteractable()) return;
    if (AppendFiltered(m_Text, utf8)) Changed(true);
}

void InputField::Backspace() {
    if (!isFocused() || !IsInteractable() || m_Text.empty()) return;
    // Removes a whole code point, since dropping one byte could leave broken UTF-8.
    Utf8::PopBack(m_Text);
    Changed(true);
}

void InputField::Submit() {
    if (!isFocused() || !IsInteractable()) return;
    DeactivateInputField();
}

bool InputField::isFocused() const { return EventSystem::focused() == this; }

void InputField::ActivateInputField() {
    if (isFocused() || !IsInteractable()) return;
    EventSystem::SetFocused(this);
}

void InputField::DeactivateInputField() {
    // Keeps a field without the focus from taking it away from another one, for example when it is
    // disabled.
    if (!isFocused()) return;
    EventSystem::SetFocused(nullptr);
}

// The display is refreshed even when notify is false. Listeners run last, so they find the text
// component and placeholder already up to date.
void InputField::Changed(bool notify) {
    if (Text* t = textComponent.get()) t->text = m_Text;
    if (Graphic* p = placeholder.get()) p->SetEnabled(m_Text.empty());
    if (notify) onValueChanged.Invoke(m_Text);
}

}  // namespace trilane
