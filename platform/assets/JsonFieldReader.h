#pragma once
// Fills a component's (or data asset's) fields from a JSON object, through its Fields list.
//
// Values: bool; int (integral numbers); float (any number); string; Vector2/3/4 as [x,y(,z(,w))];
// Quaternion as [x,y,z,w] or Euler degrees [x,y,z]; Ref as reference text (see AssetBundle.h)
// or null; assets by entry name or null; lists as arrays; nested structs as objects.
// A missing key keeps the field's default. A wrong value, a bad reference or a key the field
// list never asks for is reported to the error sink with its path (e.g. "...BoxCollider.size")
// and changes nothing; the other fields still load. Main thread only (references are engine
// objects).
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/assets/ReferenceResolver.h"
#include "platform/core/Fields.h"

namespace trilane {

class JsonFieldReader final : public FieldVisitor {
public:
    // path names the JSON object for messages; message is the bare complaint.
    using ErrorSink = std::function<void(const std::string& path, const std::string& message)>;

    // Reads the keys of object (null reads as "no keys"). resolver may be null (references fail).
    JsonFieldReader(const nlohmann::json* object, std::string path, ReferenceResolver* resolver,
                    const ErrorSink& errors);

    // Runs fields(visitor), then reports the keys it never asked for.
    template <class T>
    static void Read(T& target, const nlohmann::json* object, const std::string& path, ReferenceResolver* resolver,
                     const ErrorSink& errors) {
        JsonFieldReader reader(object, path, resolver, errors);
        target.Fields(reader);
        reader.ReportUnknownKeys();
    }
    void ReportUnknownKeys();

    void Visit(const char* name, bool& value) override;
    void Visit(const char* name, int& value) override;
    void Visit(const char* name, float& value) override;
    void Visit(const char* name, std::string& value) override;
    void Visit(const char* name, Vector2& value) override;
    void Visit(const char* name, Vector3& value) override;
    void Visit(const char* name, Vector4& value) override;
    void Visit(const char* name, Quaternion& value) override;
    void VisitRef(const char* name, RefBase& ref, const std::type_info& target, RefAccepts accepts) override;
    void VisitAsset(const char* name, AssetAccess& asset) override;
    void VisitList(const char* name, ListAccess& list) override;
    void VisitStruct(const char* name, StructAccess& fields) override;

private:
    // Reads one value (a list element); every name it is asked for resolves to that value.
    JsonFieldReader(const nlohmann::json& element, std::string path, ReferenceResolver* resolver,
                    const ErrorSink& errors);

    const nlohmann::json* Find(const char* name);
    std::string PathOf(const char* name) const;
    void Fail(const char* name, const std::string& message) const;
    template <int N>
    bool ReadFloats(const char* name, float (&out)[N], const char* expected);

    const nlohmann::json* m_Object = nullptr;
    const nlohmann::json* m_Element = nullptr;
    std::string m_Path;
    ReferenceResolver* m_Resolver;
    const ErrorSink& m_Errors;
    std::vector<std::string> m_Asked;
};

}  // namespace trilane
