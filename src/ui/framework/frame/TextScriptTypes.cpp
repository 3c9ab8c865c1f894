/*
 * Hands TextLocalization over to the Lua scripts. InstallTextScriptTypes gives LuaClient one
 * registration function; when that runs for a script environment, it binds the class-wide
 * translation calls, the methods of a single label and two of its fields. Format arguments arrive
 * as loose Lua values and pass through ToArgs before TextLocalization sees them.
 */
#include "ui/framework/frame/TextScriptTypes.h"

#include <functional>
#include <string>
#include <vector>

#include "lua/LuaBinding.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"
#include "lua/LuaObjectTypes.h"
#include "ui/framework/TextLocalization.h"

namespace Ombrel::UIFramework {

namespace {

using S = std::string;

// Format arguments as the scripts pass them: numbers, booleans and texts; anything else as its text.
LocalizationArgs ToArgs(const std::vector<QVLua::LuaValue>& values) {
    // The result has one entry for each value, in the same order, so positions hold: 3, 2.5 and
    // true become an integer, a number and a boolean at positions 0, 1 and 2.
    LocalizationArgs args;
    for (const QVLua::LuaValue& v : values) {
        switch (v.type()) {
            case QVLua::LuaValue::Type::Integer:
                args.emplace_back(static_cast<int64_t>(v.integer()));
                break;
            case QVLua::LuaValue::Type::Number:
                args.emplace_back(v.number());
                break;
            case QVLua::LuaValue::Type::Boolean:
                args.emplace_back(v.boolean());
                break;
            default:
                // A value of any other type, such as a table, goes in as an empty text; dropping
                // it would shift the arguments after it.
                args.emplace_back(v.type() == QVLua::LuaValue::Type::String ? v.string() : S());
                break;
        }
    }
    return args;
}

void RegisterTextScriptTypes(QVLua::LuaEnv& env) {
    using QVLua::LuaBinding;
    using QVLua::LuaObjectTypes;
    lua_State* L = env.L();
    LuaBinding::Function(L, "TextLocalization", "GetLocalization",
                         [](S key) { return TextLocalization::GetLocalization(key); });
    LuaBinding::Function(L, "TextLocalization", "FormatLocalization",
                         [](S key, std::vector<QVLua::LuaValue> args) {
                             return TextLocalization::FormatLocalization(key, ToArgs(args));
                         });
    LuaBinding::Function(L, "TextLocalization", "HasGetLocalization",
                         [] { return TextLocalization::HasGetLocalization(); });
    // The spelled-out std::function type carries the signature: first the label the script calls
    // the method on, then the script's own arguments.
    LuaObjectTypes::ObjectMethod(
        "SetKey", std::function<void(TextLocalization&, S, bool)>(
                      [](TextLocalization& t, S key, bool refresh) { t.SetKey(key, refresh); }));
    LuaObjectTypes::ObjectMethod(
        "SetKeyAndParams",
        std::function<void(TextLocalization&, S, bool, std::vector<QVLua::LuaValue>)>(
            [](TextLocalization& t, S key, bool refresh, std::vector<QVLua::LuaValue> args) {
                t.SetKeyAndParams(key, refresh, ToArgs(args));
            }));
    LuaObjectTypes::ObjectMethod(
        "RefreshText", std::function<void(TextLocalization&)>([](TextLocalization& t) { t.RefreshText(); }));
    LuaBinding::ObjectField("key", &TextLocalization::key);
    LuaBinding::ObjectField("isDynamic", &TextLocalization::isDynamic);
}

}  // namespace

void InstallTextScriptTypes() {
    static bool installed = false;
    if (installed) return;
    // Set before the call, so a second install adds no second registration.
    installed = true;
    QVLua::LuaClient::AddTypeRegistration(&RegisterTextScriptTypes);
}

}  // namespace Ombrel::UIFramework
