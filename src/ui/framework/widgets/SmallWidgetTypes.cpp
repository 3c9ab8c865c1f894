/*
 * Connects the widget components to the engine's type registries and to Lua.
 * InstallSmallWidgetTypes registers the types on its first call, then gives the Lua layer
 * RegisterSmallWidgetScriptTypes and a ScriptEventSlots object. Callbacks reach an
 * EventTriggerListener by two routes, as fields assigned from Lua and as named slots; both write
 * the same members, so the later assignment wins. Pointer events leave as PointerEventView copies,
 * and Lua functions wrapped here run through CallScript. Widget operations go through Method into
 * a name table shared between types.
 */
#include "ui/framework/widgets/SmallWidgetTypes.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/DataAssetTypes.h"
#include "engine/core/Debug.h"
#include "lua/LuaBinding.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"
#include "lua/lib/LuaUIUtil.h"
#include "ui/framework/widgets/ButtonPlus.h"
#include "ui/framework/widgets/DistortionImage.h"
#include "ui/framework/widgets/EnhanceScrollView.h"
#include "ui/framework/widgets/EventTriggerListener.h"
#include "ui/framework/widgets/PreviewGenerator.h"
#include "ui/framework/widgets/QuadGraphic.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/framework/widgets/UIRotationAnimation.h"
#include "ui/framework/widgets/UguiParticle.h"

// Boost.Describe wants this in the struct's own namespace, hence its place outside the anonymous
// one. A member added to the struct but not listed here stays invisible to code that walks the
// description.
BOOST_DESCRIBE_STRUCT(PointerEventView, (),
                      (pointerId, button, position, delta, pressPosition, clickCount, dragging))

namespace {

using QVLua::LuaArg;
using QVLua::LuaFunction;
using QVLua::LuaTraits;

// Copies the values out, so a view does not depend on the event data after the callback returns.
// Null data gives the default view, with pointerId -1 and button 0.
PointerEventView ViewOf(const engine::PointerEventData* d) {
    PointerEventView v;
    if (d == nullptr) return v;
    v.pointerId = d->pointerId;
    v.button = static_cast<int32_t>(d->button);
    v.position = d->position;
    v.delta = d->delta;
    v.pressPosition = d->pressPosition;
    v.clickCount = d->clickCount;
    v.dragging = d->dragging;
    return v;
}

// A script callback never takes the event system down: its error is logged.
void CallScript(const LuaFunction& fn, const std::vector<LuaArg>& args) {
    // The error stops here, so the code that raised the event carries on. Only exceptions derived
    // from std::exception are caught. The button and scroll view listeners below also come through
    // here, so their errors carry the same EventTriggerListener prefix in the log.
    try {
        fn.Call(args);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("EventTriggerListener callback: ") + e.what());
    }
}

// Instance operations share one table by name across every engine type: a name already taken by another
// type keeps answering for that type.
template <class T, class R, class... A>
void Method(const char* name, std::function<R(T&, A...)> fn) {
    // The order matters: the old entry is copied out first, because ObjectMethod stores the new
    // one under the same name, from where it is read back as `mine`.
    auto& methods = QVLua::detail::ObjectMethods();
    std::function<int(lua_State*)> previous;
    if (auto it = methods.find(name); it != methods.end()) previous = it->second;
    QVLua::LuaBinding::ObjectMethod<T>(name, std::move(fn));
    // With no earlier owner of the name, the entry that ObjectMethod made stands as it is.
    if (!previous) return;
    std::function<int(lua_State*)> mine = methods[name];
    // Entries chain, newest first. If types A, B and C register one name in that order, a call on
    // an A object fails C's cast, then B's, and ends at A's entry. The cast also succeeds for
    // subclasses of T, so a base class registered after its subclass would take over the
    // subclass's calls. A null object fails the cast and goes to `previous`.
    methods[name] = [mine, previous](lua_State* L) -> int {
        engine::Object* self = LuaTraits<engine::Object*>::Check(L, 1);
        return dynamic_cast<T*>(self) != nullptr ? mine(L) : previous(L);
    };
}

