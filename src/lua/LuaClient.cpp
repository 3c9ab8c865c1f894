/*
 * Hosts the one Lua state of the game and links engine events to script functions. Init creates
 * the state, registers the C++ types, loads Main, picks up the script entry points and then starts
 * Main(). From then on Update and the application and scene callbacks pass events through Forward,
 * which logs script errors. CallLua, CallMethod and CallTableFunc go the other way round, for C++
 * code that wants a script function, and let errors reach the caller. Dispose ends the state, and
 * a later Init can build a new one.
 */
#include "lua/LuaClient.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "lua/LuaJson.h"

namespace QVLua {

namespace {

LuaClient::ScriptSource& Source() {
    static LuaClient::ScriptSource source;
    return source;
}

// The scripts' entry points, their state and where they come from belong to one run.
const engine::RunScope::Entry clientEntry(
    "LuaClient",
    [] {
        if (LuaClient::luaEnv) LuaClient::luaEnv->Dispose();
        LuaClient::luaEnv.reset();
        LuaClient::debugHost = "localhost";
        LuaClient::onSceneLoad = nullptr;
        LuaClient::onSceneLoaded = nullptr;
        LuaClient::onSceneUnload = nullptr;
        LuaClient::onClickEscape = nullptr;
        LuaClient::onClick = nullptr;
        LuaClient::onApplicationPause = nullptr;
        LuaClient::onApplicationFocus = nullptr;
        Source() = nullptr;
    },
    [] {
        // True as soon as one of the members reset above differs from its reset value, so a new
        // static member needs a line in both functions.
        return LuaClient::luaEnv || LuaClient::debugHost != "localhost" || LuaClient::onSceneLoad ||
               LuaClient::onSceneLoaded || LuaClient::onSceneUnload || LuaClient::onClickEscape ||
               LuaClient::onClick || LuaClient::onApplicationPause || LuaClient::onApplicationFocus ||
               static_cast<bool>(Source());
    });

// The binding of C++ types into every new Lua state: type metadata, process-wide like the component types.
std::vector<std::function<void(LuaEnv&)>>& Registrations() {
    // Made on first use, so a registration added during static initialization finds the list ready
    // whatever the order of the files.
    static std::vector<std::function<void(LuaEnv&)>> registrations;
    return registrations;
}

void LogScriptError(std::string_view where, const std::exception& e) {
    engine::Debug::LogError("[lua]:" + std::string(where) + ": " + e.what());
}

}  // namespace

void LuaClient::SetScriptSource(ScriptSource source) { Source() = std::move(source); }

// Takes effect when Init next creates a state; a state already running does not get it.
void LuaClient::AddTypeRegistration(std::function<void(LuaEnv&)> registration) {
    Registrations().push_back(std::move(registration));
}

LuaEnv& LuaClient::Env() {
    if (!IsRunning()) throw LuaException("the Lua state is not running", "");
    return *luaEnv;
}

std::string LuaClient::LuaPath(std::string_view name) {
    return engine::Application::dataPath() + "/LuaScripts/" + std::string(name) + ".lua";
}

// The argument goes in as a module name and comes out as a file path. "ui.Shop" asks the source
// for "LuaScripts/ui/Shop" and sets filepath to the data path plus "/LuaScripts/ui/Shop.lua". That
// file is not opened here; the bytes come from the source alone. No value means this loader has no
// such script.
std::optional<std::string> LuaClient::LuaLoader(std::string& filepath) {
    std::string name = filepath;
    // Declined before filepath is changed.
    if (name.find("emmy_core") != std::string::npos) return std::nullopt;
    for (char& c : name)
        if (c == '.') c = '/';
    const std::string key = "LuaScripts/" + name;
    filepath = LuaPath(name);
    if (!Source()) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = Source()(key);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void LuaClient::InjectMarcos() {
    luaEnv->SetGlobal("M_QUARN_ANDROID", true);
    luaEnv->SetGlobal("M_SERVER_VERIFY", true);
    luaEnv->SetGlobal("M_CHANNEL_WX", true);
    luaEnv->SetGlobal("M_CHANNEL_QUILLON_QKV", true);
}

// Runs after Main is loaded but before Main() is called, so a handler has to be defined while the
// script loads; one assigned inside Main() comes too late to be picked up.
void LuaClient::ReadEntryPoints() {
    onSceneLoad = GetInPath<OnSceneLoad>("OnSceneLoad");
    onSceneLoaded = GetInPath<OnSceneLoaded>("OnSceneLoaded");
    onSceneUnload = GetInPath<OnSceneUnload>("OnSceneUnload");
    onClickEscape = GetInPath<OnClickEscape>("OnClickEscape");
    onClick = GetInPath<OnClick>("OnClick");
    onApplicationPause = GetInPath<OnOnApplicationPause>("OnApplicationPause");
    onApplicationFocus = GetInPath<OnOnApplicationFocus>("OnApplicationFocus");
}

void LuaClient::ClearEntryPoints() {
    onSceneLoad = nullptr;
    onSceneLoaded = nullptr;
    onSceneUnload = nullptr;
    onClickEscape = nullptr;
    onClick = nullptr;
    onApplicationPause = nullptr;
    onApplicationFocus = nullptr;
}

void LuaClient::Init() {
    // With a state already running, Init skips the setup and only reports the current scene again.
    if (!IsRunning()) {
        luaEnv = std::make_unique<LuaEnv>();
        luaEnv->AddLoader([](const std::string& name, std::string& filepath) {
            // LuaLoader uses one string for both input and output, so the constant name is copied
            // into it first.
            filepath = name;
            return LuaLoader(filepath);
        });
        luaEnv->AddBuildin("rapidjson", &LuaJson::Open);
        try {
            // Types and globals must be in place before Main is loaded, since script code at file
            // level may already use them.
            for (const auto& registration : Registrations()) registration(*luaEnv);
            InjectMarcos();
            luaEnv->SetGlobal("DEBUG_HOST", debugHost);
            luaEnv->DoString("require 'Main'", "chunk");
            ReadEntryPoints();
            luaEnv->DoString("Main()", "chunk");
        } catch (...) {
            // No half-started host that looks ready: the next Init starts afresh.
            ClearEntryPoints();
            luaEnv->Dispose();
            luaEnv.reset();
            // The caller sees the original error, and SceneLoad below is not reached.
            throw;
        }
        engine::Debug::LogDebug("Lua initialized");
    }
    SceneLoad();
}

// Keeps a failing script handler from breaking the engine callback that triggered it: the error is
// logged under the event's name and the game goes on. Only exceptions derived from std::exception
// are caught.
void LuaClient::Forward(std::string_view name, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        LogScriptError(name, e);
    }
}

void LuaClient::SceneLoad() {
    // Empty before Init, after Dispose, or when the scripts define no such handler.
    if (!onSceneLoad) return;
    const engine::Scene scene = engine::SceneManager::GetActiveScene();
    Forward("OnSceneLoad", [&] { onSceneLoad(scene.buildIndex(), scene.name()); });
}

void LuaClient::SceneUnload() {
    if (!onSceneUnload) return;
    const engine::Scene scene = engine::SceneManager::GetActiveScene();
    Forward("OnSceneUnload", [&] { onSceneUnload(scene.buildIndex(), scene.name()); });
}

void LuaClient::Dispose() {
    if (!luaEnv) return;
    // Script functions are let go before the state they came from is closed.
    ClearEntryPoints();
    luaEnv->Dispose();
    luaEnv.reset();
    if (destroying_) return;  // the host's own object is already going
    // Destroying the host can bring OnDestroy and so a second Dispose; that one returns at its
    // first line, because luaEnv is already empty.
    if (engine::GameObject* host = engine::GameObject::Find(kHostObjectName))
        if (!host->IsDestroyPending()) engine::Object::DestroyImmediate(host);
}

void LuaClient::Update() {
    if (!IsRunning()) return;
    luaEnv->Tick();
    // Reacts to the release of the key, so holding it down does not call the handler every frame.
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape) && onClickEscape)
        Forward("OnClickEscape", [] { onClickEscape(); });
    if (engine::Input::GetMouseButtonUp(0) && onClick) {
        const engine::Vector3 pos = engine::Input::mousePosition();
        Forward("OnClick", [&] { onClick(pos); });
    }
}

