/*
 * Binds game services, value types, records, enumerations and the chat component into a Lua state,
 * and turns std::any values into script arguments. RegisterGameTypes takes one state through the
 * group functions, which add their entries through LuaBinding. Script listeners are wrapped in
 * delegates that share ownership of the Lua function, and a dispose hook on the state's core takes
 * them off the dispatcher again. Channel values reach scripts through PushAny, which relies on
 * ArgFromAny and through it on a process-wide table of conversions. A type outside the built-in
 * kinds needs its conversion added before a value of it is sent.
 */
#include "lua/LuaGameTypes.h"

#include <any>
#include <map>
#include <memory>
#include <unordered_map>

#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/ItemBundle.h"
#include "config/ItemDropBundle.h"
#include "config/ItemViewInfo.h"
#include "config/SkillBase.h"
#include "config/SpecialAttr.h"
#include "config/UnitData.h"
#include "data/RmtResults.h"
#include "data/RmtUserData.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "foundation/CodingUtil.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/ServiceError.h"
#include "lua/LuaAttrTables.h"
#include "lua/LuaBinding.h"
#include "lua/LuaEnv.h"
#include "lua/LuaObjectTypes.h"
#include "lua/LuaText.h"
#include "net/ChatNetworkManager.h"

namespace QVLua {

namespace {

// Accessor names of the attribute sets ("dAtk" for "atk") reach the same fields.
template <class T>
void AddAccessorNames(std::initializer_list<const char*> fields) {
    // A reference to the type's own description, so the aliases land in the shared field table and
    // not in a copy.
    detail::BoxType& type = detail::RecordType<T>();
    for (const char* f : fields) {
        // Aliases are made from fields already in the table, so the type's fields have to be there
        // before this runs. A name without a field is skipped silently: a misspelt entry in the
        // list gives no alias and no error.
        auto it = type.fields.find(f);
        if (it == type.fields.end()) continue;
        std::string alias = std::string("d") + f;
        // Index 1 is the field's first letter, behind the added "d": "hpMAX" becomes "dhpMAX" and
        // then "dHpMAX". The cast to unsigned char is needed because toupper is undefined for
        // negative char values.
        alias[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(alias[1])));
        type.fields.emplace(alias, it->second);
    }
}

// The table is built on first use, so a conversion can be added during static initialisation of
// another source file. It belongs to the process and not to a Lua state, so one added conversion
// serves all states.
std::unordered_map<std::type_index, std::function<LuaArg(const std::any&)>>& AnyConversions() {
    static std::unordered_map<std::type_index, std::function<LuaArg(const std::any&)>> conversions;
    return conversions;
}

// Leaves exactly one value on the stack on each path, nil included. Callers rely on that: the
// recursion stores the value at a fixed offset, and the channel handler passes a fixed argument
// count.
void PushAny(lua_State* L, const std::any& value) {
    if (auto arg = ArgFromAny(value)) {
        arg->Push(L);
    } else if (const auto* m = std::any_cast<std::map<std::string, std::any>>(&value)) {
        // The size is a hint that reserves the hash part up front; the table would grow without
        // it.
        lua_createtable(L, 0, static_cast<int>(m->size()));
        for (const auto& [k, v] : *m) {
            // The pushed value is on top and the table just below it, hence -2; lua_setfield pops
            // the value again. An entry that arrives as nil leaves its key absent from the table,
            // so a script cannot tell it from a key that was not sent.
            PushAny(L, v);
            lua_setfield(L, -2, k.c_str());
        }
    } else {
        engine::Debug::LogWarning(std::string("[lua]:A message value of type ") + value.type().name() +
                                  " does not cross to scripts; it arrives as nil.");
        lua_pushnil(L);
    }
}

// A script handler of a broadcast id with N values: called with the values as TransArg records; it goes
// with the state.
template <size_t N, class AddFn, class RemoveFn>
void AddBroadcastListener(lua_State* L, const char* name, AddFn add, RemoveFn remove) {
    // N picks the delegate type at compile time, while add and remove are copied into the script
    // function, since it runs long after this call has returned.
    LuaBinding::RawFunction(L, "MessageDispatcher", name, [add, remove](lua_State* S) -> int {
        const int32_t msgName = LuaTraits<int32_t>::Check(S, 1);
        LuaFunction fn = LuaTraits<LuaFunction>::Check(S, 2);
        if (!fn) return 0;
        // A new shared function is made for each registration, and its address goes to the
        // delegate as the owner. The callback holds the same pointer, so that address stays valid
        // as long as the handler exists.
        auto owner = std::make_shared<LuaFunction>(fn);
        // The pack turns each broadcast value into one script argument, in order: two values give
        // a list of two, and N = 0 gives an empty list.
        auto call = [owner](auto... values) {
            // The function's state can be gone while a copy of the handler is still held
            // elsewhere; the delivery is then dropped without a call.
            if (owner->State() == nullptr) return;
            owner->Call({LuaArg(values)...});
        };
        // The lambda is called on the spot. With if constexpr the branches for other counts are
        // discarded, so its return type is deduced from the one branch kept and handler has the
        // exact delegate type for N.
        auto handler = [&] {
            if constexpr (N == 0)
                return MessageDispatcher::DelBroadcastDelivery0::FromLambda(owner.get(), [call] { call(); });
            else if constexpr (N == 1)
                return MessageDispatcher::DelBroadcastDelivery1::FromLambda(owner.get(),
                                                                            [call](TransArg a) { call(a); });
            else if constexpr (N == 2)
                return MessageDispatcher::DelBroadcastDelivery2::FromLambda(
                    owner.get(), [call](TransArg a, TransArg b) { call(a, b); });
            else if constexpr (N == 3)
                return MessageDispatcher::DelBroadcastDelivery3::FromLambda(
                    owner.get(), [call](TransArg a, TransArg b, TransArg c) { call(a, b, c); });
            else
                return MessageDispatcher::DelBroadcastDelivery4::FromLambda(
                    owner.get(),
                    [call](TransArg a, TransArg b, TransArg c, TransArg d) { call(a, b, c, d); });
        }();
        add(msgName, handler);
        // The hook copies the id and the handler, because both locals are gone when the state is
        // disposed. Removal has to name the same pair that was added.
        if (auto core = detail::CoreOf(S))
            core->disposeHooks.push_back([remove, msgName, handler] { remove(msgName, handler); });
        return 0;
    });
}

// Lets scripts put values into the game's service locator and read objects back from it.
void RegisterContext(lua_State* L) {
    LuaBinding::RawFunction(L, "GameContext", "Register", [](lua_State* S) -> int {
        const std::string key = LuaTraits<std::string>::Check(S, 1);
        LuaValue value = LuaValue::FromStack(S, 2);
        // A table is stored as LuaTable and not as LuaValue because LuaInterfaces::Cast looks for
        // a registered LuaTable when it turns a script model into a game interface. Stored as a
        // LuaValue, the model would not be found by RegisterScriptModel. Other values, nil
        // included, are kept as LuaValue.
        if (value.type() == LuaValue::Type::Table)
            GameContext::Register<LuaTable>(key, std::make_shared<LuaTable>(value.table()));
        else
            GameContext::Register<LuaValue>(key, std::make_shared<LuaValue>(value));
        return 0;
    });
    // By key, or by a bound type's table (GameContext.Retrieve(ProductModel)); an unregistered key or
    // type fails as it does for game code.
    LuaBinding::RawFunction(L, "GameContext", "Retrieve", [](lua_State* S) -> int {
        // The type table is tried first; the argument is read as a string key when it is no bound
        // type's table.
        const std::type_info* type = LuaObjectTypes::TypeOfTable(S, 1);
        const ContextObject obj = type != nullptr
                                      ? GameContext::Retrieve(std::type_index(*type))
                                      : GameContext::Retrieve(LuaTraits<std::string>::Check(S, 1));
        // A successful push has already left the result on the stack; otherwise nil is pushed, so
        // the function returns one value either way.
        if (!LuaObjectTypes::PushRegistered(S, obj)) {
            engine::Debug::LogWarning("[lua]:GameContext.Retrieve: a " +
                                      detail::ScriptTypeName(obj.objectClass()) + " has no script form; nil");
            lua_pushnil(S);
        }
        return 1;
    });
    // Gives scripts a way to test a key first, since Retrieve fails on a key that is not
    // registered.
    LuaBinding::Function(L, "GameContext", "Contains",
                         [](std::string key) { return GameContext::Main().Contains(key); });
    LuaBinding::Function(L, "GameContext", "Unregister",
                         [](std::string key) { GameContext::Unregister(key); });
}

void RegisterCoding(lua_State* L) {
    LuaBinding::Function(L, "CodingUtil", "Md5Sum", [](std::string t) { return CodingUtil::Md5Sum(t); });
    LuaBinding::Function(L, "CodingUtil", "MD5Encrypt",
                         [](std::string t) { return CodingUtil::MD5Encrypt(t); });
    LuaBinding::Function(L, "CodingUtil", "ConvertToBase64",
                         [](std::string t) { return CodingUtil::ConvertToBase64(t); });
    LuaBinding::Function(L, "CodingUtil", "GenerateRandomId", [] { return CodingUtil::GenerateRandomId(); });
    // Texts cross in their lossless form (LuaText), so a scrambled table text comes back whole.
    LuaBinding::Function(L, "CodingUtil", "CharXorDecrypt",
                         [](std::string text, std::string key) -> std::optional<std::string> {
                             // Both the text and the key are converted to UTF-16 before the
                             // decryption, and the result is converted back afterwards. Converting
                             // one without the other would pair up units of different encodings.
                             auto plain =
                                 CodingUtil::CharXorDecrypt(ScriptTextToUtf16(text), ScriptTextToUtf16(key));
                             // A failed decryption and an empty result both return no value, so a
                             // script cannot tell the two apart.
                             if (!plain || plain->empty()) return std::nullopt;
                             return Utf16ToScriptText(*plain);
                         });
}

void RegisterMessages(lua_State* L) {
    // Follows the same ownership pattern as AddBroadcastListener, but builds the call by hand
    // because the values come as std::any and may be nested maps, which PushAny turns into tables.
    LuaBinding::RawFunction(L, "MessageDispatcher", "AddListenerWithChannel", [](lua_State* S) -> int {
        const std::string channel = LuaTraits<std::string>::Check(S, 1);
        LuaFunction fn = LuaTraits<LuaFunction>::Check(S, 2);
        if (!fn) return 0;
        auto owner = std::make_shared<LuaFunction>(fn);
        auto handler = MessageDispatcher::DelMessageDelivery::FromLambda(
            owner.get(), [owner](const MessageDispatcher::KeyValuesUpdate& kv) {
                // The state is asked from the function at delivery time. S is not captured, since
                // it may be a coroutine that has been collected by then.
                lua_State* T = owner->State();
                if (T == nullptr) return;
                // Function, key and value take three slots, and an entry being stored into the
                // value's table takes the fourth when the map is flat. The check comes before the
                // first push, so the throw leaves the stack as it was.
                if (!lua_checkstack(T, 4)) throw LuaException("stack overflow in a channel handler", "");
                // Lua expects the function below its arguments, in order, and the 2 given to
                // ProtectedCall counts the arguments alone. A message with key 7 therefore calls
                // fn(7, values).
                owner->Push(T);
                lua_pushinteger(T, kv.Key());
                PushAny(T, kv.Values());
                detail::ProtectedCall(T, 2);
            });
        MessageDispatcher::AddListenerWithChannel(channel, handler);
        // The handler goes with the state.
        if (auto core = detail::CoreOf(S))
            core->disposeHooks.push_back(
                [channel, handler] { MessageDispatcher::RemoveChannelListener(channel, handler); });
        return 0;
    });
    // The template count, the script name and the two dispatcher functions have to agree in each
    // of these five registrations: the handler type made for N is what the matching add and remove
    // take. They are called without an object, so they must be static.
    AddBroadcastListener<0>(L, "AddListener0", &MessageDispatcher::AddListener0,
                            &MessageDispatcher::RemoveListener0);
    AddBroadcastListener<1>(L, "AddListener1", &MessageDispatcher::AddListener1,
                            &MessageDispatcher::RemoveListener1);
    AddBroadcastListener<2>(L, "AddListener2", &MessageDispatcher::AddListener2,
                            &MessageDispatcher::RemoveListener2);
    AddBroadcastListener<3>(L, "AddListener3", &MessageDispatcher::AddListener3,
                            &MessageDispatcher::RemoveListener3);
    AddBroadcastListener<4>(L, "AddListener4", &MessageDispatcher::AddListener4,
                            &MessageDispatcher::RemoveListener4);
    // Takes the id first and then as many values as the script passes. Broadcast(12, true, 3, 1.5,
    // "a") sends id 12 with four values: a bool, an int32, a double and a string.
    LuaBinding::RawFunction(L, "MessageDispatcher", "Broadcast", [](lua_State* S) -> int {
        const int32_t msgName = LuaTraits<int32_t>::Check(S, 1);
        std::vector<TransArg> values;
        for (int i = 2; i <= lua_gettop(S); ++i) {
            // A plain value becomes the broadcast value of its kind.
            switch (lua_type(S, i)) {
                case LUA_TBOOLEAN:
                    values.emplace_back(lua_toboolean(S, i) != 0);
                    break;
                case LUA_TNUMBER:
                    // The test looks at Lua's number subtype and not at whether the value is
                    // whole: 3 goes out as an int32, 3.0 as a double. A numeric string such as "5"
                    // has the string type and stays a string.
                    if (lua_isinteger(S, i))
                        values.emplace_back(LuaTraits<int32_t>::Check(S, i));
                    else
                        values.emplace_back(static_cast<double>(lua_tonumber(S, i)));
                    break;
                case LUA_TSTRING:
                    values.emplace_back(LuaTraits<std::string>::Check(S, i));
                    break;
                default:
                    // Whatever is no boolean, number or string has to read as a TransArg record;
                    // this covers a nil between the arguments too, since lua_gettop counts it.
                    values.push_back(LuaTraits<TransArg>::Check(S, i));
                    break;
            }
        }
        // The span views the local vector, so the values are valid just for the duration of this
        // call.
        MessageDispatcher::Broadcast(msgName, std::span<const TransArg>(values));
        return 0;
    });
    LuaBinding::Function(L, "MessageDispatcher", "RemoveChannelAllListener",
                         [](std::string channel) { MessageDispatcher::RemoveChannelAllListener(channel); });
    LuaBinding::Function(L, "MessageDispatcher", "SendWithChannel",
                         [](std::string channel, int32_t key, LuaValue value) {
                             // The std::any holds a LuaValue whatever the script passed, a plain
                             // number included. ArgFromAny knows that type, so script listeners
                             // get the value back as it was; a game-side listener has to cast to
                             // LuaValue and not to int32_t or std::string.
                             MessageDispatcher::SendWithChannel(channel, key, std::any(value));
                         });
}

// Takes no state, unlike the other groups: the methods are bound to the engine types named as the
// first parameter. The std::function types are written out because a lambda gives a template no
// signature to deduce from.
void RegisterObjects() {
    LuaBinding::ObjectMethod("SetActive", std::function<void(engine::GameObject&, bool)>(
                                              [](engine::GameObject& go, bool on) { go.SetActive(on); }));
    LuaBinding::ObjectMethod("GetInstanceID", std::function<int32_t(engine::Object&)>(
                                                  [](engine::Object& o) { return o.GetInstanceID(); }));
}

// Names the records for scripts first and then adds methods, aliases and table conversions to
// them.
void RegisterRecords(lua_State* L) {
    LuaBinding::Record<engine::Vector2>(L, "Vector2");
    LuaBinding::Record<engine::Vector3>(L, "Vector3");
    LuaBinding::Record<engine::Vector4>(L, "Vector4");
    LuaBinding::Record<engine::Quaternion>(L, "Quaternion");
    LuaBinding::Record<engine::Color>(L, "Color");
    LuaBinding::Record<engine::Color32>(L, "Color32");
    LuaBinding::Record<TransArg>(L, "TransArg");
    LuaBinding::Record<QVConfig::ItemBundle>(L, "ItemBundle");
    LuaBinding::Record<QVConfig::ItemDropBundle>(L, "ItemDropBundle");
    LuaBinding::Record<QVConfig::ItemViewInfo>(L, "ItemViewInfo");
    LuaBinding::Method("GetCustomParam", std::function<int32_t(QVConfig::ItemViewInfo&, std::string)>(
                                             [](QVConfig::ItemViewInfo& v, std::string name) {
                                                 return v.GetCustomParam(name);
                                             }));
    // The record is taken by non-const reference because this method changes it.
    LuaBinding::Method("SetCustomParam", std::function<void(QVConfig::ItemViewInfo&, std::string, int32_t)>(
                                             [](QVConfig::ItemViewInfo& v, std::string name, int32_t value) {
                                                 v.SetCustomParam(name, value);
                                             }));
    LuaBinding::Record<Service::ServiceError>(L, "ServiceError");
    LuaBinding::Record<RmtUserData::RankListData>(L, "RmtUserData.RankListData");
    LuaBinding::Record<RmtUserData::RankListResult>(L, "RmtUserData.RankListResult");
    LuaBinding::Record<UnitData::EquipSuitDef>(L, "UnitData.EquipSuitDef");
    LuaBinding::Record<BattleExtraSkill>(L, "BattleExtraSkill");
    LuaBinding::Record<SpecialAttr>(L, "SpecialAttr");
    LuaBinding::Record<BattleAttr>(L, "BattleAttr");
    LuaBinding::Record<EmitAttr>(L, "EmitAttr");
    // After this a script reaches critDamage also as dCritDamage and atkP as dAtkP. It follows the
    // Record call for the type, as aliases can be made just for fields already described.
    AddAccessorNames<BattleAttr>({"hpMAX", "hpMAXP", "atk", "atkP", "def", "defP", "crit", "critDamage",
                                  "dmgRatio", "dmgReductionP", "rndDmgRatio", "rndDmgRatioProb",
                                  "dodgeProb"});
    AddAccessorNames<EmitAttr>({"bulletSpeed", "bulletSpeedP", "firingInt", "firingIntRate", "emitterInt",
                                "emitterIntRate", "bulletNum", "bulletNumP", "bulletWayNum",
                                "bulletWayNumP"});
    // The attribute set is returned in a shared_ptr, the form in which a record crosses as one
    // shared object.
    LuaBinding::Function(L, "BattleAttr", "FromLuaTable", [](LuaTable tb) {
        return std::make_shared<BattleAttr>(LuaAttrTables::BattleAttrFromLuaTable(tb));
    });
    LuaBinding::Function(L, "EmitAttr", "FromLuaTable", [](LuaTable tb) {
        return std::make_shared<EmitAttr>(LuaAttrTables::EmitAttrFromLuaTable(tb));
    });
    // Fills an existing set from the table instead of making a new one, so those who share the
    // record see the change. A nil set is ignored.
    LuaBinding::Function(L, "BattleAttrBase", "SetFromLuaTable",
                         [](std::shared_ptr<BattleAttr> attr, LuaTable tb) {
                             if (attr) LuaAttrTables::SetFromLuaTable(*attr, tb);
                         });
}

// The chat component as the scripts drive it: made on a game object of its own, then connected, fed
// and stepped through its operations; callbacks are script functions.
void RegisterChat(lua_State* L) {
    // Each call makes a further game object with its own component, so a script that calls New
    // twice drives two separate connections.
    LuaBinding::Function(L, "ChatNetworkManager", "New", [] {
        engine::GameObject* holder = engine::GameObject::Create("ChatNetworkManager");
        return holder->AddComponent<ChatNetworkManager>();
    });
    LuaBinding::ObjectMethod(
        "Connect",
        std::function<void(ChatNetworkManager&, std::string, int32_t, std::function<void(int32_t)>)>(
            [](ChatNetworkManager& chat, std::string url, int32_t port, std::function<void(int32_t)> func) {
                chat.Connect(url, port, std::move(func));
            }));
    LuaBinding::ObjectMethod("setReceiveFunc", std::function<void(ChatNetworkManager&, ReceiveMsg)>(
                                                   [](ChatNetworkManager& chat, ReceiveMsg func) {
                                                       chat.setReceiveFunc(std::move(func));
                                                   }));
    // The flag list is optional, which keeps a missing list apart from an empty one on the way to
    // the component.
    LuaBinding::ObjectMethod(
        "sendSocket",
        std::function<void(ChatNetworkManager&, int32_t, std::optional<std::vector<int32_t>>, std::string)>(
            [](ChatNetworkManager& chat, int32_t proto, std::optional<std::vector<int32_t>> flag,
               std::string body) { chat.sendSocket(proto, flag, body); }));
    // The data is the scripts' byte string.
    LuaBinding::ObjectMethod(
        "sendHttp", std::function<void(ChatNetworkManager&, std::string, int32_t, std::string)>(
                        [](ChatNetworkManager& chat, std::string url, int32_t proto, std::string data) {
                            // The range runs over the string's full length, so zero bytes inside
                            // the data are sent as well and do not end it.
                            chat.sendHttp(url, proto, std::vector<uint8_t>(data.begin(), data.end()));
                        }));
    LuaBinding::ObjectMethod("socketIsConnected",
                             std::function<bool(ChatNetworkManager&)>(
                                 [](ChatNetworkManager& chat) { return chat.socketIsConnected(); }));
    LuaBinding::ObjectMethod("closeSocket", std::function<void(ChatNetworkManager&)>(
                                                [](ChatNetworkManager& chat) { chat.closeSocket(); }));
    LuaBinding::ObjectMethod(
        "Update", std::function<void(ChatNetworkManager&)>([](ChatNetworkManager& chat) { chat.Update(); }));
}

void RegisterEnums(lua_State* L) {
    // The numbers are written out because they do not follow the position in the list: 2 is
    // followed by 4, and 121 by 1101. A new entry needs its own explicit number.
    LuaBinding::Enum(L, "ItemType",
                     {
                         {"None", 0},
                         {"Star", 1},
                         {"Energy", 2},
                         {"BattleStar", 4},
                         {"Reward", 5},
                         {"PlayerExp", 6},
                         {"Equipment", 7},
                         {"MainModule", 8},
                         {"AssistModule", 9},
                         {"MissileModule", 10},
                         {"ArmorModule", 11},
                         {"UVAModule", 12},
                         {"RecoverHp", 13},
                         {"Diamond", 14},
                         {"USModule", 15},
                         {"USPower", 16},
                         {"FighterModule", 19},
                         {"FighterStarModule", 20},
                         {"EquipmentModules", 21},
                         {"ChestKey1", 22},
                         {"ChestKey2", 23},
                         {"ChestKey3", 24},
                         {"ChestKey4", 25},
                         {"Gem", 26},
                         {"ChestKey5", 27},
                         {"ActorPiece", 28},
                         {"ActorExpCard1", 29},
                         {"ActorExpCard2", 30},
                         {"ActorExpCard3", 31},
                         {"ActorExpCard4", 32},
                         {"ActorExpCard5", 33},
                         {"ActorStarMaterial", 34},
                         {"ActorExp", 35},
                         {"Exp", 36},
                         {"Money", 37},
                         {"RandomFighterPiece", 38},
                         {"EquipMaterial", 39},
                         {"TitanShopScore", 46},
                         {"TugNano", 47},
                         {"TugFuel", 48},
                         {"FighterPiece1", 101},
                         {"FighterPiece2", 102},
                         {"FighterPiece3", 103},
                         {"FighterPiece4", 104},
                         {"FighterPiece5", 105},
                         {"FighterPiece6", 106},
                         {"FighterPiece7", 107},
                         {"FighterPiece8", 108},
                         {"FighterPiece9", 109},
                         {"FighterPiece10", 110},
                         {"FighterPiece11", 111},
                         {"FighterPiece12", 112},
                         {"FighterPiece13", 113},
                         {"FighterPiece14", 114},
                         {"FighterPiece15", 115},
                         {"FighterPiece16", 116},
                         {"FighterPiece17", 117},
                         {"FighterPiece18", 118},
                         {"FighterPiece19", 119},
                         {"FighterPiece20", 120},
                         {"FighterPiece21", 121},
                         {"FighterPiece101", 1101},
                         {"None", 0},
                         {"Item", 1},
                         {"Equip", 2},
                         {"Fighter", 3},
                         {"Gem", 4},
                         {"Actor", 5},
                         {"ActorPiece", 6},
                         {"EquipMaterial", 7},
                     });
    // These values run from 0 to 12 without a gap; the entry for 4 keeps its place, so L stays 5.
    LuaBinding::Enum(L, "EmittingPartType",
                     {
                         {"Main", 0},
                         {"Sub", 1},
                         {"Assist", 2},
                         {"Missile", 3},
                         {"Unused", 4},
                         {"L", 5},
                         {"R", 6},
                         {"Armor", 7},
                         {"UltimateLaser", 8},
                         {"UltimateBomb", 9},
                         {"ActiveSkill", 10},
                         {"FighterPlugin", 11},
                         {"TransformedPlugin", 12},
                     });
}

}  // namespace

