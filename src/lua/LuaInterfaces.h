#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "foundation/ContextObject.h"
#include "foundation/GameContext.h"
#include "lua/LuaClient.h"
#include "lua/LuaTraits.h"

namespace QVLua {

// The base of a game interface answered by a script table: each operation calls the table's function of
// the same name with the table first. An operation without a result takes its out arguments from the
// function's results in order; one with a result takes the result first and its out arguments from the
// results after it. A script error raises LuaException; a result of the wrong kind LuaCastError.
//
// One thin class per interface: `class LuaTowerModel : public ITowerModel, public LuaTableProxy`, each
// operation one line over Invoke / Result, and one LuaInterfaces::Register<ITowerModel> call.
namespace detail {
// Pushes the metatable that lets a script table answer as a game collection does: a list with Add,
// Clear and Count, a map with Add, set_Item, get_Item, ContainsKey, Remove, Clear and Count.
void PushCollectionMeta(lua_State* L, bool map);
}  // namespace detail

// A game value an operation changes in place: the script gets it by reference (a record as the one
// shared record, a list or a map as a table of its entries that answers like the game collection), and
// Commit brings the change back once the call has returned; a call that raised changes nothing.
template <class T>
class LuaInOut {
public:
    static_assert(detail::DescribedRecord<T>, "an in-place argument is a record, a list or a map");
    LuaInOut(lua_State*, T& target) : target_(target), shared_(std::make_shared<T>(target)) {}
    LuaArg Arg() const { return LuaArg(shared_); }
    void Commit() const { target_ = *shared_; }

private:
    T& target_;
    std::shared_ptr<T> shared_;
};

template <class C, bool IsMap>
class LuaInOutCollection {
public:
    LuaInOutCollection(lua_State* L, C& target) : target_(target) {
        if (L == nullptr) return;  // the state is gone: the call itself reports it
        LuaTraits<C>::Push(L, target);
        detail::PushCollectionMeta(L, IsMap);
        lua_setmetatable(L, -2);
        table_ = LuaTable(LuaRef::FromStack(L, -1));
        lua_pop(L, 1);
    }
    LuaArg Arg() const { return LuaArg(table_); }
    void Commit() const {
        lua_State* L = table_.State();
        if (L == nullptr) return;
        table_.Push(L);
        try {
            target_ = LuaTraits<C>::Check(L, -1);
        } catch (...) {
            lua_pop(L, 1);
            throw;
        }
        lua_pop(L, 1);
    }

private:
    C& target_;
    LuaTable table_;
};

template <class T>
class LuaInOut<std::vector<T>> : public LuaInOutCollection<std::vector<T>, false> {
public:
    using LuaInOutCollection<std::vector<T>, false>::LuaInOutCollection;
};
template <class K, class V>
class LuaInOut<std::map<K, V>> : public LuaInOutCollection<std::map<K, V>, true> {
public:
    using LuaInOutCollection<std::map<K, V>, true>::LuaInOutCollection;
};

class LuaTableProxy {
public:
    explicit LuaTableProxy(LuaTable table) : table_(std::move(table)) {}
    virtual ~LuaTableProxy() = default;
    const LuaTable& table() const { return table_; }

protected:
    std::vector<LuaValue> Invoke(std::string_view operation, const LuaArgs& args = {}) const {
        return LuaClient::CallMethod(table_, operation, args);
    }
    // `value` for an operation that changes it in place (LuaInOut): pass Arg(), Commit() after the call.
    template <class T>
    LuaInOut<T> InOut(T& value) const {
        return LuaInOut<T>(table_.State(), value);
    }
    // Result `index` of an operation as T by the exact-kind rules; the default of T when the script gave
    // fewer results.
    template <class T>
    static T Result(const std::vector<LuaValue>& results, size_t index, std::string_view operation) {
        if (index >= results.size()) return T{};
        return detail::ResultAs<T>(results[index], operation);
    }

private:
    LuaTable table_;
};

// Which interfaces a script table can be cast to, and the cast.
class LuaInterfaces {
public:
    template <class I>
    using Factory = std::function<std::shared_ptr<I>(const LuaTable&)>;

    template <class I>
    static void Register(Factory<I> factory) {
        Factories()[std::type_index(typeid(I))] = [factory](const LuaTable& t) -> std::shared_ptr<void> {
            return factory(t);
        };
    }
    template <class I>
    static bool CanCast() {
        return Factories().contains(std::type_index(typeid(I)));
    }
    // The table as an I; none for an empty table or an interface without a registered proxy.
    template <class I>
    static std::shared_ptr<I> Cast(const LuaTable& table) {
        if (!table) return nullptr;
        auto it = Factories().find(std::type_index(typeid(I)));
        if (it == Factories().end()) return nullptr;
        return std::static_pointer_cast<I>(it->second(table));
    }
    // An object of the service locator as an I: itself when it is one, the cast when it is a script table.
    template <class I>
    static std::shared_ptr<I> Cast(const ContextObject& registered) {
        if (std::shared_ptr<I> direct = registered.As<I>()) return direct;
        if (std::shared_ptr<LuaTable> table = registered.As<LuaTable>()) return Cast<I>(*table);
        return nullptr;
    }
    // The script model the scripts registered under `key`, cast and registered again under I; none (and
    // nothing registered) when the key is missing or the object is no such model.
    template <class I>
    static std::shared_ptr<I> RegisterScriptModel(const std::string& key) {
        if (!GameContext::Main().Contains(key)) return nullptr;
        std::shared_ptr<I> model = Cast<I>(GameContext::Retrieve(key));
        if (model) GameContext::Register<I>(model);
        return model;
    }

private:
    static std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const LuaTable&)>>&
    Factories() {
        static std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const LuaTable&)>> f;
        return f;
    }
};

// An interface crosses from a script as the cast of a table, and to a script as the table behind it.
template <class I>
struct LuaTraits<std::shared_ptr<I>, std::enable_if_t<std::is_polymorphic_v<I> && std::is_abstract_v<I>>> {
    static void Push(lua_State* L, const std::shared_ptr<I>& v) {
        if (auto* proxy = dynamic_cast<const LuaTableProxy*>(v.get()))
            proxy->table().Push(L);
        else
            lua_pushnil(L);
    }
    static std::shared_ptr<I> Check(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx)) return nullptr;
        if (lua_type(L, idx) != LUA_TTABLE) detail::ThrowCast(L, idx, "table");
        std::shared_ptr<I> out = LuaInterfaces::Cast<I>(LuaTable(LuaRef::FromStack(L, idx)));
        if (!out) throw LuaCastError("no script proxy for " + detail::ScriptTypeName(typeid(I)));
        return out;
    }
};

}  // namespace QVLua
