#pragma once

// Shared engine resources (sprites, textures, fonts, clips) cross to scripts as their object's one
// userdata, which also keeps a share of the resource while the script holds it; read back, the share is
// handed over again, so a resource a script passes to a control lives as long as the control keeps it.
// A resource the script only ever saw as a plain object (no share was handed over) comes back without
// ownership: its owner elsewhere keeps it alive, and the engine's destroyed-equals-null rule still holds.
#include <memory>
#include <type_traits>

#include "lua/LuaTraits.h"

namespace QVLua {

template <class T>
struct LuaTraits<std::shared_ptr<T>,
                 std::enable_if_t<std::is_base_of_v<engine::Object, T> && !detail::DescribedRecord<T>>> {
    static void Push(lua_State* L, const std::shared_ptr<T>& v) {
        detail::PushObject(L, v.get());
        if (detail::LuaBox* box = detail::ToBox(L, -1); box != nullptr && !box->record)
            box->record = std::const_pointer_cast<std::remove_const_t<T>>(v);
    }
    static std::shared_ptr<T> Check(lua_State* L, int idx) {
        T* raw = LuaTraits<T*>::Check(L, idx);
        if (raw == nullptr) return nullptr;
        detail::LuaBox* box = detail::ToBox(L, idx);
        if (box->record) return std::shared_ptr<T>(box->record, raw);
        return std::shared_ptr<T>(std::shared_ptr<T>(), raw);
    }
};

}  // namespace QVLua
