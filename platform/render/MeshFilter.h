#pragma once
// Holds the mesh its object's MeshRenderer draws. The mesh is a shared asset; swapping it (a
// theme's sky, the loadout's ground) is a pointer assignment.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace trilane {

class MeshFilter final : public Component {
    TRILANE_COMPONENT(MeshFilter)
public:
    std::shared_ptr<Mesh> sharedMesh;  // null = nothing to draw

    void Fields(FieldVisitor& v) override { v("sharedMesh", sharedMesh); }
};

}  // namespace trilane
