#pragma once
// Shared, immutable-after-load resources (meshes, materials, sprites, clips, animator
// controllers). Held by std::shared_ptr; several components and templates may share one.
#include <memory>
#include <string>

namespace trilane {

class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

}  // namespace trilane
