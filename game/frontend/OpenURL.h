#pragma once
// Bound to a link button: opens websiteAddress in the system's browser. Only http and https
// addresses are handed over; anything else (an empty field, another scheme) is refused with a
// logged error and the press does nothing. Main thread only.
#include <string>

#include "platform/core/Component.h"

namespace trilane {

class OpenURL : public Component {
    TRILANE_COMPONENT(OpenURL)
public:
    std::string websiteAddress;  // set in the scene

    void Fields(FieldVisitor& v) override { v("websiteAddress", websiteAddress); }
    void OpenURLOnClick();
};

}  // namespace trilane
