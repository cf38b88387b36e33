#pragma once
// One row of an on-screen high-score list: rank, name and score. The player's own row also has
// an input field where a name is typed; stored rows show the name in playerName.
#include "platform/core/Component.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace trilane {

class HighscoreUI : public Component {
    TRILANE_COMPONENT(HighscoreUI)
public:
    Ref<Text> number;           // rank, counted from 1 (0 on the player's row when not placed)
    Ref<Text> playerName;       // the name of a stored row; may be unset on the player's row
    Ref<InputField> inputName;  // the player's row only: the name being typed
    Ref<Text> score;            // decimal score

    void Fields(FieldVisitor& v) override;
};

}  // namespace trilane
