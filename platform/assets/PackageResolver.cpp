/*
 * Turns reference texts into live objects or components, and live targets back into such texts.
 * ResolveObject splits off the part after the last colon as a component type, finds a root (the
 * tree being built, or a template from the lookup callback), walks the remaining path with
 * FindPath and lets PickComponent choose what the field accepts. NameOf goes the other way,
 * climbing parents to assemble the path. Failures give null and a message in error.
 */
#include "platform/assets/PackageResolver.h"

#include <cstdlib>

namespace trilane {
namespace {

Object* PickComponent(GameObject* go, const std::string& typeName, RefAccepts accepts, std::string& error) {
    if (!typeName.empty()) {
        // The first component with the given type name decides the outcome: if the field does not
        // accept it, the search ends with an error and no later component is tried.
        for (const auto& c : go->components())
            if (typeName == c->typeName()) {
                if (accepts(c.get())) return c.get();
                error = typeName + " on \"" + go->name() + "\" is not of the field's type";
                return nullptr;
            }
        error = "\"" + go->name() + "\" has no " + typeName;
        return nullptr;
    }
    // The object itself is offered before its components, so a field that accepts a GameObject
    // gets the object.
    if (accepts(go)) return go;
    for (const auto& c : go->components())
        if (accepts(c.get())) return c.get();
    error = "\"" + go->name() + "\" has no component of the field's type";
    return nullptr;
}

// Path of go below root ("" when go is root); false when go is not under root.
bool PathBelow(const GameObject* go, const GameObject* root, std::string& path) {
    // NameOf reuses one string for two calls, and a failed walk leaves names in it, so it has to
    // be emptied here.
    path.clear();
    for (const GameObject* g = go; g; g = g->parent()) {
        if (g == root) return true;
        path = path.empty() ? g->name() : g->name() + "/" + path;
    }
    return false;
}

}  // namespace

GameObject* PackageResolver::FindPath(GameObject* root, const std::string& path) {
    GameObject* at = root;
    size_t start = 0;
    while (at && start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        GameObject* next = nullptr;
        // "#2" takes the child at index 2. Digits followed by other characters, as in "#2x", match
        // nothing and are not retried as a name, while a lone "#" is looked up as an ordinary
        // name.
        if (part.size() > 1 && part[0] == '#') {
            char* tail = nullptr;
            const unsigned long i = std::strtoul(part.c_str() + 1, &tail, 10);
            if (*tail == '\0' && i < at->childCount()) next = at->child(i);
        } else {
            for (size_t i = 0; i < at->childCount() && !next; ++i)
                if (at->child(i)->name() == part) next = at->child(i);
        }
        at = next;
        // After the last part this lands beyond the end of path and the loop stops. A trailing
        // slash, as in "Body/", adds no further part.
        start = end + 1;
    }
    return at;
}

Object* PackageResolver::ResolveObject(const std::string& text, RefAccepts accepts, std::string& error) {
    std::string rest, typeName;
    GameObject* root = nullptr;
    // For "./Body:Animator" the target is "./Body" and the type name "Animator". Since any colon
    // starts a type name, an object name containing one cannot end a text that has no type.
    const size_t colon = text.rfind(':');
    const std::string target = colon == std::string::npos ? text : text.substr(0, colon);
    if (colon != std::string::npos) typeName = text.substr(colon + 1);
    if (target == "." || target.starts_with("./")) {
        if (!m_Tree) {
            error = "\"" + text + "\": only objects can refer into their own tree";
            return nullptr;
        }
        root = m_Tree;
        // Both "." and "./" leave rest empty, which FindPath answers with the root itself.
        rest = target.size() > 2 ? target.substr(2) : "";
    } else if (target.starts_with("@") && target.size() > 1) {
        const size_t slash = target.find('/');
        // In "@Coin/Body" the slash is at 5, so the entry is the 4 characters from 1, "Coin", and
        // rest is "Body".
        const std::string entry = target.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
        rest = slash == std::string::npos ? "" : target.substr(slash + 1);
        root = m_Objects(entry, error);
        if (!root) return nullptr;
    } else {
        error = "bad reference \"" + text + "\": use \"./path\" or \"@entry/path\"";
        return nullptr;
    }
    GameObject* go = FindPath(root, rest);
    if (!go) {
        error = "no object \"" + rest + "\" under \"" + root->name() + "\"";
        return nullptr;
    }
    return PickComponent(go, typeName, accepts, error);
}

std::shared_ptr<Asset> PackageResolver::ResolveAsset(const std::string& name, std::string& error) {
    return m_Assets(name, error);
}

std::string PackageResolver::NameOf(const Object& target, const GameObject* tree) {
    const auto* go = dynamic_cast<const GameObject*>(&target);
    const auto* component = dynamic_cast<const Component*>(&target);
    if (component) go = component->gameObject();
    if (!go) return {};
    const GameObject* root = go;
    while (root->parent()) root = root->parent();
    std::string path;
    std::string text;
    if (tree && PathBelow(go, tree, path))
        text = path.empty() ? "." : "./" + path;
    else {
        // Outside tree, or without one, the path is built again from the topmost parent, giving
        // for example "@Coin/Body".
        PathBelow(go, root, path);
        text = "@" + root->name() + (path.empty() ? "" : "/" + path);
    }
    if (component) text += std::string(":") + component->typeName();
    return text;
}

}  // namespace trilane
