/*
 * Gives scripts a JSON module with an encoder, a decoder, a null value and marks for objects and
 * arrays. Encoding walks a Lua value recursively into one string; decoding parses the whole text
 * with Boost.JSON first and then builds tables from the result. Both directions share two registry
 * metatables and one sentinel address, so a decoded null, empty array or empty object encodes back
 * to the same form. Open creates the metatables and has to run in a state before the functions are
 * used there.
 */
#include "lua/LuaJson.h"

#include <algorithm>
#include <boost/json.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <lua.hpp>
#include <stdexcept>
#include <vector>

#include "engine/json/JsonWriter.h"
#include "lua/LuaEnv.h"

namespace QVLua {

namespace {

// The address is what counts; the content is not read. A light userdata can stand in a table where
// nil would remove the entry.
char kNullSentinel = 0;
constexpr const char* kObjectMeta = "rapidjson.object";
constexpr const char* kArrayMeta = "rapidjson.array";

struct EncodeOptions {
    bool pretty = false;
    bool sortKeys = false;
    bool emptyTableAsArray = false;
};

bool IsNull(lua_State* L, int idx) {
    return lua_type(L, idx) == LUA_TLIGHTUSERDATA && lua_touserdata(L, idx) == &kNullSentinel;
}

// 0 unmarked, 1 object, 2 array
int MarkOf(lua_State* L, int idx) {
    // Pushes nothing when there is no metatable, so this return needs no pop. On the other path
    // the value's own metatable stays at -2 for both comparisons, and the last pop removes it with
    // the second marker.
    if (!lua_getmetatable(L, idx)) return 0;
    luaL_getmetatable(L, kObjectMeta);
    const bool object = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 1);
    luaL_getmetatable(L, kArrayMeta);
    const bool array = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return object ? 1 : (array ? 2 : 0);
}

void AppendNumber(std::string& out, lua_State* L, int idx) {
    char buf[64];
    if (lua_isinteger(L, idx)) {
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(lua_tointeger(L, idx)));
        out.append(buf, r.ptr);
        return;
    }
    const double d = lua_tonumber(L, idx);
    if (!std::isfinite(d))
        throw std::runtime_error("rapidjson.encode: a number that is not finite has no JSON form");
    // to_chars ignores the locale and gives the shortest text that reads back as the same double.
    // 2.0 comes out as "2" and gets ".0", while 1e100 comes out as "1e+100" and is left alone.
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    std::string text(buf, r.ptr);
    // A float stays a float on the way back.
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    out += text;
}

void Newline(std::string& out, const EncodeOptions& o, int depth) {
    if (!o.pretty) return;
    out += '\n';
    out.append(static_cast<size_t>(depth) * 4, ' ');
}

void Encode(lua_State* L, int idx, std::string& out, const EncodeOptions& o, int depth);

std::string KeyText(lua_State* L, int idx) {
    // The type is tested before lua_tolstring because that call turns a number into a string in
    // place, which would confuse a running lua_next.
    if (lua_type(L, idx) == LUA_TSTRING) {
        size_t len = 0;
        const char* s = lua_tolstring(L, idx, &len);
        return std::string(s, len);
    }
    if (lua_type(L, idx) == LUA_TNUMBER && lua_isinteger(L, idx))
        return std::to_string(lua_tointeger(L, idx));
    throw std::runtime_error("rapidjson.encode: a table key must be a string or an integer");
}

