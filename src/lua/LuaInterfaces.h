#pragma once

#include <functional>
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
class LuaTableProxy {
public:
    explicit LuaTableProxy(LuaTable table) : table_(std::move(table)) {}
    virtual ~LuaTableProxy() = default;
    const LuaTable& table() const { return table_; }

protected:
    std::vector<LuaValue> Invoke(std::string_view operation, const LuaArgs& args = {}) const {
        return LuaClient::CallMethod(table_, operation, args);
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
    static std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const LuaTable&)>>& Factories() {
        static std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const LuaTable&)>> f;
        return f;
    }
};

// An interface crosses from a script as the cast of a table, and to a script as the table behind it.
template <class I>
struct LuaTraits<std::shared_ptr<I>, std::enable_if_t<std::is_polymorphic_v<I> && std::is_abstract_v<I>>> {
    static void Push(lua_State* L, const std::shared_ptr<I>& v) {
        if (auto* proxy = dynamic_cast<const LuaTableProxy*>(v.get())) proxy->table().Push(L);
        else lua_pushnil(L);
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