// The pointer form of any_cast returns null on a mismatch instead of throwing, and it matches the
// exact type with no conversion. A std::any made from 5 holds an int and matches int32_t; one made
// from a string literal holds a const char* and does not match std::string.
std::optional<LuaArg> ArgFromAny(const std::any& value) {
    // An empty std::any is a valid nil and differs from the nullopt at the end: PushAny pushes the
    // first quietly and logs a warning for the second.
    if (!value.has_value()) return LuaArg();
    if (const auto* i = std::any_cast<int32_t>(&value)) return LuaArg(*i);
    if (const auto* l = std::any_cast<int64_t>(&value)) return LuaArg(*l);
    if (const auto* b = std::any_cast<bool>(&value)) return LuaArg(*b);
    if (const auto* f = std::any_cast<float>(&value)) return LuaArg(*f);
    if (const auto* d = std::any_cast<double>(&value)) return LuaArg(*d);
    if (const auto* s = std::any_cast<std::string>(&value)) return LuaArg(*s);
    if (const auto* v = std::any_cast<LuaValue>(&value)) return LuaArg(*v);
    if (const auto* t = std::any_cast<LuaTable>(&value)) return LuaArg(*t);
    // Added conversions are looked up last, so one added for a kind tested above is never reached.
    auto it = AnyConversions().find(std::type_index(value.type()));
    if (it != AnyConversions().end()) return it->second(value);
    return std::nullopt;
}

void AddAnyConversion(std::type_index type, std::function<LuaArg(const std::any&)> convert) {
    // Assignment replaces an earlier conversion for the same type: the last one added counts.
    AnyConversions()[type] = std::move(convert);
}

// The tables and functions made with L belong to that state, so a further state needs its own
// call.
void RegisterGameTypes(LuaEnv& env) {
    lua_State* L = env.L();
    RegisterContext(L);
    RegisterCoding(L);
    RegisterMessages(L);
    RegisterObjects();
    RegisterRecords(L);
    RegisterEnums(L);
    RegisterChat(L);
}

}  // namespace QVLua
