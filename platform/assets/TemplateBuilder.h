#pragma once
// Builds a dormant object tree (GameObject::CreateTemplate) from a package's JSON description:
//
//   {"name": "Segment1", "active": true, "layer": 9,
//    "position": [x,y,z], "rotation": [x,y,z,w] or Euler degrees [x,y,z], "scale": [x,y,z],
//    "components": [{"type": "BoxCollider", "enabled": true, "fields": {"size": [1,2,1]}}],
//    "children": [ ...nodes like this one... ]}
//
// Every key is optional ("name" defaults to the entry name). Building runs in two steps so that
// templates may refer to each other: BuildSkeleton makes the objects and components with their
// defaults, ReadFields fills the fields once the skeleton is known to the package. Problems are
// reported with their path ("objects/Segment1/children/2/components/BoxCollider.size") and
// skipped; the rest of the tree loads. Main thread only.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/assets/JsonFieldReader.h"
#include "platform/core/GameObject.h"

namespace trilane {

class TemplateBuilder {
public:
    // Objects in one template, the root included; children past it are reported and skipped. The
    // shipped templates have at most 10.
    static constexpr size_t k_MaxObjects = 4096;

    // errors must outlive the builder.
    explicit TemplateBuilder(const JsonFieldReader::ErrorSink& errors) : m_Errors(errors) {}

    // tree must stay alive until ReadFields has run.
    std::unique_ptr<GameObject> BuildSkeleton(const std::string& entryName, const nlohmann::json& tree);
    void ReadFields(ReferenceResolver& resolver);

    // The tree in the same form (every key written), for inspection and tests. References inside
    // the tree are written as "./path", others as "@root/path" of their own tree.
    static nlohmann::json Dump(const GameObject& root);

private:
    struct PendingFields {
        Component* component;
        const nlohmann::json* fields;
        std::string path;
    };
    void BuildNode(GameObject& go, const nlohmann::json& node, const std::string& path);
    void BuildComponent(GameObject& go, const nlohmann::json& description, const std::string& path, int index);

    const JsonFieldReader::ErrorSink& m_Errors;
    std::vector<PendingFields> m_Pending;
    size_t m_Objects = 0;
};

}  // namespace trilane
