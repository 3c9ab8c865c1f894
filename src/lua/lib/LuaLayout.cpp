/*
 * Gives scripts layout and geometry calls that look an object up from a root and a path, then read
 * or change it in place, keeping no state between calls. Three kinds of lookup decide what a call
 * accepts: RectFound takes the found transform only if it is itself a rectangle, RectOf asks the
 * object for a RectTransform component, and WithTransform takes any transform. Setters for one
 * axis read the other back and write both. RegisterLuaLayout binds the functions to the names
 * scripts use, two of them under a second name.
 */
#include "lua/lib/LuaLayout.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "lua/LuaEnv.h"
#include "lua/lib/LuaLookup.h"

namespace QVLua {

namespace {

// As an anchor this is the middle of the parent, as a pivot the middle of the rectangle itself.
// Setting both anchors to it makes them coincide, so the size no longer follows the parent's size.
constexpr engine::Vector2 kCentre{0.5f, 0.5f};

// The object found, when it is itself a rectangle transform.
engine::RectTransform* RectFound(engine::Object* root, std::string_view path) {
    return dynamic_cast<engine::RectTransform*>(LuaLookup::GetChild(root, path));
}

// Asks for the component by type where RectFound casts the transform. Either can answer null, so
// callers check before use.
engine::RectTransform* RectOf(engine::Object* root, std::string_view path) {
    return LuaLookup::GetComponent<engine::RectTransform>(root, path);
}

// Calls f at most once and before returning, which is why the lambdas below may capture their
// arguments by reference.
template <class F>
void WithRect(engine::Object* root, std::string_view path, F&& f) {
    if (engine::RectTransform* rt = RectOf(root, path)) f(*rt);
}

// The same pattern for any transform, rectangle or not, so the setters built on it also work on
// plain scene objects.
template <class F>
void WithTransform(engine::Object* root, std::string_view path, F&& f) {
    if (engine::Transform* t = LuaLookup::GetChild(root, path)) f(*t);
}

}  // namespace

void LuaLayout::ForceLayout(engine::Object* root, std::string_view path) {
    if (engine::RectTransform* rt = RectFound(root, path))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

// Forwards to ForceLayout, so the two script names cannot drift apart.
void LuaLayout::ForceRebuildLayoutImmediate(engine::Object* root, std::string_view path) {
    ForceLayout(root, path);
}

void LuaLayout::RepairLayout(engine::Object* root, std::string_view path) {
    engine::RectTransform* rt = RectFound(root, path);
    if (rt == nullptr) return;
    // Both writes are needed: a local y of 10 goes to 11 and back to 10, and dropping either one
    // would leave the object shifted or unchanged. The second write reads the position again
    // instead of using a saved one.
    rt->SetLocalPosition(rt->localPosition() + engine::Vector3(0.0f, 1.0f, 0.0f));
    rt->SetLocalPosition(rt->localPosition() - engine::Vector3(0.0f, 1.0f, 0.0f));
}

// Resets position, anchors, pivot, rotation and scale but does not write the size delta;
// ResetRectTransformByLayout is the one that also sets a size.
void LuaLayout::ZeroRectTransform(engine::Object* root, std::string_view path) {
    engine::RectTransform* rt = RectFound(root, path);
    if (rt == nullptr) return;
    rt->SetAnchoredPosition(engine::Vector2::zero());
    rt->SetAnchorMin(kCentre);
    rt->SetAnchorMax(kCentre);
    rt->SetPivot(kCentre);
    rt->SetLocalRotation(engine::Quaternion::identity());
    rt->SetLocalScale(engine::Vector3::one());
}

void LuaLayout::ZeroRectTransformAnchorPivot(engine::Object* root, std::string_view path) {
    engine::RectTransform* rt = RectFound(root, path);
    if (rt == nullptr) return;
    // Saved first and written back last, because moving the anchors and the pivot can shift the
    // rectangle. Unlike ZeroRectTransform, this keeps the object where it was in its parent, and
    // leaves rotation and scale alone.
    const engine::Vector3 position = rt->localPosition();
    rt->SetAnchorMin(kCentre);
    rt->SetAnchorMax(kCentre);
    rt->SetPivot(kCentre);
    rt->SetLocalPosition(position);
}

void LuaLayout::StretchRectTransform(engine::Object* root, std::string_view path) {
    engine::RectTransform* rt = RectFound(root, path);
    if (rt == nullptr) return;
    rt->SetAnchoredPosition(engine::Vector2::zero());
    rt->SetPivot(kCentre);
    // Anchors at (0,0) and (1,1) tie the rectangle's corners to the parent's corners.
    rt->SetAnchorMin(engine::Vector2::zero());
    rt->SetAnchorMax(engine::Vector2::one());
    // Offsets are distances from the anchors, so they are cleared after the anchors are set. With
    // both at zero there is no margin left: in an 800 by 600 parent the rectangle becomes 800 by
    // 600.
    rt->SetOffsetMin(engine::Vector2::zero());
    rt->SetOffsetMax(engine::Vector2::zero());
}

void LuaLayout::SetIgnoreLayout(engine::Object* root, std::string_view path, bool ignore) {
    if (auto* le = LuaLookup::GetComponent<engine::LayoutElement>(root, path)) le->SetIgnoreLayout(ignore);
}

// The order is left, right, top, bottom, both here and in the RectOffset. All four sides are
// replaced at once, so a script that wants to change one side must pass the other three as well.
void LuaLayout::SetLayoutPadding(engine::Object* root, std::string_view path, int32_t left, int32_t right,
                                 int32_t top, int32_t bottom) {
    if (auto* group = LuaLookup::GetComponent<engine::LayoutGroup>(root, path))
        group->SetPadding(engine::RectOffset(left, right, top, bottom));
}

// Starts from the layout element and takes the rectangle from it, so an object without a layout
// element is left untouched even if it has a rectangle.
void LuaLayout::ResetRectTransformByLayout(engine::Object* root, std::string_view path) {
    auto* le = LuaLookup::GetComponent<engine::LayoutElement>(root, path);
    if (le == nullptr) return;
    engine::RectTransform* rt = le->rectTransform();
    if (rt == nullptr) return;
    rt->SetAnchorMin(kCentre);
    rt->SetAnchorMax(kCentre);
    rt->SetPivot(kCentre);
    rt->SetAnchoredPosition(engine::Vector2::zero());
    // With the anchors brought together above, the size delta is the size itself: a preferred size
    // of 120 by 40 gives a rectangle of 120 by 40. With spread anchors the same delta would be
    // added to the anchored area.
    rt->SetSizeDelta(engine::Vector2(le->preferredWidth(), le->preferredHeight()));
}

// Writes local values, so the object lands on its parent's origin, not on the world's.
void LuaLayout::ZeroTransform(engine::Object* root, std::string_view path) {
    WithTransform(root, path, [](engine::Transform& t) {
        t.SetLocalPosition(engine::Vector3::zero());
        t.SetLocalRotation(engine::Quaternion::identity());
        t.SetLocalScale(engine::Vector3::one());
    });
}

// Reads the resulting rectangle, while SetUIWidth writes the size delta. The two agree only while
// the left and right anchors coincide; the same holds for heights with the top and bottom anchors.
float LuaLayout::GetUIWidth(engine::Object* root, std::string_view path) {
    engine::RectTransform* rt = RectOf(root, path);
    return rt != nullptr ? rt->rect().width : 0.0f;
}

float LuaLayout::GetUIHeight(engine::Object* root, std::string_view path) {
    engine::RectTransform* rt = RectOf(root, path);
    return rt != nullptr ? rt->rect().height : 0.0f;
}

// A missing rectangle and one of zero size give the same answer, so scripts cannot tell them apart
// by the result.
engine::Vector2 LuaLayout::GetUISize(engine::Object* root, std::string_view path) {
    engine::RectTransform* rt = RectOf(root, path);
    return rt != nullptr ? engine::Vector2(rt->rect().width, rt->rect().height) : engine::Vector2::zero();
}

// The current y of the delta is read inside the lambda, from the same rectangle that is written,
// so the height part stays as it is.
void LuaLayout::SetUIWidth(engine::Object* root, std::string_view path, float width) {
    WithRect(root, path, [&](engine::RectTransform& rt) { rt.SetSizeDelta({width, rt.sizeDelta().y}); });
}

void LuaLayout::SetUIHeight(engine::Object* root, std::string_view path, float height) {
    WithRect(root, path, [&](engine::RectTransform& rt) { rt.SetSizeDelta({rt.sizeDelta().x, height}); });
}

// Replaces both parts of the size delta in one write, without reading the old value.
void LuaLayout::SetUISize(engine::Object* root, std::string_view path, float x, float y) {
    WithRect(root, path, [&](engine::RectTransform& rt) { rt.SetSizeDelta({x, y}); });
}

void LuaLayout::SetAnchoredPosition(engine::Object* root, std::string_view path, const engine::Vector2& pos) {
    WithRect(root, path, [&](engine::RectTransform& rt) { rt.SetAnchoredPosition(pos); });
}

// Only x changes; the y written is the one just read.
void LuaLayout::SetAnchoredPositionX(engine::Object* root, std::string_view path, float x) {
    WithRect(root, path, [&](engine::RectTransform& rt) {
        rt.SetAnchoredPosition({x, rt.anchoredPosition().y});
    });
}

void LuaLayout::SetAnchoredPositionY(engine::Object* root, std::string_view path, float y) {
    WithRect(root, path, [&](engine::RectTransform& rt) {
        rt.SetAnchoredPosition({rt.anchoredPosition().x, y});
    });
}

// Sets the world position, unlike the anchored setters above, which work relative to the anchors.
void LuaLayout::SetPosition(engine::Object* root, std::string_view path, const engine::Vector3& position) {
    WithTransform(root, path, [&](engine::Transform& t) { t.SetPosition(position); });
}

// Keeps the world z, so the depth survives: an object at (1, 2, 5) called with 3 and 4 ends at (3,
// 4, 5).
void LuaLayout::SetPositionXY(engine::Object* root, std::string_view path, float x, float y) {
    WithTransform(root, path, [&](engine::Transform& t) { t.SetPosition({x, y, t.position().z}); });
}

void LuaLayout::SetLocalScale(engine::Object* root, std::string_view path, const engine::Vector3& scale) {
    WithTransform(root, path, [&](engine::Transform& t) { t.SetLocalScale(scale); });
}

// World angles; SetLocalEulerAngles below is relative to the parent, and the results differ under
// a rotated parent.
void LuaLayout::SetEulerAngles(engine::Object* root, std::string_view path, const engine::Vector3& angles) {
    WithTransform(root, path, [&](engine::Transform& t) { t.SetEulerAngles(angles); });
}

void LuaLayout::SetLocalEulerAngles(engine::Object* root, std::string_view path,
                                    const engine::Vector3& angles) {
    WithTransform(root, path, [&](engine::Transform& t) { t.SetLocalEulerAngles(angles); });
}

void LuaLayout::SetGridLayoutGroupChildAlignment(engine::Object* root, std::string_view path,
                                                 std::string_view alignment) {
    auto* grid = LuaLookup::GetComponent<engine::GridLayoutGroup>(root, path);
    // Checked before the name is parsed, so a bad name on an object without a grid logs nothing.
    if (grid == nullptr) return;
    // Set before parsing so that it also holds when the name is empty or the parser throws.
    auto anchor = engine::TextAnchor::UpperLeft;
    if (!alignment.empty()) {
        try {
            // The numbers are cast straight to TextAnchor, so they must match that enum's values.
            // The parser ignores case and also takes a listed number as text: "middlecenter" and
            // "4" both give 4. A text of blanks only is not empty here, so it reaches the parser,
            // throws and is logged.
            anchor = static_cast<engine::TextAnchor>(LuaLookup::ParseEnumName(alignment, "TextAnchor",
                                                                              {{"UpperLeft", 0},
                                                                               {"UpperCenter", 1},
                                                                               {"UpperRight", 2},
                                                                               {"MiddleLeft", 3},
                                                                               {"MiddleCenter", 4},
                                                                               {"MiddleRight", 5},
                                                                               {"LowerLeft", 6},
                                                                               {"LowerCenter", 7},
                                                                               {"LowerRight", 8}}));
        } catch (const std::exception& e) {
            // The exception ends here and does not reach the script; the grid is still written
            // below, with the default.
            engine::Debug::LogException(e);
        }
    }
    grid->SetChildAlignment(anchor);
}

void LuaLayout::SetGridLayoutGroupSpacing(engine::Object* root, std::string_view path,
                                          const engine::Vector2& spacing) {
    if (auto* grid = LuaLookup::GetComponent<engine::GridLayoutGroup>(root, path)) grid->SetSpacing(spacing);
}

bool LuaLayout::IsOverlapsViewport(engine::Object* transform, engine::Object* viewport,
                                   engine::Object* uiCamera, bool isScreenOverlay) {
    engine::Transform* t = LuaLookup::TransformOf(transform);
    // The viewport must itself be a rectangle; a plain transform makes the cast null and the
    // answer false.
    auto* view = dynamic_cast<engine::RectTransform*>(LuaLookup::TransformOf(viewport));
    if (t == nullptr || view == nullptr) return false;
    // The empty path means the camera is looked for on the given object itself. The result is not
    // checked here and may be null.
    auto* camera = LuaLookup::GetComponent<engine::Camera>(uiCamera, "");
    const engine::Vector3 world = t->position();
    // One point is tested, not the object's area, so an object whose edge reaches into the
    // viewport while its position lies outside answers false. In overlay mode z is simply dropped.
    const engine::Vector2 screen = isScreenOverlay
                                       ? engine::Vector2(world.x, world.y)
                                       : engine::RectTransformUtility::WorldToScreenPoint(camera, world);
    return engine::RectTransformUtility::RectangleContainsScreenPoint(view, screen, camera);
}

// The quoted names are what scripts call, so renaming a C++ function is free while changing a
// string breaks its callers.
void RegisterLuaLayout(LuaEnv& env) {
    lua_State* L = env.L();
    using Y = LuaLayout;
    BindCommonUtil(L, "ForceLayout", &Y::ForceLayout);
    BindCommonUtil(L, "ForceRebuildLayoutImmediate", &Y::ForceRebuildLayoutImmediate);
    BindCommonUtil(L, "RepairLayout", &Y::RepairLayout);
    BindCommonUtil(L, "SetIgnoreLayout", &Y::SetIgnoreLayout);
    BindCommonUtil(L, "SetLayoutPadding", &Y::SetLayoutPadding);
    BindCommonUtil(L, "ResetRectTransformByLayout", &Y::ResetRectTransformByLayout);
    BindCommonUtil(L, "ZeroTransform", &Y::ZeroTransform);
    BindCommonUtil(L, "ZeroRectTransform", &Y::ZeroRectTransform);
    BindCommonUtil(L, "ZeroRectTransformAnchorPivot", &Y::ZeroRectTransformAnchorPivot);
    BindCommonUtil(L, "StretchRectTransform", &Y::StretchRectTransform);
    BindCommonUtil(L, "GetUIWidth", &Y::GetUIWidth);
    BindCommonUtil(L, "GetUIHeight", &Y::GetUIHeight);
    BindCommonUtil(L, "GetUISize", &Y::GetUISize);
    BindCommonUtil(L, "SetUIWidth", &Y::SetUIWidth);
    BindCommonUtil(L, "SetUIHeight", &Y::SetUIHeight);
    BindCommonUtil(L, "SetUISize", &Y::SetUISize);
    // A second script name for SetUIWidth, as SetUISizeY is for SetUIHeight; a change to either
    // function shows under both names.
    BindCommonUtil(L, "SetUISizeX", &Y::SetUIWidth);
    BindCommonUtil(L, "SetUISizeY", &Y::SetUIHeight);
    BindCommonUtil(L, "SetAnchoredPosition", &Y::SetAnchoredPosition);
    BindCommonUtil(L, "SetAnchoredPositionX", &Y::SetAnchoredPositionX);
    BindCommonUtil(L, "SetAnchoredPositionY", &Y::SetAnchoredPositionY);
    BindCommonUtil(L, "SetPosition", &Y::SetPosition);
    BindCommonUtil(L, "SetPositionXY", &Y::SetPositionXY);
    BindCommonUtil(L, "SetLocalScale", &Y::SetLocalScale);
    BindCommonUtil(L, "SetEulerAngles", &Y::SetEulerAngles);
    BindCommonUtil(L, "SetLocalEulerAngles", &Y::SetLocalEulerAngles);
    BindCommonUtil(L, "SetGridLayoutGroupChildAlignment", &Y::SetGridLayoutGroupChildAlignment);
    BindCommonUtil(L, "SetGridLayoutGroupSpacing", &Y::SetGridLayoutGroupSpacing);
    BindCommonUtil(L, "IsOverlapsViewport", &Y::IsOverlapsViewport);
}

}  // namespace QVLua
