#pragma once
// A single-line text entry (the player's name in the high-score list). Pressing it gives it the
// focus; while focused, text typed on the platform's keyboard arrives through the EventSystem
// (AppendText, Backspace, Submit). Losing the focus (a press elsewhere, Submit, deactivation)
// calls onEndEdit with the text. Control characters never enter the text; the content filter,
// when set, decides about every other character; characterLimit caps the length in characters
// (code points). Text set by code passes the same filter and limit.
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace trilane {

class Graphic;
class Text;

class InputField final : public Selectable {
    TRILANE_COMPONENT(InputField)
public:
    // Returns whether a character may be typed; set by code, copied with the field.
    using Filter = std::function<bool(char32_t)>;

    int characterLimit = 0;    // characters; 0 means no limit
    Ref<Text> textComponent;   // shows the text
    Ref<Graphic> placeholder;  // shown only while the text is empty
    Filter contentFilter;      // null accepts every printable character
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDisable() override { DeactivateInputField(); }

    const std::string& text() const { return m_Text; }
    // Replaces the text, filtered and limited; notifies onValueChanged when it changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    // Typing. Each does nothing unless the field is focused and interactable.
    // Appends what fits: filtered characters are skipped, the rest stops at the limit.
    void AppendText(std::string_view utf8);
    void Backspace();
    // Ends editing (onEndEdit) and drops the focus.
    void Submit();

    bool isFocused() const;
    void ActivateInputField();
    // Drops the focus; calls onEndEdit when the field had it.
    void DeactivateInputField();

    // Printable text: letters, digits, punctuation and spaces of any script; no control or
    // format characters. A ready-made contentFilter for names.
    static bool IsPrintable(char32_t c);

    // Pointer events from the EventSystem (Selectable.h).
    void OnPointerDown(Vector2) override { ActivateInputField(); }

private:
    bool Accepts(char32_t c) const;
    // Filters and limits utf8 onto the end of out; returns whether anything was added.
    bool AppendFiltered(std::string& out, std::string_view utf8) const;
    void Changed(bool notify);

    std::string m_Text;
};

}  // namespace trilane
