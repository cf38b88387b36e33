/*
 * Keeps the process-wide list of enabled renderers and finds the material and mesh each one is
 * drawn with. Enabling and disabling puts an object in the list and takes it out, and backends
 * walk that list through active(). material() swaps the shared first material for a private clone,
 * while bounds() uses the cached meshFilter() lookup.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"

namespace trilane {
namespace {

ActiveList<MeshRenderer>& Renderers() {
    static ActiveList<MeshRenderer> list;
    return list;
}

}  // namespace

// m_Instance and the cached filter keep their defaults: the copy must look up its own object's
// filter, and its first material() call clones.
MeshRenderer::MeshRenderer(const MeshRenderer& other) : Component(other), sharedMaterials(other.sharedMaterials) {}

// Removed here too, so that the list holds no dangling pointer if OnDisable did not run first.
MeshRenderer::~MeshRenderer() { Renderers().Remove(this); }

void MeshRenderer::OnEnable() { Renderers().Add(this); }
void MeshRenderer::OnDisable() { Renderers().Remove(this); }

const ActiveList<MeshRenderer>& MeshRenderer::active() { return Renderers(); }

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials.front() = std::move(material);
}

Material* MeshRenderer::material() {
    if (sharedMaterials.empty() || !sharedMaterials.front()) {
        Debug::LogWarning("MeshRenderer on \"" + name() + "\" has no material; giving it a default one");
        auto fallback = std::make_shared<Material>();
        fallback->name = "Default-Material";
        SetSharedMaterial(fallback);
    }
    // After SetSharedMaterial puts in another material the two differ again, so the next call
    // clones that one and lets go of the old copy.
    if (sharedMaterials.front() != m_Instance) {
        m_Instance = std::make_shared<Material>(*sharedMaterials.front());
        m_Instance->name += " (Instance)";
        sharedMaterials.front() = m_Instance;
    }
    return m_Instance.get();
}

const MeshFilter* MeshRenderer::meshFilter() const {
    const GameObject* go = gameObject();
    if (!go) return nullptr;
    if (m_FilterSerial != go->componentSerial()) {
        m_Filter = go->GetComponent<MeshFilter>();
        m_FilterSerial = go->componentSerial();
    }
    return m_Filter;
}

Bounds MeshRenderer::bounds() const {
    const Transform* t = transform();
    const MeshFilter* filter = meshFilter();
    if (!t) return Bounds{};
    if (!filter || !filter->sharedMesh) return Bounds{t->position(), Vector3(0.0f)};
    return filter->sharedMesh->bounds().Transformed(t->localToWorldMatrix());
}

}  // namespace trilane
