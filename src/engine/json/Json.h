#pragma once

#include <boost/json/storage_ptr.hpp>
#include <boost/json/value.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json/JsonError.h"

namespace engine::json {

class JsonWriter;

struct ParseOptions {
    // Nesting limit; deeper documents are rejected rather than risking the stack.
    std::size_t maxDepth = 64;
    bool allowComments = false;
    bool allowTrailingCommas = false;
    // Keep strings byte for byte even when they are not valid UTF-8 (the preference store needs that).
    bool allowInvalidUtf8 = false;
    // Where the document's nodes are allocated; empty: the default heap. A large document that is read
    // once and dropped (a configuration table) goes into an arena of its own, freed in one piece: freed
    // node by node its hundreds of thousands of small blocks fragment the heap for everything after it.
    // Parse returns the document on this storage as it was built; TryParse's `out` keeps its own, so a
    // document parsed into another one is copied across.
    boost::json::storage_ptr storage;
};

// Untyped documents. Numbers with a fraction or exponent are read as the nearest double (the stock
// reader may be off by a unit in the last place, which would break round trips).
// Throws JsonError "malformed JSON at line L, column C: <reason>".
boost::json::value Parse(std::string_view text, const ParseOptions& options = {});
bool TryParse(std::string_view text, boost::json::value& out, std::string* error = nullptr,
              const ParseOptions& options = {});

// Members in stored order; numbers and strings in the forms JsonWriter documents.
std::string Serialize(const boost::json::value& value, bool pretty = false);
void Write(JsonWriter& writer, const boost::json::value& value);

// Small accessors for hand-read documents. `object` may be any value: a non-object, an absent member,
// or a member that does not convert exactly gives the fallback.
const boost::json::value* Find(const boost::json::value& object, std::string_view key);
const boost::json::object* GetObject(const boost::json::value& object, std::string_view key);
const boost::json::array* GetArray(const boost::json::value& object, std::string_view key);
int32_t GetInt(const boost::json::value& object, std::string_view key, int32_t fallback = 0);
int64_t GetInt64(const boost::json::value& object, std::string_view key, int64_t fallback = 0);
float GetFloat(const boost::json::value& object, std::string_view key, float fallback = 0.0f);
double GetDouble(const boost::json::value& object, std::string_view key, double fallback = 0.0);
bool GetBool(const boost::json::value& object, std::string_view key, bool fallback = false);
std::string GetString(const boost::json::value& object, std::string_view key, std::string_view fallback = {});

enum class Conversion { Ok, WrongKind, OutOfRange };

// Exact conversions shared by the accessors and the record reader. An integer target accepts integral
// numbers of any stored form (3, 3.0, 3e0); a floating target accepts any number plus the strings
// "NaN", "Infinity" and "-Infinity".
Conversion ToInt64(const boost::json::value& value, int64_t& out);
Conversion ToUInt64(const boost::json::value& value, uint64_t& out);
Conversion ToDouble(const boost::json::value& value, double& out);
Conversion ToFloat(const boost::json::value& value, float& out);

}  // namespace engine::json
