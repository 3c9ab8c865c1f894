#pragma once

#include <string_view>

#include "lua/LuaClient.h"

namespace QVLua {

// The calling operations on a script table: table.funcName(table, args spread). Unlike the host's
// typed form, the typed forms here spread their arguments too.
class LuaTableExtensions {
public:
    static void CallTableFunc(const LuaTable& table, std::string_view funcName) {
        LuaClient::CallMethod(table, funcName, {});
    }
    static void CallTableFunc(const LuaTable& table, std::string_view funcName, const LuaArgs& args) {
        LuaClient::CallMethod(table, funcName, LuaClient::Spread(args));
    }
    template <class T>
    static T CallTableFunc(const LuaTable& table, std::string_view funcName) {
        return LuaClient::FirstAs<T>(LuaClient::CallMethod(table, funcName, {}), funcName);
    }
    template <class T>
    static T CallTableFunc(const LuaTable& table, std::string_view funcName, const LuaArgs& args) {
        return LuaClient::FirstAs<T>(LuaClient::CallMethod(table, funcName, LuaClient::Spread(args)),
                                     funcName);
    }
};

}  // namespace QVLua
