#pragma once
// How JsonFieldReader turns the text of a reference or asset field into the thing it names.
// Implemented by the package builder, which knows the tree being built and the package's entries.
#include <memory>
#include <string>

#include "platform/core/Fields.h"

namespace trilane {

class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // The object or component that text names and accepts takes; null with error set otherwise.
    virtual Object* ResolveObject(const std::string& text, RefAccepts accepts, std::string& error) = 0;
    // The package asset of that name; null with error set when there is none.
    virtual std::shared_ptr<Asset> ResolveAsset(const std::string& name, std::string& error) = 0;
};

}  // namespace trilane
