/*
 * Stores named shader values in a plain list searched from the front. SetFloat never adds a name
 * twice, and if loaded data repeats one, the first entry is the one read and written.
 */
#include "platform/render/Material.h"

namespace trilane {

void Material::Fields(FieldVisitor& v) {
    v("shader", shader);
    v("color", color);
    v("mainTextureName", mainTextureName);
    v("mainTexture", mainTexture);
    v("floats", floats);
}

void Material::SetFloat(std::string_view name, float value) {
    for (auto& p : floats)
        if (p.name == name) {
            p.value = value;
            return;
        }
    floats.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name) const {
    for (const auto& p : floats)
        if (p.name == name) return p.value;
    // A stored 0 looks the same; HasProperty tells them apart.
    return 0.0f;
}

bool Material::HasProperty(std::string_view name) const {
    for (const auto& p : floats)
        if (p.name == name) return true;
    return false;
}

}  // namespace trilane
