/*
 * Turns the decoded entries of one package into templates and assets on demand. Load finds an
 * entry's slot by binary search and hands it to Build, which makes a template or an asset
 * according to the entry's type. A build may need other entries, so its resolver calls back into
 * ObjectFor and AssetFor, which build those in turn. The state kept in each slot ends that
 * recursion when entries refer to each other in a circle.
 */
#include "platform/assets/AssetBundle.h"

#include <algorithm>

#include "platform/assets/AssetBundleLoader.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/PackageResolver.h"
#include "platform/assets/TemplateBuilder.h"
#include "platform/core/Debug.h"

namespace trilane {

// The loader's view of one asset entry.
class AssetBundle::Context final : public AssetLoadContext {
public:
    Context(AssetBundle& bundle, Slot& slot)
        : m_Bundle(bundle),
          m_Slot(slot),
          m_Resolver(
              nullptr, [&bundle](const std::string& e, std::string& err) { return bundle.ObjectFor(e, err); },
              [&bundle](const std::string& e, std::string& err) { return bundle.AssetFor(e, err); }) {}

    const std::string& packageName() const override { return m_Bundle.m_Name; }
    const std::string& entryName() const override { return m_Slot.entry.name; }
    const nlohmann::json& data() const override { return m_Slot.entry.data; }
    const std::vector<uint8_t>& blob() const override { return m_Slot.entry.blob; }
    void Error(const std::string& message) override { m_Bundle.m_Errors("assets/" + m_Slot.entry.name, message); }

protected:
    ReferenceResolver* resolver() override { return &m_Resolver; }
    const JsonFieldReader::ErrorSink& errorSink() override { return m_Bundle.m_Errors; }

private:
    AssetBundle& m_Bundle;
    Slot& m_Slot;
    PackageResolver m_Resolver;
};

AssetBundle::AssetBundle(std::string name, std::vector<PackageFile::Entry> entries, AssetBundleLoader* loader)
    : m_Name(std::move(name)), m_Loader(loader) {
    // Find searches by bisection, so the order made here must match the comparison used there.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    m_Slots.reserve(entries.size());
    for (auto& e : entries) {
        Slot slot;
        slot.entry = std::move(e);
        m_Slots.push_back(std::move(slot));
    }
    m_Errors = [this](const std::string& path, const std::string& message) {
        ++m_ErrorCount;
        Debug::LogError(m_Name + ": " + path + ": " + message);
    };
}

AssetBundle::~AssetBundle() { Unload(); }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(m_Slots.size());
    for (const Slot& s : m_Slots) names.push_back(s.entry.name);
    return names;
}

bool AssetBundle::Contains(const std::string& entry) const { return Find(entry) != nullptr; }

// lower_bound gives the first name not less than the one asked for, which may be a different one:
// with "cat" and "dog" stored, asking for "cow" lands on "dog", and the equality test turns that
// into null.
const AssetBundle::Slot* AssetBundle::Find(const std::string& entry) const {
    auto it = std::lower_bound(m_Slots.begin(), m_Slots.end(), entry,
                               [](const Slot& s, const std::string& n) { return s.entry.name < n; });
    return it != m_Slots.end() && it->entry.name == entry ? &*it : nullptr;
}

AssetBundle::Slot* AssetBundle::Find(const std::string& entry) {
    return const_cast<Slot*>(static_cast<const AssetBundle*>(this)->Find(entry));
}

// The build runs before the type check, so asking for the wrong type still leaves the entry built
// and kept.
AssetBundle::Loaded AssetBundle::Load(const std::string& entry, const AssetType& type) {
    Slot* slot = Find(entry);
    if (!slot) {
        Debug::LogError("Asset bundle '" + m_Name + "' has no asset named '" + entry + "'");
        return {};
    }
    Build(*slot);
    if (slot->object) {
        // A request with neither a type nor the object flag accepts templates and assets alike.
        if (type.object || !type.type) return {nullptr, slot->object.get()};
    } else if (slot->asset) {
        if (!type.object && (!type.type || type.accepts(*slot->asset))) return {slot->asset, nullptr};
    } else {
        return {};  // the build failed and said why
    }
    Debug::LogError("Asset bundle '" + m_Name + "': '" + entry + "' is a " + slot->entry.type + ", not a " +
                    AssetRegistry::NameOf(*type.type));
    return {};
}

