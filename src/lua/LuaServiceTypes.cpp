/*
 * Binds the game's request queue, single HTTP exchange, message ids, compression, resource loading
 * and heartbeat into a Lua state. RegisterServiceTypes is the way in and hands the state to six
 * local functions, which fill tables named after the C++ classes. Typed lambdas sit between script
 * and game: arguments arrive converted to C++ types, the static game function runs, and its result
 * goes back to the script. Script callbacks are captured by value, so they outlive the script call
 * that passed them and can run when a reply arrives later.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/Heartbeat.h"
#include "engine/core/Transform.h"
#include "foundation/QVMessage.h"
#include "foundation/ResourceManager.h"
#include "foundation/ServiceError.h"
#include "lua/LuaBinding.h"
#include "lua/LuaBoundTypes.h"
#include "lua/LuaEnv.h"
#include "lua/LuaEventHandle.h"
#include "lua/LuaObjectTypes.h"
#include "net/GZipUtil.h"
#include "net/RemoteService.h"
#include "net/ServiceRequest.h"

// The game-server client's queue as the scripts post to it, the message ids of the bus, compression,
// resource loading and the heartbeat.

namespace QVLua {

namespace {

using S = std::string;

// Builds a handle around a getter instead of a fixed event pointer. Both the read and the write of
// the onPrepareProcessQueue field come through here, so they reach the same event. The empty
// template list matches an event without arguments.
std::shared_ptr<LuaEventHandle> PrepareHook() {
    // Looked up at each use: the queue belongs to the current run.
    return LuaEventHandle::For<>(
        "RemoteService.onPrepareProcessQueue", nullptr,
        std::function<engine::Event<>*()>([] { return &RemoteService::onPrepareProcessQueue(); }));
}

// Fills the RemoteService table and also puts two functions into the ServiceRequest table, which
// RegisterServiceRequest completes. The enqueue and insert bindings share one pattern: the body
// moves in, the callbacks are wrapped, and the value the queue returns goes back to the script.
void RegisterRemoteService(lua_State* L) {
    // A script request: the body as JSON text, the reply as JSON text; failures come with the server's
    // error record.
    LuaBinding::Function(
        L, "RemoteService", "RequestEnqueueWithStrResp",
        [](S json, std::function<void(int32_t, S)> success,
           std::function<void(int32_t, Service::ServiceError)> failed, bool forceWait, std::optional<S> url) {
            // The returned value travels back to the script, so it must stay a return and not a
            // plain call. A url the script leaves out reaches the queue as an empty string.
            return RemoteService::RequestEnqueueWithStrResp(
                std::move(json),
                [success](int32_t id, const S& text) {
                    // Calling an empty std::function throws std::bad_function_call, so the wrapper
                    // tests it first and a reply without a script callback is dropped quietly. The
                    // other wrappers here follow the same rule.
                    if (success) success(id, text);
                },
                [failed](int32_t id, const Service::ServiceError& e) {
                    // The error record is copied at this point, because the script callback takes
                    // it by value while the queue passes a reference.
                    if (failed) failed(id, e);
                },
                forceWait, url.value_or(S()));
        });
    LuaBinding::Function(L, "RemoteService", "Init",
                         [](std::function<void(bool)> setNetWaitingView, std::function<void(S)> showHint) {
                             // The two callbacks are treated differently: setNetWaitingView goes
                             // to Init as it is, empty or not, while showHint is wrapped, so Init
                             // receives a callable in its place even when the script gave none.
                             RemoteService::Init(std::move(setNetWaitingView), [showHint](const S& key) {
                                 if (showHint) showHint(key);
                             });
                         });
    LuaBinding::Function(L, "RemoteService", "SetFlag",
                         [](int32_t handle, int32_t flag) { RemoteService::SetFlag(handle, flag); });
    LuaBinding::Function(L, "RemoteService", "HaveFailedRequest",
                         [](int32_t flag) { return RemoteService::HaveFailedRequest(flag); });
    LuaBinding::Function(L, "RemoteService", "ClearFailedRequestHistory",
                         [] { RemoteService::ClearFailedRequestHistory(); });
    LuaBinding::Function(L, "RemoteService", "SendRequestManually",
                         [] { RemoteService::SendRequestManually(); });
    // Bound as a property, so scripts read requestCount without calling it, whereas queuedCount
    // further down is a function they have to call.
    LuaObjectTypes::StaticProperty(L, "RemoteService", "requestCount", &RemoteService::requestCount);
    // Read: the hook as an event (AddListener, RemoveListener). Written: the scripts' own callback, which
    // replaces the one they wrote before; the game's callbacks (the request preprocessor's) stay.
    LuaObjectTypes::StaticField(
        L, "RemoteService", "onPrepareProcessQueue",
        [](lua_State* S) {
            // In these two accessors S is the Lua state and hides the string alias S of this
            // namespace. The getter leaves one value on the stack, the handle, and returns 1 to
            // say so.
            LuaObjectTypes::Push<LuaEventHandle>(S, PrepareHook());
            return 1;
        },
        [](lua_State* S) {
            // An assignment handler receives table, key and value, so the new value is at index 3.
            // It goes through Assign, which keeps a script's write apart from listeners added by
            // reading the field.
            PrepareHook()->Assign(S, LuaTraits<LuaFunction>::Check(S, 3));
            return 0;
        });
    LuaBinding::Function(L, "RemoteService", "ClearRequestQueue", [] { RemoteService::ClearRequestQueue(); });
    LuaBinding::Function(L, "RemoteService", "RequestEnqueueWithRawResp",
                         [](S json, std::function<void(int32_t, S)> response, bool forceWait) {
                             // The raw form has a single callback and no failure callback, so what
                             // the script learns of an outcome has to come through the response
                             // text.
                             return RemoteService::RequestEnqueueWithRawResp(
                                 std::move(json),
                                 [response](int32_t id, const S& text) {
                                     if (response) response(id, text);
                                 },
                                 forceWait);
                         });
    LuaBinding::Function(L, "RemoteService", "RequestInsertWithRawResp",
                         [](int32_t index, S json, std::function<void(int32_t, S)> response,
                            std::function<void(int32_t, Service::ServiceError)> failed, bool forceWait) {
                             // Unlike the raw enqueue above, the raw insert does take a failure
                             // callback. The index is passed on unchecked by this binding, so its
                             // meaning and range are those of RemoteService.
                             return RemoteService::RequestInsertWithRawResp(
                                 index, std::move(json),
                                 [response](int32_t id, const S& text) {
                                     if (response) response(id, text);
                                 },
                                 [failed](int32_t id, const Service::ServiceError& e) {
                                     if (failed) failed(id, e);
                                 },
                                 forceWait);
                         });
    LuaBinding::Function(L, "RemoteService", "RequestInsertWithStrResp",
                         [](int32_t index, S json, std::function<void(int32_t, S)> success,
                            std::function<void(int32_t, Service::ServiceError)> failed, bool forceWait) {
                             return RemoteService::RequestInsertWithStrResp(
                                 index, std::move(json),
                                 [success](int32_t id, const S& text) {
                                     if (success) success(id, text);
                                 },
                                 [failed](int32_t id, const Service::ServiceError& e) {
                                     if (failed) failed(id, e);
                                 },
                                 forceWait);
                         });
    LuaBinding::Function(L, "RemoteService", "queuedCount", [] { return RemoteService::queuedCount(); });
    LuaBinding::Function(L, "RemoteService", "ErrorLangkey",
                         [](Service::ServiceError e) { return RemoteService::ErrorLangkey(e); });
    // These two come from ServiceRequesterBase but are published under ServiceRequest, so scripts
    // find them next to the functions RegisterServiceRequest adds. The names in the two places
    // must not collide.
    LuaBinding::Function(L, "ServiceRequest", "IsDebugOn", [] { return ServiceRequesterBase::IsDebugOn(); });
    // A reply that does not decode is the script's error.
    LuaBinding::Function(L, "ServiceRequest", "DecompressRespText",
                         [](S text) { return ServiceRequesterBase::DecompressRespText(text); });
}

// The HTTP exchange as the scripts call it directly; the typed sends stay with the game's services.
void RegisterServiceRequest(lua_State* L) {
    using R = ServiceRequest;
    // The parsed value returns to the script in whatever form the binding gives the return type of
    // ParseOpType; nothing is sent.
    LuaBinding::Function(L, "ServiceRequest", "ParseOpType", [](S body) { return R::ParseOpType(body); });
    // (body, onSuccess, onError) or (url, body, onSuccess, onError).
    LuaBinding::RawFunction(L, "ServiceRequest", "SendWithRawResp", [](lua_State* St) -> int {
        // The second argument decides the form: a string there means a url came first. With (url,
        // body, f, g) first is 2, the body is read at 2 and the callbacks at 3 and 4; with (body,
        // f, g) first is 1 and they are read at 2 and 3. lua_type does not convert, so a number in
        // second place selects the short form.
        const bool withUrl = lua_type(St, 2) == LUA_TSTRING;
        const int first = withUrl ? 2 : 1;
        const S body = LuaTraits<S>::Check(St, first);
        // The callbacks are converted before the send below, so an argument that fails its check
        // stops the call before a request goes out.
        auto success = LuaTraits<std::function<void(int32_t, S)>>::Check(St, first + 1);
        auto failed = LuaTraits<std::function<void(int32_t, Service::ServiceError)>>::Check(St, first + 2);
        auto onSuccess = [success](int32_t id, const S& text) {
            if (success) success(id, text);
        };
        auto onError = [failed](int32_t id, const Service::ServiceError& e) {
            if (failed) failed(id, e);
        };
        // The url is read at index 1 in the long form alone, since in the short form that slot
        // holds the body.
        const int32_t id = withUrl ? R::SendWithRawResp(LuaTraits<S>::Check(St, 1), body, onSuccess, onError)
                                   : R::SendWithRawResp(body, onSuccess, onError);
        // A raw function manages the stack itself: the id is pushed and the 1 returned tells Lua
        // to hand over one result.
        lua_pushinteger(St, id);
        return 1;
    });
    // This setter and the two after it address a request by its id and pass the value through
    // unchanged, so a timeout keeps the unit ServiceRequest uses.
    LuaBinding::Function(L, "ServiceRequest", "SetTimeout",
                         [](int32_t id, int32_t timeout) { R::SetTimeout(id, timeout); });
    LuaBinding::Function(L, "ServiceRequest", "SetEncrypted",
                         [](int32_t id, bool encrypted) { R::SetEncrypted(id, encrypted); });
    LuaBinding::Function(L, "ServiceRequest", "SetRequiredExceptionReport",
                         [](int32_t id, bool value) { R::SetRequiredExceptionReport(id, value); });
    LuaObjectTypes::StaticProperty(L, "ServiceRequest", "isSending", &R::isSending);
    LuaObjectTypes::StaticField(
        L, "ServiceRequest", "debugOn",
        [](lua_State* St) {
            // lua_pushboolean takes an int, hence the explicit 1 or 0.
            lua_pushboolean(St, R::debugOn() ? 1 : 0);
            return 1;
        },
        [](lua_State* St) {
            // The value is at index 3, after table and key, as in the setter of
            // onPrepareProcessQueue. The change is static and therefore affects requests beyond
            // the script that wrote it.
            R::SetDebugOn(LuaTraits<bool>::Check(St, 3));
            return 0;
        });
    LuaObjectTypes::StaticField(
        L, "ServiceRequest", "defaultTimeout",
        [](lua_State* St) {
            lua_pushinteger(St, R::defaultTimeout());
            return 1;
        },
        [](lua_State* St) {
            // Converted to int32_t before it is stored, and read back by the getter above as a Lua
            // integer.
            R::SetDefaultTimeout(LuaTraits<int32_t>::Check(St, 3));
            return 0;
        });
}

// Publishes message ids under nested table names. The strings are what scripts look up, so
// renaming one breaks them even when the C++ enumerator stays, and a new id is visible to scripts
// once it is listed here.
void RegisterMessageIds(lua_State* L) {
    using M = QVMessage;
    LuaObjectTypes::Constant(L, "QVMessage.Receiver", "ProductController", M::Receiver::ProductController);
    LuaObjectTypes::Constant(L, "QVMessage.Receiver", "FirstChargeView", M::Receiver::FirstChargeView);
    using P = QVMessage::ProductController;
    // OnTick is listed here and again under QVMessage.Common. The two are separate enumerators in
    // separate tables, so a script has to take the one belonging to the receiver it addresses.
    LuaBinding::Enum(L, "QVMessage.ProductController",
                     {{"OnDailyGiftCDUpdate", P::OnDailyGiftCDUpdate},
                      {"OnChestCDUpdate", P::OnChestCDUpdate},
                      {"OnLuckyLotteryCDUpdate", P::OnLuckyLotteryCDUpdate},
                      {"OnAdsCardDurationUpdate", P::OnAdsCardDurationUpdate},
                      {"OnTick", P::OnTick},
                      {"OpenChest", P::OpenChest},
                      {"OnLocalDayChanged", P::OnLocalDayChanged},
                      {"PurchaseItem", P::PurchaseItem},
                      {"PurchaseFighter", P::PurchaseFighter},
                      {"StartLuckyLottery", P::StartLuckyLottery},
                      {"OpenDailyGiftBox", P::OpenDailyGiftBox},
                      {"ExchangeFighter", P::ExchangeFighter},
                      {"OnBeforeShowPurchaseReward", P::OnBeforeShowPurchaseReward},
                      {"CheckMailRedDot", P::CheckMailRedDot},
                      {"LoadMail", P::LoadMail},
                      {"SetPurchaseIdleRewardDot", P::SetPurchaseIdleRewardDot},
                      {"SetCollectIdleReward", P::SetCollectIdleReward},
                      {"OnNowUtcSecUpdate", P::OnNowUtcSecUpdate},
                      {"TitanChallengeRewardTips", P::TitanChallengeRewardTips},
                      {"RefreshChangeEquipNum", P::RefreshChangeEquipNum},
                      {"RefreshTitanChallengeShop", P::RefreshTitanChallengeShop},
                      {"SetGatherCenterTugFuelFull", P::SetGatherCenterTugFuelFull},
                      {"GatherCenterNewEvent", P::GatherCenterNewEvent},
                      {"GatherCenterRefreshMain", P::GatherCenterRefreshMain},
                      {"GatherCenterRefreshLevel", P::GatherCenterRefreshLevel}});
    LuaBinding::Enum(L, "QVMessage.DailyMission",
                     {{"OnDailyMissionPointGeted", M::DailyMission::OnDailyMissionPointGeted}});
    LuaBinding::Enum(L, "QVMessage.UpdatePlayerInfo",
                     {{"UpdatePlayerExtralInfo", M::UpdatePlayerInfo::UpdatePlayerExtralInfo}});
    LuaBinding::Enum(L, "QVMessage.Common",
                     {{"OnTick", M::Common::OnTick},
                      {"PurchaseANewFighter", M::Common::PurchaseANewFighter},
                      {"Refresh", M::Common::Refresh}});
}

void RegisterCompression(lua_State* L) {
    // Bytes cross as the scripts' byte strings.
    LuaBinding::Function(L, "GZipUtil", "CompressString", [](S raw) {
        // The string is built from the iterator range, so its length comes from the vector and
        // zero bytes inside the compressed data do not cut it short.
        const std::vector<uint8_t> bytes = GZipUtil::CompressString(raw);
        return S(bytes.begin(), bytes.end());
    });
    LuaBinding::Function(L, "GZipUtil", "DecompressString", [](S data) {
        // The reverse path copies twice: script string to byte vector for the input, then byte
        // vector to string for the result.
        const std::vector<uint8_t> bytes =
            GZipUtil::DecompressString(std::vector<uint8_t>(data.begin(), data.end()));
        return S(bytes.begin(), bytes.end());
    });
}

// Thin forwards whose results cross with the types ResourceManager returns. For the two sprite
// functions the atlas comes first and the sprite second; both are strings, so a swap would compile
// unnoticed.
void RegisterResources(lua_State* L) {
    using Veltrane::ResourceManager;
    LuaBinding::Function(L, "ResourceManager", "LoadAsset",
                         [](S path) { return ResourceManager::LoadAsset(path); });
    LuaBinding::Function(L, "ResourceManager", "GetUIPrefabInstance",
                         [](S path) { return ResourceManager::GetUIPrefabInstance(path); });
    LuaBinding::Function(L, "ResourceManager", "LoadAtlasedSprite",
                         [](S atlas, S sprite) { return ResourceManager::LoadAtlasedSprite(atlas, sprite); });
    LuaBinding::Function(L, "ResourceManager", "ContainsAtlasedSprite", [](S atlas, S sprite) {
        return ResourceManager::ContainsAtlasedSprite(atlas, sprite);
    });
}

void RegisterHeartbeat(lua_State* L) {
    // Heartbeat is bound as an object type, with methods called on an instance, unlike the static
    // functions of the other tables.
    LuaObjectTypes::ObjectType<Heartbeat>(L, "Heartbeat");
    LuaObjectTypes::Constant(L, "Heartbeat", "HeartbeatTime", Heartbeat::HeartbeatTime);
    // ObjectMethod gets no class name; the Heartbeat& parameter in the spelled-out std::function
    // signature is what ties the method to its type.
    LuaObjectTypes::ObjectMethod("VerifyToken",
                                 std::function<void(Heartbeat&)>([](Heartbeat& h) { h.VerifyToken(); }));
    LuaObjectTypes::ObjectMethod(
        "sentCount", std::function<int32_t(Heartbeat&)>([](Heartbeat& h) { return h.sentCount(); }));
    // Reads the field at the moment of the call, so scripts get a copy of the number and cannot
    // change remainingTime through it.
    LuaObjectTypes::ObjectMethod(
        "GetRemainingTime", std::function<int32_t(Heartbeat&)>([](Heartbeat& h) { return h.remainingTime; }));
}

}  // namespace

// Call it with an environment whose state already exists, since the bindings are written straight
// into that state.
void RegisterServiceTypes(LuaEnv& env) {
    lua_State* L = env.L();
    RegisterRemoteService(L);
    RegisterServiceRequest(L);
    RegisterMessageIds(L);
    RegisterCompression(L);
    RegisterResources(L);
    RegisterHeartbeat(L);
}

}  // namespace QVLua
