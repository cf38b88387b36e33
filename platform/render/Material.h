#pragma once
// How a surface is drawn: a shader by name ("Lit", "Unlit", "Sky", "Character"), a colour, an
// optional texture and named float values the shader reads. Shared asset; a renderer that needs
// its own changes asks MeshRenderer::material() for a private copy.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace trilane {

class Material final : public Asset {
public:
    struct FloatProperty {
        std::string name;
        float value = 0;
        void Fields(FieldVisitor& v) {
            v("name", name);
            v("value", value);
        }
    };

    std::string shader = "Lit";
    Color color{1.0f};
    std::string mainTextureName;           // empty = untextured
    std::shared_ptr<Texture> mainTexture;  // the texture once loaded; may be null
    std::vector<FloatProperty> floats;

    void Fields(FieldVisitor& v);

    // Adds the property the first time a name is set (allocates then only).
    void SetFloat(std::string_view name, float value);
    // 0 when the material has no such property.
    float GetFloat(std::string_view name) const;
    bool HasProperty(std::string_view name) const;
};

}  // namespace trilane