// Exposes one callback member of the listener as a Lua field. `wrap` turns the Lua function into
// the member's delegate type and so decides which arguments the script receives.
template <class Member, class Wrap>
void CallbackField(const char* name, Member EventTriggerListener::*member, Wrap wrap) {
    // Fields are keyed by type name first and field name second, so they need no chaining of the
    // kind Method does.
    QVLua::detail::ObjectFields()[std::string(EventTriggerListener::StaticTypeName())][name] =
        QVLua::detail::ObjectField{[member](lua_State* L, engine::Object* o) {
                                       auto* t = dynamic_cast<EventTriggerListener*>(o);
                                       // Reading the field tells the script only whether a
                                       // callback is set; the function itself is not handed back.
                                       lua_pushboolean(L, t != nullptr && static_cast<bool>(t->*member));
                                   },
                                   [member, wrap](lua_State* L, engine::Object* o, int idx) {
                                       auto* t = dynamic_cast<EventTriggerListener*>(o);
                                       if (t == nullptr) return;
                                       LuaFunction fn = LuaTraits<LuaFunction>::Check(L, idx);
                                       // Assigning replaces the former callback. An empty function
                                       // clears the member instead of wrapping a function that
                                       // cannot be called.
                                       t->*member = fn ? wrap(fn) : Member{};
                                   }};
}

// The listener slots the scripts' UI library sets (its AddClick and RemoveListener).
class ScriptEventSlots : public QVLua::IScriptEventSlots {
public:
    // Fills the listener member named by `slot`, replacing what was there. The thirteen names are
    // the same as those of the CallbackField calls below, so a new event needs an entry in both
    // lists. An unknown name sets nothing, though the listener has been fetched by then.
    void SetSlot(engine::GameObject* go, std::string_view slot, Handler handler) override {
        using L2 = EventTriggerListener;
        L2* l = L2::Get(go);
        if (l == nullptr) return;
        // The handler is captured by value because the listener calls it long after SetSlot has
        // returned. It gets the pointer view alone; the object is dropped here, while the Lua
        // fields pass it as the first argument.
        auto pointerGo = [handler](engine::GameObject*, engine::PointerEventData* d) {
            handler(LuaArg(ViewOf(d)));
        };
        auto pointer = [handler](engine::PointerEventData* d) { handler(LuaArg(ViewOf(d))); };
        // These events carry no pointer data, so the handler gets a default LuaArg.
        auto goOnly = [handler](engine::GameObject*) { handler(LuaArg()); };
        if (slot == "onClick") {
            l->onClick = pointerGo;
        } else if (slot == "onDown") {
            l->onDown = pointerGo;
        } else if (slot == "onUp") {
            l->onUp = pointerGo;
        } else if (slot == "onEnter") {
            l->onEnter = pointerGo;
        } else if (slot == "onExit") {
            l->onExit = pointerGo;
        } else if (slot == "onSelect") {
            l->onSelect = goOnly;
        } else if (slot == "onDeselect") {
            l->onDeselect = goOnly;
        } else if (slot == "onUpdateSelect") {
            l->onUpdateSelect = goOnly;
        } else if (slot == "onBeginDrag") {
            l->onBeginDrag = pointer;
        } else if (slot == "onDrag") {
            l->onDrag = pointer;
        } else if (slot == "onDrop") {
            l->onDrop = pointer;
        } else if (slot == "onEndDrag") {
            l->onEndDrag = pointer;
        } else if (slot == "onMove") {
            // Only the move vector is passed on; null event data becomes a default Vector2.
            l->onMove = [handler](engine::AxisEventData* d) {
                handler(LuaArg(d != nullptr ? d->moveVector : engine::Vector2()));
            };
        }
    }
    // Destroys the whole listener component, so the callbacks of all slots go together, including
    // those set through the Lua fields. An object without a listener is left alone.
    void RemoveListener(engine::GameObject* go) override {
        if (auto* l = go->GetComponent<EventTriggerListener>()) engine::Object::Destroy(l);
    }
};

}  // namespace

