/*
 * Connects configuration loading and the start-up models to script functions in the state that
 * LuaClient owns. The loader calls look their function up by path each time, so a missing one
 * stops the load with a LuaException. InitModels runs one script function, checks what it left in
 * GameContext, and keeps two script tables in static fields that the run scope clears.
 */
#include "lua/LuaConfigScriptSide.h"

#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "foundation/GameContext.h"
#include "lua/LuaClient.h"
#include "lua/LuaInterfaces.h"
#include "lua/LuaScriptModels.h"
#include "lua/LuaText.h"

namespace QVLua {

namespace {
// GetInPath gives an empty callback for nil; the test turns that into an exception naming the
// path, before anything is called.
template <class Fn>
Fn Entry(std::string_view path) {
    Fn fn = LuaClient::GetInPath<Fn>(path);
    if (!fn) throw LuaException("no script function at '" + std::string(path) + "'", "");
    return fn;
}
// The script tables are the run's Lua state's.
const engine::RunScope::Entry tablesEntry(
    "LuaConfigScriptSide",
    [] {
        // Assigning empty tables drops the static references into the Lua state.
        LuaConfigScriptSide::dataStorage = LuaTable();
        LuaConfigScriptSide::listItemViewFactory = LuaTable();
    },
    [] {
        return static_cast<bool>(LuaConfigScriptSide::dataStorage) ||
               static_cast<bool>(LuaConfigScriptSide::listItemViewFactory);
    });
}  // namespace

const std::vector<std::string>& LuaConfigScriptSide::ModelKeys() {
    static const std::vector<std::string> keys = {"ActorModel", "TowerModel", "EquipSuitModel", "TugModel",
                                                  "PiggyBankModel"};
    return keys;
}

void LuaConfigScriptSide::Init(const std::string& dk, const ConfigContentDic& contentDic) {
    auto init = Entry<std::function<void(std::string, LuaTable)>>(kInitEntry);
    LuaTable texts = LuaClient::Env().NewTable();
    // The stored texts are UTF-16, so each is converted before it enters the table.
    for (const auto& [key, text] : contentDic) texts.Set(key, Utf16ToScriptText(text));
    init(dk, texts);
}

void LuaConfigScriptSide::SetConfigTables() { Entry<std::function<void()>>(kSetConfigTablesEntry)(); }

void LuaConfigScriptSide::InitLocalPrstData() {
    Entry<std::function<void()>>("DataInitializer.InitLocalPrstData")();
}

std::shared_ptr<IEquipSuitConfig> LuaConfigScriptSide::AsEquipSuitConfig(const ContextObject& registered) {
    return LuaInterfaces::Cast<IEquipSuitConfig>(registered);
}

std::vector<std::string> LuaConfigScriptSide::InitModels() {
    LuaClient::CallLua("LuaInitModels");
    std::vector<std::string> found;
    for (const std::string& key : ModelKeys()) {
        // A key counts only when it is present and holds a Lua table; with one of the five
        // missing, four are returned.
        if (GameContext::Main().Contains(key) && GameContext::Retrieve(key).As<LuaTable>()) {
            found.push_back(key);
        } else {
            engine::Debug::LogError("<color=red>The scripts registered no model table \"" + key +
                                    "\".</color>");
        }
    }
    // Read after LuaInitModels has run, so tables that it creates are found.
    dataStorage = LuaClient::GetInPath<LuaTable>("DataStorage");
    listItemViewFactory = LuaClient::GetInPath<LuaTable>("ListItemViewFactory");
    LuaScriptModels::RegisterScriptObjects(dataStorage, listItemViewFactory);
    return found;
}

}  // namespace QVLua