void LuaClient::OnApplicationPause(bool pause) {
    // The engine may send this while no state is running; the entry point is then empty and
    // nothing is called.
    if (onApplicationPause) Forward("OnApplicationPause", [&] { onApplicationPause(pause); });
}

void LuaClient::OnApplicationFocus(bool focus) {
    if (onApplicationFocus) Forward("OnApplicationFocus", [&] { onApplicationFocus(focus); });
}

void LuaClient::OnDestroy() {
    QuarnSingleton<LuaClient>::OnDestroy();
    // Tells Dispose that the host object is already being destroyed, so that it closes the state
    // without looking for the host and destroying it again.
    destroying_ = true;
    Dispose();
    destroying_ = false;
}

// Throws when no state is running or when the path holds anything but a function, nil included.
std::vector<LuaValue> LuaClient::CallLua(std::string_view path, const LuaArgs& param) {
    LuaValue fn = Env().GetInPath(path);
    if (fn.type() != LuaValue::Type::Function)
        throw LuaException("no script function at '" + std::string(path) + "'", "");
    return fn.function().Call(param);
}

std::vector<LuaValue> LuaClient::CallMethod(const LuaTable& table, std::string_view funcName,
                                            const LuaArgs& args) {
    if (!table) throw LuaException("no script table to call '" + std::string(funcName) + "' on", "");
    LuaValue fn = table.GetInPath(funcName);
    if (fn.type() != LuaValue::Type::Function)
        throw LuaException("no script function '" + std::string(funcName) + "' in the table", "");
    LuaArgs all;
    all.reserve(args.size() + 1);
    // The table goes first, as Lua's colon call does it: arguments 1 and 2 arrive as table, 1, 2,
    // matching a script function declared with a colon.
    all.emplace_back(table);
    all.insert(all.end(), args.begin(), args.end());
    return fn.function().Call(all);
}

LuaArgs LuaClient::Spread(const LuaArgs& args) {
    // Up to four arguments are passed one by one, while five or more are packed into a single list
    // argument. A script method called with five values therefore receives self and one list, not
    // self and five values.
    if (args.size() >= 5) return {LuaArg(args)};
    return args;
}

void LuaClient::CallTableFunc(const LuaTable& table, std::string_view funcName) {
    CallMethod(table, funcName, {});
}

void LuaClient::CallTableFunc(const LuaTable& table, std::string_view funcName, const LuaArgs& args) {
    // Only this overload packs long argument lists; CallMethod called directly passes any number
    // separately. Results of the script function are dropped.
    CallMethod(table, funcName, Spread(args));
}

}  // namespace QVLua
