#pragma once

#include <any>
#include <boost/describe/class.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/IActorModel.h"
#include "data/IEquipSuitModel.h"
#include "data/ILuaDataStorage.h"
#include "data/IPiggyBankModel.h"
#include "data/IScriptCall.h"
#include "data/ITowerModel.h"
#include "data/UserEquippedData.h"
#include "engine/core/Transform.h"
#include "lua/ILuaListItemView.h"
#include "lua/LuaGameTypes.h"
#include "lua/LuaInterfaces.h"
#include "lua/LuaScriptHost.h"
#include "stage/ITugModel.h"

// The loadout crosses to the scripts as a copy with its fields by name.
BOOST_DESCRIBE_STRUCT(UserEquippedData, (),
                      (fighterId, equipCompIds, equipCompDic, suitId, suitCompCount, fighterForm,
                       skillSetIds))

namespace QVLua {

// The script models as the game's interfaces, one thin proxy each. Operations the game's interfaces do
// not declare yet are offered on the proxy with the scripts' names and arguments, so the game can take
// them over unchanged. Values the scripts change in place (attribute sets, lists, maps) go by reference
// (LuaInOut); out values come from the results in order, after the result when there is one.

// "ActorModel".
class LuaActorModel : public IActorModel, public LuaTableProxy {
public:
    using LuaTableProxy::LuaTableProxy;

    int32_t GetUsedActorId() override {
        return Result<int32_t>(Invoke("GetUsedActorId"), 0, "GetUsedActorId");
    }
    void AddToUnitBattleAttr(int32_t aid, const UserEquippedData& equipped, BattleAttr& attr) override {
        auto a = InOut(attr);
        Invoke("AddToUnitBattleAttr", {aid, equipped, a.Arg()});
        a.Commit();
    }
    void AddToESAttrs(int32_t aid, EmittingPartType part, const UserEquippedData& equipped, BattleAttr& attr,
                      EmitAttr& emitAttr) override {
        auto a = InOut(attr);
        auto e = InOut(emitAttr);
        Invoke("AddToESAttrs", {aid, part, equipped, a.Arg(), e.Arg()});
        a.Commit();
        e.Commit();
    }
    void GetActivatedExtraSkill(int32_t aid, std::vector<BattleExtraSkill>& skills) override {
        auto s = InOut(skills);
        Invoke("GetActivatedExtraSkill", {aid, s.Arg()});
        s.Commit();
    }
    void AddToUnitSpecialAttr(int32_t aid, const UserEquippedData& equipped, SpecialAttr& attr) override {
        auto a = InOut(attr);
        Invoke("AddToUnitSpecialAttr", {aid, equipped, a.Arg()});
        a.Commit();
    }

    std::string GetUnitName(int32_t aid) {
        return Result<std::string>(Invoke("GetUnitName", {aid}), 0, "GetUnitName");
    }
    void GetActorAttributes(int32_t aid, int32_t& star, float& starProgress, int32_t& level,
                            float& levelProgress) override {
        const auto r = Invoke("GetActorAttributes", {aid});
        star = Result<int32_t>(r, 0, "GetActorAttributes");
        starProgress = Result<float>(r, 1, "GetActorAttributes");
        level = Result<int32_t>(r, 2, "GetActorAttributes");
        levelProgress = Result<float>(r, 3, "GetActorAttributes");
    }
    bool HaveUpgradableEntity() {
        return Result<bool>(Invoke("HaveUpgradableEntity"), 0, "HaveUpgradableEntity");
    }
    bool IsUpgradableEntity(int32_t aid) override {
        return Result<bool>(Invoke("IsUpgradableEntity", {aid}), 0, "IsUpgradableEntity");
    }
};

// "TowerModel".
class LuaTowerModel : public ITowerModel, public LuaTableProxy {
public:
    using LuaTableProxy::LuaTableProxy;

    std::vector<QVConfig::ItemDropBundle> GetCurrentTowerDefRewardsAsCSItemDropBundleArray() override {
        return Result<std::vector<QVConfig::ItemDropBundle>>(
            Invoke("GetCurrentTowerDefRewardsAsCSItemDropBundleArray"), 0,
            "GetCurrentTowerDefRewardsAsCSItemDropBundleArray");
    }
    bool HaveEnterableLevel(int64_t power) {
        return Result<bool>(Invoke("HaveEnterableLevel", {power}), 0, "HaveEnterableLevel");
    }
};

// "EquipSuitModel".
class LuaEquipSuitModel : public IEquipSuitModel, public LuaTableProxy {
public:
    using LuaTableProxy::LuaTableProxy;

    int32_t GetUsedSuitCompCount(int32_t suitId) override {
        return Result<int32_t>(Invoke("GetUsedSuitCompCount", {suitId}), 0, "GetUsedSuitCompCount");
    }
    int32_t GetUsedSuitId(const UserEquippedData& equipped, int32_t suitCompCount) {
        return Result<int32_t>(Invoke("GetUsedSuitId", {equipped, suitCompCount}), 0, "GetUsedSuitId");
    }
    void AddToUnitBattleAttr(const UserEquippedData& equipped, BattleAttr& attr) {
        auto a = InOut(attr);
        Invoke("AddToUnitBattleAttr", {equipped, a.Arg()});
        a.Commit();
    }
    void OverrideUsedEmittingPresets(const UserEquippedData& equipped,
                                     std::map<EmittingPartType, std::string>& presets) {
        auto p = InOut(presets);
        Invoke("OverrideUsedEmittingPresets", {equipped, p.Arg()});
        p.Commit();
    }
    void GetUsedExtraSkills(SkillTrigger trigger, const std::vector<BattleSkillType>& types,
                            const UserEquippedData& equipped, std::vector<BattleExtraSkill>& skills) {
        auto s = InOut(skills);
        Invoke("GetUsedExtraSkills", {trigger, types, equipped, s.Arg()});
        s.Commit();
    }
    bool HasFullSuit(int32_t suitId) {
        return Result<bool>(Invoke("HasFullSuit", {suitId}), 0, "HasFullSuit");
    }
};

// "TugModel": the mission tables come back as the stage reads them.
class LuaTugModel : public ITugModel, public LuaTableProxy {
public:
    using LuaTableProxy::LuaTableProxy;

