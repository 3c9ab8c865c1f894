/*
 * Joins the game's model interfaces to tables written in Lua, in both directions. RegisterCasts
 * sets up the proxy factories and the argument conversions; RegisterScriptObjects then relies on
 * those factories to put script tables into GameContext as game interfaces, and
 * UnregisterScriptObjects takes them out. Calls from the game to scripts pass their std::any
 * arguments through ToArgs, which uses the registered conversions, so a type without one cannot be
 * passed.
 */
#include "lua/LuaScriptModels.h"

#include "data/RmtUserData.h"
#include "data/RmtUserDataParts.h"
#include "foundation/GameContext.h"
#include "lua/LuaBinding.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"
#include "lua/LuaGameTypes.h"

namespace QVLua {

namespace {

// Converts the whole list before anything is called, keeping the order. One value without a
// conversion throws, so a script function never runs with part of its arguments.
LuaArgs ToArgs(const std::vector<std::any>& args) {
    LuaArgs out;
    out.reserve(args.size());
    for (const std::any& a : args) {
        std::optional<LuaArg> arg = ArgFromAny(a);
        if (!arg)
            throw LuaCastError(std::string("a value of type ") + a.type().name() +
                               " does not cross to scripts");
        out.push_back(std::move(*arg));
    }
    return out;
}

// What the scripts registered under a key, as its table: a script table, or a game object whose proxy
// stands for one.
LuaTable RegisteredTable(const std::string& key) {
    // An unknown key and a key whose object has no table form both end in the exception below, so
    // callers have one failure to handle.
    if (GameContext::Main().Contains(key)) {
        const ContextObject obj = GameContext::Retrieve(key);
        if (auto t = obj.As<LuaTable>()) return *t;
    }
    throw LuaException("no script table registered under '" + key + "'", "");
}

// Handed to LuaClient as a function pointer by RegisterCasts. It works on the state of the env it
// receives and keeps nothing between calls, so it can serve more than one state.
void RegisterModelTypes(LuaEnv& env) {
    lua_State* L = env.L();
    LuaBinding::Record<UserEquippedData>(L, "UserEquippedData");
    LuaBinding::Record<RmtUserData::ActorData>(L, "RmtUserData.ActorData");
    LuaBinding::Record<RmtUserData::ActorRcd>(L, "RmtUserData.ActorRcd");
    LuaBinding::Record<RmtUserData::TowerData>(L, "RmtUserData.TowerData");
    LuaBinding::Record<RmtUserData::PiggyBankData>(L, "RmtUserData.PiggyBankData");
    LuaBinding::Record<RmtUserData::DispatchAirData>(L, "RmtUserData.DispatchAirData");
    LuaBinding::Enum(L, "SkillTrigger", {{"Custom", 0}, {"BattleStart", 1}, {"Active", 2}});
}

template <class I, class Proxy>
void RegisterCast() {
    // The factory builds a new proxy over the table each time it runs.
    LuaInterfaces::Register<I>([](const LuaTable& t) { return std::make_shared<Proxy>(t); });
    // A model handed to a script call crosses as its table (an interface that declares no operation yet
    // has no script form).
    if constexpr (LuaPushable<std::shared_ptr<I>>) AddAnyType<std::shared_ptr<I>>();
}

}  // namespace

ContextObject LuaDataStorage::GetPart(const std::string& key) {
    const auto r = Invoke("GetPart", {key});
    // No result and a nil result both mean there is no such part, and the caller gets an empty
    // object.
    if (r.empty() || r.front().IsNil()) return {};
    // A table is stored as LuaTable and anything else as LuaValue, so a part that is the number 7
    // comes back as a LuaValue. The ContextObject conversion in RegisterCasts looks for these same
    // two types; a third kind of holder here would need a branch there.
    if (r.front().type() == LuaValue::Type::Table)
        return ContextObject(std::make_shared<LuaTable>(r.front().table()));
    return ContextObject(std::make_shared<LuaValue>(r.front()));
}

// The script's results are dropped. A failed argument conversion throws out of this call before
// the script is entered.
void LuaScriptCall::CallFunction(const std::string& dottedPath, const std::vector<std::any>& args) {
    LuaClient::CallLua(dottedPath, ToArgs(args));
}

// Both the table lookup and the argument conversion must succeed before the method is called;
// either one throws to the caller.
void LuaScriptCall::CallMethod(const std::string& tableKey, const std::string& method,
                               const std::vector<std::any>& args) {
    LuaClient::CallMethod(RegisteredTable(tableKey), method, ToArgs(args));
}

// Has to run before RegisterScriptObjects, whose casts need the factories set here. An interface
// added to the scripts needs a line here, and a record passed to them by value needs its
// AddAnyType as well as its entry in RegisterModelTypes.
void LuaScriptModels::RegisterCasts() {
    RegisterCast<IActorModel, LuaActorModel>();
    RegisterCast<ITowerModel, LuaTowerModel>();
    RegisterCast<IEquipSuitModel, LuaEquipSuitModel>();
    RegisterCast<ITugModel, LuaTugModel>();
    RegisterCast<IPiggyBankModel, LuaPiggyBankModel>();
    RegisterCast<ILuaDataStorage, LuaDataStorage>();
    RegisterCast<ILuaListItemViewFactory, LuaListItemViewFactory>();
    RegisterCast<ILuaListItemView, LuaListItemScript>();
    AddAnyType<UserEquippedData>();
    AddAnyType<RmtUserData::ActorData>();
    AddAnyType<RmtUserData::TowerData>();
    AddAnyType<RmtUserData::PiggyBankData>();
    AddAnyType<RmtUserData::DispatchAirData>();
    // A script table as the locator holds it.
    AddAnyConversion(typeid(ContextObject), [](const std::any& a) -> LuaArg {
        const auto& obj = std::any_cast<const ContextObject&>(a);
        if (auto t = obj.As<LuaTable>()) return LuaArg(*t);
        if (auto v = obj.As<LuaValue>()) return LuaArg(*v);
        throw LuaCastError("a registered game object does not cross to scripts");
    });
    LuaScriptHost::RegisterConversions();
    LuaClient::AddTypeRegistration(&RegisterModelTypes);
}

// Returns the interface names of what was registered, not the context keys: the model under
// "TugModel" is listed as "ITugModel". An interface whose cast fails is left out of the list and
// does not stop the ones after it. With no cast succeeding, the result is still IScriptCall and
// IScriptHost, which depend on no script table.
std::vector<std::string> LuaScriptModels::RegisterScriptObjects(const LuaTable& dataStorage,
                                                                const LuaTable& listItemViewFactory) {
    std::vector<std::string> registered;
    if (LuaInterfaces::RegisterScriptModel<IActorModel>(std::string(IActorModel::kContextKey)))
        registered.emplace_back("IActorModel");
    if (LuaInterfaces::RegisterScriptModel<ITowerModel>(std::string(ITowerModel::kContextKey)))
        registered.emplace_back("ITowerModel");
    if (LuaInterfaces::RegisterScriptModel<IEquipSuitModel>("EquipSuitModel"))
        registered.emplace_back("IEquipSuitModel");
    if (LuaInterfaces::RegisterScriptModel<ITugModel>("TugModel")) registered.emplace_back("ITugModel");
    if (LuaInterfaces::RegisterScriptModel<IPiggyBankModel>(std::string(IPiggyBankModel::kContextKey)))
        registered.emplace_back("IPiggyBankModel");
    if (auto storage = LuaInterfaces::Cast<ILuaDataStorage>(dataStorage)) {
        GameContext::Register<ILuaDataStorage>(storage);
        registered.emplace_back("ILuaDataStorage");
    }
    if (auto factory = LuaInterfaces::Cast<ILuaListItemViewFactory>(listItemViewFactory)) {
        GameContext::Register<ILuaListItemViewFactory>(factory);
        registered.emplace_back("ILuaListItemViewFactory");
    }
    GameContext::Register<IScriptCall>(std::make_shared<LuaScriptCall>());
    registered.emplace_back("IScriptCall");
    LuaScriptHost::Register();
    registered.emplace_back("IScriptHost");
    return registered;
}

std::string LuaScriptModels::DescribeActorModel() {
    auto actors = GameContext::Retrieve<IActorModel>();
    // The source is told by the object's type: a model backed by a Lua table derives from
    // LuaTableProxy, any other implementation does not.
    const std::string source = dynamic_cast<LuaTableProxy*>(actors.get()) != nullptr ? "scripts" : "stand-in";
    try {
        // These calls may run script code, so an error in them becomes part of the returned text
        // instead of leaving the method. The id comes first because both later calls ask about
        // that actor; attr and skills are locals the model fills, so the totals are for this text
        // only. With id 3, attack 10, HP 200 and two skills it reads "pilot 3 in use, attack +10,
        // HP +200, extra skills 2".
        const int32_t aid = actors->GetUsedActorId();
        BattleAttr attr;
        std::vector<BattleExtraSkill> skills;
        actors->AddToUnitBattleAttr(aid, UserEquippedData(), attr);
        actors->GetActivatedExtraSkill(aid, skills);
        return "actor model (" + source + "): pilot " + std::to_string(aid) + " in use, attack +" +
               std::to_string(attr.atk) + ", HP +" + std::to_string(attr.hpMAX) + ", extra skills " +
               std::to_string(skills.size());
    } catch (const std::exception& e) {
        return "actor model (" + source + ") failed: " + e.what();
    }
}

// Removes the full set without asking which casts had succeeded, so an object added to
// RegisterScriptObjects needs its line here too. The factories and conversions from RegisterCasts
// are not touched.
void LuaScriptModels::UnregisterScriptObjects() {
    GameContext::Unregister<IActorModel>();
    GameContext::Unregister<ITowerModel>();
    GameContext::Unregister<IEquipSuitModel>();
    GameContext::Unregister<ITugModel>();
    GameContext::Unregister<IPiggyBankModel>();
    GameContext::Unregister<ILuaDataStorage>();
    GameContext::Unregister<ILuaListItemViewFactory>();
    GameContext::Unregister<IScriptCall>();
    LuaScriptHost::Unregister();
}

}  // namespace QVLua
