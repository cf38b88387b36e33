/*
 * Turns JSON values into typed fields as a Fields list visits them. Each visit looks its key up
 * through Find, leaves the field alone when the key is absent, checks the value's form and then
 * either assigns it or passes a path and message to the error sink. When reading an object, Find
 * also notes the names asked for, so ReportUnknownKeys must run after the visits. Lists and
 * structs are read by further readers that share the resolver and sink and extend the path.
 */
#include "platform/assets/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trilane {

using nlohmann::json;

// The sink is kept by reference, so it must outlive the reader. A value that is not an object is
// reported once and then treated as absent, which keeps the defaults.
JsonFieldReader::JsonFieldReader(const json* object, std::string path, ReferenceResolver* resolver,
                                 const ErrorSink& errors)
    : m_Object(object), m_Path(std::move(path)), m_Resolver(resolver), m_Errors(errors) {
    if (m_Object && !m_Object->is_object()) {
        m_Errors(m_Path, "expected an object of fields");
        m_Object = nullptr;
    }
}

// Here m_Object stays null, so no names are recorded and ReportUnknownKeys does nothing.
JsonFieldReader::JsonFieldReader(const json& element, std::string path, ReferenceResolver* resolver,
                                 const ErrorSink& errors)
    : m_Element(&element), m_Path(std::move(path)), m_Resolver(resolver), m_Errors(errors) {}

const json* JsonFieldReader::Find(const char* name) {
    if (m_Element) return m_Element;
    if (!m_Object) return nullptr;
    m_Asked.emplace_back(name);
    auto it = m_Object->find(name);
    return it == m_Object->end() ? nullptr : &*it;
}

std::string JsonFieldReader::PathOf(const char* name) const {
    // An element's path already ends in its index, such as "a[2]", so the name adds nothing.
    if (m_Element || !*name) return m_Path;
    return m_Path + "." + name;
}

void JsonFieldReader::Fail(const char* name, const std::string& message) const { m_Errors(PathOf(name), message); }

void JsonFieldReader::ReportUnknownKeys() {
    if (!m_Object) return;
    for (const auto& [key, value] : m_Object->items())
        if (std::find(m_Asked.begin(), m_Asked.end(), key) == m_Asked.end()) Fail(key.c_str(), "unknown field");
}

void JsonFieldReader::Visit(const char* name, bool& value) {
    const json* v = Find(name);
    if (!v) return;
    if (v->is_boolean())
        value = v->get<bool>();
    else
        Fail(name, "expected true or false");
}

void JsonFieldReader::Visit(const char* name, int& value) {
    const json* v = Find(name);
    if (!v) return;
    // The range is tested in 64 bits, since a cast of 3000000000 to int would not keep its value.
    if (v->is_number_integer() && v->get<int64_t>() >= std::numeric_limits<int>::min() &&
        v->get<int64_t>() <= std::numeric_limits<int>::max()) {
        value = static_cast<int>(v->get<int64_t>());
    } else if (v->is_number_float() && std::floor(v->get<double>()) == v->get<double>() &&
               std::abs(v->get<double>()) < 2147483647.0) {
        // Whole floats count as integers: 3.0 gives 3, while 3.5 ends in the error below.
        value = static_cast<int>(v->get<double>());
    } else {
        Fail(name, "expected an integer");
    }
}

namespace {

// A number that fits a float without becoming infinite.
bool IsFiniteFloat(const json& v) { return v.is_number() && std::isfinite(v.get<float>()); }

}  // namespace

void JsonFieldReader::Visit(const char* name, float& value) {
    const json* v = Find(name);
    if (!v) return;
    if (IsFiniteFloat(*v))
        value = v->get<float>();
    else
        Fail(name, "expected a finite number");
}

void JsonFieldReader::Visit(const char* name, std::string& value) {
    const json* v = Find(name);
    if (!v) return;
    if (v->is_string())
        value = v->get<std::string>();
    else
        Fail(name, "expected a string");
}

template <int N>
bool JsonFieldReader::ReadFloats(const char* name, float (&out)[N], const char* expected) {
    const json* v = Find(name);
    if (!v) return false;
    // The whole array is checked before anything is copied, so a bad third number cannot leave out
    // half filled.
    const bool ok = v->is_array() && v->size() == N && std::all_of(v->begin(), v->end(), IsFiniteFloat);
    if (!ok) {
        Fail(name, std::string("expected ") + expected + " of finite numbers");
        return false;
    }
    for (int i = 0; i < N; ++i) out[i] = (*v)[i].get<float>();
    return true;
}

