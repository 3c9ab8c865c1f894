#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine::prefs {

// The text of the preference store file. Every player's stored records live in it, so the format is
// kept as it is (a test pins the exact text):
//
//   {"format": 1, "values": {"<key>": {"int": 5}, "<key>": {"float": 0.5}, "<key>": {"string": "..."}}}
//
// written indented, keys in byte order, one line break at the end. Strings are kept byte for byte, also
// when they are not UTF-8; floats to the bit.
using Value = std::variant<int32_t, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

std::string EncodeStore(const Values& values);
// Adds the values of `text` to `out`; returns an empty string when `text` is a whole store, else the
// reason it is not (`out` may then hold part of it).
std::string DecodeStore(std::string_view text, Values& out);

}  // namespace engine::prefs
