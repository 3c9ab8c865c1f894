#pragma once

// CommonUtil's layout and rectangle geometry without animation: layout rebuilds, padding and exclusion,
// transform presets, UI sizes and positions, scales and angles, grid layouts and the viewport test. Objects
// are found by the lookup rule (LuaLookup); a missing object or component makes setters do nothing and
// getters answer 0 or the zero vector.
#include <cstdint>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace QVLua {

class LuaEnv;

class LuaLayout {
public:
    // These act only when the object found is itself a rectangle transform.
    static void ForceLayout(engine::Object* root, std::string_view path);
    static void ForceRebuildLayoutImmediate(engine::Object* root, std::string_view path);
    // Nudges the local position up one unit and back, which makes the layout system look at it again.
    static void RepairLayout(engine::Object* root, std::string_view path);
    static void ZeroRectTransform(engine::Object* root, std::string_view path);
    static void ZeroRectTransformAnchorPivot(engine::Object* root, std::string_view path);
    static void StretchRectTransform(engine::Object* root, std::string_view path);

    static void SetIgnoreLayout(engine::Object* root, std::string_view path, bool ignore);
    static void SetLayoutPadding(engine::Object* root, std::string_view path, int32_t left, int32_t right,
                                 int32_t top, int32_t bottom);
    // Centres the layout element's rectangle and sizes it to the element's preferred size; an element on a
    // plain transform is left alone.
    static void ResetRectTransformByLayout(engine::Object* root, std::string_view path);
    static void ZeroTransform(engine::Object* root, std::string_view path);

    static float GetUIWidth(engine::Object* root, std::string_view path);
    static float GetUIHeight(engine::Object* root, std::string_view path);
    static engine::Vector2 GetUISize(engine::Object* root, std::string_view path);
    static void SetUIWidth(engine::Object* root, std::string_view path, float width);
    static void SetUIHeight(engine::Object* root, std::string_view path, float height);
    static void SetUISize(engine::Object* root, std::string_view path, float x, float y);
    static void SetAnchoredPosition(engine::Object* root, std::string_view path, const engine::Vector2& pos);
    static void SetAnchoredPositionX(engine::Object* root, std::string_view path, float x);
    static void SetAnchoredPositionY(engine::Object* root, std::string_view path, float y);
    static void SetPosition(engine::Object* root, std::string_view path, const engine::Vector3& position);
    static void SetPositionXY(engine::Object* root, std::string_view path, float x, float y);
    static void SetLocalScale(engine::Object* root, std::string_view path, const engine::Vector3& scale);
    static void SetEulerAngles(engine::Object* root, std::string_view path, const engine::Vector3& angles);
    static void SetLocalEulerAngles(engine::Object* root, std::string_view path,
                                    const engine::Vector3& angles);

    // An empty name aligns to the upper left; a name that is no alignment is logged as an exception and
    // aligns to the upper left too.
    static void SetGridLayoutGroupChildAlignment(engine::Object* root, std::string_view path,
                                                 std::string_view alignment);
    static void SetGridLayoutGroupSpacing(engine::Object* root, std::string_view path,
                                          const engine::Vector2& spacing);

    // Whether the transform's pivot point, as a screen point, falls inside the viewport seen through the UI
    // camera; with isScreenOverlay the world x and y already are screen coordinates.
    static bool IsOverlapsViewport(engine::Object* transform, engine::Object* viewport,
                                   engine::Object* uiCamera, bool isScreenOverlay);
};

void RegisterLuaLayout(LuaEnv& env);

}  // namespace QVLua
