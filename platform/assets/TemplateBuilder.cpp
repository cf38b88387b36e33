/*
 * Builds object templates from JSON in two passes and dumps an object tree back to the same
 * layout. BuildSkeleton creates the objects and components and queues each component's fields in
 * m_Pending; ReadFields then reads them with a resolver, when the targets of references already
 * exist. The queue holds raw pointers to the components and into the JSON tree, so both must stay
 * alive and unchanged between the two calls. Problems go to m_Errors with a path, and building
 * carries on with what is usable.
 */
#include "platform/assets/TemplateBuilder.h"

#include <algorithm>
#include <string_view>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/JsonFieldWriter.h"
#include "platform/assets/PackageResolver.h"

namespace trilane {
namespace {

using nlohmann::json;

// An object's own properties, read with the same checks and messages as component fields.
struct NodeFields {
    std::string name;
    bool active = true;
    int layer = 0;
    Vector3 position{0.0f};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1.0f};
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("active", active);
        v("layer", layer);
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
    }
};

struct ComponentHeader {
    std::string type;
    bool enabled = true;
    void Fields(FieldVisitor& v) {
        v("type", type);
        v("enabled", enabled);
    }
};

// The keys handled outside the Fields lists, removed before those are read.
json Without(const json& node, std::initializer_list<std::string_view> keys) {
    // Returns a copy and leaves node untouched, which matters because m_Pending points into the
    // original description. Callers have checked that node is an object.
    json own = json::object();
    for (const auto& [key, value] : node.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) own[key] = value;
    return own;
}

// Binds the static PackageResolver::NameOf to one root, so targets inside the dumped tree become
// "./..." and others "@...". It keeps a reference, so the root must outlive it.
class TreeNamer final : public ReferenceNamer {
public:
    explicit TreeNamer(const GameObject& root) : m_Root(root) {}
    std::string NameOf(const Object& target) override { return PackageResolver::NameOf(target, &m_Root); }

private:
    const GameObject& m_Root;
};

json DumpNode(const GameObject& go, TreeNamer& namer) {
    const Transform* t = go.transform();
    const Vector3 p = t->localPosition(), s = t->localScale();
    const Quaternion q = t->localRotation();
    json node = {{"name", go.name()},           {"active", go.activeSelf()},        {"layer", go.layer()},
                 {"position", {p.x, p.y, p.z}}, {"rotation", {q.x, q.y, q.z, q.w}}, {"scale", {s.x, s.y, s.z}},
                 {"components", json::array()}, {"children", json::array()}};
    for (const auto& c : go.components()) {
        // The transform is already covered by the position, rotation and scale written above, so
        // listing it again would make a rebuild meet it as an extra component.
        if (c.get() == t) continue;
        node["components"].push_back(
            {{"type", c->typeName()}, {"enabled", c->enabled()}, {"fields", JsonFieldWriter::Write(*c, &namer)}});
    }
    // Children are written in their order in the tree, which index steps such as "#2" in reference
    // texts depend on.
    for (size_t i = 0; i < go.childCount(); ++i) node["children"].push_back(DumpNode(*go.child(i), namer));
    return node;
}

}  // namespace

json TemplateBuilder::Dump(const GameObject& root) {
    TreeNamer namer(root);
    return DumpNode(root, namer);
}

std::unique_ptr<GameObject> TemplateBuilder::BuildSkeleton(const std::string& entryName, const json& tree) {
    // Fields still queued from an earlier skeleton are dropped here, so ReadFields has to run
    // before the next BuildSkeleton.
    m_Pending.clear();
    // The root counts towards k_MaxObjects, and BuildNode adds one for each child it creates.
    m_Objects = 1;
    auto root = GameObject::CreateTemplate(entryName);
    const std::string path = "objects/" + entryName;
    if (!tree.is_object()) {
        // A bad tree still yields the bare root named after the entry, so the caller gets an
        // object here and not null.
        m_Errors(path, "expected an object");
        return root;
    }
    BuildNode(*root, tree, path);
    return root;
}

void TemplateBuilder::BuildNode(GameObject& go, const json& node, const std::string& path) {
    NodeFields props;
    // Serves as the default: a node without "name" keeps the name the object was created with,
    // which is the entry name for the root and "GameObject" for a child.
    props.name = go.name();
    const json own = Without(node, {"components", "children"});
    JsonFieldReader::Read(props, &own, path, nullptr, m_Errors);
    // A bad layer is reported and replaced by 0, so SetLayer below never receives a value outside
    // 0..31.
    if (props.layer < 0 || props.layer > 31) {
        m_Errors(path + ".layer", "layer must be 0..31");
        props.layer = 0;
    }
    go.SetName(props.name);
    go.SetLayer(props.layer);
    go.transform()->SetLocalPosition(props.position);
    go.transform()->SetLocalRotation(props.rotation);
    go.transform()->SetLocalScale(props.scale);

    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            m_Errors(path + "/components", "expected a list");
        } else {
            for (size_t i = 0; i < it->size(); ++i) BuildComponent(go, (*it)[i], path, static_cast<int>(i));
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            m_Errors(path + "/children", "expected a list");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const std::string childPath = path + "/children/" + std::to_string(i);
                if (!(*it)[i].is_object()) {
                    m_Errors(childPath, "expected an object");
                    continue;
                }
                // Tested before the child is created, so the count never passes the limit. The
                // break leaves this list only, and a later list that still has an object to add
                // reports the limit again.
                if (m_Objects == k_MaxObjects) {
                    m_Errors(childPath, "a template holds at most " + std::to_string(k_MaxObjects) +
                                            " objects; the rest are skipped");
                    break;
                }
                ++m_Objects;
                GameObject* child = go.CreateTemplateChild("GameObject");
                BuildNode(*child, (*it)[i], childPath);
            }
        }
    }
    // Last, so that children are built under an active parent and follow it.
    if (!props.active) go.SetActive(false);
}

void TemplateBuilder::BuildComponent(GameObject& go, const json& description, const std::string& path, int index) {
    // Messages use the index until the type is known and the type name afterwards, for example
    // "objects/Coin/components/0" and then "objects/Coin/components/Animator".
    const std::string at = path + "/components/" + std::to_string(index);
    if (!description.is_object()) {
        m_Errors(at, "expected an object");
        return;
    }
    ComponentHeader header;
    const json own = Without(description, {"fields"});
    JsonFieldReader::Read(header, &own, at, nullptr, m_Errors);
    const std::string named = path + "/components/" + header.type;
    if (header.type.empty()) {
        m_Errors(at, "component without a type");
        return;
    }
    Component* c = ComponentRegistry::Add(go, header.type);
    if (!c) {
        m_Errors(named, "unknown component type \"" + header.type + "\"");
        return;
    }
    c->SetEnabled(header.enabled);
    auto fields = description.find("fields");
    // The fields are not read yet, because a reference may name an object or component that comes
    // later in the tree. A null pointer stands for a description without "fields".
    m_Pending.push_back({c, fields == description.end() ? nullptr : &*fields, named});
}

void TemplateBuilder::ReadFields(ReferenceResolver& resolver) {
    // Components are read in the order they were built, including those without fields. Clearing
    // the queue afterwards leaves no pointers into the JSON, so the caller may then release it.
    for (const PendingFields& p : m_Pending) JsonFieldReader::Read(*p.component, p.fields, p.path, &resolver, m_Errors);
    m_Pending.clear();
}

}  // namespace trilane
