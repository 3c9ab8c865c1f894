/*
 * Turns script values and format arguments into text and writes it to the engine console. The
 * LogLua methods go through BuildMessage, which joins the value's text with the traceback, while
 * Log, LogWarning and LogError go straight to FormatWith. Both paths use TextOf for values that
 * have no direct format argument type. The shared logSwitch is tested before the text is built, so
 * a muted call costs no formatting.
 */
#include "lua/lib/LuaDebugger.h"

#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "engine/text/Format.h"
#include "lua/LuaEnv.h"

namespace QVLua {

namespace {
// A value's own __tostring may raise: it runs protected.
int ToText(lua_State* L) {
    // Pushes the converted text on top of the stack, where the returned count of 1 picks it up as
    // the result.
    luaL_tolstring(L, 1, nullptr);
    return 1;
}
// The scripts switch their log for one run.
const engine::RunScope::Entry switchEntry =
    engine::RunScope::Value("LuaDebugger::logSwitch", LuaDebugger::logSwitch, true);
}  // namespace

std::string LuaDebugger::TextOf(const LuaValue& v) {
    switch (v.type()) {
        case LuaValue::Type::Nil:
            return "Null";
        case LuaValue::Type::Boolean:
            return v.boolean() ? "True" : "False";
        case LuaValue::Type::Integer:
            return std::to_string(v.integer());
        case LuaValue::Type::Number:
            // std::to_string would print six decimals, turning 0.5 into "0.500000", so the
            // engine's formatter is used.
            return engine::Format("{0}", v.number());
        case LuaValue::Type::String:
            return v.string();
        default: {
            lua_State* L = v.ref().State();
            // Without a state no Lua call is possible, so the type name stands in for the text.
            if (L == nullptr) return std::string(v.TypeName());
            // Lua expects the function below its arguments, so ToText is pushed before the value.
            lua_pushcfunction(L, ToText);
            v.Push(L);
            std::vector<LuaValue> r = detail::ProtectedCall(L, 1);
            // An empty result list gives an empty text, which keeps front() from being called on
            // it.
            return r.empty() ? std::string() : r.front().string();
        }
    }
}

std::string LuaDebugger::FormatWith(const std::string& format, const LuaVarArgs& args) {
    // Without arguments the text bypasses the formatter, so braces in it are printed as they are.
    if (args.values.empty()) return format;
    std::vector<std::string> texts;
    std::vector<engine::FormatArg> list;
    // Reserving room for every argument means that texts never reallocates in the loop, so strings
    // already handed to list stay where they are.
    texts.reserve(args.values.size());
    for (const LuaValue& v : args.values) {
        if (v.type() == LuaValue::Type::Integer)
            list.emplace_back(v.integer());
        else if (v.type() == LuaValue::Type::Number)
            list.emplace_back(v.number());
        else if (v.type() == LuaValue::Type::Boolean)
            list.emplace_back(v.boolean());
        else
            list.emplace_back(texts.emplace_back(TextOf(v)));
    }
    return engine::Format(format, list);
}

std::string LuaDebugger::BuildMessage(const LuaValue& obj, const std::string& traceback,
                                      const LuaVarArgs& args, bool colorful) {
    if (obj.IsNil()) return "Null\n" + traceback;
    const std::string text = colorful ? "<color=#FF4040>" + TextOf(obj) + "</color>\n" + traceback
                                      : TextOf(obj) + "\n" + traceback;
    // Formats the joined text as a whole, so placeholders inside obj are filled: "{0} hp" with the
    // argument 5 starts the message with "5 hp".
    return FormatWith(text, args);
}

void LuaDebugger::LogLua(const LuaValue& obj, const std::string& traceback, const LuaVarArgs& args) {
    if (logSwitch) engine::Debug::Log(BuildMessage(obj, traceback, args, false));
}
void LuaDebugger::LogLuaColorful(const LuaValue& obj, const std::string& traceback, const LuaVarArgs& args) {
    if (logSwitch) engine::Debug::Log(BuildMessage(obj, traceback, args, true));
}
void LuaDebugger::LogLuaError(const LuaValue& obj, const std::string& traceback, const LuaVarArgs& args) {
    engine::Debug::LogError(BuildMessage(obj, traceback, args, false));
}
void LuaDebugger::Log(const std::string& str, const LuaVarArgs& args) {
    if (logSwitch) engine::Debug::Log(FormatWith(str, args));
}
void LuaDebugger::LogWarning(const std::string& str, const LuaVarArgs& args) {
    if (logSwitch) engine::Debug::LogWarning(FormatWith(str, args));
}
void LuaDebugger::LogError(const std::string& str, const LuaVarArgs& args) {
    if (logSwitch) engine::Debug::LogError(FormatWith(str, args));
}
void LuaDebugger::TestLog() { engine::Debug::LogError("TEST"); }

}  // namespace QVLua
