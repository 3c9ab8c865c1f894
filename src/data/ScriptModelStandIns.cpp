/*
 * Fills the context slots of the script-side models with objects that do nothing, so that lookups
 * by type or by name find something. Registration goes through one helper that leaves an existing
 * object in place and publishes that same object under the name. Script records come back as an
 * empty object with a warning, and script calls are only logged.
 */
#include "data/ScriptModelStandIns.h"

#include "engine/core/Debug.h"
#include "foundation/GameContext.h"

ContextObject NoLuaDataStorage::GetPart(const std::string& key) {
    engine::Debug::LogWarning("No script records: \"" + key + "\" is not kept without the script host.");
    return {};
}

void LoggingScriptCall::CallFunction(const std::string& dottedPath, const std::vector<std::any>& args) {
    engine::Debug::Log("Script call skipped (no script host): " + dottedPath + " with " +
                       std::to_string(args.size()) + " arguments");
}

void LoggingScriptCall::CallMethod(const std::string& tableKey, const std::string& method,
                                   const std::vector<std::any>& args) {
    engine::Debug::Log("Script call skipped (no script host): " + tableKey + "." + method + " with " +
                       std::to_string(args.size()) + " arguments");
}

namespace {
template <class I, class Impl>
void RegisterOnce(std::string_view key = {}) {
    auto& context = GameContext::Main();
    std::shared_ptr<I> object;
    // An object already registered by type is reused, so a name added below refers to it and not
    // to a second instance.
    if (context.Contains<I>()) {
        object = context.Retrieve<I>();
    } else {
        object = std::make_shared<Impl>();
        context.Register<I>(object);
    }
    // The name is checked apart from the type, so a type registered earlier without its name still
    // gains one here. An empty key, the default, registers by type alone.
    if (!key.empty() && !context.Contains(std::string(key))) context.Register<I>(std::string(key), object);
}
}  // namespace

void RegisterScriptModelStandIns() {
    RegisterOnce<IActorModel, NoActorModel>(IActorModel::kContextKey);
    RegisterOnce<ITowerModel, NoTowerModel>(ITowerModel::kContextKey);
    RegisterOnce<IEquipSuitConfig, NoEquipSuitConfig>(IEquipSuitConfig::kContextKey);
    RegisterOnce<IEquipSuitModel, NoEquipSuitModel>();
    RegisterOnce<ILuaDataStorage, NoLuaDataStorage>();
    RegisterOnce<IScriptCall, LoggingScriptCall>();
}

void UnregisterScriptModelStandIns() {
    GameContext::Unregister<IActorModel>();
    GameContext::Unregister<ITowerModel>();
    GameContext::Unregister<IEquipSuitConfig>();
    GameContext::Unregister<IEquipSuitModel>();
    GameContext::Unregister<ILuaDataStorage>();
    GameContext::Unregister<IScriptCall>();
    // Named entries are registered separately, so each key used at registration is removed here
    // too.
    GameContext::Unregister(std::string(IActorModel::kContextKey));
    GameContext::Unregister(std::string(ITowerModel::kContextKey));
    GameContext::Unregister(std::string(IEquipSuitConfig::kContextKey));
}
