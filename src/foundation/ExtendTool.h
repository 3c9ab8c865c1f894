#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class Text;
}

// Utilities kept for tools and scripts; the game's own code does not call them.
class ExtendTool {
public:
    // The forward direction of a rotation given as Euler angles, and back.
    static engine::Vector3 AngleToForward(const engine::Vector3& angle);
    static engine::Vector3 ForwardToAngle(const engine::Vector3& forward);
    // The forward direction turned by the Euler angles.
    static engine::Vector3 ForwardRotateAngle(const engine::Vector3& forward, const engine::Vector3& angle);
    // Components above 180 lose 360.
    static engine::Vector3 AngleBetween180(const engine::Vector3& angle);
    // Negative components gain 360.
    static engine::Vector3 AngleTo360(const engine::Vector3& angle);

    // "<whole metres>m".
    static void FormatDistance(engine::Text* text, float distance);
    // An amount at or above 1000 shown in the largest unit it reaches with `decimals` decimals and the
    // unit's suffix ("k", "m", "b", "t", "aa", "ab", "ac", "ad", "ae"); smaller amounts as whole numbers.
    static std::string GetFormatCoin(double amount, int32_t decimals = 2);
    static void FormatCoin(engine::Text* text, double amount, int32_t decimals = 2);
    // Reads such a text back; a text that is not a number gives 0 (with an error line).
    static double FormatUnitToNumber(std::string_view text);

    static void ChangeLayer(engine::GameObject* obj, int32_t layer);
    // A vibration through the current Android activity's "DoVibrate" ("Do Shake Class Null" without one).
    static void DoShake(int64_t milliseconds);
    // The same after `delay` seconds of game time.
    static void DelayDoShake(float delay, int64_t milliseconds);
    static void CancelShake();
    // Whether the point lies in front of the transform.
    static bool CheckInFrontOfMe(const engine::Transform* self, const engine::Vector3& point);
    template <class T>
    static T* AddMissingComponent(engine::GameObject* obj) {
        if (!engine::IsAlive(obj)) return nullptr;
        T* found = obj->GetComponent<T>();
        return found != nullptr ? found : obj->AddComponent<T>();
    }
    static void CheckToResetScreenSolution() {}
};
