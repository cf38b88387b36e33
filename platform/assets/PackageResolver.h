#pragma once
// Resolves reference and asset texts within one package:
//   "."                 the root of the tree being built
//   "./Body/Head"       a descendant of that root, by child names ("#2" picks the third child)
//   "@Coin"             the root of the package's object template named "Coin"
//   "@Coin/Body"        a descendant of that template
//   any of these + ":Animator"   that object's component of this type name
// Without ":Type", a field that wants a component gets the object's first component of the
// field's type. Asset fields name a package asset entry ("SkyMesh"). Main thread only.
#include <functional>
#include <string>

#include "platform/assets/ReferenceResolver.h"
#include "platform/core/GameObject.h"

namespace trilane {

class PackageResolver final : public ReferenceResolver {
public:
    using ObjectLookup = std::function<GameObject*(const std::string& entry, std::string& error)>;
    using AssetLookup = std::function<std::shared_ptr<Asset>(const std::string& entry, std::string& error)>;

    // tree may be null (data assets have no tree of their own).
    PackageResolver(GameObject* tree, ObjectLookup objects, AssetLookup assets)
        : m_Tree(tree), m_Objects(std::move(objects)), m_Assets(std::move(assets)) {}

    Object* ResolveObject(const std::string& text, RefAccepts accepts, std::string& error) override;
    std::shared_ptr<Asset> ResolveAsset(const std::string& name, std::string& error) override;

    // The descendant of root at path ("" is root itself); null when there is none.
    static GameObject* FindPath(GameObject* root, const std::string& path);
    // The reference text naming target from inside tree (./...) or as another template (@...).
    static std::string NameOf(const Object& target, const GameObject* tree);

private:
    GameObject* m_Tree;
    ObjectLookup m_Objects;
    AssetLookup m_Assets;
};

}  // namespace trilane
