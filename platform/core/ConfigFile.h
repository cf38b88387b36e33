#pragma once
// The build's own configuration files (ad units, consent, test settings): JSON objects under
// <streaming assets>/config, read through SDL's file layer so a phone package reads them too.
// A missing, unreadable or damaged file is logged as an error naming the file and the fault, and
// reads as nothing, so that each caller falls back to its safe settings.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace trilane::ConfigFile {

// Full path of a configuration file.
std::string PathOf(const std::string& fileName);
// The file's top-level object; nothing (logged) when it cannot be read or is not a JSON object.
std::optional<nlohmann::json> Read(const std::string& fileName);

// The value at key when it is present and of the wanted kind; else fallback, with one error
// logged when the key is present but of another kind. what names the file in the message.
bool BoolAt(const nlohmann::json& object, const char* key, bool fallback, const std::string& what);
float NumberAt(const nlohmann::json& object, const char* key, float fallback, float lo, float hi,
               const std::string& what);
std::string StringAt(const nlohmann::json& object, const char* key, const std::string& fallback,
                     const std::string& what);

}  // namespace trilane::ConfigFile
