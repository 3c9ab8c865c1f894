#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Veltrane {

// Platform and scene-graph utilities. Only the child search serves the game itself; the rest answers what
// tools and scripts ask of the platform.
class QuarnHelper {
public:
    // Uniform in [min, max] of the two bounds, in either order.
    static int32_t GetRandom(int32_t num1, int32_t num2);
    // Lets go of every asset nothing holds any more.
    static void ClearMemory();

    // The parent's direct child (or "a/b" path) of that name, else the first match of a depth-first search
    // over the descendants in their order.
    static engine::Transform* FindTheChild(const engine::GameObject* parent, std::string_view childName);
    // Re-parents without keeping the world placement, then resets the local placement.
    static void AddChildToParent(engine::Transform* parentTrans, engine::Transform* childTrans);

    // Whether the current event system's selected object is the area or lies below it (false without an
    // event system, a selection or an area).
    static bool IsTouchIn(const engine::Transform* responseArea);
    // Whether a UI raycast of every enabled raycaster at the mouse position (the first finger's, on a
    // touch screen) hits anything; false without an event system.
    static bool IsPointerOverUIObject();

    static std::string GetScreenshotPath();
    static std::string GetPlatformPersistentDataPath();
    // Every UTF-16 unit as "\u" and four lower-case hex digits, high byte first.
    static std::string String2Unicode(std::string_view text);
    // Inside the editor only: writes the content to <data folder>/HiddenFolder/<fileName>. A file name
    // that is not a plain name (a path separator or "..") is refused with an error line.
    static void LogToTxt(std::string_view content, std::string_view fileName);
    static bool IsEditor();
    static std::string GetNetWorkTypeName();
    static std::string GetDeviceName();
    static std::string GetDeviceSystem();
    static bool IsAndroid();
    static bool IsIOS();
    static std::string GetPlatformName();
    static std::string GetActivePlatformName() { return "Android"; }
    static bool IsActiveAndroid() { return true; }
    static bool IsActiveIos() { return false; }
    static float BatteryLevel();
    // MD5 of a file of the data folder as 32 lower-case hex digits. Any failure (a name that is not a
    // plain file name, a missing or unreadable file) throws std::runtime_error
    // "GetMD5HashFromFile() fail,error:" + the cause.
    static std::string GetMD5HashFromFile(std::string_view fileName);

    // Compares the application's version with `version` under the operator (">", ">=", "<", "<=";
    // anything else is exact text equality). A part that is not a whole number, or a version with fewer
    // parts than the application's, gives false for the ordering operators.
    static bool VersionMatching(std::string_view op, std::string_view version);
    // The operator is the prefix up to and including the last '>', '<' or '='.
    static bool VersionMatching(std::string_view opAndVersion);

    // The child's components of type T are replaced by one fresh T; none when there is no such child.
    template <class T>
    static T* AddTheChildComponent(const engine::GameObject* parent, std::string_view childName) {
        engine::Transform* child = FindTheChild(parent, childName);
        if (child == nullptr) return nullptr;
        for (T* old : child->gameObject()->GetComponents<T>()) engine::Object::DestroyImmediate(old);
        return child->gameObject()->AddComponent<T>();
    }
    template <class T>
    static T* GetTheChildComponent(const engine::GameObject* parent, std::string_view childName) {
        engine::Transform* child = FindTheChild(parent, childName);
        return child != nullptr ? child->gameObject()->GetComponent<T>() : nullptr;
    }

    // Why a file name is not a plain name of one folder, or empty when it is one.
    static std::string PlainFileNameProblem(std::string_view fileName);
};

}  // namespace Veltrane
