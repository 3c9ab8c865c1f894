/*
 * Gives scripts helpers that bind control and pointer events to script functions, collect children
 * and components into script tables, and do small screen, camera, bit and material work.
 * RegisterLuaUIUtil publishes the functions and puts an __index handler behind their table for two
 * device properties. Child lists go through Split and FindChild, and the button, toggle and slider
 * registrations share ForControls. AddClick and RemoveListener go through the object held by Slots
 * instead, so SetEventSlots has to run before they have any effect. Handlers that need their
 * object later hold an engine::Ptr and check or resolve it when they fire.
 */
#include "lua/lib/LuaUIUtil.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "engine/device/Network.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "lua/LuaBinding.h"
#include "lua/LuaEnv.h"
#include "lua/lib/LuaLookup.h"

namespace QVLua {

using engine::GameObject;

namespace {

// The static sits inside a function so that it is constructed on first use: slotsEntry already
// calls this during static initialisation.
std::shared_ptr<IScriptEventSlots>& Slots() {
    static std::shared_ptr<IScriptEventSlots> slots;
    return slots;
}
// The scripts' event slots are the run's Lua state's.
const engine::RunScope::Entry slotsEntry = engine::RunScope::Value("LuaUIUtil::eventSlots", Slots());

// The pieces are views into s, so the text must outlive them. The result has at least one piece,
// which lets callers read element 0 unchecked: an empty text gives one empty piece, and "a;;b"
// split at ";" gives "a", an empty piece and "b".
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

// A child named in a ";"-list, by the scripts' lookup rule; an empty entry names nothing (not the object
// itself, which every registration handles on its own).
GameObject* FindChild(GameObject* root, std::string_view path) {
    return path.empty() ? nullptr : LuaLookup::GetGameObject(root, path);
}

// Runs `add` on the control of the object itself and of every child named in the ";"-list.
template <class Control, class Add>
void ForControls(GameObject* gameObject, const std::string& table, Add add) {
    // The object's own control comes first, then the children in list order. A child that is
    // missing or lacks the control is skipped without a log, and a child named twice gets `add`
    // twice.
    if (gameObject == nullptr) return;
    if (auto* own = gameObject->GetComponent<Control>()) add(own, gameObject);
    if (table.empty()) return;
    for (std::string_view path : Split(table, ';')) {
        GameObject* child = FindChild(gameObject, path);
        if (child == nullptr) continue;
        if (auto* c = child->GetComponent<Control>()) add(c, child);
    }
}

// What a slot passes to the script function besides the event.
enum class SlotArgs { ObjectAndEvent, Object, Event };
// Ties the event name a script passes to AddClick to the listener slot it binds and the arguments
// the script function receives.
struct SlotRow {
    std::string_view type;
    std::string_view slot;
    SlotArgs args;
};
// The Click row has to stay first, because AddClick falls back to element 0 for a name that
// matches no row.
constexpr SlotRow kSlots[] = {
    {"Click", "onClick", SlotArgs::ObjectAndEvent},
    {"Down", "onDown", SlotArgs::ObjectAndEvent},
    {"Up", "onUp", SlotArgs::ObjectAndEvent},
    {"Enter", "onEnter", SlotArgs::ObjectAndEvent},
    {"Exit", "onExit", SlotArgs::ObjectAndEvent},
    {"Select", "onSelect", SlotArgs::Object},
    {"Deselect", "onDeselect", SlotArgs::Object},
    {"UpdateSelect", "onUpdateSelect", SlotArgs::Object},
    {"Move", "onMove", SlotArgs::Event},
    {"BeginDrag", "onBeginDrag", SlotArgs::Event},
    {"Drag", "onDrag", SlotArgs::Event},
    {"Drop", "onDrop", SlotArgs::Event},
    {"EndDrag", "onEndDrag", SlotArgs::Event},
};

// Takes a Ptr because the blink tweens call this long after the renderer was found; a renderer
// that is gone by then, or has no material, turns the call into a no-op.
void SetMaterialFloat(const engine::Ptr<engine::Renderer>& r, const char* name, float v) {
    if (engine::Renderer* renderer = r.get())
        if (engine::Material* m = renderer->material()) m->SetFloat(name, v);
}

// Lua consults __index only for keys the table does not hold itself, so registered functions never
// pass through here. Any name other than the two properties reads as nil, as in a plain table.
int UIUtilIndex(lua_State* L) {
    const char* key = lua_tostring(L, 2);
    const std::string_view k = key != nullptr ? key : "";
    if (k == "NetAvailable")
        lua_pushboolean(L, LuaUIUtil::NetAvailable() ? 1 : 0);
    else if (k == "IsWifi")
        lua_pushboolean(L, LuaUIUtil::IsWifi() ? 1 : 0);
    else
        lua_pushnil(L);
    return 1;
}

}  // namespace

void LuaUIUtil::SetEventSlots(std::shared_ptr<IScriptEventSlots> slots) { Slots() = std::move(slots); }
// The pointer is borrowed: ownership stays with Slots, and a later SetEventSlots may release the
// object, so fetch it for each use instead of storing it.
IScriptEventSlots* LuaUIUtil::eventSlots() { return Slots().get(); }

// Listeners are added, not replaced: registering the same button twice calls the handler twice per
// click.
void LuaUIUtil::RegisterClick(GameObject* gameObject, const std::string& table, OnName onClick) {
    ForControls<engine::Button>(gameObject, table, [&](engine::Button* b, GameObject* owner) {
        // The name is read at click time: the object may be renamed in between.
        b->onClick().AddListener([onClick, go = engine::Ptr<GameObject>(owner)] {
            // Both are tested at click time, so an empty handler or an owner that no longer exists
            // ends the click quietly instead of reading a name through a dead object.
            if (onClick && go) onClick(go->name());
        });
    });
}

// The handler gets the toggle object's name but not the new state, so a script that must tell on
// from off has to read the toggle itself.
void LuaUIUtil::RegisterToggleClick(GameObject* gameObject, const std::string& table, OnName onToggleClick) {
    ForControls<engine::Toggle>(gameObject, table, [&](engine::Toggle* t, GameObject* owner) {
        t->onValueChanged().AddListener([onToggleClick, go = engine::Ptr<GameObject>(owner)](bool) {
            if (onToggleClick && go) onToggleClick(go->name());
        });
    });
}

void LuaUIUtil::RegisterSliderValueChanged(GameObject* gameObject, const std::string& table,
                                           Callback onValueChanged) {
    // Neither the slider nor its new value is passed on; the callback takes no arguments.
    ForControls<engine::Slider>(gameObject, table, [&](engine::Slider* s, GameObject*) {
        s->onValueChanged().AddListener([onValueChanged](float) {
            if (onValueChanged) onValueChanged();
        });
    });
}

// Clears only the object's own button. Child buttons that RegisterClick reached through its list
// keep their listeners, and so do toggles and sliders.
void LuaUIUtil::RemoveAllClick(GameObject* gameObject) {
    if (gameObject == nullptr) return;
    if (auto* b = gameObject->GetComponent<engine::Button>()) b->onClick().RemoveAllListeners();
}

// The table key is the found object's name, not the path in the list. When two found objects share
// a name, the later one overwrites the earlier.
void LuaUIUtil::RegisterChild(GameObject* gameObject, const std::string& child, const LuaTable& tb) {
    if (!tb || child.empty() || gameObject == nullptr) return;
    for (std::string_view path : Split(child, ';'))
        if (GameObject* c = FindChild(gameObject, path)) tb.Set(c->name(), static_cast<engine::Object*>(c));
}

// The grammar: entries separated by ";"; an entry is a component type name, optionally followed by "@"
// and child items separated by "&"; a child item is a path, optionally followed by ":" and the key to
// write under (a ":" as the item's first character belongs to the path). Without a key, a child's
// component goes under the child's name + "_" + the type name; the object's own under the type name.
void LuaUIUtil::RegisterComponents(GameObject* gameObject, const std::string& child, const LuaTable& tb) {
    // For example, "Button@Top/Ok:ok&Cancel;Text" writes the object's own Button under "Button",
    // the one on Top/Ok under "ok" and the one on a child named Cancel under "Cancel_Button"; the
    // second entry then writes only the object's own Text. Whatever is not found leaves its key
    // untouched.
    if (!tb || child.empty() || gameObject == nullptr) return;
    for (std::string_view entry : Split(child, ';')) {
        std::vector<std::string_view> parts = Split(entry, '@');
        const std::string type(parts[0]);
        if (type.empty()) continue;
        if (engine::Component* own = gameObject->GetComponent(type))
            tb.Set(type, static_cast<engine::Object*>(own));
        // Only the piece after the first "@" is read as the child list; a second "@" would end it.
        if (parts.size() < 2) continue;
        for (std::string_view item : Split(parts[1], '&')) {
            std::string_view path = item;
            std::string key;
            // "a:b:c" gives path "a" and key "b", while ":x" stays whole as a path. "a:" leaves
            // the key empty and so falls back to the default key below.
            if (const size_t colon = item.find(':'); colon != std::string_view::npos && colon > 0) {
                path = item.substr(0, colon);
                key = std::string(Split(item.substr(colon + 1), ':')[0]);
            }
            GameObject* c = FindChild(gameObject, path);
            if (c == nullptr) continue;
            engine::Component* component = c->GetComponent(type);
            if (component == nullptr) continue;
            if (key.empty()) key = c->name() + "_" + type;
            tb.Set(key, static_cast<engine::Object*>(component));
        }
    }
}

// Binds one script function to one slot. SetSlot replaces the slot's previous handler, so a second
// AddClick of the same type takes over, unlike RegisterClick, which adds up.
void LuaUIUtil::AddClick(GameObject* go, const LuaFunction& luafunc, const std::string& type) {
    if (go == nullptr || !luafunc) {
        // The two checks are separate so that a call missing both the object and the function logs
        // both.
        if (go == nullptr) engine::Debug::LogError("button you find is Null,check Ctrl part");
        if (!luafunc) engine::Debug::LogError("button fun is null");
        return;
    }
    IScriptEventSlots* slots = eventSlots();
    if (slots == nullptr) return;
    const SlotRow* row = &kSlots[0];  // any other name binds the click slot
    for (const SlotRow& r : kSlots)
        if (r.type == type) row = &r;
    const SlotArgs args = row->args;
    // The handler outlives this call, so it captures the function and the argument form by value
    // and the object through a Ptr.
    slots->SetSlot(go, row->slot, [luafunc, args, owner = engine::Ptr<GameObject>(go)](const LuaArg& event) {
        // The first argument is the object AddClick was given, whatever object the event reports.
        LuaArg self(static_cast<engine::Object*>(owner.get()));
        // The argument lists differ by slot: a script function for "Click" takes (object, event),
        // one for "Select" only the object, and one for "Drag" only the event.
        switch (args) {
            case SlotArgs::ObjectAndEvent:
                luafunc.Call({self, event});
                break;
            case SlotArgs::Object:
                luafunc.Call({self});
                break;
            case SlotArgs::Event:
                luafunc.Call({event});
                break;
        }
    });
}

void LuaUIUtil::RemoveListener(GameObject* go) {
    if (go == nullptr) return;
    if (IScriptEventSlots* slots = eventSlots()) slots->RemoveListener(go);
}

void LuaUIUtil::ClearChild(engine::Transform* go) {
    if (go == nullptr) return;
    // Runs from last to first, so the indexes still to be visited stay valid even if a destroyed
    // child leaves the list.
    for (int32_t i = go->childCount() - 1; i >= 0; --i)
        engine::Object::Destroy(go->GetChild(i)->gameObject());
}

void LuaUIUtil::RectTransformTranslate(engine::RectTransform* rect, float x, float y) {
    if (rect == nullptr) return;
    // The offset is added to the local position, so it is measured in the parent's space; z is
    // unchanged.
    rect->SetLocalPosition(rect->localPosition() + engine::Vector3(x, y, 0.0f));
}

// Despite its name, mask is a bit index: for integer 5 (binary 101), index 2 gives 1 and index 1
// gives 0. Index 64 wraps round to bit 0.
int64_t LuaUIUtil::getIntegerBit(int64_t integer, int32_t mask) {
    // A 64-bit shift counts modulo 64; the shift is logical.
    return static_cast<int64_t>((static_cast<uint64_t>(integer) >> (static_cast<uint32_t>(mask) & 63u)) & 1u);
}

int64_t LuaUIUtil::setIntegerBit(int64_t integer, int32_t mask, bool flag) {
    // Working on unsigned values makes bit 63 reachable without shifting into a sign bit, and the
    // & 63 keeps the shift count in range. Setting bit 0 of 8 gives 9; clearing bit 3 of 9 gives
    // 1.
    const uint64_t bit = uint64_t{1} << (static_cast<uint32_t>(mask) & 63u);
    const uint64_t v = static_cast<uint64_t>(integer);
    return static_cast<int64_t>(flag ? v | bit : v & ~bit);
}

engine::Color LuaUIUtil::GetColorByStr(const std::string& colorStr) {
    engine::Color c = engine::Color::white();
    // Text that is no colour gives white as well.
    if (colorStr.empty() || !engine::ColorUtility::TryParseHtmlString(colorStr, c))
        return engine::Color::white();
    return c;
}

float LuaUIUtil::ScreenWidth() { return static_cast<float>(engine::Screen::width()); }
float LuaUIUtil::ScreenHeight() { return static_cast<float>(engine::Screen::height()); }
engine::Camera* LuaUIUtil::CameraMain() { return engine::Camera::main(); }

void LuaUIUtil::SetCameraEnable(engine::Camera* cam, bool enable) {
    if (cam != nullptr) cam->SetEnabled(enable);
}

// Projects the point to the screen with the main camera, then back onto the plane of the canvas
// rectangle through the canvas's own camera. A missing camera or rectangle and a failed conversion
// all give zero, which a caller cannot tell from a real result at the origin.
engine::Vector3 LuaUIUtil::WorldPosition2UIPos(engine::Canvas* root, const engine::Vector3& worldPos) {
    engine::Vector3 result = engine::Vector3::zero();
    engine::Camera* main = engine::Camera::main();
    auto* rect = root != nullptr ? dynamic_cast<engine::RectTransform*>(root->transform()) : nullptr;
    if (main == nullptr || rect == nullptr) return result;
    const engine::Vector3 screen = main->WorldToScreenPoint(worldPos);
    engine::Vector3 found;
    if (engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
            rect, engine::Vector2(screen.x, screen.y), root->worldCamera(), found))
        result = found;
    return result;
}

