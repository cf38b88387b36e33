#pragma once
// What an asset loader sees of the package entry it builds. Valid only during the call.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/assets/JsonFieldReader.h"

namespace trilane {

class AssetLoadContext {
public:
    virtual ~AssetLoadContext() = default;
    virtual const std::string& packageName() const = 0;
    virtual const std::string& entryName() const = 0;
    // The entry's JSON description and its binary blob (empty when it has none).
    virtual const nlohmann::json& data() const = 0;
    virtual const std::vector<uint8_t>& blob() const = 0;
    // Logs "<package>: assets/<entry>: message" as an error.
    virtual void Error(const std::string& message) = 0;
    // Fills target's Fields from data()["fields"], resolving names within the package.
    template <class T>
    void ReadFields(T& target) {
        const nlohmann::json* fields = data().is_object() && data().contains("fields") ? &data()["fields"] : nullptr;
        JsonFieldReader::Read(target, fields, "assets/" + entryName(), resolver(), errorSink());
    }

protected:
    virtual ReferenceResolver* resolver() = 0;
    virtual const JsonFieldReader::ErrorSink& errorSink() = 0;
};

}  // namespace trilane
