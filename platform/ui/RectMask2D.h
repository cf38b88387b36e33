#pragma once
// Clips its descendants to its own rectangle: parts outside are neither drawn nor hit. Put it on
// a scroll view's viewport so that rows scrolled out of view cannot be pressed. No fields.
#include "platform/core/Component.h"

namespace trilane {

class RectMask2D final : public Component {
    TRILANE_COMPONENT(RectMask2D)
};

}  // namespace trilane
