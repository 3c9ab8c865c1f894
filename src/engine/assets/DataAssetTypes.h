#pragma once

#include <boost/json/value.hpp>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/FieldReader.h"
#include "engine/json/JsonRecord.h"

namespace engine {

// The record types a "data" entry of the catalog may name. Register them at start, before the catalog
// is initialised or loaded from. A data asset whose document has errors answers none (with the error
// lines): game data is either whole or missing, never half read.
class DataAssetTypes {
public:
    // Makes the asset from its document; reports problems to the reader.
    using Factory = std::function<std::shared_ptr<ScriptableObject>(const boost::json::value& document,
                                                                    FieldReader& reader)>;

    // A ScriptableObject subclass, its described designer fields read from the document's members
    // (references to other assets by address are allowed; see FieldReader.h).
    template <class T>
    static void Register(std::string name = std::string(T::StaticTypeName())) {
        static_assert(std::is_base_of_v<ScriptableObject, T>, "data assets derive from ScriptableObject");
        Put(std::move(name), [](const boost::json::value& document, FieldReader& reader) {
            const boost::json::object* object = document.if_object();
            if (object == nullptr) {
                reader.Error("expected an object, got " + fields_detail::KindOf(document));
                return std::shared_ptr<ScriptableObject>();
            }
            auto asset = std::make_shared<T>();
            ReadDescribedFields(reader, *object, *asset);
            return std::static_pointer_cast<ScriptableObject>(asset);
        });
    }

    // A plain JSON record (BOOST_DESCRIBE_STRUCT), read by the JSON layer with its hooks and carried as
    // RecordAsset<R>.
    template <class R>
    static void RegisterRecord(std::string name) {
        Put(std::move(name), [](const boost::json::value& document, FieldReader& reader) {
            auto asset = std::make_shared<RecordAsset<R>>();
            try {
                json::FromValueOverwrite(document, asset->value);
            } catch (const json::JsonError& e) {
                reader.Error(e.what());
                return std::shared_ptr<ScriptableObject>();
            }
            return std::static_pointer_cast<ScriptableObject>(asset);
        });
    }

    static void Put(std::string name, Factory factory);
    static const Factory* Find(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace engine
