/*
 * Checks the rapidjson module as scripts use it: what encode writes, how decode keeps kinds apart,
 * and which failures come back as nil with a message and which are raised. The fixture opens the
 * module once for each test and leaves it in the global json for later chunks.
 */
#include <gtest/gtest.h>

#include "lua/LuaEnv.h"
#include "lua/LuaJson.h"

using namespace QVLua;

namespace {

class LuaJsonTest : public ::testing::Test {
protected:
    LuaJsonTest() {
        // The module must be added before the require below, which finds it by this name.
        env.AddBuildin("rapidjson", &LuaJson::Open);
        env.DoString("json = require 'rapidjson'");
    }
    std::string Run(const std::string& code) { return env.DoString(code).front().string(); }
    LuaEnv env;
};

TEST_F(LuaJsonTest, EncodesAndRoundTrips) {
    // Lua gives no fixed order for table keys, so cases with several keys ask for sort_keys. The
    // integer 9007199254740993 is 2^53 + 1, which a double cannot hold, so it survives only if
    // integers stay integers.
    struct Case {
        const char* code;
        const char* expected;
    } cases[] = {
        {"return json.encode({b = 1, a = {1, 2.5, 'x'}}, {sort_keys = true})", R"({"a":[1,2.5,"x"],"b":1})"},
        {"return json.encode({})", "{}"},
        {"return json.encode({}, {empty_table_as_array = true})", "[]"},
        {"return json.encode(json.array())", "[]"},
        {"return json.encode({x = json.null, t = true}, {sort_keys = true})", R"({"t":true,"x":null})"},
        {"return json.encode(2.0)", "2.0"},
        {"return json.encode('a\"\\n')", R"("a\"\n")"},
        {"return json.encode({a = {1}}, {pretty = true})", "{\n    \"a\": [\n        1\n    ]\n}"},
        {"return json.encode(json.decode('{\"e\":{},\"l\":[],\"n\":null,\"i\":9007199254740993}'), "
         "{sort_keys = true})",
         R"({"e":{},"i":9007199254740993,"l":[],"n":null})"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
}

TEST_F(LuaJsonTest, SentinelsAndKinds) {
    // A null member is decoded to the json.null value because a Lua table cannot hold nil, and the
    // key would otherwise vanish.
    auto r = env.DoString(R"(
        local d = json.decode('{"a":[1,2],"o":{},"n":null,"f":1.5,"i":2}')
        return json.isobject(d), json.isarray(d.a), json.isobject(d.o), d.n == json.null, math.type(d.f), math.type(d.i)
    )");
    EXPECT_TRUE(r[0].boolean() && r[1].boolean() && r[2].boolean() && r[3].boolean());
    EXPECT_EQ(r[4].string(), "float");
    EXPECT_EQ(r[5].string(), "integer");
}

TEST_F(LuaJsonTest, BadInputGivesNilAndAMessageAndBadValuesAreErrors) {
    for (const char* text : {"{", "[1,]", "nul", "\"\\x\"", ""}) {
        env.SetGlobal("text", std::string(text));
        auto r = env.DoString("return json.decode(text)");
        EXPECT_TRUE(r[0].IsNil()) << text;
        EXPECT_NE(r[1].string().find("rapidjson.decode"), std::string::npos) << text;
    }
    // The brackets are never closed, so nil is right wherever the parser stops; the point is that
    // 100000 levels do not exhaust the stack.
    const std::string deep(100000, '[');
    env.SetGlobal("deep", deep);
    EXPECT_TRUE(env.DoString("return json.decode(deep)").front().IsNil());
    // A function, a table holding itself, NaN and a table used as a key have no JSON form, so
    // encode raises here.
    for (const char* bad : {"json.encode(print)", "local t = {} t.t = t return json.encode(t)",
                            "json.encode(0/0)", "json.encode({[{}] = 1})"})
        EXPECT_THROW(env.DoString(bad), LuaException) << bad;
}

}  // namespace
