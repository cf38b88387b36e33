#pragma once
// Small builders the screens share, in canvas units (1080 wide).
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace trilane {

class Transform;

// A white read-out with a soft drop shadow, pinned to one point of parent (see UI::Pin); it never catches the pointer.
Text* Label(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, int fontSize,
            TextAnchor alignment = TextAnchor::MiddleCenter);

}  // namespace trilane
