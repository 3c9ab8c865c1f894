#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigSeams.h"
#include "lua/LuaTraits.h"

namespace QVLua {

// The scripts' side of the table load and of the start-up models, over the running host:
// - "DataInitializer.Init"(key, texts by table key as stored), "DataInitializer.SetConfigTables"() and
//   "DataInitializer.InitLocalPrstData"(), each read as a callback and called; a missing one is an
//   error raised to the loader;
// - the "EquipSuitConfig" table cast to IEquipSuitConfig;
// - "LuaInitModels" and the models it registers, "DataStorage" and "ListItemViewFactory".
// The key handed to "DataInitializer.Init" is a secret: it is never logged.
class LuaConfigScriptSide : public IConfigScriptSide {
public:
    // The keys "LuaInitModels" must have registered.
    static const std::vector<std::string>& ModelKeys();

    void Init(const std::string& dk, const ConfigContentDic& contentDic) override;
    void SetConfigTables() override;
    std::shared_ptr<IEquipSuitConfig> AsEquipSuitConfig(const ContextObject& registered) override;
    // "DataInitializer.InitLocalPrstData".
    static void InitLocalPrstData();

    // Runs "LuaInitModels", reads the script globals game code keeps and registers the script-backed
    // objects (LuaScriptModels::RegisterScriptObjects); answers the model keys found registered (a
    // missing one is logged in red).
    static std::vector<std::string> InitModels();
    static inline LuaTable dataStorage;
    static inline LuaTable listItemViewFactory;
};

}  // namespace QVLua