// Binds the script-facing operations. Only the static Get needs the Lua state; the fields and
// methods go into tables reached without it.
void RegisterSmallWidgetScriptTypes(QVLua::LuaEnv& env) {
    using QVLua::LuaBinding;
    lua_State* L = env.L();
    using L2 = EventTriggerListener;
    LuaBinding::Function(L, "EventTriggerListener", "Get",
                         [](engine::GameObject* go) { return EventTriggerListener::Get(go); });
    // Each wrapper holds `fn` by value, so the function handle lives as long as the delegate
    // stored in the listener. The four wrappers differ in what the script receives: object and
    // view, object alone, view alone, or move vector.
    auto pointerGo = [](LuaFunction fn) {
        return L2::VoidPointerGoDelegate([fn](engine::GameObject* go, engine::PointerEventData* d) {
            CallScript(fn, {LuaArg(go), LuaArg(ViewOf(d))});
        });
    };
    auto goOnly = [](LuaFunction fn) {
        return L2::VoidDelegate([fn](engine::GameObject* go) { CallScript(fn, {LuaArg(go)}); });
    };
    auto pointer = [](LuaFunction fn) {
        return L2::VoidPointerDelegate(
            [fn](engine::PointerEventData* d) { CallScript(fn, {LuaArg(ViewOf(d))}); });
    };
    auto axis = [](LuaFunction fn) {
        return L2::VoidAxisDelegate([fn](engine::AxisEventData* d) {
            engine::Vector2 move = d != nullptr ? d->moveVector : engine::Vector2();
            CallScript(fn, {LuaArg(move)});
        });
    };
    // The wrapper must fit the member's delegate signature, so a mismatch shows up when compiling.
    // The drag and drop events take `pointer` and pass no object, unlike click, down, up, enter
    // and exit.
    CallbackField("onClick", &L2::onClick, pointerGo);
    CallbackField("onDown", &L2::onDown, pointerGo);
    CallbackField("onEnter", &L2::onEnter, pointerGo);
    CallbackField("onExit", &L2::onExit, pointerGo);
    CallbackField("onUp", &L2::onUp, pointerGo);
    CallbackField("onSelect", &L2::onSelect, goOnly);
    CallbackField("onDeselect", &L2::onDeselect, goOnly);
    CallbackField("onUpdateSelect", &L2::onUpdateSelect, goOnly);
    CallbackField("onBeginDrag", &L2::onBeginDrag, pointer);
    CallbackField("onDrag", &L2::onDrag, pointer);
    CallbackField("onDrop", &L2::onDrop, pointer);
    CallbackField("onEndDrag", &L2::onEndDrag, pointer);
    CallbackField("onMove", &L2::onMove, axis);

    // The std::function type is spelled out in these calls because Method deduces the result and
    // argument types from it, and a bare lambda gives it nothing to deduce from.
    Method<ButtonPlus>("SetBtnDisplay", std::function<void(ButtonPlus&, bool)>(
                                            [](ButtonPlus& b, bool on) { b.SetBtnDisplay(on); }));
    Method<ButtonPlus>("GetId", std::function<int32_t(ButtonPlus&)>([](ButtonPlus& b) { return b.id(); }));
    Method<ButtonPlus>(
        "SetId", std::function<void(ButtonPlus&, int32_t)>([](ButtonPlus& b, int32_t id) { b.SetId(id); }));
    Method<ButtonPlus>("AddClick2Listener",
                       std::function<void(ButtonPlus&, LuaFunction)>([](ButtonPlus& b, LuaFunction fn) {
                           // Goes through the event's AddListener rather than assigning a member,
                           // so there is no counterpart here to clearing a field with an empty
                           // function.
                           b.onClick2().AddListener([fn](int32_t id) { CallScript(fn, {LuaArg(id)}); });
                       }));
    Method<SafeAreaFitter>("SetSafeAreaContainer", std::function<void(SafeAreaFitter&)>(
                                                       [](SafeAreaFitter& f) { f.SetSafeAreaContainer(); }));
    Method<SettingToggle>("GetCurState",
                          std::function<bool(SettingToggle&)>([](SettingToggle& t) { return t.CurState(); }));
    Method<SettingToggle>("SetCurState", std::function<void(SettingToggle&, bool)>(
                                             [](SettingToggle& t, bool v) { t.SetCurState(v); }));
    Method<SelectSpriteUI>("SelectByIndex", std::function<void(SelectSpriteUI&, int32_t)>(
                                                [](SelectSpriteUI& s, int32_t i) { s.SelectByIndex(i); }));
    Method<RewardAdBtnCtr>("SetState", std::function<void(RewardAdBtnCtr&, bool)>(
                                           [](RewardAdBtnCtr& r, bool noAds) { r.SetState(noAds); }));
    // The rank counts from 1; the view's SetPower shows what happens outside its table.
    Method<RecommendPowerView>(
        "SetPower", std::function<void(RecommendPowerView&, int64_t, int32_t)>(
                        [](RecommendPowerView& v, int64_t value, int32_t rank) { v.SetPower(value, rank); }));
    // The background index comes first, then the icon index. Both are plain int32_t, so swapping
    // them would still compile.
    Method<GuildIconGroup>("SetIcon",
                           std::function<void(GuildIconGroup&, int32_t, int32_t)>(
                               [](GuildIconGroup& g, int32_t bg, int32_t ic) { g.SetIcon(bg, ic); }));
    Method<ProgressBar>("SetBarValue",
                        std::function<void(ProgressBar&, float, std::string)>(
                            [](ProgressBar& p, float f, std::string s) { p.SetBarValue(f, s); }));
    Method<PreviewGenerator>("Refresh",
                             std::function<void(PreviewGenerator&, int32_t, int32_t)>(
                                 [](PreviewGenerator& p, int32_t id, int32_t show) { p.Refresh(id, show); }));
    Method<PreviewGenerator>(
        "RefreshTransformer",
        std::function<void(PreviewGenerator&, int32_t, engine::RawImage*)>(
            [](PreviewGenerator& p, int32_t id, engine::RawImage* img) { p.RefreshTransformer(id, img); }));
    // Despite its name this takes no argument from the script and returns the texture to it.
    Method<PreviewGenerator>("SetRenderTexture",
                             std::function<engine::RenderTexture*(PreviewGenerator&)>(
                                 [](PreviewGenerator& p) { return p.SetRenderTexture(); }));
    Method<PreviewGenerator>(
        "StopAnim", std::function<void(PreviewGenerator&)>([](PreviewGenerator& p) { p.StopAnim(); }));
    Method<PreviewGenerator>("Active",
                             std::function<void(PreviewGenerator&)>([](PreviewGenerator& p) { p.Active(); }));
    Method<PreviewGenerator>(
        "Deactive", std::function<void(PreviewGenerator&)>([](PreviewGenerator& p) { p.Deactive(); }));
    Method<EnhanceScrollView>("AddItem", std::function<void(EnhanceScrollView&, EnhanceItem*)>(
                                             [](EnhanceScrollView& v, EnhanceItem* i) { v.AddItem(i); }));
    Method<EnhanceScrollView>(
        "Ready", std::function<void(EnhanceScrollView&)>([](EnhanceScrollView& v) { v.Ready(); }));
    Method<EnhanceScrollView>("OnBtnLeftClick", std::function<void(EnhanceScrollView&)>(
                                                    [](EnhanceScrollView& v) { v.OnBtnLeftClick(); }));
    Method<EnhanceScrollView>("OnBtnRightClick", std::function<void(EnhanceScrollView&)>(
                                                     [](EnhanceScrollView& v) { v.OnBtnRightClick(); }));
    // The script receives the id that the onCenter event passes, not the item object.
    Method<EnhanceScrollView>(
        "AddCenterListener",
        std::function<void(EnhanceScrollView&, LuaFunction)>([](EnhanceScrollView& v, LuaFunction fn) {
            v.onCenter.AddListener([fn](int32_t id) { CallScript(fn, {LuaArg(id)}); });
        }));
    Method<QuadGraphic>("SetUVRect", std::function<void(QuadGraphic&, float, float, float, float)>(
                                         [](QuadGraphic& q, float x, float y, float w, float h) {
                                             // Scripts pass four plain numbers, position then
                                             // size, and the Rect is built here.
                                             q.SetUVRect(engine::Rect(x, y, w, h));
                                         }));
}

