#pragma once

// The window records the scripts make ("CollectAnimProperties({itemDropBundles = bundles})") and open a
// window with (frame:OpenWindow(id, record)). A screen library adds its own record types; the frame takes
// a record of any type added, and anything else is an error naming what it expected.
#include <memory>
#include <vector>

#include "lua/LuaTraits.h"
#include "ui/framework/frame/ScreenInterfaces.h"

namespace Ombrel::UIFramework {

struct ScriptWindowProperties {
    std::shared_ptr<IWindowProperties> properties;

    using Reader = std::shared_ptr<IWindowProperties> (*)(const QVLua::detail::LuaBox& box);
    // T: a record type the binding knows (LuaBinding::Record) that is a window's properties.
    template <class T>
    static void Add() {
        for (Reader r : Readers())
            if (r == &Read<T>) return;
        Readers().push_back(&Read<T>);
    }
    static std::vector<Reader>& Readers() {
        static std::vector<Reader> readers;
        return readers;
    }

private:
    template <class T>
    static std::shared_ptr<IWindowProperties> Read(const QVLua::detail::LuaBox& box) {
        if (box.type != &QVLua::detail::RecordType<T>()) return nullptr;
        return std::static_pointer_cast<T>(box.record);
    }
};

}  // namespace Ombrel::UIFramework

namespace QVLua {

template <>
struct LuaTraits<Ombrel::UIFramework::ScriptWindowProperties> {
    // Game code never hands one to the scripts; nil keeps the optional form usable.
    static void Push(lua_State* L, const Ombrel::UIFramework::ScriptWindowProperties&) { lua_pushnil(L); }
    static Ombrel::UIFramework::ScriptWindowProperties Check(lua_State* L, int idx) {
        if (const detail::LuaBox* box = detail::ToBox(L, idx); box != nullptr && !box->isObject)
            for (auto read : Ombrel::UIFramework::ScriptWindowProperties::Readers())
                if (std::shared_ptr<Ombrel::UIFramework::IWindowProperties> p = read(*box)) return {std::move(p)};
        detail::ThrowCast(L, idx, "window properties record");
    }
};

}  // namespace QVLua
