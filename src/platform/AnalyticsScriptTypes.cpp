/*
 * Makes the analytics reports callable from Lua by registering two sets of static C++ functions
 * under dotted type names. InstallAnalyticsScriptTypes hands one callback to the Lua client; when
 * that callback gets an environment, it fills the analytics names first and the Firebase names
 * second, both on the same Lua state. Plain methods are bound by pointer, while overloaded ones go
 * through a lambda or a raw Lua function that picks the overload from the arguments. The only
 * state kept here is the flag that stops a second installation.
 */
#include "platform/AnalyticsScriptTypes.h"

#include <string>
#include <vector>

#include "config/ItemBundle.h"
#include "config/ItemDropBundle.h"
#include "data/PrstRecords.h"
#include "data/RmtUserData.h"
#include "lua/LuaBinding.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"
#include "lua/LuaObjectTypes.h"
#include "platform/AnalyticsProxy.h"

namespace platform {

namespace {

using Veltrane::Data::AnalyticsProxy;
using Veltrane::Data::FirebaseProxy;
using Drops = std::vector<QVConfig::ItemDropBundle>;
using S = std::string;

// These strings are the names scripts use to reach the two types, so they must stay in step with
// the scripts even if the C++ classes are renamed or moved.
constexpr std::string_view kAnalytics = "Veltrane.Data.AnalyticsProxy";
constexpr std::string_view kFirebase = "Veltrane.Data.FirebaseProxy";

// An explicit nil counts as absent, so f(key, nil) behaves like f(key). The index must be
// positive, since it is compared with the stack height.
bool HasArg(lua_State* L, int index) { return lua_gettop(L) >= index && !lua_isnil(L, index); }

// Whether the list at `index` holds the server's gem records (a first entry with a "uuid", "type" or
// "level" field) rather than drop bundles.
bool HoldsGemComps(lua_State* L, int index) {
    // Anything but a table is answered with false, which leaves it to the caller's drop bundle
    // conversion.
    if (lua_type(L, index) != LUA_TTABLE) return false;
    // The pushes below would shift what a negative index refers to, so it is made absolute first.
    const int list = lua_absindex(L, index);
    // Only entry 1 is inspected. An empty list yields nil here, so the result is false and the
    // list is taken as drop bundles.
    lua_rawgeti(L, list, 1);
    bool comps = false;
    if (lua_type(L, -1) == LUA_TTABLE) {
        // One field that is not nil is enough: for {{level = 3}} the first two lookups give nil,
        // the third gives 3, and the result is true. The test therefore relies on drop bundles
        // carrying none of these three fields.
        for (const char* field : {"uuid", "type", "level"}) {
            lua_getfield(L, -1, field);
            comps = comps || !lua_isnil(L, -1);
            // Removing the field value puts the entry back on top, which the -1 in the next pass
            // depends on.
            lua_pop(L, 1);
        }
    }
    // Drops the first entry, nil or not, so the caller finds its arguments at the same stack
    // positions as before.
    lua_pop(L, 1);
    return comps;
}

// Names are paired with methods by hand, so renaming a C++ method does not change what scripts
// call. An overloaded method cannot be passed as a bare pointer, because the compiler could not
// tell which overload is meant.
void RegisterAnalytics(lua_State* L) {
    using QVLua::LuaBinding;
    using QVLua::LuaTraits;
    // Taking f as auto keeps its full signature, which is how methods with different parameter
    // lists can share this one helper.
    auto fn = [L](const char* name, auto f) { LuaBinding::Function(L, kAnalytics, name, f); };

    // A method in C++, but registered as a property rather than as a function like the names
    // below.
    QVLua::LuaObjectTypes::StaticProperty(L, kAnalytics, "SDKType", &AnalyticsProxy::SDKType);
    fn("PreInit", &AnalyticsProxy::PreInit);
    fn("Init", &AnalyticsProxy::Init);
    fn("SetBaseUserProperties", &AnalyticsProxy::SetBaseUserProperties);
    fn("TrackRealtimeUserSet", &AnalyticsProxy::TrackRealtimeUserSet);
    fn("ReportAppStart", &AnalyticsProxy::ReportAppStart);
    // This and the next three have empty bodies. They stay registered so that script calls to them
    // still find a function instead of failing on nil.
    fn("SendBindId", &AnalyticsProxy::SendBindId);
    fn("InitFacebook", &AnalyticsProxy::InitFacebook);
    fn("InitAppsflyer", &AnalyticsProxy::InitAppsflyer);
    fn("SendAdValue", &AnalyticsProxy::SendAdValue);
    // One name, with or without the time.
    LuaBinding::RawFunction(L, kAnalytics, "TrackByQuarn", [](lua_State* S_) {
        const std::string key = LuaTraits<std::string>::Check(S_, 1);
        // The two-argument overload runs only when a time was really given, so a nil time is never
        // converted to a number.
        if (HasArg(S_, 2)) AnalyticsProxy::TrackByQuarn(key, LuaTraits<int64_t>::Check(S_, 2));
        else AnalyticsProxy::TrackByQuarn(key);
        return 0;
    });

    fn("TrackWithTime", &AnalyticsProxy::TrackWithTime);
    fn("TrackStageLoading", &AnalyticsProxy::TrackStageLoading);
    fn("TrackStageBegin", &AnalyticsProxy::TrackStageBegin);
    fn("TrackTowerEnter", &AnalyticsProxy::TrackTowerEnter);
    fn("TrackWaveComplete", &AnalyticsProxy::TrackWaveComplete);
    fn("TrackBattlePassWave", &AnalyticsProxy::TrackBattlePassWave);
    fn("TrackStageFinish", &AnalyticsProxy::TrackStageFinish);
    fn("TrackTowerFinish", &AnalyticsProxy::TrackTowerFinish);
    fn("TrackTowerId", &AnalyticsProxy::TrackTowerId);
    fn("TrackRevive", &AnalyticsProxy::TrackRevive);
    fn("TrackBattleCheat", &AnalyticsProxy::TrackBattleCheat);
    fn("TrackGuideStagePassed", &AnalyticsProxy::TrackGuideStagePassed);
    fn("TrackBattleEventSelect", &AnalyticsProxy::TrackBattleEventSelect);
    fn("TrackBattleStarCost", &AnalyticsProxy::TrackBattleStarCost);
    fn("TrackBattleRefreshStore", &AnalyticsProxy::TrackBattleRefreshStore);
    fn("TrackSweepActivity", &AnalyticsProxy::TrackSweepActivity);

    fn("TrackAdBtnShow", &AnalyticsProxy::TrackAdBtnShow);
    fn("TrackAdBtnClick", &AnalyticsProxy::TrackAdBtnClick);
    fn("TrackAdVideoClick", &AnalyticsProxy::TrackAdVideoClick);
    fn("TrackAdVideoRequest", &AnalyticsProxy::TrackAdVideoRequest);
    fn("TrackAdVideoSend", &AnalyticsProxy::TrackAdVideoSend);
    fn("TrackAdVideoOffer", &AnalyticsProxy::TrackAdVideoOffer);
    fn("TrackAdVideoNone", &AnalyticsProxy::TrackAdVideoNone);
    fn("TrackAdVideoDone", &AnalyticsProxy::TrackAdVideoDone);
    fn("TrackAdVideoError", &AnalyticsProxy::TrackAdVideoError);

    fn("TrackGetEquip", &AnalyticsProxy::TrackGetEquip);
    fn("TrackEquipLevelup", &AnalyticsProxy::TrackEquipLevelup);
    // This and the next three share one signature of five integers: component id, grade, rarity,
    // star, level in rarity. Neither the compiler nor the binding can notice swapped arguments or
    // a name paired with the wrong one of the four.
    fn("TrackEquipMerged", &AnalyticsProxy::TrackEquipMerged);
    fn("TrackEquipUpgradeGrade", &AnalyticsProxy::TrackEquipUpgradeGrade);
    fn("TrackEquipRollback", &AnalyticsProxy::TrackEquipRollback);
    fn("TrackEquipPreRollback", &AnalyticsProxy::TrackEquipPreRollback);

    fn("TrackDiamondCost", &AnalyticsProxy::TrackDiamondCost);
    fn("TrackDiamondOutput", &AnalyticsProxy::TrackDiamondOutput);
    fn("TrackItemOutputByDropBundleArray", &AnalyticsProxy::TrackItemOutputByDropBundleArray);
    // The lambda selects the drop bundle overload; the one taking a single ItemData is not offered
    // to scripts under this name.
    fn("TrackItemOutput", [](int32_t point, Drops bundles) { AnalyticsProxy::TrackItemOutput(point, bundles); });
    fn("TrackItemCostByDropBundleArray", &AnalyticsProxy::TrackItemCostByDropBundleArray);
    // Takes ItemBundle entries, unlike the neighbouring calls, which take ItemDropBundle entries.
    fn("TrackItemCost", &AnalyticsProxy::TrackItemCost);
    // The server's gem records or drop bundles, told apart by their fields.
    LuaBinding::RawFunction(L, kAnalytics, "TrackGemOutput", [](lua_State* S_) {
        const int32_t point = LuaTraits<int32_t>::Check(S_, 1);
        // The choice must come before any conversion, because each overload needs its own element
        // type. An empty list goes to the drop bundle overload.
        if (HoldsGemComps(S_, 2))
            AnalyticsProxy::TrackGemOutput(point, LuaTraits<std::vector<RmtUserData::GemComp>>::Check(S_, 2));
        else
            AnalyticsProxy::TrackGemOutput(point, LuaTraits<Drops>::Check(S_, 2));
        return 0;
    });
    fn("TrackGemMerge", &AnalyticsProxy::TrackGemMerge);
    fn("TrackGuide", &AnalyticsProxy::TrackGuide);
    fn("TrackTalent", &AnalyticsProxy::TrackTalent);
    fn("TrackPlayerLvUpgrade", &AnalyticsProxy::TrackPlayerLvUpgrade);
    fn("TrackUnlockSystem", &AnalyticsProxy::TrackUnlockSystem);
    fn("TrackSevenDaysReward", &AnalyticsProxy::TrackSevenDaysReward);
    fn("TrackLuckyLottery", &AnalyticsProxy::TrackLuckyLottery);
    fn("TrackDailyMissionPoint", &AnalyticsProxy::TrackDailyMissionPoint);
    fn("TrackDailyMissionReward", &AnalyticsProxy::TrackDailyMissionReward);
    fn("TrackFighterLevelUpgrade", &AnalyticsProxy::TrackFighterLevelUpgrade);
    fn("TrackFighterStarUpgrade", &AnalyticsProxy::TrackFighterStarUpgrade);
    fn("TrackFighterGet", &AnalyticsProxy::TrackFighterGet);
    fn("TrackActorLevelUpgrade", &AnalyticsProxy::TrackActorLevelUpgrade);
    fn("TrackActorStarUpgrade", &AnalyticsProxy::TrackActorStarUpgrade);
    fn("TrackActorGet", &AnalyticsProxy::TrackActorGet);
    fn("TrackDispatchStart", &AnalyticsProxy::TrackDispatchStart);
    fn("TrackDispatchComplete", &AnalyticsProxy::TrackDispatchComplete);

    fn("TrackTugItemOutput", &AnalyticsProxy::TrackTugItemOutput);
    fn("TrackTugMissionFinish", &AnalyticsProxy::TrackTugMissionFinish);
    // Box type and box level are text here, but integers in the two registrations above.
    fn("TrackTugMissionRefresh", &AnalyticsProxy::TrackTugMissionRefresh);
    fn("TrackTitanChallengeStart", &AnalyticsProxy::TrackTitanChallengeStart);
    fn("TrackTitanChallengeEnd", &AnalyticsProxy::TrackTitanChallengeEnd);
    // From here to TrackGatherCenterUpgrade the level is text, while the start and end reports
    // above take it as an integer.
    fn("TrackTitanChallengeReceiveRankingRewards", &AnalyticsProxy::TrackTitanChallengeReceiveRankingRewards);
    fn("TrackTitanChallengeReceiveLevelRewards", &AnalyticsProxy::TrackTitanChallengeReceiveLevelRewards);
    fn("TrackTitanChallengeBuyItem", &AnalyticsProxy::TrackTitanChallengeBuyItem);
    fn("TrackGatherCenterUpgrade", &AnalyticsProxy::TrackGatherCenterUpgrade);
    fn("TrackGatherCenterRefreshOpponents", &AnalyticsProxy::TrackGatherCenterRefreshOpponents);

    fn("TrackResponseTime", &AnalyticsProxy::TrackResponseTime);
    fn("TrackLoginFailed", &AnalyticsProxy::TrackLoginFailed);

    fn("TrackLastLoginTime", &AnalyticsProxy::TrackLastLoginTime);
    fn("TrackStageHeightestWave", &AnalyticsProxy::TrackStageHeightestWave);
    fn("TrackUsedActor", &AnalyticsProxy::TrackUsedActor);
    // One place, or the list of used records.
    LuaBinding::RawFunction(L, kAnalytics, "TrackUsedEquip", [](lua_State* S_) {
        // Only a Lua table selects the list overload. Any other first argument leads to the
        // four-integer form, where place, equipment, rate and level are all read.
        if (lua_type(S_, 1) == LUA_TTABLE) {
            AnalyticsProxy::TrackUsedEquip(LuaTraits<std::vector<PrstData::EquipUsedRecord>>::Check(S_, 1));
        } else {
            AnalyticsProxy::TrackUsedEquip(LuaTraits<int32_t>::Check(S_, 1), LuaTraits<int32_t>::Check(S_, 2),
                                           LuaTraits<int32_t>::Check(S_, 3), LuaTraits<int32_t>::Check(S_, 4));
        }
        return 0;
    });
    LuaBinding::RawFunction(L, kAnalytics, "TrackUsedGem", [](lua_State* S_) {
        // Same choice as for equipment, but the single form takes two integers: place and gem id.
        if (lua_type(S_, 1) == LUA_TTABLE)
            AnalyticsProxy::TrackUsedGem(LuaTraits<std::vector<PrstData::GemUsedRecord>>::Check(S_, 1));
        else
            AnalyticsProxy::TrackUsedGem(LuaTraits<int32_t>::Check(S_, 1), LuaTraits<int32_t>::Check(S_, 2));
        return 0;
    });
    fn("TrackUserName", &AnalyticsProxy::TrackUserName);
    fn("TrackUserEmail", &AnalyticsProxy::TrackUserEmail);
    fn("TrackUserWxOpenId", &AnalyticsProxy::TrackUserWxOpenId);
    fn("TrackUserLastRefreshRankList", &AnalyticsProxy::TrackUserLastRefreshRankList);
    fn("TrackUserRankServer", &AnalyticsProxy::TrackUserRankServer);
    fn("TrackTitanRankUserSet", &AnalyticsProxy::TrackTitanRankUserSet);
    fn("TrackGatherCenterLvUserSet", &AnalyticsProxy::TrackGatherCenterLvUserSet);
}

void RegisterFirebase(lua_State* L) {
    using QVLua::LuaBinding;
    using QVLua::LuaObjectTypes;
    using QVLua::LuaTraits;
    auto fn = [L](const char* name, auto f) { LuaBinding::Function(L, kFirebase, name, f); };
    // Exposes a getter and setter pair as one field. Both pointers are captured by value, so the
    // closures stay valid after this function returns. The setter reads index 3, where Lua's
    // __newindex convention (table, key, value) puts the assigned value.
    auto flag = [L](const char* name, bool (*get)(), void (*set)(bool)) {
        LuaObjectTypes::StaticField(
            L, kFirebase, name,
            [get](lua_State* St) {
                lua_pushboolean(St, get() ? 1 : 0);
                return 1;
            },
            [set](lua_State* St) {
                set(LuaTraits<bool>::Check(St, 3));
                return 0;
            });
    };
    flag("firebaseInitialized", &FirebaseProxy::firebaseInitialized, &FirebaseProxy::SetFirebaseInitialized);
    flag("firebaseRemoteConfigInitialized", &FirebaseProxy::firebaseRemoteConfigInitialized,
         &FirebaseProxy::SetFirebaseRemoteConfigInitialized);
    // The value depends on the current time, so a script that stores it holds a figure that goes
    // stale.
    LuaObjectTypes::StaticProperty(L, kFirebase, "GetRegistTimeToNow", &FirebaseProxy::GetRegistTimeToNow);
    // These numbers repeat the CustomEventType enumerators by hand; a new or renumbered enumerator
    // has to be changed in both places. The name is built as a std::string because a string_view
    // cannot be joined with +.
    LuaBinding::Enum(L, std::string(kFirebase) + ".CustomEventType",
                     {{"AdCount", 1},
                      {"StartStage", 2},
                      {"EquipUpgrade", 3},
                      {"TalentUpgrade", 4},
                      {"FighterUpgrade", 5},
                      {"DailyMissionComplete", 6},
                      {"BattleRevive", 7}});
    // The three set-up calls have empty bodies and neither of the two flags above changes through
    // them; a flag changes only through its setter.
    fn("Init", &FirebaseProxy::Init);
    fn("InitializeFirebase", &FirebaseProxy::InitializeFirebase);
    fn("InitFirebaseRemoteConfig", &FirebaseProxy::InitFirebaseRemoteConfig);
    fn("AnalyticsLogin", &FirebaseProxy::AnalyticsLogin);
    fn("AnalyticsCustomEvent", &FirebaseProxy::AnalyticsCustomEvent);
    // From here down the bodies are empty, so these calls report nothing; the names exist so that
    // scripts can call them without a check.
    fn("AnalyticsAdComplete", &FirebaseProxy::AnalyticsAdComplete);
    fn("AnalyticsStartStage", &FirebaseProxy::AnalyticsStartStage);
    fn("AnalyticsEquipUpgrade", &FirebaseProxy::AnalyticsEquipUpgrade);
    fn("AnalyticsTalentUpgrade", &FirebaseProxy::AnalyticsTalentUpgrade);
    fn("AnalyticsFighterUpgrade", &FirebaseProxy::AnalyticsFighterUpgrade);
    fn("AnalyticsDailyMissionComplete", &FirebaseProxy::AnalyticsDailyMissionComplete);
    fn("AnalyticsBattleReviveCount", &FirebaseProxy::AnalyticsBattleReviveCount);
}

// Runs once per environment handed to it and keeps nothing between runs, so each environment gets
// its own full set of names.
void RegisterAnalyticsScriptTypes(QVLua::LuaEnv& env) {
    RegisterAnalytics(env.L());
    RegisterFirebase(env.L());
}

}  // namespace

// Touches no Lua state itself; it only queues the callback. Repeated calls are harmless, but the
// flag is a plain bool, so calls must not overlap on different threads.
void InstallAnalyticsScriptTypes() {
    static bool installed = false;
    // Without this return, a second call would add the callback again and both types would be
    // registered twice.
    if (installed) return;
    installed = true;
    QVLua::LuaClient::AddTypeRegistration(&RegisterAnalyticsScriptTypes);
}

}  // namespace platform