// idx must be an absolute index, since the pushes below would shift a relative one; the callers
// pass 1 or lua_gettop.
void EncodeTable(lua_State* L, int idx, std::string& out, const EncodeOptions& o, int depth) {
    // The depth limit is also what ends a table that contains itself.
    if (depth >= LuaJson::kMaxDepth)
        throw std::runtime_error("rapidjson.encode: nesting too deep (or a cycle)");
    // Each level keeps its value on the stack while the next one runs, so room is reserved per
    // level.
    if (!lua_checkstack(L, 6)) throw std::runtime_error("rapidjson.encode: nesting too deep");
    const int mark = MarkOf(L, idx);
    const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, idx));
    size_t count = 0;
    bool sequence = true;
    lua_pushnil(L);
    while (lua_next(L, idx) != 0) {
        ++count;
        if (!(lua_type(L, -2) == LUA_TNUMBER && lua_isinteger(L, -2) && lua_tointeger(L, -2) >= 1 &&
              lua_tointeger(L, -2) <= n))
            sequence = false;
        lua_pop(L, 1);
    }
    // If all keys are integers in 1..n and there are n of them, they are exactly 1..n. For {10,
    // 20, x = 5} the length is 2, the key x clears the flag, and the table is written as an
    // object.
    sequence = sequence && static_cast<lua_Integer>(count) == n;
    // A mark decides before the content does. An unmarked empty table could be either form and
    // becomes {} unless the option asks for [].
    bool asArray =
        mark == 2 || (mark == 0 && count > 0 && sequence) || (mark == 0 && count == 0 && o.emptyTableAsArray);
    if (mark == 2 && !sequence && count > 0)
        throw std::runtime_error("rapidjson.encode: an array with holes or keys");
    if (asArray) {
        out += '[';
        for (lua_Integer i = 1; i <= n; ++i) {
            if (i > 1) out += ',';
            Newline(out, o, depth + 1);
            lua_rawgeti(L, idx, i);
            Encode(L, lua_gettop(L), out, o, depth + 1);
            lua_pop(L, 1);
        }
        if (n > 0) Newline(out, o, depth);
        out += ']';
        return;
    }
    std::vector<std::pair<std::string, int>> keys;  // text, and the key's stack copy is not kept: re-read
    lua_pushnil(L);
    while (lua_next(L, idx) != 0) {
        // Popping the value leaves the key on top, where KeyText reads it and the next lua_next
        // needs it.
        lua_pop(L, 1);
        keys.emplace_back(KeyText(L, -1), lua_type(L, -1));
    }
    // Keys are compared as text, so "10" comes before "2". Without sorting the order is that of
    // lua_next, which Lua leaves unspecified.
    if (o.sortKeys) std::sort(keys.begin(), keys.end());
    out += '{';
    bool first = true;
    for (const auto& [key, keyType] : keys) {
        if (!first) out += ',';
        first = false;
        Newline(out, o, depth + 1);
        engine::json::AppendQuoted(out, key);
        out += o.pretty ? ": " : ":";
        // The integer 5 and the string "5" are different keys in Lua, so the text is turned back
        // into the kind it came from before the lookup.
        if (keyType == LUA_TNUMBER)
            lua_pushinteger(L, std::stoll(key));
        else
            lua_pushlstring(L, key.data(), key.size());
        lua_rawget(L, idx);
        Encode(L, lua_gettop(L), out, o, depth + 1);
        lua_pop(L, 1);
    }
    if (!keys.empty()) Newline(out, o, depth);
    out += '}';
}

void Encode(lua_State* L, int idx, std::string& out, const EncodeOptions& o, int depth) {
    switch (lua_type(L, idx)) {
        case LUA_TNIL:
            out += "null";
            return;
        case LUA_TBOOLEAN:
            out += lua_toboolean(L, idx) ? "true" : "false";
            return;
        case LUA_TNUMBER:
            AppendNumber(out, L, idx);
            return;
        case LUA_TSTRING: {
            size_t len = 0;
            const char* s = lua_tolstring(L, idx, &len);
            engine::json::AppendQuoted(out, std::string_view(s, len));
            return;
        }
        case LUA_TTABLE:
            EncodeTable(L, idx, out, o, depth);
            return;
        case LUA_TLIGHTUSERDATA:
            if (IsNull(L, idx)) {
                out += "null";
                return;
            }
            break;
        default:
            break;
    }
    throw std::runtime_error(std::string("rapidjson.encode: a ") + luaL_typename(L, idx) +
                             " value has no JSON form");
}

bool OptionAt(lua_State* L, int idx, const char* name) {
    lua_getfield(L, idx, name);
    const bool on = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return on;
}

