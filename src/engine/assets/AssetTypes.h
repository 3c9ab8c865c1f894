#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

// The contents of a text or bytes file of the catalog. Both kinds answer `text()` and `bytes()`; only the
// way the file was listed differs. `bytes()` is the file exactly as stored; `text()` leaves out a leading
// UTF-8 byte-order mark, so a table saved by an editor that writes one still parses.
class TextAsset : public Object {
public:
    TextAsset() = default;
    TextAsset(std::string name, std::string data);
    static constexpr std::string_view StaticTypeName() { return "TextAsset"; }
    std::string_view GetTypeName() const override { return "TextAsset"; }

    std::string_view text() const { return std::string_view(data_).substr(bomLength_); }
    std::span<const uint8_t> bytes() const {
        return {reinterpret_cast<const uint8_t*>(data_.data()), data_.size()};
    }
    int64_t dataSize() const { return static_cast<int64_t>(data_.size()); }

private:
    std::string data_;
    size_t bomLength_ = 0;
};

// Base of the designer-authored data assets (asset sets, presets, settings). A subclass declares its
// designer fields with BOOST_DESCRIBE_CLASS(T, (ScriptableObject), ...) and is registered by name with
// DataAssetTypes::Register<T>(); a "data" entry of the catalog names the registered type.
class ScriptableObject : public Object {
public:
    using Object::Object;
    static constexpr std::string_view StaticTypeName() { return "ScriptableObject"; }
    std::string_view GetTypeName() const override { return "ScriptableObject"; }
};
BOOST_DESCRIBE_STRUCT(ScriptableObject, (), ())

// A plain JSON record (BOOST_DESCRIBE_STRUCT, read through the JSON layer with its hooks) carried as an
// asset; registered with DataAssetTypes::RegisterRecord<R>(name).
template <class R>
class RecordAsset : public ScriptableObject {
public:
    using ScriptableObject::ScriptableObject;
    static constexpr std::string_view StaticTypeName() { return "RecordAsset"; }
    std::string_view GetTypeName() const override { return "RecordAsset"; }
    R value{};
};

}  // namespace engine
