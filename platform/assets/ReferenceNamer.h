#pragma once
// Names objects for JsonFieldWriter: the reference text that would resolve back to the target
// ("./Body/Head", "@Coin", ...). Main thread only.
#include <string>

#include "platform/core/Object.h"

namespace trilane {

class ReferenceNamer {
public:
    virtual ~ReferenceNamer() = default;
    virtual std::string NameOf(const Object& target) = 0;
};

}  // namespace trilane
