#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Vector3.h"
#include "foundation/CameraShakeLevel.h"
#include "foundation/ResourceManager.h"

namespace Veltrane {

// Small utilities of the battle scene and the start-up, also offered to the scripts.
class GameUtil {
public:
    // Timing lines of LogTime, and the last time of each label; both grow for the whole run.
    static inline std::string logTimeString;
    static inline std::unordered_map<std::string, engine::DateTime> timeTable;

    // -1, 0 or 1, part by part as numbers; a version with an extra part is the greater one (1.2.0 > 1.2).
    // A part that is not a whole number throws engine::FormatException.
    static int32_t CompareVersion(std::string_view version1, std::string_view version2);
    // The first object of that name among the loaded ones, inactive included, whose transform is not
    // hidden.
    static engine::GameObject* FindInActiveObjectByName(std::string_view name);
    // Catmull-Rom through the points, the first and last being outer control points: t 0 is the second
    // point, 1 the second-to-last; t is clamped to 0..2 and above 1 the last section extrapolates. Fewer
    // than four points make no spline: the second point (or the only one, or zero) is answered.
    static engine::Vector3 Interp3D(std::span<const engine::Vector3> pts, float t);
    // The angle between the vectors in degrees, negative when their cross product points down.
    static float AngleSigned(const engine::Vector3& v1, const engine::Vector3& v2);
    static engine::GameObject* CreatChild(const engine::GameObject* prefab, engine::Transform* parent,
                                          const engine::Vector3& localPosition,
                                          const engine::Vector3& localScale);
    // Destroys the children, last first.
    static void ClearChild(engine::GameObject* obj);
    // Direct children whose own active flag is set.
    static int32_t ActiveChild(const engine::Transform* parent);
    static float ToFinalLevel(CameraShakeLevel level);
    static void LogTime(std::string_view label, int32_t id);

    // A new instance of the asset at the path; none when it is missing.
    template <class T>
    static T* CreatePrefab(std::string_view path) {
        T* asset = ResourceManager::LoadAsset<T>(path);
        if (asset == nullptr) return nullptr;
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return engine::Instantiate(asset);
        else
            return engine::Instantiate<T>(asset);
    }
    static engine::GameObject* CreatePrefab(std::string_view path, engine::Transform* parent);

    static std::string Base64Encode(std::string_view text);
    // The bytes of the text in the named encoding ("utf-8", "unicode"/"utf-16", "bigendianunicode",
    // "utf-32", "ascii"); an unknown encoding gives the text itself.
    static std::string Base64Encode(std::string_view encoding, std::string_view text);
    // `count` distinct integers of [min, max) in drawing order. More than the range holds is refused with
    // an error line and an empty answer.
    static std::vector<int32_t> GetRandomArray(int32_t count, int32_t min, int32_t max);
    static bool RollAPercentProbability(float prob);

    template <class T>
    static T DeepCopy(const T& obj) {
        return engine::json::FromJson<T>(engine::json::ToJson(obj));
    }
};

}  // namespace Veltrane
