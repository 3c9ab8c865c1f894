/*
 * Offers static shortcuts over engine::Transform for reading, setting, adding to and clamping
 * parts of a position, rotation or scale. World and local forms are separate methods, while resets
 * and distances choose between them by a flag. The single-axis add forms pass zeros to their
 * three-component form, and the six direction tests share Within, each with its own axis. There is
 * no data here, so each call stands alone and works on the transform's values at that moment.
 */
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// The battle's transform shortcuts. Single-axis forms change one component and write the whole vector
// back; add forms add to the components; clamp forms clamp each component into [min, max].
struct TransformExtension {
    using T = engine::Transform;
    using V3 = engine::Vector3;
    using V2 = engine::Vector2;

    // With worldSpace false the object goes to its parent's origin rather than the scene's.
    static void ResetPosition(T* t, bool worldSpace);
    static void ResetRotation(T* t, bool worldSpace);
    // There is no world form: under a parent of scale 2, a reset object still appears at twice its
    // size.
    static void ResetLocalScale(T* t) { t->SetLocalScale(V3::one()); }
    static void ResetTransform(T* t, bool worldSpace);

    static V2 GetVector2PositionXY(const T* t) {
        const V3 p = t->position();
        return {p.x, p.y};
    }
    static V2 GetVector2LocalPositionXY(const T* t) {
        const V3 p = t->localPosition();
        return {p.x, p.y};
    }
    // The world z lands in the result's y: a position of (1, 2, 3) gives (1, 3). Code that takes
    // such a vector must not read its y as height.
    static V2 GetVector2PositionXZ(const T* t) {
        const V3 p = t->position();
        return {p.x, p.z};
    }
    static V2 GetVector2LocalPositionXZ(const T* t) {
        const V3 p = t->localPosition();
        return {p.x, p.z};
    }

    static void SetPosition(T* t, float x, float y, float z) { t->SetPosition(V3(x, y, z)); }
    // The depth is read first and written back, so a move in the plane keeps the object's z.
    static void SetPosition(T* t, float x, float y) { SetPosition(t, x, y, t->position().z); }
    static void SetPositionX(T* t, float v) {
        V3 p = t->position();
        p.x = v;
        t->SetPosition(p);
    }
    static void SetPositionY(T* t, float v) {
        V3 p = t->position();
        p.y = v;
        t->SetPosition(p);
    }
    static void SetPositionZ(T* t, float v) {
        V3 p = t->position();
        p.z = v;
        t->SetPosition(p);
    }
    static void SetLocalPosition(T* t, float x, float y, float z) { t->SetLocalPosition(V3(x, y, z)); }
    static void SetLocalPosition(T* t, float x, float y) { SetLocalPosition(t, x, y, t->localPosition().z); }
    static void SetLocalPositionX(T* t, float v) {
        V3 p = t->localPosition();
        p.x = v;
        t->SetLocalPosition(p);
    }
    static void SetLocalPositionY(T* t, float v) {
        V3 p = t->localPosition();
        p.y = v;
        t->SetLocalPosition(p);
    }
    static void SetLocalPositionZ(T* t, float v) {
        V3 p = t->localPosition();
        p.z = v;
        t->SetLocalPosition(p);
    }

    static void SetEulerAngles(T* t, float x, float y, float z) { t->SetEulerAngles(V3(x, y, z)); }
    // One rotation can be written as several angle triples. The two angles kept here are those
    // eulerAngles() reports now, which may differ from the numbers last set.
    static void SetEulerAnglesX(T* t, float v) {
        V3 e = t->eulerAngles();
        e.x = v;
        t->SetEulerAngles(e);
    }
    static void SetEulerAnglesY(T* t, float v) {
        V3 e = t->eulerAngles();
        e.y = v;
        t->SetEulerAngles(e);
    }
    static void SetEulerAnglesZ(T* t, float v) {
        V3 e = t->eulerAngles();
        e.z = v;
        t->SetEulerAngles(e);
    }
    static void SetLocalEulerAngles(T* t, float x, float y, float z) { t->SetLocalEulerAngles(V3(x, y, z)); }
    // Angles are relative to the parent, so the same value turns the object differently in the
    // scene under a rotated parent.
    static void SetLocalEulerAnglesX(T* t, float v) {
        V3 e = t->localEulerAngles();
        e.x = v;
        t->SetLocalEulerAngles(e);
    }
    static void SetLocalEulerAnglesY(T* t, float v) {
        V3 e = t->localEulerAngles();
        e.y = v;
        t->SetLocalEulerAngles(e);
    }
    static void SetLocalEulerAnglesZ(T* t, float v) {
        V3 e = t->localEulerAngles();
        e.z = v;
        t->SetLocalEulerAngles(e);
    }

