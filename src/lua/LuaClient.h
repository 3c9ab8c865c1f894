#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "foundation/QuarnSingleton.h"
#include "lua/LuaEnv.h"
#include "lua/LuaException.h"
#include "lua/LuaTraits.h"

namespace QVLua {

// The host of the one Lua state of the process. All of its state is class-wide, so there is one state
// however the component is found or made. Main thread only.
//
// Errors: the start chunks ("require 'Main'" and "Main()") close the state again and raise LuaException
// to the caller of Init, so a later Init starts afresh. The calling operations raise LuaException with
// the script's message and traceback. Entry points forwarded from frames, engine events and the scene
// reports log the error with its traceback and go on.
class LuaClient : public QuarnSingleton<LuaClient> {
public:
    static constexpr std::string_view StaticTypeName() { return "LuaClient"; }
    std::string_view GetTypeName() const override { return StaticTypeName(); }

public:
    using OnSceneLoad = std::function<void(int32_t sceneIndex, std::string sceneName)>;
    using OnSceneLoaded = std::function<void(std::string sceneName)>;
    using OnSceneUnload = std::function<void(int32_t sceneIndex, std::string sceneName)>;
    using OnClickEscape = std::function<void()>;
    using OnClick = std::function<void(engine::Vector3 pos)>;
    using OnOnApplicationPause = std::function<void(bool pause)>;
    using OnOnApplicationFocus = std::function<void(bool focus)>;

    // Where script modules come from: the asset key ("LuaScripts/" + name with slashes) to the playable
    // bytes, none when there is no such asset. The asset layer installs its LoadLuaScript.
    using ScriptSource = std::function<std::optional<std::vector<uint8_t>>(std::string_view key)>;

    static inline std::unique_ptr<LuaEnv> luaEnv;
    // Published as "DEBUG_HOST" when a state is made.
    static inline std::string debugHost = "localhost";
    static inline OnSceneLoad onSceneLoad;
    static inline OnSceneLoaded onSceneLoaded;
    static inline OnSceneUnload onSceneUnload;
    static inline OnClickEscape onClickEscape;
    static inline OnClick onClick;
    static inline OnOnApplicationPause onApplicationPause;
    static inline OnOnApplicationFocus onApplicationFocus;

    static void SetScriptSource(ScriptSource source);
    // Runs on every new state before any script (the script libraries register their types here). The
    // registrations are kept for the whole run.
    static void AddTypeRegistration(std::function<void(LuaEnv&)> registration);

    // Creates and starts the state when there is none, then reports the active scene.
    void Init();
    void SceneLoad();
    void SceneUnload();
    static void Dispose();
    // Whether a state is running.
    static bool IsRunning() { return luaEnv != nullptr && !luaEnv->IsDisposed(); }
    static LuaEnv& Env();

    // -- calling operations --
    // Calls the global function at `path` with every element of `param` as one argument.
    static std::vector<LuaValue> CallLua(std::string_view path, const LuaArgs& param = {});
    template <class T>
    static T CallLua(std::string_view path, const LuaArgs& param = {}) {
        return FirstAs<T>(CallLua(path, param), path);
    }
    // table.funcName(table) and table.funcName(table, args spread).
    static void CallTableFunc(const LuaTable& table, std::string_view funcName);
    static void CallTableFunc(const LuaTable& table, std::string_view funcName, const LuaArgs& args);
    template <class T>
    static T CallTableFunc(const LuaTable& table, std::string_view funcName) {
        return FirstAs<T>(CallMethod(table, funcName, {}), funcName);
    }
    // The host's typed form hands the array over as one argument (no spreading).
    template <class T>
    static T CallTableFunc(const LuaTable& table, std::string_view funcName, const LuaArgs& args) {
        return FirstAs<T>(CallMethod(table, funcName, {LuaArg(args)}), funcName);
    }
    // The global value at `path` converted to T (a table, a callback type, an interface through
    // LuaInterfaces); nil gives the empty value.
    template <class T>
    static T GetInPath(std::string_view path) {
        return detail::ResultAs<T>(Env().GetInPath(path), path);
    }

    // -- shared by the calling operations and the view parts --
    // table.funcName(table, args...) with the arguments as given.
    static std::vector<LuaValue> CallMethod(const LuaTable& table, std::string_view funcName,
                                            const LuaArgs& args);
    // The argument spreading rule: none, one to four separate, five or more as one array.
    static LuaArgs Spread(const LuaArgs& args);
    template <class T>
    static T FirstAs(const std::vector<LuaValue>& results, std::string_view what) {
        if constexpr (std::is_void_v<T>) {
            return;
        } else {
            if (results.empty()) return T{};
            return detail::ResultAs<T>(results.front(), what);
        }
    }

    // The module loader: `filepath` comes in as the module name and goes out as the reported path.
    static std::optional<std::string> LuaLoader(std::string& filepath);
    static std::string LuaPath(std::string_view name);
    static constexpr std::string_view kHostObjectName = "LuaClient";

protected:
    void Update() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationFocus(bool focus) override;
    void OnDestroy() override;

private:
    static void InjectMarcos();
    static void ReadEntryPoints();
    static void ClearEntryPoints();
    // Runs a forwarded entry point: a script error is logged with its traceback.
    static void Forward(std::string_view name, const std::function<void()>& call);

    static inline bool destroying_ = false;
    BOOST_DESCRIBE_CLASS(LuaClient, (QuarnSingleton<LuaClient>), (), (), ())
};

// The small starter component: starts the host when it starts.
class Main : public QuarnSingleton<Main> {
public:
    static constexpr std::string_view StaticTypeName() { return "Main"; }
    std::string_view GetTypeName() const override { return StaticTypeName(); }

protected:
    void Start() override { LuaClient::Instance()->Init(); }
    BOOST_DESCRIBE_CLASS(Main, (QuarnSingleton<Main>), (), (), ())
};

}  // namespace QVLua
