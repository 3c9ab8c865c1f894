/*
 * Exposes one C++ object, the model proxy, to Lua by filling a table of fields and a table of
 * methods that belong to the IModelProxy type. Properties and events become field entries made of
 * plain function pointers, generated by templates from pointers to members, while operations
 * become callables whose argument and result types are deduced from small lambdas. At run time a
 * field read arrives with an untyped record pointer, is cast back to the proxy, and its result is
 * pushed through LuaTraits; a write goes the opposite way through Check. RegisterModelProxyTypes
 * ties this together: it registers the types with the state first, then fills the tables group by
 * group.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/IModelProxy.h"
#include "data/RemoteModelProxy.h"
#include "lua/LuaBinding.h"
#include "lua/LuaBoundTypes.h"
#include "lua/LuaEnv.h"
#include "lua/LuaEventHandle.h"
#include "lua/LuaGameTypes.h"
#include "lua/LuaObjectTypes.h"

// The model proxy as the scripts reach it: GameContext.Retrieve(IModelProxy) gives the registered proxy,
// whose settings, counters and flags read and write as fields (proxy.EnterNormalStageCount = n), whose
// operations are called with a colon, and whose events take script listeners as the screens' do
// (proxy.onCoreDataChanged:AddListener(fn), fn(mask)).

namespace QVLua {

// The proxy a screen hands to a script panel crosses by reference, as the one the scripts retrieve.
template <>
struct LuaBoundObject<IModelProxy> : std::true_type {};

namespace {

// The result records of the equipment and fighter events cross as tables of their plain fields; the
// server records they also carry stay on the game side.
template <class V>
void SetTableField(lua_State* L, const char* name, const V& value) {
    // Push leaves the converted value on top of the stack, which moves the table to index -2;
    // lua_setfield then pops the value. The stack is as high afterwards as before, so calls can
    // follow one another while the table stays on top.
    LuaTraits<V>::Push(L, value);
    lua_setfield(L, -2, name);
}

}  // namespace

// This specialization and those after it offer Push without Check: the values travel from the game
// to the scripts, not back. They have to stand before the event code further down, because a
// specialization must be declared before its first use would instantiate the general template.
template <>
struct LuaTraits<QVConfig::EquipData::ComposeData> {
    static void Push(lua_State* L, const QVConfig::EquipData::ComposeData& d) {
        // The 3 reserves room for three named keys and the 0 for no list part. It is a size hint,
        // so a further field would still work, at the cost of the table growing. The string keys
        // are what scripts read, so renaming a C++ member leaves them unchanged unless the string
        // is edited too.
        lua_createtable(L, 0, 3);
        SetTableField(L, "compEntityIds", d.compEntityIds);
        SetTableField(L, "oldCompEntities", d.oldCompEntities);
        SetTableField(L, "returnItems", d.returnItems);
    }
};
template <>
struct LuaTraits<QVConfig::EquipData::DecomposeData> {
    static void Push(lua_State* L, const QVConfig::EquipData::DecomposeData& d) {
        lua_createtable(L, 0, 3);
        SetTableField(L, "compEntityIds", d.compEntityIds);
        SetTableField(L, "newLevels", d.newLevels);
        SetTableField(L, "returnItems", d.returnItems);
    }
};
template <>
struct LuaTraits<QVConfig::EquipData::UpgradeGradeData> {
    static void Push(lua_State* L, const QVConfig::EquipData::UpgradeGradeData& d) {
        lua_createtable(L, 0, 2);
        SetTableField(L, "equipIds", d.equipIds);
        SetTableField(L, "oldEntity", d.oldEntity);
    }
};
template <>
struct LuaTraits<QVConfig::EquipData::RollbackGradeData> {
    static void Push(lua_State* L, const QVConfig::EquipData::RollbackGradeData& d) {
        lua_createtable(L, 0, 1);
        SetTableField(L, "equipIds", d.equipIds);
    }
};
template <>
struct LuaTraits<QVConfig::EquipData::QuickUpgradeGradeData> {
    static void Push(lua_State* L, const QVConfig::EquipData::QuickUpgradeGradeData& d) {
        lua_createtable(L, 0, 2);
        SetTableField(L, "itemDropBundleArray", d.itemDropBundleArray);
        SetTableField(L, "itemViewInfoArray", d.itemViewInfoArray);
    }
};
// Levels and stars cross beside the returned items in one flat table, so a listener reads
// data.newLevel and data.returnItems alike.
template <>
struct LuaTraits<UnitData::ResetFighterData> {
    static void Push(lua_State* L, const UnitData::ResetFighterData& d) {
        lua_createtable(L, 0, 4);
        SetTableField(L, "newLevel", d.newLevel);
        SetTableField(L, "newStar", d.newStar);
        SetTableField(L, "newStarProgress", d.newStarProgress);
        SetTableField(L, "returnItems", d.returnItems);
    }
};

namespace {

using P = IModelProxy;
using S = std::string;

// The cast is unchecked: the pointer must have been stored as an IModelProxy pointer. One stored
// as a derived class pointer could have a different address where that class has several bases.
P& ProxyAt(void* record) { return *static_cast<P*>(record); }

// The getter is a template argument, not a captured value, so each instantiation is an ordinary
// function whose address fits the field table. V is the result type without reference or const,
// which lets getters returning by value and by const reference share the same LuaTraits.
template <auto Get>
void GetField(lua_State* L, void* record) {
    using V = std::decay_t<decltype((ProxyAt(record).*Get)())>;
    // Enums have no named form in the scripts: an enumerator with the value 2 is read as the
    // integer 2.
    if constexpr (std::is_enum_v<V>)
        lua_pushinteger(L, static_cast<lua_Integer>((ProxyAt(record).*Get)()));
    else
        LuaTraits<V>::Push(L, (ProxyAt(record).*Get)());
}
// V is passed in by ReadWrite, because it comes from the getter and not from the setter's
// parameter. Enums take the reverse of the path in GetField: the script's integer is read as
// int32_t and then cast.
template <class V, auto Set>
void SetField(lua_State* L, void* record, int idx) {
    if constexpr (std::is_enum_v<V>)
        (ProxyAt(record).*Set)(static_cast<V>(LuaTraits<int32_t>::Check(L, idx)));
    else
        (ProxyAt(record).*Set)(LuaTraits<V>::Check(L, idx));
}

// The null second entry means the field has no setter.
template <auto Get>
void ReadOnly(const char* name) {
    detail::BoundObjectType<P>().fields[name] = {&GetField<Get>, nullptr};
}
// The value type is taken from the getter, so the setter must accept what the getter returns; a
// mismatched pair with no conversion fails to compile. std::declval stands in for a proxy inside
// decltype, so none has to exist at registration.
template <auto Get, auto Set>
void ReadWrite(const char* name) {
    using V = std::decay_t<decltype((std::declval<P&>().*Get)())>;
    detail::BoundObjectType<P>().fields[name] = {&GetField<Get>, &SetField<V, Set>};
}

// R and the argument types are deduced from a function pointer, and deduction does not look
// through a lambda's conversion to one. That is why the lambdas below carry a unary plus: without
// it the call would not compile.
template <class R, class... A>
void Method(const char* name, R (*fn)(P&, A...)) {
    LuaObjectTypes::Method<P, R, A...>(name, std::function<R(P&, A...)>(fn));
}
// An operation that answers more than one value (a C++ out argument becomes a second result).
void RawMethod(const char* name, int (*fn)(lua_State*, P&)) {
    // The closure keeps the name as a pointer, not as a copy, so the text must outlive the method
    // table; string literals do. The function given pushes its own results and returns how many
    // there are.
    detail::BoundObjectType<P>().methods[name] = [fn, name](lua_State* L) -> int {
        P* self = LuaObjectTypes::Check<P>(L, 1);
        // A colon call puts the object at index 1. The test comes before the dereference, so a
        // call without a proxy there ends in an error that names the operation.
        if (self == nullptr) throw LuaCastError(std::string(name) + " called without its object");
        return fn(L, *self);
    };
}

// The argument types are deduced from the event, so the registration need not repeat them. The
// callback holds a bare pointer to the event and does not extend its life, which is why the owner
// is passed along with it.
template <class... A>
std::shared_ptr<LuaEventHandle> HandleOf(const char* name, std::shared_ptr<void> owner,
                                         engine::Event<A...>* ev) {
    return LuaEventHandle::For<A...>(name, std::move(owner),
                                     std::function<engine::Event<A...>*()>([ev] { return ev; }));
}

// A pointer to member carries no text, and EventField has no captures to hold one. Each event
// therefore gets its own static slot, selected by the same template argument; it reads "event"
// until RegisterEvents fills it.
template <auto Get>
const char*& EventNameSlot() {
    static const char* name = "event";
    return name;
}
// An event property: a new handle on each read; the listeners are the event's, not the handle's.
template <auto Get>
void EventField(lua_State* L, void* record) {
    // The record argument is a bare pointer without ownership, so the shared owner is fetched from
    // the boxed object. This relies on the proxy still being at stack index 1 when the getter
    // runs.
    const std::shared_ptr<void> owner = detail::ToBox(L, 1)->record;
    LuaObjectTypes::Push<LuaEventHandle>(L, HandleOf(EventNameSlot<Get>(), owner, &(ProxyAt(record).*Get)()));
}

void RegisterEvents() {
// Type is not used, since HandleOf deduces the payload from the event itself. The macro's name
// serves as accessor, displayed name and field key, so the three cannot drift apart.
#define ARCLANE_SCRIPT_EVENT(Type, name) \
    EventNameSlot<&P::name>() = #name;   \
    detail::BoundObjectType<P>().fields[#name] = {&EventField<&P::name>, nullptr};
    // The list macro drives the registration: an event added to it becomes a script field without
    // an edit here.
    ARCLANE_MODEL_PROXY_EVENTS(ARCLANE_SCRIPT_EVENT)
#undef ARCLANE_SCRIPT_EVENT
}

// The compiler checks the member pointers but not the strings, so a misspelt string still compiles
// and merely gives the scripts a different field. An accessor named here must not be overloaded,
// or its address could not be deduced as a template argument.
void RegisterProperties() {
    ReadOnly<&P::IsLocalNewUser>("IsLocalNewUser");
    ReadOnly<&P::RemainHiddenLevelCount>("RemainHiddenLevelCount");
    ReadOnly<&P::StageRewardId>("StageRewardId");
    ReadOnly<&P::UserRegistTime>("UserRegistTime");
    ReadWrite<&P::HasShowedUserProfileView, &P::SetHasShowedUserProfileView>("HasShowedUserProfileView");
    ReadWrite<&P::MusicOn, &P::SetMusicOn>("MusicOn");
    ReadWrite<&P::SoundOn, &P::SetSoundOn>("SoundOn");
    ReadWrite<&P::ShakeOn, &P::SetShakeOn>("ShakeOn");
    ReadWrite<&P::ShowDmgOn, &P::SetShowDmgOn>("ShowDmgOn");
    ReadWrite<&P::RVCompleteCount, &P::SetRVCompleteCount>("RVCompleteCount");
    ReadWrite<&P::ShowRewardAdCountOneDay, &P::SetShowRewardAdCountOneDay>("ShowRewardAdCountOneDay");
    ReadWrite<&P::IsEquipLocked, &P::SetIsEquipLocked>("IsEquipLocked");
    ReadWrite<&P::IsGMVersionInited, &P::SetIsGMVersionInited>("IsGMVersionInited");
    ReadWrite<&P::IsRated, &P::SetIsRated>("IsRated");
    ReadWrite<&P::IsOpenedDiscord, &P::SetIsOpenedDiscord>("IsOpenedDiscord");
    ReadWrite<&P::DailyOpenWinRecord, &P::SetDailyOpenWinRecord>("DailyOpenWinRecord");
    // The field keeps the getter's lower-case initial although the setter is SetLevelMode; Lua
    // names are case-sensitive, so LevelMode would be another key.
    ReadWrite<&P::levelMode, &P::SetLevelMode>("levelMode");
    ReadWrite<&P::LastChooseSortType, &P::SetLastChooseSortType>("LastChooseSortType");
    ReadWrite<&P::IsComposeBtnShow, &P::SetIsComposeBtnShow>("IsComposeBtnShow");
    ReadWrite<&P::IsCustomRegistEventSended, &P::SetIsCustomRegistEventSended>("IsCustomRegistEventSended");
    ReadWrite<&P::DailyMissionDayTime, &P::SetDailyMissionDayTime>("DailyMissionDayTime");
    ReadWrite<&P::LastRefreshRankCD, &P::SetLastRefreshRankCD>("LastRefreshRankCD");
    ReadWrite<&P::EnterNormalStageCount, &P::SetEnterNormalStageCount>("EnterNormalStageCount");
    ReadWrite<&P::UpgradeEquipCount, &P::SetUpgradeEquipCount>("UpgradeEquipCount");
    ReadWrite<&P::UpgradeFighterCount, &P::SetUpgradeFighterCount>("UpgradeFighterCount");
    ReadWrite<&P::DailyMissionCompleteCount, &P::SetDailyMissionCompleteCount>("DailyMissionCompleteCount");
    ReadWrite<&P::BattleReviveCount, &P::SetBattleReviveCount>("BattleReviveCount");
    ReadWrite<&P::IsAntiIndulgencePassed, &P::SetIsAntiIndulgencePassed>("IsAntiIndulgencePassed");
    ReadWrite<&P::IsConfrimUserProtocol, &P::SetIsConfrimUserProtocol>("IsConfrimUserProtocol");
    ReadWrite<&P::IsTouristLogin, &P::SetIsTouristLogin>("IsTouristLogin");
}

// These are methods, not fields, so a script has to write proxy:TugLocked(). Testing
// proxy.TugLocked without the call would test the function itself, which counts as true in Lua
// whatever the lock's state.
void RegisterLocks() {
    Method(
        "DailyGiftLocked", +[](P& p) { return p.DailyGiftLocked(); });
    Method(
        "LuckyLotteryLocked", +[](P& p) { return p.LuckyLotteryLocked(); });
    Method(
        "ShopNavToggleLocked", +[](P& p) { return p.ShopNavToggleLocked(); });
    Method(
        "ActivityNavToggleLocked", +[](P& p) { return p.ActivityNavToggleLocked(); });
    Method(
        "FighterNavToggleLocked", +[](P& p) { return p.FighterNavToggleLocked(); });
    Method(
        "EquipNavToggleLocked", +[](P& p) { return p.EquipNavToggleLocked(); });
    Method(
        "GemSystemLocked", +[](P& p) { return p.GemSystemLocked(); });
    Method(
        "RankListBtnLocked", +[](P& p) { return p.RankListBtnLocked(); });
    Method(
        "ActorNavToggleLocked", +[](P& p) { return p.ActorNavToggleLocked(); });
    Method(
        "GuildNavToggleLocked", +[](P& p) { return p.GuildNavToggleLocked(); });
    Method(
        "TugLocked", +[](P& p) { return p.TugLocked(); });
    Method(
        "PiggyBankLocked", +[](P& p) { return p.PiggyBankLocked(); });
}

// The nine operations the proxy carries out with the game server; their results come as events.
void RegisterServerOperations() {
    // The lambdas in this group return nothing, so a script must not wait for a result from the
    // call. A listener that needs the outcome should be added before the operation is started.
    Method(
        "CollectStageReward", +[](P& p, int32_t id, bool byRv) { p.CollectStageReward(id, byRv); });
    // The enum is taken as int32_t and cast in the lambda, so a script passes the enumerator's
    // number.
    Method(
        "GetEnergy", +[](P& p, int32_t way) { p.GetEnergy(static_cast<EnergyAcquireWay>(way)); });
    // The lists are taken by value: they are built from the script's arguments and live until this
    // lambda returns. Keeping them longer requires a copy on the proxy's side.
    Method(
        "CollectReward", +[](P& p, int32_t type, bool byRv, std::vector<QVConfig::ItemBundle> items,
                             std::vector<QVConfig::EquipData::CompEntity> comps, std::vector<int32_t> upg) {
            p.CollectReward(static_cast<RewardType>(type), byRv, items, comps, upg);
        });
    Method(
        "PurchaseActivityCount", +[](P& p, int32_t id) { p.PurchaseActivityCount(id); });
    Method(
        "GetAllActivitiesInfo", +[](P& p) { p.GetAllActivitiesInfo(); });
    Method(
        "EnterActivity",
        +[](P& p, int32_t id, int32_t stageId, bool sweep) { p.EnterActivity(id, stageId, sweep); });
    Method(
        "SubmitUserFeedback", +[](P& p, S email, S content) { p.SubmitUserFeedback(email, content); });
    Method(
        "ClaimSevenDaysLoginReward",
        +[](P& p, int32_t day, bool byRv) { p.ClaimSevenDaysLoginReward(day, byRv); });
    Method(
        "GetSevenDaysLoginInfo", +[](P& p) { p.GetSevenDaysLoginInfo(); });
}

void RegisterRecords() {
    Method(
        "ConsumeHiddenLevelEnterCount", +[](P& p) { p.ConsumeHiddenLevelEnterCount(); });
    Method(
        "SelectActivityLevel", +[](P& p, int32_t id, int32_t level) { p.SelectActivityLevel(id, level); });
    // A lambda's deduced return type drops references, so R is a plain value even if the proxy
    // answers by reference. The same holds for the other getters of this group.
    Method(
        "GetActivityRecord", +[](P& p, int32_t id) { return p.GetActivityRecord(id); });
    Method(
        "GetActivitySelectedLevel", +[](P& p, int32_t group) { return p.GetActivitySelectedLevel(group); });
    Method(
        "HaveGetAchieveReward", +[](P& p) { return p.HaveGetAchieveReward(); });
    // Scripts receive two results, as in local show, id = proxy:ShowFirstCharge(). The push order
    // sets their order, and the returned 2 must match the number of pushes. Starting storeId at 0
    // gives the second result a defined value when the proxy leaves it untouched.
    RawMethod(
        "ShowFirstCharge", +[](lua_State* L, P& p) {
            int32_t storeId = 0;
            const bool show = p.ShowFirstCharge(storeId);
            lua_pushboolean(L, show ? 1 : 0);
            lua_pushinteger(L, storeId);
            return 2;
        });
    Method(
        "SetDailyOpenWinCount", +[](P& p, S win, int32_t count) { p.SetDailyOpenWinCount(win, count); });
    Method(
        "GetDailyOpenWinCount", +[](P& p, S win) { return p.GetDailyOpenWinCount(win); });
    Method(
        "SetDailyOpenWinTips", +[](P& p, S win, bool tips) { p.SetDailyOpenWinTips(win, tips); });
    Method(
        "GetDailyOpenWinTips", +[](P& p, S win) { return p.GetDailyOpenWinTips(win); });
    Method(
        "ClearDailyOpenWin", +[](P& p) { p.ClearDailyOpenWin(); });
    Method(
        "ClearOfflineReward", +[](P& p) { p.ClearOfflineReward(); });
    Method(
        "IsTheLevelButtonPlayedAnim", +[](P& p, int32_t id) { return p.IsTheLevelButtonPlayedAnim(id); });
    Method(
        "SetHiddenLevelBtnAnimRecord", +[](P& p, int32_t id) { p.SetHiddenLevelBtnAnimRecord(id); });
    // The record is pushed whether or not one was found, so the second result does not tell the
    // cases apart; a script has to test the boolean first.
    RawMethod(
        "GetSevenDaysLoginRecord", +[](lua_State* L, P& p) {
            PrstData::SevenDaysLoginRecord record;
            const bool found = p.GetSevenDaysLoginRecord(record);
            lua_pushboolean(L, found ? 1 : 0);
            LuaTraits<PrstData::SevenDaysLoginRecord>::Push(L, record);
            return 2;
        });
    // The getter above pushes a record filled in a local variable, so changing its fields in a
    // script does not by itself store them. The script hands the whole record back here.
    Method(
        "SetSevenDaysLoginRecord",
        +[](P& p, PrstData::SevenDaysLoginRecord record) { p.SetSevenDaysLoginRecord(record); });
    Method(
        "HasAvaliableSevenDaysReward", +[](P& p) { return p.HasAvaliableSevenDaysReward(); });
    Method(
        "HasActivityEnterChance", +[](P& p) { return p.HasActivityEnterChance(); });
    Method(
        "GetDailyMissionRecords", +[](P& p) { return p.GetDailyMissionRecords(); });
    Method(
        "GetDailyMissionRecord", +[](P& p, int32_t id) { return p.GetDailyMissionRecord(id); });
    // Count and claimed flag are passed together, so a script changing one of them must supply the
    // other as well.
    Method(
        "SetDailyMissionRecord",
        +[](P& p, int32_t id, int32_t count, bool isGet) { p.SetDailyMissionRecord(id, count, isGet); });
    Method(
        "GetDailyMissionRewardRecord", +[](P& p, int32_t id) { return p.GetDailyMissionRewardRecord(id); });
    Method(
        "SetDailyMissionRewardRecord",
        +[](P& p, int32_t id, bool isGet) { p.SetDailyMissionRewardRecord(id, isGet); });
    Method(
        "RecordTodayPoppedView", +[](P& p, S view) { p.RecordTodayPoppedView(view); });
    Method(
        "IsPoppedViewToday", +[](P& p, S view) { return p.IsPoppedViewToday(view); });
    Method(
        "IsStageLevelFinished", +[](P& p, int32_t level) { return p.IsStageLevelFinished(level); });
    Method(
        "GetLastUnlockStageIndex", +[](P& p) { return p.GetLastUnlockStageIndex(); });
    Method(
        "GetFirebaseCustomEventRecords", +[](P& p) { return p.GetFirebaseCustomEventRecords(); });
    Method(
        "GetFirebaseCustomEventRecord", +[](P& p, int32_t id) { return p.GetFirebaseCustomEventRecord(id); });
    Method(
        "SetFirebaseCustomEventRecord",
        +[](P& p, int32_t id, bool sended) { p.SetFirebaseCustomEventRecord(id, sended); });
}

}  // namespace

// The calls taking L register types with this Lua state. The Register functions at the end take no
// state: they fill tables reached through the C++ type alone, and registering a field again
// replaces the entry of that name.
void RegisterModelProxyTypes(LuaEnv& env) {
    lua_State* L = env.L();
    LuaEventHandle::Register(L);
    LuaObjectTypes::Type<P>(L, "IModelProxy");
    AddAnyType<std::shared_ptr<P>>();
    // The proxy in use is registered under the interface; the class name reaches the same object.
    LuaObjectTypes::TypeAs<RemoteModelProxy, P>(L, "RemoteModelProxy");
    // Unlike the event results above, which are built as bare tables, these types are registered
    // under dotted names. SevenDaysLoginRecord is one that travels both ways, as a result and as
    // an argument.
    LuaBinding::Record<PrstData::SevenDaysLoginRecord>(L, "PrstData.SevenDaysLoginRecord");
    LuaBinding::Record<PrstData::DailyOpenWinRecord>(L, "PrstData.DailyOpenWinRecord");
    LuaBinding::Record<PrstData::DailyMissionRecord>(L, "PrstData.DailyMissionRecord");
    LuaBinding::Record<PrstData::DailyMissionRewardRecord>(L, "PrstData.DailyMissionRewardRecord");
    LuaBinding::Record<PrstData::FirebaseCustomEventRecord>(L, "PrstData.FirebaseCustomEventRecord");
    LuaBinding::Record<PrstData::ActivityRecord>(L, "PrstData.ActivityRecord");
    // This also fills the event name slots, so it must run before a script first reads an event
    // field; a handle made earlier would carry the placeholder name.
    RegisterEvents();
    RegisterProperties();
    RegisterLocks();
    RegisterServerOperations();
    RegisterRecords();
}

}  // namespace QVLua