// Goes through the loader by package name, not through this object. Without a loader the request
// comes back already finished and empty, so a routine awaiting it does not hang.
std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& entry, const AssetType& type) {
    if (m_Loader) return m_Loader->LoadAssetAsync(m_Name, entry, type);
    Debug::LogError("Asset bundle '" + m_Name + "' was not loaded by a loader and cannot load asynchronously");
    auto request = std::make_shared<AssetBundleRequest>();
    request->Finish(nullptr, nullptr);
    return request;
}

void AssetBundle::Build(Slot& slot) {
    // Covers Building as well as the two final states: a circular reference returns here instead
    // of recursing, and a failed entry is not tried again, so its errors are not repeated.
    if (slot.state != State::NotBuilt) return;
    slot.state = State::Building;
    if (slot.entry.type == PackageFile::k_ObjectType)
        BuildObject(slot);
    else
        BuildAsset(slot);
    slot.state = slot.object || slot.asset ? State::Built : State::Failed;
}

// slot.object is set before ReadFields runs. If template A refers to B and B back to A, ObjectFor
// gives B the skeleton of A, whose fields may still be unread.
void AssetBundle::BuildObject(Slot& slot) {
    TemplateBuilder builder(m_Errors);
    slot.object = builder.BuildSkeleton(slot.entry.name, slot.entry.data);
    PackageResolver resolver(
        slot.object.get(), [this](const std::string& e, std::string& err) { return ObjectFor(e, err); },
        [this](const std::string& e, std::string& err) { return AssetFor(e, err); });
    builder.ReadFields(resolver);
}

void AssetBundle::BuildAsset(Slot& slot) {
    const AssetRegistry::Entry* type = AssetRegistry::Find(slot.entry.type);
    if (!type) {
        m_Errors("assets/" + slot.entry.name, "unknown asset type \"" + slot.entry.type + "\"");
        return;
    }
    Context context(*this, slot);
    // While create runs, slot.asset is still null, so a reference leading back to this entry is
    // refused by AssetFor. Once it is set, a circle met during fill gets the pointer.
    slot.asset = type->create(context);
    if (!slot.asset) return;
    slot.asset->name = slot.entry.name;
    // Known to the package before its fields are read, so that entries may refer to each other.
    if (type->fill) type->fill(*slot.asset, context);
    if (!type->validate) return;
    // An empty text means valid. Dropping the pointer makes Build mark the slot as Failed.
    if (const std::string why = type->validate(*slot.asset); !why.empty()) {
        context.Error(why + "; it is not loaded");
        slot.asset.reset();
    }
}

GameObject* AssetBundle::ObjectFor(const std::string& entry, std::string& error) {
    Slot* slot = Find(entry);
    if (!slot || slot->entry.type != PackageFile::k_ObjectType) {
        error = "no object template named \"" + entry + "\" in the package";
        return nullptr;
    }
    Build(*slot);
    if (!slot->object) error = "object template \"" + entry + "\" could not be built";
    return slot->object.get();
}

std::shared_ptr<Asset> AssetBundle::AssetFor(const std::string& entry, std::string& error) {
    Slot* slot = Find(entry);
    if (!slot || slot->entry.type == PackageFile::k_ObjectType) {
        error = "no asset named \"" + entry + "\" in the package";
        return nullptr;
    }
    // Without this test Build would return early with the asset still null, and the message would
    // hide that the cause is a circle.
    if (slot->state == State::Building && !slot->asset) {
        error = "asset \"" + entry + "\" refers to itself while it is being built";
        return nullptr;
    }
    Build(*slot);
    if (!slot->asset) error = "asset \"" + entry + "\" could not be built";
    return slot->asset;
}

// Afterwards Find matches nothing, so Load logs a missing entry.
void AssetBundle::Unload() {
    // Templates are dormant: dropping them destroys them without lifecycle calls.
    m_Slots.clear();
}

}  // namespace trilane
