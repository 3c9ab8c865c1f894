/*
 * Connects a window's lifecycle to script callbacks: each hook passes its std::function to Run,
 * which skips unset ones and logs exceptions. BindLua supplies the table and subscribes to the
 * transition events.
 */
#include "ui/framework/frame/ViewBase.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "lua/lib/LuaItemAssignHelper.h"

namespace Ombrel::UIFramework {

void ViewBase::Run(const std::function<void()>& action, std::string_view hook) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        // Catching here lets the calling hook finish normally. Exceptions not derived from
        // std::exception still pass through.
        engine::Debug::LogError("[ViewBase] " + std::string(hook) + ": " + e.what());
    }
}

void ViewBase::BindLua(const QVLua::LuaTable& table) {
    luaTable = table;
    // A missing helper is logged, but binding goes on, so the transition callbacks still work. A
    // later call replaces the table and injects the objects again.
    if (auto* helper = gameObject()->GetComponent<QVLua::LuaItemAssignHelper>())
        helper->InjectInspectorItems(table);
    else
        engine::Debug::LogError("[ViewBase] " + gameObject()->name() + " has no LuaItemAssignHelper");
    if (bound_) return;  // a second binding keeps one subscription
    bound_ = true;
    InTransitionFinished().AddListener<&ViewBase::OnInTransitionFinished>(this);
    OutTransitionFinished().AddListener<&ViewBase::OnOutTransitionFinished>(this);
}

void ViewBase::OnInTransitionFinished(IUIScreenController*) {
    Run(LuaOnInTransitionFinished, "LuaOnInTransitionFinished");
}
void ViewBase::OnOutTransitionFinished(IUIScreenController*) {
    Run(LuaOnOutTransitionFinished, "LuaOnOutTransitionFinished");
}

void ViewBase::OnPropertiesSet() {
    // The base handler runs first, so the script sees its work already done; the next three hooks
    // keep the same order.
    AWindowControllerT::OnPropertiesSet();
    Run(LuaOnPropertiesSet, "LuaOnPropertiesSet");
}
void ViewBase::RemoveListeners() {
    AWindowControllerT::RemoveListeners();
    Run(LuaRemoveListeners, "LuaRemoveListeners");
}
void ViewBase::WhileHiding() {
    AWindowControllerT::WhileHiding();
    Run(LuaOnHiding, "LuaOnHiding");
}
void ViewBase::OnDestroy() {
    AWindowControllerT::OnDestroy();
    Run(LuaOnDestroy, "LuaOnDestroy");
}
// These two run just the script callback and call no base handler.
void ViewBase::OnEnable() { Run(LuaOnEnable, "LuaOnEnable"); }
void ViewBase::OnDisable() { Run(LuaOnDisable, "LuaOnDisable"); }

}  // namespace Ombrel::UIFramework

ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::ViewBase)