    static void SetLocalScale(T* t, float x, float y, float z) { t->SetLocalScale(V3(x, y, z)); }
    static void SetLocalScaleX(T* t, float v) {
        V3 s = t->localScale();
        s.x = v;
        t->SetLocalScale(s);
    }
    static void SetLocalScaleY(T* t, float v) {
        V3 s = t->localScale();
        s.y = v;
        t->SetLocalScale(s);
    }
    static void SetLocalScaleZ(T* t, float v) {
        V3 s = t->localScale();
        s.z = v;
        t->SetLocalScale(s);
    }

    // The offset runs along the world axes, not the object's own: adding to x moves a turned
    // object along world x, whichever way it faces.
    static void AddPosition(T* t, float x, float y, float z) { t->SetPosition(t->position() + V3(x, y, z)); }
    static void AddPositionX(T* t, float v) { AddPosition(t, v, 0, 0); }
    static void AddPositionY(T* t, float v) { AddPosition(t, 0, v, 0); }
    static void AddPositionZ(T* t, float v) { AddPosition(t, 0, 0, v); }
    // The offset is in the parent's space, so a parent's rotation and scale affect how far and
    // which way the object moves in the scene.
    static void AddLocalPosition(T* t, float x, float y, float z) {
        t->SetLocalPosition(t->localPosition() + V3(x, y, z));
    }
    static void AddLocalPositionX(T* t, float v) { AddLocalPosition(t, v, 0, 0); }
    static void AddLocalPositionY(T* t, float v) { AddLocalPosition(t, 0, v, 0); }
    static void AddLocalPositionZ(T* t, float v) { AddLocalPosition(t, 0, 0, v); }
    // Adds to the angles as numbers and does not compose two rotations. The sum is passed on
    // without wrapping: 350 plus 20 is handed over as 370.
    static void AddEulerAngles(T* t, float x, float y, float z) {
        t->SetEulerAngles(t->eulerAngles() + V3(x, y, z));
    }
    static void AddEulerAnglesX(T* t, float v) { AddEulerAngles(t, v, 0, 0); }
    static void AddEulerAnglesY(T* t, float v) { AddEulerAngles(t, 0, v, 0); }
    static void AddEulerAnglesZ(T* t, float v) { AddEulerAngles(t, 0, 0, v); }
    static void AddLocalEulerAngles(T* t, float x, float y, float z) {
        t->SetLocalEulerAngles(t->localEulerAngles() + V3(x, y, z));
    }
    static void AddLocalEulerAnglesX(T* t, float v) { AddLocalEulerAngles(t, v, 0, 0); }
    static void AddLocalEulerAnglesY(T* t, float v) { AddLocalEulerAngles(t, 0, v, 0); }
    static void AddLocalEulerAnglesZ(T* t, float v) { AddLocalEulerAngles(t, 0, 0, v); }
    // The change is a sum, not a factor: adding 1 to a scale of 2 gives 3, and adding -2 gives 0.
    static void AddLocalScale(T* t, float x, float y, float z) {
        t->SetLocalScale(t->localScale() + V3(x, y, z));
    }
    static void AddLocalScaleX(T* t, float v) { AddLocalScale(t, v, 0, 0); }
    static void AddLocalScaleY(T* t, float v) { AddLocalScale(t, 0, v, 0); }
    static void AddLocalScaleZ(T* t, float v) { AddLocalScale(t, 0, 0, v); }

