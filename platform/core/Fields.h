/*
 * Routes a named field to the visitor function for its type, chosen at compile time in
 * FieldVisitor's call operator. References, assets, lists and nested structs reach the visitor
 * through type-erased interfaces, so a visitor itself needs no templates. List elements and nested
 * structs call back into the same visitor, which makes nesting work to any depth. Values are
 * passed by mutable reference, so one field list serves both reading and writing.
 */
#pragma once
// One list of a component's scene fields serves loading from a package, remapping references
// on Instantiate and debug inspection. A component lists its fields once:
//
//     void Fields(FieldVisitor& v) override { v("speed", speed); v("target", target); }
//
// Supported: bool, int, float, std::string, Vector2/3/4, Quaternion, enums (as int), Ref<T>,
// std::shared_ptr<T> of an Asset type, nested structs with their own Fields, and std::vector
// of any of these.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace trilane {

class FieldVisitor;

class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t size() const = 0;
    virtual void resize(size_t n) = 0;
    // Visits element i as a field named "" (a struct element visits its own fields).
    virtual void VisitElement(size_t i, FieldVisitor& v) = 0;
};

class StructAccess {
public:
    virtual ~StructAccess() = default;
    virtual void VisitFields(FieldVisitor& v) = 0;
};

class AssetAccess {
public:
    virtual ~AssetAccess() = default;
    virtual const std::type_info& type() const = 0;
    virtual std::shared_ptr<Asset> get() const = 0;
    // Returns false (and changes nothing) when the asset is not of the field's type.
    virtual bool set(const std::shared_ptr<Asset>& asset) = 0;
};

using RefAccepts = bool (*)(Object*);

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(const char* name, bool& value) = 0;
    virtual void Visit(const char* name, int& value) = 0;
    virtual void Visit(const char* name, float& value) = 0;
    virtual void Visit(const char* name, std::string& value) = 0;
    virtual void Visit(const char* name, Vector2& value) = 0;
    virtual void Visit(const char* name, Vector3& value) = 0;
    virtual void Visit(const char* name, Vector4& value) = 0;
    virtual void Visit(const char* name, Quaternion& value) = 0;
    // accepts tells whether an object can be stored in this reference.
    virtual void VisitRef(const char* name, RefBase& ref, const std::type_info& target, RefAccepts accepts) = 0;
    virtual void VisitAsset(const char* name, AssetAccess& asset) = 0;
    virtual void VisitList(const char* name, ListAccess& list) = 0;
    virtual void VisitStruct(const char* name, StructAccess& fields) = 0;

    template <class T>
    void operator()(const char* name, T& value);
};

// A visitor that ignores everything; derive and override what you need.
class NullFieldVisitor : public FieldVisitor {
public:
    void Visit(const char*, bool&) override {}
    void Visit(const char*, int&) override {}
    void Visit(const char*, float&) override {}
    void Visit(const char*, std::string&) override {}
    void Visit(const char*, Vector2&) override {}
    void Visit(const char*, Vector3&) override {}
    void Visit(const char*, Vector4&) override {}
    void Visit(const char*, Quaternion&) override {}
    void VisitRef(const char*, RefBase&, const std::type_info&, RefAccepts) override {}
    void VisitAsset(const char*, AssetAccess&) override {}
    // Still walks into the elements, as VisitStruct walks into the fields, so a derived visitor
    // that overrides one kind of value also meets it inside lists and structs. An override of
    // either function has to do this walk itself, or the nested values are skipped.
    void VisitList(const char*, ListAccess& list) override {
        for (size_t i = 0; i < list.size(); ++i) list.VisitElement(i, *this);
    }
    void VisitStruct(const char*, StructAccess& fields) override { fields.VisitFields(*this); }
};

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};
// Holds when Fields can be called on a non-const T with a visitor; its return type does not
// matter.
template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};

// Binds to the field itself, not to a copy, so set changes the component directly. T has to
// convert to Asset: a shared_ptr to any other type stops compiling at get.
template <class T>
class TypedAssetAccess final : public AssetAccess {
public:
    explicit TypedAssetAccess(std::shared_ptr<T>& p) : m_Ptr(p) {}
    const std::type_info& type() const override { return typeid(T); }
    std::shared_ptr<Asset> get() const override { return m_Ptr; }
    bool set(const std::shared_ptr<Asset>& asset) override {
        // Null clears a field of any asset type and counts as success. It is handled first because
        // the cast below also gives null for a mismatch.
        if (!asset) {
            m_Ptr.reset();
            return true;
        }
        // Cast into a local, so that a mismatch leaves the old asset in place.
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) return false;
        m_Ptr = std::move(typed);
        return true;
    }

private:
    std::shared_ptr<T>& m_Ptr;
};

template <class T>
class TypedListAccess final : public ListAccess {
public:
    explicit TypedListAccess(std::vector<T>& v) : m_Vec(v) {}
    size_t size() const override { return m_Vec.size(); }
    // Elements that remain keep their values and new ones are value-initialized. Growing may move
    // the storage, so a reference to an element taken before is no longer valid.
    void resize(size_t n) override { m_Vec.resize(n); }
    void VisitElement(size_t i, FieldVisitor& v) override;

private:
    std::vector<T>& m_Vec;
};

template <class T>
class TypedStructAccess final : public StructAccess {
public:
    explicit TypedStructAccess(T& s) : m_Struct(s) {}
    void VisitFields(FieldVisitor& v) override { m_Struct.Fields(v); }

private:
    T& m_Struct;
};

}  // namespace detail

template <class T>
void FieldVisitor::operator()(const char* name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        // The visitor works on an int copy, which is cast back afterwards whether or not it
        // changed. Nothing checks that an enumerator has the value: a visitor that writes 7 stores
        // 7.
        int v = static_cast<int>(value);
        Visit(name, v);
        value = static_cast<T>(v);
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = typename detail::IsRef<T>::Target;
        // The lambda captures nothing, so it converts to the plain RefAccepts pointer and carries
        // the target type to a visitor that cannot name it. Null is accepted, as an empty
        // reference.
        VisitRef(name, value, typeid(Target),
                 [](Object* o) { return o == nullptr || dynamic_cast<Target*>(o) != nullptr; });
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        // This accessor and those below live on the stack, so a visitor must not keep one after
        // its call returns.
        detail::TypedAssetAccess<typename detail::IsSharedPtr<T>::Element> access(value);
        VisitAsset(name, access);
    } else if constexpr (detail::IsVector<T>::value) {
        detail::TypedListAccess<typename detail::IsVector<T>::Element> access(value);
        VisitList(name, access);
    } else if constexpr (detail::HasFields<T>) {
        detail::TypedStructAccess<T> access(value);
        VisitStruct(name, access);
    } else {
        // The Visit overloads take non-const references, which allow no arithmetic conversion: a
        // double field fails to compile here instead of being narrowed to float.
        Visit(name, value);
    }
}

// The index is not checked; i must be below size().
template <class T>
void detail::TypedListAccess<T>::VisitElement(size_t i, FieldVisitor& v) {
    // std::vector<bool> hands out proxy objects, not bool references, so the element goes through
    // a local and is written back.
    if constexpr (std::is_same_v<T, bool>) {
        bool b = m_Vec[i];
        v.Visit("", b);
        m_Vec[i] = b;
    } else {
        // Goes through the call operator again, so an element is routed like a field: for a vector
        // of vectors of int, each inner vector arrives as VisitList with an empty name.
        v("", m_Vec[i]);
    }
}

}  // namespace trilane