std::vector<engine::Vector3> LuaUIUtil::GetBoxColliderVertex2DCameraPositions(
    engine::BoxCollider* boxcollider) {
    std::vector<engine::Vector3> corners;
    if (boxcollider == nullptr) return corners;
    engine::Camera* main = engine::Camera::main();
    // The guide layer is looked up by its path on every call, so renaming either object in the
    // scene makes this answer an empty list.
    GameObject* guide = GameObject::Find("UIRoot/GuideLayer");
    engine::Canvas* canvas = guide != nullptr ? guide->GetComponent<engine::Canvas>() : nullptr;
    engine::Camera* uiCamera = canvas != nullptr ? canvas->worldCamera() : nullptr;
    // Without the cameras the corners cannot be placed: none is answered.
    if (main == nullptr || uiCamera == nullptr) return corners;
    const engine::Vector3 c = boxcollider->center();
    const engine::Vector3 half = boxcollider->size() * 0.5f;
    // The signs walk round the rectangle, so neighbouring results share an edge. With centre 0 and
    // size (2, 4, 6) the local corners are (1, 0, 3), (-1, 0, 3), (-1, 0, -3) and (1, 0, -3).
    const float signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (const auto& s : signs) {
        const engine::Vector3 local(c.x + s[0] * half.x, c.y, c.z + s[1] * half.z);
        const engine::Vector3 world = boxcollider->transform()->TransformPoint(local);
        // The screen point is passed on with its z, unlike in WorldPosition2UIPos, which keeps
        // only x and y.
        corners.push_back(uiCamera->ScreenToWorldPoint(main->WorldToScreenPoint(world)));
    }
    return corners;
}

