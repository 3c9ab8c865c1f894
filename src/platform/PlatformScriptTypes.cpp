/*
 * Exposes the platform controllers, two account requests of CommonModel and the WeChat id request
 * to Lua. InstallPlatformScriptTypes only queues the registration with LuaClient, which supplies
 * the environment when it is run. The method bindings are thin forwards, so a script call on the
 * base type reaches the override of whichever controller is in place.
 */
#include "platform/PlatformScriptTypes.h"

#include <functional>
#include <string>

#include "data/CommonModel.h"
#include "lua/LuaBinding.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"
#include "lua/LuaObjectTypes.h"
#include "platform/IOSController.h"
#include "platform/PlatformController.h"
#include "platform/WxData.h"

namespace platform {

namespace {

using Tarvolin::PlatformContorller::IOSController;
using Tarvolin::PlatformContorller::PlatformController;
using QVLua::LuaObjectTypes;

constexpr const char* kControllerPath = "Tarvolin.PlatformContorller.PlatformController";
constexpr const char* kIOSPath = "Tarvolin.PlatformContorller.IOSController";

// Deduces the object, result and argument types from a plain function pointer. A lambda does not
// match that parameter during deduction, which is why each caller puts a unary plus before its
// lambda.
template <class T, class R, class... A>
void Method(const char* name, R (*fn)(T&, A...)) {
    LuaObjectTypes::Method<T, R, A...>(name, std::function<R(T&, A...)>(fn));
}

void RegisterController(lua_State* L) {
    using P = PlatformController;
    // The base type is registered ahead of IOSController, which is tied to it further down.
    LuaObjectTypes::Type<P>(L, kControllerPath);
    // The getter asks InstPtr at each read, so scripts see a controller put in place later, and
    // the shared handle keeps alive the one they hold. Assigning to the field raises a Lua error.
    LuaObjectTypes::StaticField(
        L, kControllerPath, "Inst",
        [](lua_State* S) {
            LuaObjectTypes::Push<P>(S, P::InstPtr());
            return 1;
        },
        [](lua_State* S) -> int { return luaL_error(S, "PlatformController.Inst cannot be set"); });
    Method(
        "OpenStore", +[](P& p) { p.OpenStore(); });
    Method(
        "OpenWriteReviewPage", +[](P& p) { p.OpenWriteReviewPage(); });
    // The Lua function arrives as a std::function, and the controller's override decides when it
    // is called and with which code.
    Method(
        "LoginToPlatform", +[](P& p, std::function<void(int32_t)> callback) { p.LoginToPlatform(callback); });
    Method(
        "LogoutFromPlatform", +[](P& p) { p.LogoutFromPlatform(); });
    Method(
        "RebindUserId", +[](P& p) { p.RebindUserId(); });
    Method(
        "RevertUserId", +[](P& p, bool force, bool refuse) { p.RevertUserId(force, refuse); });
    Method(
        "DeleteAccount", +[](P& p, std::function<void(bool)> callback) { p.DeleteAccount(callback); });
    Method(
        "SetWxOpenId", +[](P& p, std::string id) { p.SetWxOpenId(id); });
    Method(
        "SwitchPlatform", +[](P& p) { p.SwitchPlatform(); });
    Method(
        "GetWxOpenId", +[](P& p) { return p.GetWxOpenId(); });
    Method(
        "GetUserName", +[](P& p) { return p.GetUserName(); });
    Method(
        "GetAPPID", +[](P& p) { return p.GetAPPID(); });
    Method(
        "GetPlatformName", +[](P& p) { return p.GetPlatformName(); });

    // A Game Center controller crosses as a platform controller; its own table holds its static.
    LuaObjectTypes::TypeAs<IOSController, P>(L, kIOSPath);
    // Reads and writes go straight to the C++ static, so both sides share one value and no copy is
    // kept in Lua.
    LuaObjectTypes::StaticField(
        L, kIOSPath, "IsRefuseAtPresent",
        [](lua_State* S) {
            lua_pushboolean(S, IOSController::IsRefuseAtPresent ? 1 : 0);
            return 1;
        },
        [](lua_State* S) {
            // The setter receives the table, the key and the value, so the value is at index 3.
            // Lua truth applies: nil and false clear the flag, and anything else, even 0, sets it.
            IOSController::IsRefuseAtPresent = lua_toboolean(S, 3) != 0;
            return 0;
        });
}

void RegisterAccountRequests(lua_State* L) {
    // Only these two requests are bound here.
    LuaObjectTypes::Type<CommonModel>(L, "CommonModel");
    Method(
        "BindToPlatform", +[](CommonModel& m) { m.BindToPlatform(); });
    Method(
        "SwitchAccount", +[](CommonModel& m) { m.SwitchAccount(); });
}

void RegisterPlatformScriptTypes(QVLua::LuaEnv& env) {
    lua_State* L = env.L();
    RegisterController(L);
    RegisterAccountRequests(L);
    // Scripts call this as a plain function with two callbacks: the first takes the id as a
    // string, the second an integer warning code.
    QVLua::LuaBinding::Function(
        L, "WxData", "GetWxOpenId",
        [](std::function<void(std::string)> callback, std::function<void(int32_t)> warningCallback) {
            WxData::GetWxOpenId(std::move(callback), std::move(warningCallback));
        });
}

}  // namespace

void InstallPlatformScriptTypes() {
    // Repeated calls would otherwise add the same registration again. The flag lasts for the whole
    // process.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QVLua::LuaClient::AddTypeRegistration(&RegisterPlatformScriptTypes);
}

}  // namespace platform
