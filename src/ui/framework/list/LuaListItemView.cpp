/*
 * Lets a script object act as a list item view. Bind asks the shared factory for the object, and
 * hooks such as OnEnable and OnCommitData run the base class part first and then pass the event on
 * through Forward. Forward drops the call when nothing is bound or the Lua client has stopped, and
 * logs a failing hook. Until a factory is set, the view behaves like its base class.
 */
#include "ui/framework/list/LuaListItemView.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "lua/LuaClient.h"

namespace Veltrane::UI {

void LuaListItemView::Forward(const char* hook, const std::function<void(ILuaListItemView&)>& call) {
    // After the host closed (the run's end) the script objects are gone with it.
    if (!boundLuaView || !QVLua::LuaClient::IsRunning()) return;
    try {
        call(*boundLuaView);
    } catch (const std::exception& e) {
        // With the class name Foo and a failing OnEnable the entry starts "[LuaListItemView]
        // Foo.OnEnable failed: ".
        engine::Debug::LogError(std::string("[LuaListItemView] ") + m_BoundLuaClassName + "." + hook +
                                " failed: " + e.what());
    }
}

void LuaListItemView::Awake() { Bind(); }

void LuaListItemView::Bind() {
    // Without a factory the attempt does not count, so a later call can still bind. With one,
    // bindTried_ is set before Create runs, so a failing class is tried and logged once per view
    // and not at every measurement.
    if (bindTried_ || !luaFactory) return;
    bindTried_ = true;
    try {
        boundLuaView = luaFactory->Create(m_BoundLuaClassName, transform());
    } catch (const std::exception& e) {
        engine::Debug::LogError("[LuaListItemView] ListItemViewFactory.Create(" + m_BoundLuaClassName +
                                ") failed: " + e.what());
    }
    // Sent from here and not from the view's Awake, so the script gets its Awake once, whichever
    // of Awake and MeasureSize bound it. After a failed Create nothing is bound and Forward drops
    // the call.
    Forward("Awake", [](ILuaListItemView& v) { v.Awake(); });
}

void LuaListItemView::OnEnable() {
    UIListItemViewBase::OnEnable();
    Forward("OnEnable", [](ILuaListItemView& v) { v.OnEnable(); });
}

void LuaListItemView::OnDisable() {
    UIListItemViewBase::OnDisable();
    Forward("OnDisable", [](ILuaListItemView& v) { v.OnDisable(); });
}

void LuaListItemView::OnDestroy() {
    UIListItemViewBase::OnDestroy();
    Forward("OnDestroy", [](ILuaListItemView& v) { v.OnDestroy(); });
}

void LuaListItemView::Update() {
    if (m_CallUpdateFunction) Forward("OnUpdate", [](ILuaListItemView& v) { v.OnUpdate(); });
}

void LuaListItemView::OnDataPropertyChanged(const std::string& key, const std::any& newValue,
                                            const std::any& oldValue) {
    UIListItemViewBase::OnDataPropertyChanged(key, newValue, oldValue);
    // Capturing by reference works because Forward runs the call before it returns.
    Forward("OnDataPropertyChanged",
            [&](ILuaListItemView& v) { v.OnDataPropertyChanged(key, newValue, oldValue); });
}

void LuaListItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    // The base stores the item first, so Data() already returns the new one when the script runs.
    UIListItemViewBase::OnCommitData(item);
    Forward("OnCommitData", [&](ILuaListItemView& v) { v.OnCommitData(std::any(item)); });
}

engine::Vector2 LuaListItemView::MeasureSize(const Kestrum::UI::ListItemPtr& item) {
    // The list's typical view sits inactive and never wakes: it makes its script object on first use.
    Bind();
    if (!boundLuaView) return UIListItemViewBase::MeasureSize(item);
    // Keeps its default value when Forward drops the call or the script fails.
    engine::Vector2 size;
    Forward("MeasureSize", [&](ILuaListItemView& v) { size = v.MeasureSize(std::any(item)); });
    return size;
}

void LuaListItemView::OnRelease() {
    UIListItemViewBase::OnRelease();
    Forward("OnRelease", [](ILuaListItemView& v) { v.OnRelease(); });
}

void LuaListItemView::OnRetrieve() {
    UIListItemViewBase::OnRetrieve();
    Forward("OnRetrieve", [](ILuaListItemView& v) { v.OnRetrieve(); });
}

void LuaListItemView::OnItemSelect() {
    Forward("OnItemSelect", [](ILuaListItemView& v) { v.OnItemSelect(); });
}

void LuaListItemView::OnItemDeselect() {
    Forward("OnItemDeselect", [](ILuaListItemView& v) { v.OnItemDeselect(); });
}

}  // namespace Veltrane::UI

namespace Veltrane::UI {
std::shared_ptr<ILuaListItemViewFactory> LuaListItemView::luaFactory;
namespace {
// The scripts' factory is the run's Lua state's.
const engine::RunScope::Entry factoryEntry =
    engine::RunScope::Value("LuaListItemView::luaFactory", LuaListItemView::luaFactory);
}  // namespace
}  // namespace Veltrane::UI

ENGINE_COMPONENT_DEFINE(Veltrane::UI::LuaListItemView)