    void GetTugInfo(const std::string& gatherOwnerId, std::function<void(bool)> callback) override {
        Invoke("GetTugInfo", {gatherOwnerId, std::move(callback)});
    }
    ScriptTablePtr GetMyMissions() override { return Missions("GetMyMissions"); }
    ScriptTablePtr GetCurrOtherMissions() override { return Missions("GetCurrOtherMissions"); }

private:
    ScriptTablePtr Missions(std::string_view operation) const {
        LuaTable t = Result<LuaTable>(Invoke(operation), 0, operation);
        if (!t) return nullptr;
        return std::make_shared<LuaScriptTable>(std::move(t));
    }
};

// "PiggyBankModel".
class LuaPiggyBankModel : public IPiggyBankModel, public LuaTableProxy {
public:
    using LuaTableProxy::LuaTableProxy;

    void GetPiggyBankInfo(std::function<void(bool)> callback) override {
        Invoke("GetPiggyBankInfo", {std::move(callback)});
    }
    int32_t GetMaxGemNum(int32_t curGrade) override {
        return Result<int32_t>(Invoke("GetMaxGemNum", {curGrade}), 0, "GetMaxGemNum");
    }
    LuaTable GetPiggyBankResult() {
        return Result<LuaTable>(Invoke("GetPiggyBankResult"), 0, "GetPiggyBankResult");
    }
};

// The global table "DataStorage": a part comes back as the script table (or value) it is.
class LuaDataStorage : public ILuaDataStorage, public LuaTableProxy {
public:
    using LuaTableProxy::LuaTableProxy;
    ContextObject GetPart(const std::string& key) override;
};

// The global table "ListItemViewFactory" and the item objects it makes.
class LuaListItemViewFactory : public ILuaListItemViewFactory, public LuaTableProxy {
public:
    using LuaTableProxy::LuaTableProxy;
    std::shared_ptr<ILuaListItemView> Create(const std::string& className,
                                             engine::Transform* itemRoot) override {
        return Result<std::shared_ptr<ILuaListItemView>>(Invoke("Create", {className, itemRoot}), 0,
                                                         "Create");
    }
};

// The script object of one Lua-backed list item view: the view forwards its events here.
class LuaListItemScript : public ILuaListItemView, public LuaTableProxy {
public:
    using LuaTableProxy::LuaTableProxy;
    void Awake() override { Invoke("Awake"); }
    void OnCommitData(const std::any& item) override { Invoke("OnCommitData", {Arg(item)}); }
    void OnDataPropertyChanged(const std::string& key, const std::any& newValue,
                               const std::any& oldValue) override {
        Invoke("OnDataPropertyChanged", {key, Arg(newValue), Arg(oldValue)});
    }
    engine::Vector2 MeasureSize(const std::any& item) override {
        return Result<engine::Vector2>(Invoke("MeasureSize", {Arg(item)}), 0, "MeasureSize");
    }
    void OnUpdate() override { Invoke("OnUpdate"); }
    void OnDestroy() override { Invoke("OnDestroy"); }
    void OnEnable() override { Invoke("OnEnable"); }
    void OnDisable() override { Invoke("OnDisable"); }
    void OnItemSelect() override { Invoke("OnItemSelect"); }
    void OnItemDeselect() override { Invoke("OnItemDeselect"); }
    void OnRetrieve() override { Invoke("OnRetrieve"); }
    void OnRelease() override { Invoke("OnRelease"); }

private:
    // A value the scripts cannot take crosses as nil.
    static LuaArg Arg(const std::any& value) { return ArgFromAny(value).value_or(LuaArg()); }
};

// The player data's calls into the scripts over the running host: a function by its dotted path, or a
// method of the script table registered under a key. Arguments convert as ArgFromAny does, and the
// game's script models cross as the tables behind them; another type, a missing table or function and a
// script error raise (LuaCastError, LuaException).
class LuaScriptCall : public IScriptCall {
public:
    void CallFunction(const std::string& dottedPath, const std::vector<std::any>& args) override;
    void CallMethod(const std::string& tableKey, const std::string& method,
                    const std::vector<std::any>& args) override;
};

class LuaScriptModels {
public:
    // The casts of the script interfaces, the argument conversions of LuaScriptCall and the records the
    // models take; once per process, before a state starts.
    static void RegisterCasts();
    // The script-backed objects registered in the service locator after "LuaInitModels": IActorModel,
    // ITowerModel, IEquipSuitModel, ITugModel and IPiggyBankModel from the tables under their keys,
    // ILuaDataStorage and ILuaListItemViewFactory from the globals read, IScriptCall, and the stage's
    // IScriptHost over the state. Answers the interfaces registered.
    static std::vector<std::string> RegisterScriptObjects(const LuaTable& dataStorage,
                                                          const LuaTable& listItemViewFactory);
    // The pilot in use as the registered IActorModel answers it, from the scripts or a stand-in: its
    // share of a battle set and its extra skills, or the error it raised.
    static std::string DescribeActorModel();
    // Forgets what RegisterScriptObjects registered (tests, disposal).
    static void UnregisterScriptObjects();
};

}  // namespace QVLua
