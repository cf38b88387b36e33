/*
 * Builds JSON from visited fields, with Put placing each value either under its name or, for a
 * list element, as the whole output.
 */
#include "platform/assets/JsonFieldWriter.h"

namespace trilane {

using nlohmann::json;

void JsonFieldWriter::Put(const char* name, json value) {
    if (m_Element)
        m_Out = std::move(value);
    else
        m_Out[name] = std::move(value);
}

void JsonFieldWriter::VisitRef(const char* name, RefBase& ref, const std::type_info&, RefAccepts) {
    Object* target = ref.object();
    Put(name, target && m_Namer ? json(m_Namer->NameOf(*target)) : json(nullptr));
}

void JsonFieldWriter::VisitAsset(const char* name, AssetAccess& asset) {
    std::shared_ptr<Asset> a = asset.get();
    Put(name, a ? json(a->name) : json(nullptr));
}

void JsonFieldWriter::VisitList(const char* name, ListAccess& list) {
    json items = json::array();
    for (size_t i = 0; i < list.size(); ++i) {
        JsonFieldWriter element(m_Namer);
        // Makes Put replace m_Out outright, so a list of ints comes out as [1,2] and not as
        // objects with keys.
        element.m_Element = true;
        list.VisitElement(i, element);
        items.push_back(std::move(element.m_Out));
    }
    Put(name, std::move(items));
}

void JsonFieldWriter::VisitStruct(const char* name, StructAccess& fields) {
    // The nested writer starts as an empty object, so a struct with no fields still gives {}.
    JsonFieldWriter nested(m_Namer);
    fields.VisitFields(nested);
    Put(name, std::move(nested.m_Out));
}

}  // namespace trilane
