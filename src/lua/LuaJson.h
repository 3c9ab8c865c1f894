#pragma once

#include <string>
#include <string_view>

struct lua_State;

namespace QVLua {

// The built-in module "rapidjson" (require "rapidjson"), over Boost.JSON:
// - encode(value [, {pretty = bool, sort_keys = bool, empty_table_as_array = bool}]) -> text; a value
//   that has no JSON form (a function, a cycle, NaN, a key that is neither string nor integer) is a
//   script error;
// - decode(text) -> value, or nil and a message for text that does not parse; nesting is capped;
// - null: the sentinel of JSON null in both directions;
// - object([t]) / array([t]): mark a table (a new one without argument) so that it encodes as that kind,
//   also when empty; decoded objects and arrays come marked; isobject(v) / isarray(v) test the mark.
// There are no file functions.
class LuaJson {
public:
    static constexpr int kMaxDepth = 128;
    // The module opener for package.preload.
    static int Open(lua_State* L);
};

}  // namespace QVLua
