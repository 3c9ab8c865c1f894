/*
 * Copies five editor-assigned object lists into one Lua table keyed by object name, running the
 * lists in a fixed order so that an earlier one claims a contested name.
 */
#include "lua/lib/LuaItemAssignHelper.h"

#include "engine/core/Debug.h"
#include "lua/LuaTraits.h"

namespace QVLua {

template <class T>
void LuaItemAssignHelper::Inject(const std::vector<engine::Ptr<T>>& items) {
    const std::string& own = gameObject()->name();
    for (const engine::Ptr<T>& item : items) {
        T* obj = item.get();
        if (obj == nullptr) {
            engine::Debug::LogError(own + " has empty inject item");
            continue;
        }
        if (luaTable.ContainsKey(obj->name())) {
            engine::Debug::LogError("View:" + own + " Has Conflict Item Name:" + obj->name());
            continue;
        }
        luaTable.Set(obj->name(), LuaArg(static_cast<engine::Object*>(obj)));
    }
}

void LuaItemAssignHelper::InjectInspectorItems(const LuaTable& table) {
    // Stored before the first Inject call because Inject checks and writes this member, not a
    // parameter.
    luaTable = table;
    Inject(goInjections);
    Inject(buttonInjections);
    Inject(imageInjections);
    Inject(textInjections);
    Inject(otherInjections);
}

}  // namespace QVLua

ENGINE_COMPONENT_DEFINE(QVLua::LuaItemAssignHelper)