void JsonFieldReader::Visit(const char* name, Vector2& value) {
    float f[2];
    if (ReadFloats(name, f, "[x,y]")) value = Vector2(f[0], f[1]);
}

void JsonFieldReader::Visit(const char* name, Vector3& value) {
    float f[3];
    if (ReadFloats(name, f, "[x,y,z]")) value = Vector3(f[0], f[1], f[2]);
}

void JsonFieldReader::Visit(const char* name, Vector4& value) {
    float f[4];
    if (ReadFloats(name, f, "[x,y,z,w]")) value = Vector4(f[0], f[1], f[2], f[3]);
}

void JsonFieldReader::Visit(const char* name, Quaternion& value) {
    const json* v = Find(name);
    if (!v) return;
    const bool numbers = v->is_array() && std::all_of(v->begin(), v->end(), IsFiniteFloat);
    if (numbers && v->size() == 4) {
        // The JSON order is x, y, z, w but the constructor takes w first, so index 3 leads:
        // [0,0,0,1] is the identity rotation.
        const Quaternion q((*v)[3].get<float>(), (*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
        // A zero (or overflowing) length has no direction to normalise to.
        const float length = glm::length(q);
        if (std::isfinite(length) && length > 0)
            value = glm::normalize(q);
        else
            Fail(name, "expected a rotation [x,y,z,w] of non-zero, finite length");
    } else if (numbers && v->size() == 3) {
        value = EulerToQuaternion(Vector3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()));
    } else {
        Fail(name, "expected [x,y,z,w] or Euler degrees [x,y,z] of finite numbers");
    }
}

void JsonFieldReader::VisitRef(const char* name, RefBase& ref, const std::type_info&, RefAccepts accepts) {
    const json* v = Find(name);
    if (!v) return;
    if (v->is_null()) {
        // An explicit null clears the reference, whereas a missing key leaves it alone.
        ref.Reset();
        return;
    }
    if (!v->is_string()) {
        Fail(name, "expected a reference (\"./path\", \"@entry/path\") or null");
        return;
    }
    // This text is what gets reported when there is no resolver; with one, ResolveObject is handed
    // it along with the name.
    std::string error = "references cannot be resolved here";
    Object* target = m_Resolver ? m_Resolver->ResolveObject(v->get<std::string>(), accepts, error) : nullptr;
    if (target)
        ref.SetObject(target);
    else
        Fail(name, error);
}

void JsonFieldReader::VisitAsset(const char* name, AssetAccess& asset) {
    const json* v = Find(name);
    if (!v) return;
    if (v->is_null()) {
        asset.set(nullptr);
        return;
    }
    if (!v->is_string()) {
        Fail(name, "expected an asset name or null");
        return;
    }
    std::string error = "assets cannot be resolved here";
    std::shared_ptr<Asset> found = m_Resolver ? m_Resolver->ResolveAsset(v->get<std::string>(), error) : nullptr;
    // A name that resolves can still fail: set answers false when the asset is not of the field's
    // type.
    if (!found)
        Fail(name, error);
    else if (!asset.set(found))
        Fail(name, "asset '" + v->get<std::string>() + "' is not of the field's type");
}

void JsonFieldReader::VisitList(const char* name, ListAccess& list) {
    const json* v = Find(name);
    if (!v) return;
    if (!v->is_array()) {
        Fail(name, "expected a list");
        return;
    }
    // Sized first so that VisitElement has a slot for each index. An element that fails is
    // reported under its own path and keeps what the resize left there, so the list stays as long
    // as the JSON array.
    list.resize(v->size());
    const std::string base = PathOf(name);
    for (size_t i = 0; i < v->size(); ++i) {
        JsonFieldReader element((*v)[i], base + "[" + std::to_string(i) + "]", m_Resolver, m_Errors);
        list.VisitElement(i, element);
    }
}

void JsonFieldReader::VisitStruct(const char* name, StructAccess& fields) {
    const json* v = Find(name);
    if (!v) return;
    if (!v->is_object()) {
        Fail(name, "expected an object");
        return;
    }
    // A struct inside a list works too: Find returns the element and PathOf its indexed path, and
    // the nested reader then looks up keys in that object.
    JsonFieldReader nested(v, PathOf(name), m_Resolver, m_Errors);
    fields.VisitFields(nested);
    nested.ReportUnknownKeys();
}

}  // namespace trilane