void LuaUIUtil::ChangeEquipQuality(GameObject* obj, const engine::Color& clr) {
    if (obj == nullptr) return;
    GameObject* equip = FindChild(obj, "Equip");
    engine::Renderer* r = equip != nullptr ? equip->GetComponent<engine::Renderer>() : nullptr;
    engine::Material* m = r != nullptr ? r->material() : nullptr;
    if (m == nullptr) return;
    const engine::Color white = engine::Color::white();
    const float dr = clr.r - white.r, dg = clr.g - white.g, db = clr.b - white.b, da = clr.a - white.a;
    // Squared distance over all four channels, so the tolerance is about 0.00001. Alpha counts
    // too: white at alpha 0.5 gives 0.25 and is treated as a colour.
    const bool isWhite = dr * dr + dg * dg + db * db + da * da < 1e-10f;
    m->SetFloat("_FresnelPower", isWhite ? 0.0f : 2.0f);
    m->SetColor("_FresnelColor", clr);
}

// Switching off writes 1, not the value the material had before.
void LuaUIUtil::EnableHighLight(GameObject* obj, bool enable) {
    if (obj == nullptr) return;
    for (engine::Renderer* r : obj->GetComponentsInChildren<engine::Renderer>(false))
        SetMaterialFloat(engine::Ptr<engine::Renderer>(r), "_ColorPower", enable ? 2.0f : 1.0f);
}

