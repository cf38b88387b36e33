#pragma once
// Asset type name -> loader, for every package entry that is not an object template.
//
// Two kinds of registration, each module calling them once at start-up:
//   RegisterData<ThemeData>("ThemeData")  a plain data class deriving from Asset with a Fields
//                                          list; built empty, then its fields are read from the
//                                          entry's "fields" object (references to templates and
//                                          assets of the same package included).
//   Register<Mesh>("Mesh", loader)        custom code reading the entry's JSON and blob.
// A data class that declares `std::string Validate() const` is checked once its fields are read:
// a non-empty answer says why the asset is unusable; it is reported like any content problem
// and the entry does not load (its loads give null), so no caller ever holds such an asset.
// Registering a name again replaces the earlier loader. Main thread only; loaders run on the
// main thread and may create engine or GPU resources.
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/assets/AssetLoadContext.h"
#include "platform/core/Asset.h"

namespace trilane {

class AssetRegistry {
public:
    // Returns the asset, or null after reporting through context.Error.
    using Loader = std::function<std::shared_ptr<Asset>(AssetLoadContext& context)>;
    // Fills an asset made by create; run after the asset is known to the package, so that
    // entries referring to each other resolve.
    using Filler = std::function<void(Asset& asset, AssetLoadContext& context)>;
    // Why a filled asset cannot be used, or "".
    using Validator = std::function<std::string(const Asset& asset)>;

    struct Entry {
        std::string typeName;
        const std::type_info* type = nullptr;
        Loader create;
        Filler fill;         // may be empty
        Validator validate;  // may be empty
    };

    template <class T>
    static void Register(std::string_view typeName, Loader loader) {
        Add(Entry{std::string(typeName), &typeid(T), std::move(loader), {}, {}});
    }
    template <class T>
    static void RegisterData(std::string_view typeName) {
        Entry entry{std::string(typeName),
                    &typeid(T),
                    [](AssetLoadContext&) { return std::make_shared<T>(); },
                    [](Asset& a, AssetLoadContext& c) { c.ReadFields(static_cast<T&>(a)); },
                    {}};
        if constexpr (requires(const T& t) {
                          { t.Validate() } -> std::convertible_to<std::string>;
                      })
            entry.validate = [](const Asset& a) { return static_cast<const T&>(a).Validate(); };
        Add(std::move(entry));
    }
    static void Add(Entry entry);
    static void Unregister(std::string_view typeName);
    // Null when no loader has that name.
    static const Entry* Find(std::string_view typeName);
    // The registered name of a class, or its C++ name when it is not registered.
    static std::string NameOf(const std::type_info& type);
};

}  // namespace trilane