int EncodeBody(lua_State* L) {
    EncodeOptions o;
    if (lua_type(L, 2) == LUA_TTABLE) {
        o.pretty = OptionAt(L, 2, "pretty");
        o.sortKeys = OptionAt(L, 2, "sort_keys");
        o.emptyTableAsArray = OptionAt(L, 2, "empty_table_as_array");
    }
    // Drops the options and also fills in a missing argument with nil, so encode() gives "null".
    lua_settop(L, 1);
    std::string out;
    Encode(L, 1, out, o, 0);
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

// Leaves one value on the stack. The recursion is bounded by the max_depth given to the parser.
void Push(lua_State* L, const boost::json::value& v, int depth) {
    if (!lua_checkstack(L, 4)) throw std::runtime_error("nesting too deep");
    switch (v.kind()) {
        case boost::json::kind::null:
            lua_pushlightuserdata(L, &kNullSentinel);
            return;
        case boost::json::kind::bool_:
            lua_pushboolean(L, v.get_bool() ? 1 : 0);
            return;
        case boost::json::kind::int64:
            lua_pushinteger(L, v.get_int64());
            return;
        case boost::json::kind::uint64: {
            const uint64_t u = v.get_uint64();
            // Integers above INT64_MAX do not fit Lua's integer and become floats, which can lose
            // low digits.
            if (u <= static_cast<uint64_t>(INT64_MAX))
                lua_pushinteger(L, static_cast<lua_Integer>(u));
            else
                lua_pushnumber(L, static_cast<double>(u));
            return;
        }
        case boost::json::kind::double_:
            lua_pushnumber(L, v.get_double());
            return;
        case boost::json::kind::string: {
            const auto& s = v.get_string();
            lua_pushlstring(L, s.data(), s.size());
            return;
        }
        case boost::json::kind::array: {
            const auto& a = v.get_array();
            // The cap limits the reservation alone; a longer array still gets all its elements as
            // the table grows.
            lua_createtable(L, static_cast<int>(std::min<size_t>(a.size(), 1u << 20)), 0);
            lua_Integer i = 1;
            for (const auto& e : a) {
                Push(L, e, depth + 1);
                lua_rawseti(L, -2, i++);
            }
            luaL_setmetatable(L, kArrayMeta);
            return;
        }
        case boost::json::kind::object: {
            const auto& o = v.get_object();
            lua_createtable(L, 0, static_cast<int>(std::min<size_t>(o.size(), 1u << 20)));
            for (const auto& kv : o) {
                lua_pushlstring(L, kv.key().data(), kv.key().size());
                Push(L, kv.value(), depth + 1);
                lua_rawset(L, -3);
            }
            luaL_setmetatable(L, kObjectMeta);
            return;
        }
    }
}

int DecodeBody(lua_State* L) {
    // Bad input is reported as nil and a message, not raised. A number is refused too, although
    // Lua would convert it to a string.
    if (lua_type(L, 1) != LUA_TSTRING) {
        lua_pushnil(L);
        lua_pushliteral(L, "rapidjson.decode: a string is expected");
        return 2;
    }
    size_t len = 0;
    const char* s = lua_tolstring(L, 1, &len);
    boost::json::parse_options options;
    options.max_depth = LuaJson::kMaxDepth;
    boost::system::error_code ec;
    boost::json::value v = boost::json::parse(boost::json::string_view(s, len), ec, {}, options);
    if (ec) {
        lua_pushnil(L);
        const std::string message = "rapidjson.decode: " + ec.message();
        lua_pushlstring(L, message.data(), message.size());
        return 2;
    }
    Push(L, v, 0);
    return 1;
}

// Marks the given table itself and replaces a metatable it already had. Anything else, or no
// argument, gives a new empty table.
int Mark(lua_State* L, const char* meta) {
    if (lua_type(L, 1) != LUA_TTABLE) {
        lua_settop(L, 0);
        lua_newtable(L);
    }
    lua_settop(L, 1);
    luaL_setmetatable(L, meta);
    return 1;
}
int ObjectFn(lua_State* L) { return Mark(L, kObjectMeta); }
int ArrayFn(lua_State* L) { return Mark(L, kArrayMeta); }
int IsObjectFn(lua_State* L) {
    lua_pushboolean(L, lua_type(L, 1) == LUA_TTABLE && MarkOf(L, 1) == 1);
    return 1;
}
int IsArrayFn(lua_State* L) {
    lua_pushboolean(L, lua_type(L, 1) == LUA_TTABLE && MarkOf(L, 1) == 2);
    return 1;
}

}  // namespace

int LuaJson::Open(lua_State* L) {
    // If the name is already registered, luaL_newmetatable pushes the existing table, so opening
    // the module twice in one state keeps earlier marks valid.
    luaL_newmetatable(L, kObjectMeta);
    lua_pushliteral(L, "object");
    lua_setfield(L, -2, "__jsontype");
    lua_pop(L, 1);
    luaL_newmetatable(L, kArrayMeta);
    lua_pushliteral(L, "array");
    lua_setfield(L, -2, "__jsontype");
    lua_pop(L, 1);

    lua_createtable(L, 0, 8);
    // The two bodies throw C++ exceptions and are therefore wrapped in Guarded; the mark functions
    // below throw none themselves.
    lua_pushcfunction(L, detail::Guarded<EncodeBody>);
    lua_setfield(L, -2, "encode");
    lua_pushcfunction(L, detail::Guarded<DecodeBody>);
    lua_setfield(L, -2, "decode");
    lua_pushlightuserdata(L, &kNullSentinel);
    lua_setfield(L, -2, "null");
    lua_pushcfunction(L, ObjectFn);
    lua_setfield(L, -2, "object");
    lua_pushcfunction(L, ArrayFn);
    lua_setfield(L, -2, "array");
    lua_pushcfunction(L, IsObjectFn);
    lua_setfield(L, -2, "isobject");
    lua_pushcfunction(L, IsArrayFn);
    lua_setfield(L, -2, "isarray");
    return 1;
}

}  // namespace QVLua
