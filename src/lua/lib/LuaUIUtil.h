#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "lua/LuaTraits.h"

namespace engine {
class BoxCollider;
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

namespace QVLua {

class LuaEnv;

// The pointer-event listener of the UI framework, as the scripts' UI library reaches it: the framework
// (a higher layer) registers it when it installs its widgets.
class IScriptEventSlots {
public:
    // Gets what the slot reports, already in the scripts' form: the pointer event for pointer and drag
    // slots, the move for the move slot, nil for the selection slots.
    using Handler = std::function<void(const LuaArg& event)>;
    virtual ~IScriptEventSlots() = default;
    // Sets the named slot ("onClick", "onDown", ...) of the object's listener, adding a listener when the
    // object has none; the slot's previous handler is replaced.
    virtual void SetSlot(engine::GameObject* go, std::string_view slot, Handler handler) = 0;
    // Destroys the object's listener (all slots go with it); nothing without one.
    virtual void RemoveListener(engine::GameObject* go) = 0;
};

// The scripts' library for wiring screens: click, toggle and slider handlers by ";"-separated child
// paths, children and components written into a script table from a compact description, script
// functions bound to pointer events, and small screen, camera, bit, colour, network and equipment
// highlight functions. It keeps no state of its own.
class LuaUIUtil {
public:
    using OnName = std::function<void(std::string)>;
    using Callback = std::function<void()>;

    static void RegisterClick(engine::GameObject* gameObject, const std::string& table, OnName onClick);
    static void RegisterToggleClick(engine::GameObject* gameObject, const std::string& table,
                                    OnName onToggleClick);
    static void RegisterSliderValueChanged(engine::GameObject* gameObject, const std::string& table,
                                           Callback onValueChanged);
    static void RemoveAllClick(engine::GameObject* gameObject);
    static void RegisterChild(engine::GameObject* gameObject, const std::string& child, const LuaTable& tb);
    // "Type@path:alias&path;Type2": see the source for the grammar.
    static void RegisterComponents(engine::GameObject* gameObject, const std::string& child,
                                   const LuaTable& tb);
    static void AddClick(engine::GameObject* go, const LuaFunction& luafunc,
                         const std::string& type = "Click");
    static void RemoveListener(engine::GameObject* go);
    static void ClearChild(engine::Transform* go);
    static void RectTransformTranslate(engine::RectTransform* rect, float x, float y);

    static int64_t getIntegerBit(int64_t integer, int32_t mask);
    static int64_t setIntegerBit(int64_t integer, int32_t mask, bool flag);
    static engine::Color GetColorByStr(const std::string& colorStr);

    static float ScreenWidth();
    static float ScreenHeight();
    static engine::Camera* CameraMain();
    static void SetCameraEnable(engine::Camera* cam, bool enable);
    static engine::Vector3 WorldPosition2UIPos(engine::Canvas* root, const engine::Vector3& worldPos);
    // The four corners of the box's horizontal middle face, as points of the guide layer's world.
    static std::vector<engine::Vector3> GetBoxColliderVertex2DCameraPositions(
        engine::BoxCollider* boxcollider);

    static void ChangeEquipQuality(engine::GameObject* obj, const engine::Color& clr);
    static void EnableHighLight(engine::GameObject* obj, bool enable);
    static void EquipDoHighLightBlink(engine::GameObject* obj, float Time, Callback callback = nullptr);

    static bool NetAvailable();
    static bool IsWifi();

    // The framework's listener; null until it is registered (AddClick and RemoveListener then do nothing).
    static void SetEventSlots(std::shared_ptr<IScriptEventSlots> slots);
    static IScriptEventSlots* eventSlots();
};

// Publishes the library as QVLua.LuaUIUtil in a new state.
void RegisterLuaUIUtil(LuaEnv& env);

}  // namespace QVLua
