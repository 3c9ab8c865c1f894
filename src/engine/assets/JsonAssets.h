#pragma once

// The assets that hold a parsed document. Apart from AssetTypes.h so that the JSON library stays out of
// the many files that only name an asset type.

#include <boost/json/value.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/AssetTypes.h"

namespace engine {

// A data entry without a registered type: the document itself, for code that reads it by hand.
class JsonAsset : public ScriptableObject {
public:
    using ScriptableObject::ScriptableObject;
    static constexpr std::string_view StaticTypeName() { return "JsonAsset"; }
    std::string_view GetTypeName() const override { return "JsonAsset"; }
    boost::json::value value;
};

// A scene description, kept parsed; the catalog's scene provider builds scenes from it.
class SceneAsset : public Object {
public:
    SceneAsset(std::string name, boost::json::value description, std::string file)
        : Object(std::move(name)), description_(std::move(description)), file_(std::move(file)) {}
    static constexpr std::string_view StaticTypeName() { return "SceneAsset"; }
    std::string_view GetTypeName() const override { return "SceneAsset"; }
    const boost::json::value& description() const { return description_; }
    // The file it came from, as error lines name it.
    const std::string& file() const { return file_; }

private:
    boost::json::value description_;
    std::string file_;
};

}  // namespace engine