// The flag is set before the work starts, so a later call returns at once and no type or Lua
// registration is added a second time.
void InstallSmallWidgetTypes() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::RegisterComponentType<EventTriggerListener>();
    engine::RegisterComponentType<ButtonPlus>();
    engine::RegisterComponentType<SafeAreaFitter>();
    engine::RegisterComponentType<SettingToggle>();
    engine::RegisterComponentType<SelectSpriteUI>();
    engine::RegisterComponentType<RewardAdBtnCtr>();
    engine::RegisterComponentType<RecommendPowerView>();
    // The power label's gradient sits beside it in the same templates.
    engine::RegisterComponentType<GradientText>();
    engine::RegisterComponentType<GuildIconGroup>();
    engine::RegisterComponentType<ProgressBar>();
    engine::RegisterComponentType<UICameraController>();
    engine::RegisterComponentType<AdjustSpriteSize>();
    engine::RegisterComponentType<PreviewGenerator>();
    engine::RegisterComponentType<QuadGraphic>();
    engine::RegisterComponentType<EnhanceItem>();
    engine::RegisterComponentType<NormalUGUIEnhanceItem>();
    engine::RegisterComponentType<EnhanceScrollView>();
    engine::RegisterComponentType<Kestrum::UI::DistortionImage>();
    engine::RegisterComponentType<Kestrum::UI::UIRotationAnimation>();
    engine::RegisterComponentType<UguiParticle>();
    // UI particle templates set their particle system's and its renderer's fields.
    engine::AttachComponentFieldReader<engine::ParticleSystem>();
    engine::AttachComponentFieldReader<engine::ParticleSystemRenderer>();
    engine::RegisterComponentType<UDragEnhanceView>();
    // SafeAreaSettings is a ScriptableObject and not a component, so it goes into the data asset
    // registry.
    engine::DataAssetTypes::Register<SafeAreaSettings>();
    // Passed as a function pointer because the bindings need a LuaEnv, which is not at hand here.
    QVLua::LuaClient::AddTypeRegistration(&RegisterSmallWidgetScriptTypes);
    // One instance can serve all objects: it has no state of its own and is given the target
    // object with each call.
    QVLua::LuaUIUtil::SetEventSlots(std::make_shared<ScriptEventSlots>());
}
