#pragma once
// A power-up's picture with a number beside it (how many the player holds). A plain view: the
// screen that shows it fills both widgets.
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace trilane {

class ConsumableIcon final : public Component {
    TRILANE_COMPONENT(ConsumableIcon)
public:
    Ref<Text> numberTxt;  // the number
    Ref<Image> iconImg;   // the power-up's icon

    void Fields(FieldVisitor& v) override;
};

}  // namespace trilane