// Raises each renderer's _ColorPower to 2 in the first half of Time and returns it to its starting
// value in the second. With Time 1 and a start of 1 it reaches 2 after 0.5 and is back at 1 after
// another 0.5. The callback runs at the end of each renderer's pair of tweens; when no renderer
// has a material, nothing starts and it is not called.
void LuaUIUtil::EquipDoHighLightBlink(GameObject* obj, float Time, Callback callback) {
    if (obj == nullptr) return;
    for (engine::Renderer* r : obj->GetComponentsInChildren<engine::Renderer>(false)) {
        engine::Material* m = r->material();
        if (m == nullptr) continue;
        engine::Ptr<engine::Renderer> renderer(r);
        // Shared because the tweens run after this function has returned: their getters read this
        // number and write updates it along with the material.
        auto value = std::make_shared<float>(m->GetFloat("_ColorPower"));
        // A separate copy, since *value has moved to the peak by the time the way back needs its
        // target.
        const float start = *value;
        auto write = [renderer, value](float v) {
            *value = v;
            SetMaterialFloat(renderer, "_ColorPower", v);
        };
        engine::Tweens::To([value] { return *value; }, write, 2.0f, Time * 0.5f)
            ->SetEase(engine::Ease::Linear)
            .OnComplete([value, write, start, Time, callback] {
                // Created only when the first tween completes, so the two never write the same
                // material value at once.
                engine::Tweens::To([value] { return *value; }, write, start, Time * 0.5f)
                    ->SetEase(engine::Ease::Linear)
                    .OnComplete([callback] {
                        if (callback) callback();
                    });
            });
    }
}

