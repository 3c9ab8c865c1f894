/*
 * Exposes the UI frame, its layers and views, the toggles, the UIUtil helpers and the UI front to
 * Lua. One function does it all: calls given the Lua state fill named tables with constants and
 * free functions, while the object calls attach methods and fields to a C++ type. Scripts usually
 * start at UIManager.main, take the frame from GetFrame and go on to windows, panels and layers
 * from there. The entries are mostly thin forwards, so the names and signatures written here are
 * the contract with the scripts.
 */
#include "ui/framework/frame/FrameTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lua/LuaBinding.h"
#include "lua/LuaEnv.h"
#include "lua/LuaGameTypes.h"
#include "lua/LuaObjectTypes.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/ScriptWindowProperties.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UILayers.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UIToggle.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/framework/frame/ViewBase.h"
#include "ui/framework/frame/ViewConst.h"

// The frame's script-facing operations, apart from its component registrations so no one file
// instantiates both the binding and the field-reader templates.
namespace Ombrel::UIFramework {

// Each std::function type spells out the signature the scripts see: the object first, then the
// arguments in Lua order. Changing a parameter or a name here breaks the scripts that use it, and
// the C++ compiler cannot notice that.
void RegisterFrameScriptTypes(QVLua::LuaEnv& env) {
    using QVLua::LuaBinding;
    lua_State* L = env.L();
    // The numbers are written out by hand rather than taken from the C++ enums, so a value added
    // or renumbered there has to be changed here as well.
    LuaBinding::Enum(L, "Ombrel.UIFramework.ShowSource", {{"Normal", 0}, {"History", 1}, {"Queue", 2}});
    LuaBinding::Enum(L, "Ombrel.UIFramework.WindowPriority", {{"ForceForeground", 0}, {"Enqueue", 1}});
    LuaBinding::Enum(L, "Ombrel.UIFramework.PanelPriority",
                     {{"None", 0}, {"Prioritary", 1}, {"Tutorial", 2}, {"Top", 3}});

    // The screen ids, as the scripts read them ("ViewConst.VIEW_LEVEL").
    LuaBinding::PushTable(L, "ViewConst");
    // The ViewConst table lies on top of the stack throughout the loop. Each pass pushes the id
    // above it, which puts the table at -2, and lua_setfield pops the id again, so the stack does
    // not grow with the number of screens.
    for (const ViewConst::ScreenId& screen : ViewConst::AllScreenIds()) {
        lua_pushlstring(L, screen.id.data(), screen.id.size());
        // lua_setfield needs a zero-terminated name, so the name is copied into a string, which
        // lives until the call is over. The id above goes in with its length and needs no
        // terminator.
        lua_setfield(L, -2, std::string(screen.name).c_str());
    }
    // Takes off the table that PushTable left, so the registrations below begin with the stack as
    // it was.
    lua_pop(L, 1);

    using S = std::string;
    // By id alone (a script window goes to the scripts), or with a window record the scripts made.
    LuaBinding::ObjectMethod<UIFrame>(
        "OpenWindow", std::function<void(UIFrame&, S, std::optional<ScriptWindowProperties>)>(
                          [](UIFrame& f, S id, std::optional<ScriptWindowProperties> record) {
                              // An empty optional means the script gave no record. The two calls
                              // are kept apart so that opening by id alone does not pass an empty
                              // record.
                              if (record)
                                  f.OpenWindow(id, record->properties);
                              else
                                  f.OpenWindow(id);
                          }));
    LuaBinding::ObjectMethod<UIFrame>(
        "OpenWindowOnLua",
        std::function<ViewBase*(UIFrame&, S, QVLua::LuaValue)>([](UIFrame& f, S id, QVLua::LuaValue data) {
            // The script value is moved into the std::any as a LuaValue, so whoever reads the data
            // must ask for exactly that type.
            return f.OpenWindowOnLua(id, std::any(std::move(data)));
        }));
    LuaBinding::ObjectMethod<UIFrame>(
        "CloseWindow", std::function<void(UIFrame&, S)>([](UIFrame& f, S id) { f.CloseWindow(id); }));
    // The controller of the window open under the id (shown, not closed), or nil: the scripts update a
    // result window they opened after a repeated open.
    LuaBinding::ObjectMethod<UIFrame>(
        "GetWindow",
        std::function<engine::Component*(UIFrame&, S)>([](UIFrame& f, S id) -> engine::Component* {
            // Each step may fail and then gives nil: no window layer, no controller under the id,
            // or a controller without a screen object.
            IWindowController* w = f.WindowLayer() != nullptr ? f.WindowLayer()->Find(id) : nullptr;
            engine::GameObject* go = w != nullptr ? w->ScreenObject() : nullptr;
            // A closed window can still be found under its id with its object inactive; the script
            // must get nil for it, not a controller that is off screen.
            if (go == nullptr || !go->activeSelf()) return nullptr;
            // IWindowController is an interface, so reaching the component takes a run-time cast.
            // A controller that is no engine component gives null, hence nil.
            return dynamic_cast<engine::Component*>(w);
        }));
    LuaBinding::ObjectMethod<UIFrame>(
        "CloseCurrentWindow", std::function<void(UIFrame&)>([](UIFrame& f) { f.CloseCurrentWindow(); }));
    LuaBinding::ObjectMethod<UIFrame>(
        "DestroyWindow", std::function<void(UIFrame&, S)>([](UIFrame& f, S id) { f.DestroyWindow(id); }));
    // Ties a table made by a script to the view of the given id and returns that view, so the
    // script can go on working with it.
    LuaBinding::ObjectMethod<UIFrame>(
        "BindLuaView", std::function<ViewBase*(UIFrame&, S, QVLua::LuaTable)>(
                           [](UIFrame& f, S id, QVLua::LuaTable t) { return f.BindLuaView(id, t); }));
    LuaBinding::ObjectMethod<UIFrame>(
        "ShowPanel", std::function<void(UIFrame&, S)>([](UIFrame& f, S id) { f.ShowPanel(id); }));
    LuaBinding::ObjectMethod<UIFrame>(
        "HidePanel", std::function<void(UIFrame&, S)>([](UIFrame& f, S id) { f.HidePanel(id); }));
    LuaBinding::ObjectMethod<UIFrame>(
        "IsPanelOpen", std::function<bool(UIFrame&, S)>([](UIFrame& f, S id) { return f.IsPanelOpen(id); }));
    // The flag of HideAll, CloseAllWindows and HideAllPanels is passed on unchanged and has no
    // default here, so the scripts state each time whether to animate.
    LuaBinding::ObjectMethod<UIFrame>(
        "HideAll", std::function<void(UIFrame&, bool)>([](UIFrame& f, bool animate) { f.HideAll(animate); }));
    LuaBinding::ObjectMethod<UIFrame>(
        "CloseAllWindows",
        std::function<void(UIFrame&, bool)>([](UIFrame& f, bool a) { f.CloseAllWindows(a); }));
    LuaBinding::ObjectMethod<UIFrame>(
        "HideAllPanels", std::function<void(UIFrame&, bool)>([](UIFrame& f, bool a) { f.HideAllPanels(a); }));
    LuaBinding::ObjectMethod<UIFrame>("GetPreviousWindowId", std::function<S(UIFrame&)>([](UIFrame& f) {
                                          return f.GetPreviousWindowId();
                                      }));
    LuaBinding::ObjectMethod<UIFrame>(
        "GetWindowIsPopup",
        std::function<bool(UIFrame&, S)>([](UIFrame& f, S id) { return f.GetWindowIsPopup(id); }));
    // The layers are reached in steps: the frame gives its window layer, that gives its para
    // layer, and the para layer takes the darkening calls. A script should allow for nil at each
    // step, since both getters return plain pointers.
    LuaBinding::ObjectMethod<UIFrame>("GetWindowLayer", std::function<WindowUILayer*(UIFrame&)>(
                                                            [](UIFrame& f) { return f.WindowLayer(); }));
    LuaBinding::ObjectMethod<WindowUILayer>("GetPriorityParaLayer",
                                            std::function<WindowParaLayer*(WindowUILayer&)>(
                                                [](WindowUILayer& l) { return l.PriorityParaLayer(); }));
    LuaBinding::ObjectMethod<WindowParaLayer>(
        "RefreshDarken",
        std::function<void(WindowParaLayer&)>([](WindowParaLayer& p) { p.RefreshDarken(); }));
    LuaBinding::ObjectMethod<WindowParaLayer>("ForceDarkenBG",
                                              std::function<void(WindowParaLayer&, bool)>(
                                                  [](WindowParaLayer& p, bool on) { p.ForceDarkenBG(on); }));

    // What the window was opened with, as the scripts read it: a script value as it is, a game record the
    // scripts know (the dialog's DialogViewParamDef) as that record, anything else as nil.
    LuaBinding::Record<DialogViewParamDef>(L, "DialogViewParamDef");
    // Record describes the structure to Lua, while this lets ArgFromAny recognise the same type
    // inside a std::any. Both are needed: without this line GetData would give nil for the
    // dialog's record. Another record type that scripts should read this way needs the same pair.
    QVLua::AddAnyType<DialogViewParamDef>();
    QVLua::LuaObjectTypes::ObjectMethod<ViewBase>("GetData", std::function<QVLua::LuaArg(ViewBase&)>([](ViewBase& v) {
        const auto& properties = v.Properties();
        // Two cases end in an empty argument: a view without properties, and data of a type
        // ArgFromAny does not know. A script therefore cannot tell them apart by the result.
        return properties ? QVLua::ArgFromAny(properties->data).value_or(QVLua::LuaArg()) : QVLua::LuaArg();
    }));
    // These are bound as fields through member pointers, not as methods. The string is what the
    // scripts use, so renaming a C++ member means changing the pointer here and leaving the string
    // alone.
    LuaBinding::ObjectField("luaTable", &ViewBase::luaTable);
    LuaBinding::ObjectField("LuaRemoveListeners", &ViewBase::LuaRemoveListeners);
    LuaBinding::ObjectField("LuaOnEnable", &ViewBase::LuaOnEnable);
    LuaBinding::ObjectField("LuaOnDisable", &ViewBase::LuaOnDisable);
    LuaBinding::ObjectField("LuaOnDestroy", &ViewBase::LuaOnDestroy);
    LuaBinding::ObjectField("LuaOnPropertiesSet", &ViewBase::LuaOnPropertiesSet);
    LuaBinding::ObjectField("LuaOnHiding", &ViewBase::LuaOnHiding);
    LuaBinding::ObjectField("LuaOnInTransitionFinished", &ViewBase::LuaOnInTransitionFinished);
    LuaBinding::ObjectField("LuaOnOutTransitionFinished", &ViewBase::LuaOnOutTransitionFinished);
    // The UIUtil entries are free functions in a table, called without an object. The int64_t
    // parameter lets amounts above 2147483647 through without being cut.
    LuaBinding::Function(L, "UIUtil", "AbbreviateNumber",
                         [](int64_t n) { return UIUtil::AbbreviateNumber(n); });
    LuaBinding::Function(L, "UIUtil", "DisplayRequireCount",
                         [](int32_t c, int32_t r) { return UIUtil::DisplayRequireCount(c, r); });
    LuaBinding::Function(L, "UIUtil", "GetFighterStarSprite",
                         [](int32_t i) { return UIUtil::GetFighterStarSprite(i); });
    // The braced body returns nothing, so the script gets no result whatever the C++ helper
    // returns. CreateStars below is wrapped in the same way.
    LuaBinding::Function(L, "UIUtil", "DisplayItems",
                         [](engine::Transform* parent, engine::GameObject* t, int32_t n) {
                             UIUtil::DisplayItems(parent, t, n);
                         });
    LuaBinding::Function(L, "UIUtil", "CreateStars",
                         [](engine::Transform* parent, engine::GameObject* t, int32_t n) {
                             UIUtil::CreateStars(parent, t, n);
                         });
    // Indexes pass through unchanged in both directions. Nothing here shifts them to Lua's habit
    // of counting from one, so scripts must use the group's own numbering for Select, Unselect and
    // GetSelectedIndex.
    LuaBinding::ObjectMethod<UIToggleGroup>("Select", std::function<void(UIToggleGroup&, int32_t)>(
                                                          [](UIToggleGroup& g, int32_t i) { g.Select(i); }));
    LuaBinding::ObjectMethod<UIToggleGroup>(
        "Unselect",
        std::function<void(UIToggleGroup&, int32_t)>([](UIToggleGroup& g, int32_t i) { g.Unselect(i); }));
    LuaBinding::ObjectMethod<UIToggleGroup>(
        "GetSelectedIndex",
        std::function<int32_t(UIToggleGroup&)>([](UIToggleGroup& g) { return g.selectedIndex(); }));
    LuaBinding::ObjectMethod<UIToggleBase>(
        "SetToggleLockState", std::function<void(UIToggleBase&, bool)>(
                                  [](UIToggleBase& t, bool lock) { t.SetToggleLockState(lock); }));
    LuaBinding::ObjectMethod<ViewBase>("UI_Close",
                                       std::function<void(ViewBase&)>([](ViewBase& v) { v.UI_Close(); }));

    // The UI front: the instance, its frame and the operations the scripts reach by plain values.
    using Veltrane::UIManager;
    // ShowLoading below receives these values as plain integers and casts them, so they must equal
    // those of the C++ LoadingCloseType.
    LuaBinding::Enum(L, "LoadingCloseType",
                     {{"CanNotClose", 0}, {"CloseImmediately", 1}, {"WaitTimeClose", 2}});
    // The way in for scripts: a free function that returns the front itself, on which the methods
    // below are then called.
    LuaBinding::Function(L, "Veltrane.UIManager", "main", [] { return UIManager::main(); });
    LuaBinding::ObjectMethod<UIManager>(
        "GetFrame", std::function<UIFrame*(UIManager&)>([](UIManager& m) { return m.frame(); }));
    LuaBinding::ObjectMethod<UIManager>(
        "ShowTipsText", std::function<void(UIManager&, S)>([](UIManager& m, S key) { m.ShowTipsText(key); }));
    LuaBinding::ObjectMethod<UIManager>(
        "ShowTipsTextContent",
        std::function<void(UIManager&, S)>([](UIManager& m, S t) { m.ShowTipsTextContent(t); }));
    LuaBinding::ObjectMethod<UIManager>("ShowNotEnoughTipsByItemType",
                                        std::function<void(UIManager&, int32_t)>([](UIManager& m, int32_t t) {
                                            m.ShowNotEnoughTipsByItemType(t);
                                        }));
    LuaBinding::ObjectMethod<UIManager>(
        "ShowServiceErrorTips",
        std::function<void(UIManager&, int32_t)>([](UIManager& m, int32_t c) { m.ShowServiceErrorTips(c); }));
    LuaBinding::ObjectMethod<UIManager>(
        "ShowServiceErrorTipsByString",
        std::function<void(UIManager&, S)>([](UIManager& m, S t) { m.ShowServiceErrorTipsByString(t); }));
    LuaBinding::ObjectMethod<UIManager>(
        "ShowCombatPowerView",
        std::function<void(UIManager&, int32_t, int32_t)>(
            [](UIManager& m, int32_t from, int32_t by) { m.ShowCombatPowerView(from, by); }));
    // The bundles arrive as a vector of their own, built from the script's list for this call, so
    // the front does not hold on to the Lua table.
    LuaBinding::ObjectMethod<UIManager>(
        "ShowFlyAnimPanelView",
        std::function<void(UIManager&, std::vector<QVConfig::ItemDropBundle>, engine::Vector3, engine::Vector3)>(
            [](UIManager& m, std::vector<QVConfig::ItemDropBundle> bundles, engine::Vector3 star,
               engine::Vector3 equip) { m.ShowFlyAnimPanelView(bundles, star, equip); }));
    LuaBinding::ObjectMethod<UIManager>(
        "SetWaitNetRespView",
        std::function<void(UIManager&, bool)>([](UIManager& m, bool v) { m.SetWaitNetRespView(v); }));
    LuaBinding::ObjectMethod<UIManager>(
        "ShowLoading", std::function<void(UIManager&, int32_t, std::function<void()>)>(
                           [](UIManager& m, int32_t type, std::function<void()> close) {
                               // The cast checks no range, so scripts should pass a member of the
                               // LoadingCloseType table: 2 becomes WaitTimeClose, for example. The
                               // close function is moved on, as the lambda has no further use for
                               // it.
                               m.ShowLoading(static_cast<LoadingCloseType>(type), std::move(close));
                           }));
    LuaBinding::ObjectMethod<UIManager>(
        "HideLoading", std::function<void(UIManager&)>([](UIManager& m) { m.HideLoading(); }));
    LuaBinding::ObjectMethod<UIManager>(
        "HideBattleSceneLoading",
        std::function<void(UIManager&)>([](UIManager& m) { m.HideBattleSceneLoading(); }));
    LuaBinding::ObjectMethod<UIManager>(
        "ShowPreloadingMsg",
        std::function<void(UIManager&, S)>([](UIManager& m, S key) { m.ShowPreloadingMsg(key); }));
    LuaBinding::ObjectMethod<UIManager>(
        "ShowDialogView",
        std::function<void(UIManager&, S, S, std::function<void()>, std::function<void()>, bool)>(
            [](UIManager& m, S content, S title, std::function<void()> ok, std::function<void()> cancel,
               bool needCancel) {
                // The order is content before title and confirm before cancel, and strings or
                // functions swapped by a script would go unnoticed because their types agree. The
                // last argument is left empty, as scripts have no parameter for it here.
                m.ShowDialogView(content, title, std::move(ok), std::move(cancel), needCancel, {});
            }));
}

}  // namespace Ombrel::UIFramework
