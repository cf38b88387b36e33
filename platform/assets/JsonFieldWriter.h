#pragma once
// Writes fields as JSON in the form JsonFieldReader reads, for dumps and debug inspection.
// References are named through a ReferenceNamer (null writes unnamed references as null);
// assets are written by their name. Main thread only.
#include <nlohmann/json.hpp>

#include "platform/assets/ReferenceNamer.h"
#include "platform/core/Fields.h"

namespace trilane {

class JsonFieldWriter final : public FieldVisitor {
public:
    explicit JsonFieldWriter(ReferenceNamer* namer) : m_Namer(namer) {}

    template <class T>
    static nlohmann::json Write(T& source, ReferenceNamer* namer) {
        JsonFieldWriter writer(namer);
        source.Fields(writer);
        return std::move(writer.m_Out);
    }

    void Visit(const char* name, bool& value) override { Put(name, value); }
    void Visit(const char* name, int& value) override { Put(name, value); }
    void Visit(const char* name, float& value) override { Put(name, value); }
    void Visit(const char* name, std::string& value) override { Put(name, value); }
    void Visit(const char* name, Vector2& value) override { Put(name, {value.x, value.y}); }
    void Visit(const char* name, Vector3& value) override { Put(name, {value.x, value.y, value.z}); }
    void Visit(const char* name, Vector4& value) override { Put(name, {value.x, value.y, value.z, value.w}); }
    void Visit(const char* name, Quaternion& value) override { Put(name, {value.x, value.y, value.z, value.w}); }
    void VisitRef(const char* name, RefBase& ref, const std::type_info& target, RefAccepts accepts) override;
    void VisitAsset(const char* name, AssetAccess& asset) override;
    void VisitList(const char* name, ListAccess& list) override;
    void VisitStruct(const char* name, StructAccess& fields) override;

private:
    // A list element is written in place of a named key.
    void Put(const char* name, nlohmann::json value);

    ReferenceNamer* m_Namer;
    nlohmann::json m_Out = nlohmann::json::object();
    bool m_Element = false;
};

}  // namespace trilane
