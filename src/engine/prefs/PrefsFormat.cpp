/*
 * Turns the preference map into indented JSON text and reads such text back. Each value is written
 * as an object with one member whose name gives the type, so an int 5 and a float 5 stay apart on
 * the way back. Decoding checks the format number before it looks at any value, then adds entries
 * one at a time and stops at the first bad one with a reason.
 */
#include "engine/prefs/PrefsFormat.h"

#include <cstdint>

#include "engine/json/Json.h"
#include "engine/json/JsonWriter.h"

namespace engine::prefs {
namespace {

namespace bj = boost::json;

// Written by EncodeStore and required exactly by DecodeStore: after a change here, stores already
// on disk no longer load.
constexpr int64_t kFormat = 1;

}  // namespace

std::string EncodeStore(const Values& values) {
    json::JsonWriter w(true);
    w.BeginObject();
    w.Key("format");
    w.Int(kFormat);
    w.Key("values");
    w.BeginObject();
    for (const auto& [key, value] : values) {
        w.Key(key);
        w.BeginObject();
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
            w.Key("int");
            w.Int(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            w.Key("float");
            w.Float(*f);
        } else {
            w.Key("string");
            w.String(std::get<std::string>(value));
        }
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
    std::string text = w.Take();
    text += '\n';
    return text;
}

std::string DecodeStore(std::string_view text, Values& out) {
    json::ParseOptions options;
    options.allowInvalidUtf8 = true;  // strings are kept byte for byte
    options.maxDepth = 8;
    bj::value doc;
    std::string error;
    if (!json::TryParse(text, doc, &error, options)) return error;
    const bj::object* top = doc.if_object();
    if (top == nullptr) return "not a JSON object";
    // The fallback of -1 differs from kFormat, so a store without the number is refused too.
    int64_t format = json::GetInt64(doc, "format", -1);
    if (format != kFormat) {
        const bj::value* found = json::Find(doc, "format");
        return "unsupported format " +
               (found != nullptr ? json::Serialize(*found) : std::string("(missing)"));
    }
    const bj::object* values = json::GetObject(doc, "values");
    if (values == nullptr) return "no \"values\" object";
    for (const bj::key_value_pair& entry : *values) {
        std::string key(entry.key().data(), entry.key().size());
        const bj::object* typed = entry.value().if_object();
        // Both {} and an entry with two members are refused, since neither names one type.
        if (typed == nullptr || typed->size() != 1) return "entry \"" + key + "\" is not a typed value";
        const bj::key_value_pair& kv = *typed->begin();
        std::string_view type(kv.key().data(), kv.key().size());
        const bj::value& v = kv.value();
        if (type == "int") {
            int64_t i = 0;
            // The range check comes before the cast: 2147483648 is refused here instead of
            // wrapping to -2147483648.
            if (json::ToInt64(v, i) != json::Conversion::Ok || i < INT32_MIN || i > INT32_MAX)
                return "entry \"" + key + "\" has a bad int";
            // The key is moved only after the checks, because their error texts still use it.
            out.insert_or_assign(std::move(key), static_cast<int32_t>(i));
        } else if (type == "float") {
            float f = 0.0f;
            if (json::ToFloat(v, f) != json::Conversion::Ok) return "entry \"" + key + "\" has a bad float";
            out.insert_or_assign(std::move(key), f);
        } else if (type == "string") {
            if (!v.is_string()) return "entry \"" + key + "\" has a bad string";
            out.insert_or_assign(std::move(key), std::string(v.get_string().data(), v.get_string().size()));
        } else {
            return "entry \"" + key + "\" has the unknown type \"" + std::string(type) + "\"";
        }
    }
    return {};
}

}  // namespace engine::prefs