bool LuaUIUtil::NetAvailable() {
    return engine::Network::internetReachability() != engine::NetworkReachability::NotReachable;
}

// True only for a connection the engine reports as local area network; any other connection gives
// false here while NetAvailable gives true.
bool LuaUIUtil::IsWifi() {
    return engine::Network::internetReachability() ==
           engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void RegisterLuaUIUtil(LuaEnv& env) {
    lua_State* L = env.L();
    using U = LuaUIUtil;
    constexpr const char* t = "QVLua.LuaUIUtil";
    LuaBinding::Function(L, t, "RegisterClick", &U::RegisterClick);
    LuaBinding::Function(L, t, "RegisterToggleClick", &U::RegisterToggleClick);
    LuaBinding::Function(L, t, "RegisterSliderValueChanged", &U::RegisterSliderValueChanged);
    LuaBinding::Function(L, t, "RemoveAllClick", &U::RemoveAllClick);
    LuaBinding::Function(L, t, "RegisterChild", &U::RegisterChild);
    LuaBinding::Function(L, t, "RegisterComponents", &U::RegisterComponents);
    // A function pointer does not carry default arguments, so the lambda takes an optional type
    // and supplies "Click" when the script leaves it out.
    LuaBinding::Function(L, t, "AddClick",
                         [](GameObject* go, LuaFunction fn, std::optional<std::string> type) {
                             U::AddClick(go, fn, type.value_or("Click"));
                         });
    LuaBinding::Function(L, t, "RemoveListener", &U::RemoveListener);
    LuaBinding::Function(L, t, "ClearChild", &U::ClearChild);
    LuaBinding::Function(L, t, "RectTransformTranslate", &U::RectTransformTranslate);
    LuaBinding::Function(L, t, "getIntegerBit", &U::getIntegerBit);
    LuaBinding::Function(L, t, "setIntegerBit", &U::setIntegerBit);
    LuaBinding::Function(L, t, "GetColorByStr", &U::GetColorByStr);
    LuaBinding::Function(L, t, "ScreenWidth", &U::ScreenWidth);
    LuaBinding::Function(L, t, "ScreenHeight", &U::ScreenHeight);
    LuaBinding::Function(L, t, "CameraMain", &U::CameraMain);
    LuaBinding::Function(L, t, "SetCameraEnable", &U::SetCameraEnable);
    LuaBinding::Function(L, t, "WorldPosition2UIPos", &U::WorldPosition2UIPos);
    LuaBinding::Function(L, t, "GetBoxColliderVertex2DCameraPositions",
                         &U::GetBoxColliderVertex2DCameraPositions);
    LuaBinding::Function(L, t, "ChangeEquipQuality", &U::ChangeEquipQuality);
    LuaBinding::Function(L, t, "EnableHighLight", &U::EnableHighLight);
    LuaBinding::Function(L, t, "EquipDoHighLightBlink",
                         [](GameObject* obj, float time, U::Callback callback) {
                             U::EquipDoHighLightBlink(obj, time, std::move(callback));
                         });
    // The two read-only properties read the device on every access.
    LuaBinding::PushTable(L, t);
    // The metatable goes on the library table itself, so scripts read NetAvailable and IsWifi as
    // fields, without a call. Registering a function under either name would hide the property, as
    // __index is consulted only for absent keys.
    lua_newtable(L);
    lua_pushcfunction(L, &UIUtilIndex);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
}

}  // namespace QVLua