    // Treats min and max as opposite corners of a box, so each component of min should be no
    // greater than its partner in max. With corners (0, 0, 0) and (1, 1, 1), (5, -2, 0.5) becomes
    // (1, 0, 0.5).
    static V3 Clamp(const V3& v, const V3& min, const V3& max);
    static void ClampPosition(T* t, const V3& min, const V3& max) {
        t->SetPosition(Clamp(t->position(), min, max));
    }
    // Takes limits for x and y alone and keeps z, unlike the V3 form above; the type of the limits
    // decides which one runs.
    static void ClampPosition(T* t, const V2& min, const V2& max);
    static void ClampPositionX(T* t, float min, float max);
    static void ClampPositionY(T* t, float min, float max);
    static void ClampPositionZ(T* t, float min, float max);
    static void ClampLocalPosition(T* t, const V3& min, const V3& max) {
        t->SetLocalPosition(Clamp(t->localPosition(), min, max));
    }
    static void ClampLocalPosition(T* t, const V2& min, const V2& max);
    // The limits are compared with the angles as eulerAngles() reports them and must be given in
    // the same range. Were a turn of -10 reported as 350, limits of -30 and 30 would make it 30.
    static void ClampEulerAngles(T* t, const V3& min, const V3& max) {
        t->SetEulerAngles(Clamp(t->eulerAngles(), min, max));
    }
    static void ClampLocalEulerAngles(T* t, const V3& min, const V3& max) {
        t->SetLocalEulerAngles(Clamp(t->localEulerAngles(), min, max));
    }
    static void ClampLocalScale(T* t, const V3& min, const V3& max) {
        t->SetLocalScale(Clamp(t->localScale(), min, max));
    }

    // When the transform's changed flag is set: the action runs with it and the flag is cleared.
    static void HasChanged(T* t, const std::function<void(T*)>& changed);
    // The action runs once for each changed transform found, not once for the whole hierarchy.
    static void HasChangedInChildren(T* t, const std::function<void(T*)>& changed);
    static void HasChangedInParent(T* t, const std::function<void(T*)>& changed);

    // Turns about the axis to face the target in the (x, y) plane, plus an offset in degrees.
    static void LookAt2D(T* t, const V2& target, const V3& axis = V3::forward(), float angle = 0.0f);
    // Takes the target's position at the time of the call and ignores its z; following a moving
    // target needs a call on each step.
    static void LookAt2D(T* t, const T* target, const V3& axis = V3::forward(), float angle = 0.0f);

    // Depth first over the children in order; none when absent.
    static T* FindInChildren(const T* t, std::string_view name);

    // With localPosition true, the two positions are compared as they stand, which gives a real
    // distance only when both transforms share a parent.
    static float Distance(const T* a, const T* b, bool localPosition = false);
    static float DistanceXY(const T* a, const T* b, bool localPosition = false);
    static float DistanceXZ(const T* a, const T* b, bool localPosition = false);

    // checkAngle is the allowance to either side of the axis, so 45 accepts a cone 90 degrees
    // wide. The angle is taken in all three dimensions, so a height difference counts too, while
    // the distance to the target does not.
    static bool IsFrontAngle(const T* t, const V3& target, float checkAngle) {
        return Within(t, target, t->forward(), checkAngle);
    }
    static bool IsBackAngle(const T* t, const V3& target, float checkAngle) {
        return Within(t, target, -t->forward(), checkAngle);
    }
    static bool IsRightAngle(const T* t, const V3& target, float checkAngle) {
        return Within(t, target, t->right(), checkAngle);
    }
    static bool IsLeftAngle(const T* t, const V3& target, float checkAngle) {
        return Within(t, target, -t->right(), checkAngle);
    }
    static bool IsUpAngle(const T* t, const V3& target, float checkAngle) {
        return Within(t, target, t->up(), checkAngle);
    }
    static bool IsDownAngle(const T* t, const V3& target, float checkAngle) {
        return Within(t, target, -t->up(), checkAngle);
    }

private:
    // Measures from t's world position, so target must be a world point and direction a world
    // direction. An angle equal to checkAngle still passes.
    static bool Within(const T* t, const V3& target, const V3& direction, float checkAngle);
};
