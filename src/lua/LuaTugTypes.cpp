/*
 * Exposes three engine-object types to scripts: the transport controller, its box views and the
 * 3-D button. RegisterTugTypes is the entry point and runs one registration helper per type. Each
 * entry pairs a script name with a captureless lambda that forwards to the C++ object, so the game
 * logic stays in the classes themselves. Arguments and results cross by their LuaTraits
 * conversions, which decide what a nil, a table or a number of the wrong kind becomes. Scripts
 * start from TugController.Instance() and reach views and buttons through its methods and
 * properties.
 */
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "config/FighterConfig.h"
#include "engine/core/Delegate.h"
#include "engine/ui/EventData.h"
#include "lua/LuaBinding.h"
#include "lua/LuaBoundTypes.h"
#include "lua/LuaEnv.h"
#include "lua/LuaInterfaces.h"
#include "lua/LuaObjectTypes.h"
#include "stage/Button3D.h"
#include "stage/TugBoxView3D.h"
#include "stage/TugController.h"

// The box-transport scene as the scripts drive it: the controller (TugController.Instance()) places and
// moves the boxes, a box view answers where its labels go, and a 3-D button reports clicks with its id.

namespace QVLua {

// This specialisation has to stand before the first use of the trait for FighterConfig, so keep it
// above the "fighterConfig" property, which hands out a shared_ptr to that type.
template <>
struct LuaBoundObject<Veltrane::Data::FighterConfig> : std::true_type {};

namespace {

using S = std::string;
using engine::Vector2;
using engine::Vector3;

// The caller names only T; R and A are deduced from the function pointer. Deduction does not look
// through a lambda's conversion, hence the unary plus at each call, which also means these lambdas
// cannot capture. For "SetSpeed" on the controller, A becomes int32_t, float, int32_t and R
// becomes void.
template <class T, class R, class... A>
void Method(const char* name, R (*fn)(T&, A...)) {
    LuaObjectTypes::ObjectMethod<T, R, A...>(name, std::function<R(T&, A...)>(fn));
}

// The state is needed only for the entries on the TugController table; the object methods and
// properties below are registered without it.
void RegisterController(lua_State* L) {
    // The lambda asks for the instance on every script call, so nothing is captured at
    // registration time.
    LuaBinding::Function(L, "TugController", "Instance", [] { return TugController::Instance(); });
    LuaObjectTypes::Static(L, "TugController", "HalfX", &TugController::HalfX);
    LuaObjectTypes::Static(L, "TugController", "HalfY", &TugController::HalfY);
    Method<TugController>(
        "RefreshTugBox", +[](TugController& c, S owner) { c.RefreshTugBox(owner); });
    Method<TugController>(
        "SetSpeed",
        +[](TugController& c, int32_t id, float speed, int32_t dir) { c.SetSpeed(id, speed, dir); });
    Method<TugController>(
        "SetPowerAndEndTime", +[](TugController& c, int32_t id, int32_t endTime, int32_t trans, int32_t rob) {
            c.SetPowerAndEndTime(id, endTime, trans, rob);
        });
    Method<TugController>(
        "ConvertSpeed", +[](TugController& c, float speed) { return c.ConvertSpeed(speed); });
    Method<TugController>(
        "GetDistLimit", +[](TugController& c) { return c.GetDistLimit(); });
    Method<TugController>(
        "GetBoxInfoPosInUI",
        +[](TugController& c, int32_t id, int32_t dir) { return c.GetBoxInfoPosInUI(id, dir); });
    // x is an integer while y is a float: by LuaTraits an x of 2.0 arrives as 2, but 1.5 raises a
    // cast error. The size may be a Vector2 value or a table such as {x=10, y=20}.
    Method<TugController>(
        "GetBoxPopViewPosInUI", +[](TugController& c, int32_t id, int32_t x, float y, Vector2 size) {
            return c.GetBoxPopViewPosInUI(id, x, y, size);
        });
    Method<TugController>(
        "FindBoxView", +[](TugController& c, int32_t id) { return c.FindBoxView(id); });
    Method<TugController>(
        "Clear", +[](TugController& c) { c.Clear(); });
    Method<TugController>(
        "InitFramework", +[](TugController& c) { c.InitFramework(); });
    Method<TugController>(
        "LoadMainScene", +[](TugController& c) { c.LoadMainScene(); });
    Method<TugController>(
        "UnloadMainScene", +[](TugController& c) { c.UnloadMainScene(); });
    using C = TugController;
    LuaObjectTypes::ObjectProperty<C, engine::GameObject*>("mainCamObj",
                                                           [](C& c) { return c.mainCamObj.get(); });
    LuaObjectTypes::ObjectProperty<C, Button3D*>("sceneBox", [](C& c) { return c.sceneBox.get(); });
    LuaObjectTypes::ObjectProperty<C, std::shared_ptr<ITugModel>>("tugModel",
                                                                  [](C& c) { return c.tugModel; });
    LuaObjectTypes::ObjectProperty<C, std::shared_ptr<Veltrane::Data::FighterConfig>>(
        "fighterConfig", [](C& c) { return c.fighterConfig; });
    // Assigning nil stores an empty callback. Reading gives a new closure over the stored
    // callback, not the script function that was assigned, so the two do not compare equal.
    LuaObjectTypes::ObjectProperty<C, std::function<void(bool)>>(
        "mainSceneLoadFinished", [](C& c) { return c.mainSceneLoadFinished; },
        [](C& c, std::function<void(bool)> fn) { c.mainSceneLoadFinished = std::move(fn); });
    // The box views by mission id.
    LuaObjectTypes::ObjectProperty<C, std::map<int32_t, TugBoxView3D*>>("currBoxViews", [](C& c) {
        // Built anew on each read, so a script that adds or removes entries changes its own table
        // and not the controller's.
        std::map<int32_t, TugBoxView3D*> views;
        // Empty entries are left out: with ids 7 and 9 where 9 holds no view, the script sees only
        // key 7. Keys are mission ids rather than 1..n, so walk the table with pairs.
        for (const auto& [id, view] : c.currBoxViews)
            if (view) views[id] = view.get();
        return views;
    });
}

void RegisterBoxView(lua_State*) {
    Method<TugBoxView3D>(
        "SetId", +[](TugBoxView3D& v, int32_t id) { v.SetId(id); });
    Method<TugBoxView3D>(
        "GetId", +[](TugBoxView3D& v) { return v.GetId(); });
    Method<TugBoxView3D>(
        "SetDir", +[](TugBoxView3D& v, int32_t dir) { v.SetDir(dir); });
    Method<TugBoxView3D>(
        "SetTransLine", +[](TugBoxView3D& v, bool show) { v.SetTransLine(show); });
    Method<TugBoxView3D>(
        "SetRobLine", +[](TugBoxView3D& v, bool show) { v.SetRobLine(show); });
    Method<TugBoxView3D>(
        "SetLevel", +[](TugBoxView3D& v, int32_t level) { v.SetLevel(level); });
    // Unlike the controller's method of the same name, this takes no leading id; one passed by
    // mistake would be read as endTime and shift the rest.
    Method<TugBoxView3D>(
        "SetPowerAndEndTime", +[](TugBoxView3D& v, int32_t endTime, int32_t trans, int32_t rob) {
            v.SetPowerAndEndTime(endTime, trans, rob);
        });
    Method<TugBoxView3D>(
        "GetBoxButton", +[](TugBoxView3D& v) { return v.boxButton(); });
    Method<TugBoxView3D>(
        "GetMyInfoAnchor", +[](TugBoxView3D& v) { return v.myInfoAnchor(); });
    Method<TugBoxView3D>(
        "GetRobInfoAnchor", +[](TugBoxView3D& v) { return v.robInfoAnchor(); });
    Method<TugBoxView3D>(
        "GetPopViewAnchor", +[](TugBoxView3D& v) { return v.popViewAnchor(); });
    Method<TugBoxView3D>(
        "IsMyBox", +[](TugBoxView3D& v) { return v.isMyBox; });
    Method<TugBoxView3D>(
        "SetSpeed", +[](TugBoxView3D& v, float speed) { v.SetSpeed(speed); });
    Method<TugBoxView3D>(
        "SetIcon", +[](TugBoxView3D& v, S path) { v.SetIcon(path); });
    Method<TugBoxView3D>(
        "SetIconBg", +[](TugBoxView3D& v, S path) { v.SetIconBg(path); });
    Method<TugBoxView3D>(
        "SetIconTop", +[](TugBoxView3D& v, S path) { v.SetIconTop(path); });
    // A nil or destroyed game object arrives here as a null pointer and is passed on as such.
    Method<TugBoxView3D>(
        "SetFighters", +[](TugBoxView3D& v, engine::GameObject* mine, int32_t mineId, engine::GameObject* rob,
                           int32_t robId) { v.SetFighters(mine, mineId, rob, robId); });
    Method<TugBoxView3D>(
        "Step", +[](TugBoxView3D& v, float dt) { v.Step(dt); });
    using V = TugBoxView3D;
    LuaObjectTypes::ObjectProperty<V, Button3D*>("m_BoxButton", [](V& v) { return v.m_BoxButton.get(); });
    // This setter and the two fighter id setters below write the field directly, without calling
    // any method of the view.
    LuaObjectTypes::ObjectProperty<V, bool>(
        "isMyBox", [](V& v) { return v.isMyBox; }, [](V& v, bool on) { v.isMyBox = on; });
    LuaObjectTypes::ObjectProperty<V, int32_t>(
        "transFighterId", [](V& v) { return v.transFighterId; },
        [](V& v, int32_t id) { v.transFighterId = id; });
    LuaObjectTypes::ObjectProperty<V, int32_t>(
        "robFighterId", [](V& v) { return v.robFighterId; }, [](V& v, int32_t id) { v.robFighterId = id; });
    LuaObjectTypes::ObjectProperty<V, int32_t>("dir", [](V& v) { return v.dir; });
    LuaObjectTypes::ObjectProperty<V, float>("speed", [](V& v) { return v.speed; });
    // Read-only, and the vector crosses as a copy: setting localPos.x in a script leaves the view
    // where it is.
    LuaObjectTypes::ObjectProperty<V, Vector3>("localPos", [](V& v) { return v.localPos; });
    LuaObjectTypes::ObjectProperty<V, engine::Transform*>("myInfoAnchor",
                                                          [](V& v) { return v.myInfoAnchor(); });
    LuaObjectTypes::ObjectProperty<V, engine::Transform*>("robInfoAnchor",
                                                          [](V& v) { return v.robInfoAnchor(); });
    LuaObjectTypes::ObjectProperty<V, engine::Transform*>("popViewAnchor",
                                                          [](V& v) { return v.popViewAnchor(); });
}

void RegisterButton(lua_State*) {
    Method<Button3D>(
        "SetId", +[](Button3D& b, int32_t id) { b.SetId(id); });
    Method<Button3D>(
        "GetId", +[](Button3D& b) { return b.id(); });
    Method<Button3D>(
        "SetInteractable", +[](Button3D& b, bool on) { b.SetInteractable(on); });
    Method<Button3D>(
        "IsInteractable", +[](Button3D& b) { return b.interactable(); });
    // A script listener hears the button's id; it stays until the button's listeners are cleared.
    Method<Button3D>(
        "AddClickListener", +[](Button3D& b, std::function<void(int32_t)> fn) {
            // A nil listener converts to an empty function, which would throw when called on a
            // click, so it is dropped here.
            if (!fn) return;
            // The lambda shares ownership of the holder, keeping the address given to FromLambda
            // valid for as long as the listener exists. Adding the same script function twice
            // makes two holders, hence two separate addresses.
            auto holder = std::make_shared<std::function<void(int32_t)>>(std::move(fn));
            b.onClick().AddListener(Button3D::ButtonClickedEventWithId::Listener::FromLambda(
                holder.get(), [holder](int32_t id) { (*holder)(id); }));
        });
    // AddClickListener returns no handle, so this is the only removal registered for scripts.
    Method<Button3D>(
        "RemoveAllClickListeners", +[](Button3D& b) { b.onClick().RemoveAllListeners(); });
    // A script's click: the engine's notification without a pointer of its own.
    Method<Button3D>(
        "OnPointerClick", +[](Button3D& b) {
            // Default event data that lives only for this call; a pointer kept to it would dangle.
            engine::PointerEventData data;
            b.OnPointerClick(data);
        });
    // Writing the property goes through SetId, the same path as the method.
    LuaObjectTypes::ObjectProperty<Button3D, int32_t>(
        "id", [](Button3D& b) { return b.id(); }, [](Button3D& b, int32_t id) { b.SetId(id); });
    LuaObjectTypes::ObjectProperty<Button3D, bool>(
        "interactable", [](Button3D& b) { return b.interactable(); },
        [](Button3D& b, bool on) { b.SetInteractable(on); });
}

}  // namespace

void RegisterTugTypes(LuaEnv& env) {
    lua_State* L = env.L();
    RegisterController(L);
    RegisterBoxView(L);
    RegisterButton(L);
}

}  // namespace QVLua
