/*
 * Stores named floats in two parallel lists, where a name's index is its id. The overloads that
 * take a name go through PropertyToID and then use the id overloads. Entries are added but not
 * removed, which is what keeps an id valid once handed out.
 */
#include "platform/render/Shader.h"

#include <cassert>
#include <string>
#include <vector>

namespace trilane {
namespace {

struct GlobalTable {
    std::vector<std::string> names;
    std::vector<float> values;
};

// Built on first use, so other static initialisers may already call in.
GlobalTable& Table() {
    static GlobalTable table;
    return table;
}

bool Valid(int id) { return id >= 0 && static_cast<size_t>(id) < Table().values.size(); }

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    GlobalTable& t = Table();
    // A linear search over the names: callers that set a value often should keep the id.
    for (size_t i = 0; i < t.names.size(); ++i)
        if (t.names[i] == name) return static_cast<int>(i);
    t.names.emplace_back(name);
    t.values.push_back(0.0f);
    return static_cast<int>(t.names.size() - 1);
}

void Shader::SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }

void Shader::SetGlobalFloat(int id, float value) {
    assert(Valid(id) && "shader property ids come from PropertyToID");
    if (Valid(id)) Table().values[static_cast<size_t>(id)] = value;
}

// Reading an unknown name registers it too, with value 0.
float Shader::GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }

float Shader::GetGlobalFloat(int id) { return Valid(id) ? Table().values[static_cast<size_t>(id)] : 0.0f; }

std::string_view Shader::PropertyName(int id) {
    // The view points into the table, and adding a name can move the strings, so use it before
    // registering another.
    return Valid(id) ? std::string_view(Table().names[static_cast<size_t>(id)]) : std::string_view();
}

int Shader::propertyCount() { return static_cast<int>(Table().names.size()); }

void Shader::ResetGlobals() {
    for (float& v : Table().values) v = 0.0f;
}

}  // namespace trilane
