/*
 * Connects the widgets to the rest of the program in two stages. InstallWidgetTypes registers the
 * component types once per process and leaves RegisterWidgetScriptTypes with the Lua client as a
 * callback. That callback, given a Lua environment, binds an enum and the widget methods scripts
 * may call, each through a small lambda that forwards to the C++ method.
 */
#include "ui/framework/widgets/WidgetTypes.h"

#include <functional>
#include <string>

#include "engine/assets/ComponentFields.h"
#include "lua/LuaBinding.h"
#include "lua/LuaClient.h"
#include "ui/framework/widgets/CountingNumber.h"
#include "ui/framework/widgets/GradientText.h"
#include "ui/framework/widgets/GridView.h"
#include "ui/framework/widgets/ScrollExtensions.h"

// Works only on the state it is given and keeps nothing between calls, so each Lua environment
// needs its own call.
void RegisterWidgetScriptTypes(QVLua::LuaEnv& env) {
    using QVLua::LuaBinding;
    lua_State* L = env.L();
    LuaBinding::Enum(L, "ChangeType", {{"Linear", 0}, {"Easein", 1}, {"Easeout", 2}});
    // The std::function type spells out the object and argument types of the binding. When a
    // widget method's parameters change, the wrapper type and the lambda inside it have to change
    // together.
    LuaBinding::ObjectMethod<CountDownBtn>(
        "ReStartCount",
        std::function<void(CountDownBtn&, int32_t)>([](CountDownBtn& b, int32_t s) { b.ReStartCount(s); }));
    LuaBinding::ObjectMethod<CountDownBtn>(
        "RemoveAllListeners",
        std::function<void(CountDownBtn&)>([](CountDownBtn& b) { b.RemoveAllListeners(); }));
    LuaBinding::ObjectMethod<CountingNumber>("ChangeTo",
                                             std::function<void(CountingNumber&, int32_t, float, bool)>(
                                                 [](CountingNumber& c, int32_t target, float d, bool cont) {
                                                     // The last argument is fixed to nullptr, so a script
                                                     // passes only the target, d and cont.
                                                     c.ChangeTo(target, d, cont, nullptr);
                                                 }));
    LuaBinding::ObjectMethod<CountingNumber>("SetFormat",
                                             std::function<void(CountingNumber&, std::string)>(
                                                 [](CountingNumber& c, std::string f) { c.SetFormat(f); }));
    LuaBinding::ObjectMethod<CountingNumber>(
        "IsCounting", std::function<bool(CountingNumber&)>([](CountingNumber& c) { return c.IsCounting(); }));
    LuaBinding::ObjectMethod<CountingNumber>("ResetStartNum",
                                             std::function<void(CountingNumber&, int32_t)>(
                                                 [](CountingNumber& c, int32_t n) { c.ResetStartNum(n); }));
    // The grid operations are bound on GridViewCore, while the component types registered below
    // are GridView and GridViewPlus.
    LuaBinding::ObjectMethod<GridViewCore>(
        "Init", std::function<void(GridViewCore&, int32_t)>([](GridViewCore& g, int32_t n) { g.Init(n); }));
    LuaBinding::ObjectMethod<GridViewCore>("Reload", std::function<void(GridViewCore&, int32_t)>(
                                                         [](GridViewCore& g, int32_t n) { g.Reload(n); }));
    LuaBinding::ObjectMethod<GridViewCore>(
        "ReloadAndReset",
        std::function<void(GridViewCore&, int32_t)>([](GridViewCore& g, int32_t n) { g.ReloadAndReset(n); }));
    LuaBinding::ObjectMethod<UIScrollRectAdjustor>(
        "MoveToChangeIndex", std::function<void(UIScrollRectAdjustor&, std::string)>(
                                 [](UIScrollRectAdjustor& a, std::string t) { a.MoveToChangeIndex(t); }));
    LuaBinding::ObjectMethod<UIScrollRectAdjustor>(
        "SetPage", std::function<void(UIScrollRectAdjustor&, int32_t)>(
                       [](UIScrollRectAdjustor& a, int32_t p) { a.SetPage(p); }));
    // The colour arrives as four separate floats in the order red, green, blue, alpha; green is
    // called gr because g is the widget.
    LuaBinding::ObjectMethod<GradientText>(
        "SetOneColor",
        std::function<void(GradientText&, float, float, float, float)>(
            [](GradientText& g, float r, float gr, float b, float a) { g.SetOneColor(r, gr, b, a); }));
    LuaBinding::ObjectMethod<GradientText>(
        "SetTwoColor",
        std::function<void(GradientText&, float, float, float, float)>(
            [](GradientText& g, float r, float gr, float b, float a) { g.SetTwoColor(r, gr, b, a); }));
    LuaBinding::ObjectMethod<GradientText>(
        "SetAllDirty", std::function<void(GradientText&)>([](GradientText& g) { g.SetAllDirty(); }));
}

// The static flag lets the body run once; later calls return without registering anything again.
void InstallWidgetTypes() {
    static bool installed = false;
    if (installed) return;
    // Set before the registrations, so a call made from within one of them would return at once.
    installed = true;
    engine::RegisterComponentType<GridView>();
    engine::RegisterComponentType<GridViewPlus>();
    engine::RegisterComponentType<CountingNumber>();
    engine::RegisterComponentType<CountDownBtn>();
    engine::RegisterComponentType<GradientText>();
    engine::RegisterComponentType<HyperlinkText>();
    engine::RegisterComponentType<UIScrollRectAdjustor>();
    engine::RegisterComponentType<ScrollRectOnCenter>();
    engine::RegisterComponentType<NestedScrollRect>();
    engine::RegisterComponentType<LayoutCorrector>();
    // Only the function's address is handed over here, as no Lua environment is at hand at this
    // point.
    QVLua::LuaClient::AddTypeRegistration(&RegisterWidgetScriptTypes);
}
