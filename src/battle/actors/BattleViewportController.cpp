/*
 * Works out, from the stage camera and a viewport setting, how far the view may slide sideways and
 * which area of the battle plane is in play, then answers position questions from those results.
 * Init stores the camera, puts it in the flight pose and runs CalcLimits. Clamping and viewport
 * conversion read the corners of the battle area, numbered 0 top left, 1 top right, 2 bottom right
 * and 3 bottom left. Switching the camera between flight and parkour does not recompute the
 * limits.
 */
#include "battle/actors/BattleViewportController.h"

#include <algorithm>
#include <cmath>

#include "battle/actors/BattleTextPool.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/EmitterParams.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/DataAssetTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "foundation/CameraExtensions.h"
#include "foundation/CameraShake.h"
#include "foundation/ImageEffects.h"

using Common::CameraExtensions;
using engine::Plane;
using engine::Vector2;
using engine::Vector3;

namespace {

// The horizontal plane y = height.
Plane Horizontal(float height) { return Plane(Vector3::up(), -height); }

}  // namespace

// The built-in setting also steps in if the chosen one goes away later, so callers get a usable
// reference in either case.
const BattleViewportSetting& BattleViewportController::workSetting() const {
    static const BattleViewportSetting builtIn;
    const BattleViewportSetting* s = workSetting_.get();
    return s != nullptr ? *s : builtIn;
}

Vector3 BattleViewportController::CameraPosition() const {
    const engine::Transform* t = stageCamTransform.get();
    return t != nullptr ? t->position() : Vector3::zero();
}

void BattleViewportController::Init(IBattleManager* owner_, BattleViewportSetting* overrideSetting_,
                                    engine::Camera* stageCamera_, ::CameraShake* cameraShake_,
                                    CustomBloom* bloom_, const Plane& battlePlane, float mapTilePosy_) {
    owner = owner_;
    overrideSetting = overrideSetting_;
    stageCamera = stageCamera_;
    stageCamTransform = stageCamera_ != nullptr ? stageCamera_->transform() : nullptr;
    cameras.clear();
    if (stageCamera_ != nullptr) {
        for (engine::Camera* c : stageCamera_->gameObject()->GetComponentsInChildren<engine::Camera>(true))
            cameras.emplace_back(c);
    }
    battlePlane_ = battlePlane;
    mapTilePosy = mapTilePosy_;
    cameraShake = cameraShake_;
    bloom = bloom_;

    workSetting_ = overrideSetting_ != nullptr ? overrideSetting_ : defaultSetting.get();
    if (!workSetting_)
        engine::Debug::LogError(
            "<color=red>Battle viewport without a setting; the built-in one is used</color>");

    if (stageCamera_ == nullptr) {
        engine::Debug::LogError("<color=red>Battle viewport without a stage camera</color>");
        limitData = BattleLimitData();
        return;
    }
    // The flight pose is the camera's pose at the first set-up only: a later stage that starts with the
    // camera elsewhere (the parkour pose) still goes back to it.
    if (!isDefCamParamInit) {
        defCamPos = stageCamTransform->position();
        defCamEuler = stageCamTransform->eulerAngles();
        defFOV = stageCamera_->fieldOfView();
        defCameraFar = stageCamera_->farClipPlane();
        isDefCamParamInit = true;
    }
    // The flight pose is restored before CalcLimits reads the camera; from the parkour pose the
    // limits would fit the wrong view.
    ToFlyState();
    limitData = BattleLimitData();
    CalcLimits();
}

void BattleViewportController::ToFlyState() {
    if (engine::Transform* t = stageCamTransform.get()) {
        t->SetPosition(defCamPos);
        t->SetEulerAngles(defCamEuler);
    }
    SetAllCameraFOV(defFOV, defCameraFar);
}

void BattleViewportController::ToParkourState() {
    if (engine::Transform* t = stageCamTransform.get()) {
        t->SetPosition(parkourCamPos);
        t->SetEulerAngles(parkourCamEuler);
    }
    SetAllCameraFOV(parkourCamFOV, parkourCamFar);
}

void BattleViewportController::SetAllCameraFOV(float fov, float far) {
    for (const auto& c : cameras) {
        if (engine::Camera* cam = c.get()) {
            cam->SetFieldOfView(fov);
            cam->SetFarClipPlane(far);
        }
    }
}

void BattleViewportController::CalcLimits() {
    const engine::Camera* cam = stageCamera.get();
    if (cam == nullptr) return;
    const BattleViewportSetting& setting = workSetting();
    const Vector3 camPos = CameraPosition();
    const Plane tilePlane = Horizontal(mapTilePosy);

    const engine::Ray centre = cam->ViewportPointToRay(Vector3(0.5f, 0.5f, 0.0f));
    float enter = 0.0f;
    tilePlane.Raycast(centre, enter);
    // The view widens with distance, so its width is taken where the centre ray meets the tile
    // plane.
    const float d = Vector3::Distance(camPos, centre.GetPoint(enter));
    const float viewWidth = CameraExtensions::GetFrustumSize(*cam, d).x;
    // Half the view is taken off so that its edge stops at the limit: with limit 10 and a view 12
    // wide the camera may slide 4. A view 24 wide gives -2, and a scrollMin of 0 then holds it at
    // 0.
    nowCameraLimit = std::max(setting.scrollMin, setting.limit - viewWidth / 2.0f);

    tileViewTop = CameraExtensions::ViewportToPlanePoint(*cam, Vector3(0.5f, 1.0f, 0.0f), camPos, tilePlane);
    tileViewBtm = CameraExtensions::ViewportToPlanePoint(*cam, Vector3(0.5f, 0.0f, 0.0f), camPos, tilePlane);

    const Vector3 slide(nowCameraLimit, 0.0f, 0.0f);
    // The camera itself is not moved; a shifted position is passed in. With the camera at x 0, a
    // level battle plane, a left edge seen at -6 and a slide of 4, the minimum is -10.
    itemLimitMin =
        CameraExtensions::ViewportToPlanePoint(*cam, Vector3(0.0f, 0.5f, 0.0f), camPos - slide, battlePlane_)
            .x;
    itemLimitMax =
        CameraExtensions::ViewportToPlanePoint(*cam, Vector3(1.0f, 0.5f, 0.0f), camPos + slide, battlePlane_)
            .x;

    limitData.CalcData(*cam, battlePlane_, nowCameraLimit);
}

// Returns the left and right x at depth posZ, read along the slanted sides. With top z 10, bottom
// z -10 and left corners at x -8 above and -4 below, posZ 0 gives (-10 - 0) / -20 = 0.5 and a left
// limit of -6. Depths beyond either end get that end's limits.
Vector2 BattleViewportController::CalcPlayerPosLimit(float posZ) const {
    const Vector3& tl = Corner(0);
    const Vector3& tr = Corner(1);
    const Vector3& br = Corner(2);
    const Vector3& bl = Corner(3);
    const float height = bl.z - tl.z;
    // A flat area (no limits yet) has one edge: its bottom one.
    const float a = height != 0.0f ? engine::Mathf::Clamp01((bl.z - posZ) / height) : 0.0f;
    return Vector2(engine::Mathf::Lerp(bl.x, tl.x, a), engine::Mathf::Lerp(br.x, tr.x, a));
}

void BattleViewportController::GetBattleTopDownLimit(float& top, float& down) const {
    top = Corner(0).z;
    down = Corner(2).z;
}

// z is clamped first because the x limits depend on it: in an area whose top edge is at z 10 and
// runs from x -8 to 8, a target at x 9, z 12 goes to z 10 and then to x 8.
void BattleViewportController::ClampToScreen(Vector3& targetPos) const {
    targetPos.z = engine::Mathf::Clamp(targetPos.z, Corner(3).z, Corner(0).z);
    const Vector2 lr = CalcPlayerPosLimit(targetPos.z);
    targetPos.x = engine::Mathf::Clamp(targetPos.x, lr.x, lr.y);
}

// (0, 0) is the bottom left corner and (1, 1) the top right. x is applied along both edges before
// y joins them, so the result follows the area's slanted sides.
Vector3 BattleViewportController::BattleViewportToWorldPos(const Vector2& vpos) const {
    const Vector3 top = Vector3::Lerp(Corner(0), Corner(1), vpos.x);
    const Vector3 bottom = Vector3::Lerp(Corner(3), Corner(2), vpos.x);
    return Vector3::Lerp(bottom, top, vpos.y);
}

Vector3 BattleViewportController::RandomBattleViewportToWorldPos(const Vector2& v1, const Vector2& v2) const {
    const float x = engine::Random::Range(v1.x, v2.x);
    const float y = engine::Random::Range(v1.y, v2.y);
    return BattleViewportToWorldPos(Vector2(x, y));
}

// The limits are worked out for the flight view, so in parkour every point counts as inside.
bool BattleViewportController::IsInBattleFrustum(const Vector3& wpos) const {
    if (owner != nullptr && owner->IsParkourState()) return true;
    return limitData.IsPointInFrustum(wpos);
}

// The plane distance has the opposite sign to a height: a parkourInitPlaneDist of -1.5 gives a
// point at y 1.5.
Vector3 BattleViewportController::GetParkourInitPosition() const {
    const engine::Camera* cam = stageCamera.get();
    if (cam == nullptr) return Vector3::zero();
    const BattleViewportSetting& setting = workSetting();
    return CameraExtensions::ViewportToPlanePoint(*cam, setting.parkourActorInitPos, CameraPosition(),
                                                  Plane(Vector3::up(), setting.parkourInitPlaneDist));
}

// Gives the x of the view's right edge at the point's own height and view row, with the camera
// taken as slid to nowCameraLimit. Without a camera the point's own x comes back.
float BattleViewportController::CalcLimitPosAxisX(const Vector3& wpos) const {
    const engine::Camera* cam = stageCamera.get();
    if (cam == nullptr) return wpos.x;
    Vector3 moved = CameraPosition();
    moved.x = nowCameraLimit;
    const Vector3 vp = CameraExtensions::WorldToViewportPoint(*cam, wpos, moved);
    return CameraExtensions::ViewportToPlanePoint(*cam, Vector3(1.0f, vp.y, vp.z), moved, Horizontal(wpos.y))
        .x;
}

// Returns z values, bottom first, at the point's height with the camera taken at x 0. Without a
// camera both are the point's z.
Vector2 BattleViewportController::CalcLimitPosAxisY(const Vector3& wpos) const {
    const engine::Camera* cam = stageCamera.get();
    if (cam == nullptr) return Vector2(wpos.z, wpos.z);
    Vector3 moved = CameraPosition();
    moved.x = 0.0f;
    const Plane plane = Horizontal(wpos.y);
    const Vector3 bottom =
        CameraExtensions::ViewportToPlanePoint(*cam, Vector3(0.5f, 0.0f, 0.0f), moved, plane);
    const Vector3 top = CameraExtensions::ViewportToPlanePoint(*cam, Vector3(0.5f, 1.0f, 0.0f), moved, plane);
    return Vector2(bottom.z, top.z);
}

void BattleViewportController::CameraShake(float duration, float level) {
    // The leading :: names the class; the plain name here is this method.
    if (::CameraShake* s = cameraShake.get()) s->Play(duration, level);
}

void BattleViewportController::CameraShake(float duration, CameraShakeLevel level) {
    if (::CameraShake* s = cameraShake.get()) s->Play(duration, level);
}

void BattleViewportController::SetBloomEnable(bool enable) {
    if (CustomBloom* b = bloom.get()) b->SetEnabled(enable);
}

void BattleViewportController::RecodeTerminalCamPos() {
    animTimer = 0.0f;
    terminalCamPos = CameraPosition();
}

// Resets only the entry flag and the time scale; the camera, the limits and the stored flight pose
// are left as they are.
void BattleViewportController::Clear() {
    initEnterBattleFlag = false;
    currTimeScale = 1.0f;
    // A stage cleared in bullet time or while paused must not leave the hub running slowed or frozen.
    engine::Time::SetTimeScale(currTimeScale);
}

void RegisterBattleViewportTypes() {
    engine::RegisterComponentType<BattleViewportController>();
    engine::RegisterComponentType<BattleDamageText>();
    engine::RegisterComponentType<BattleTextPool>();
    engine::DataAssetTypes::Register<BattleViewportSetting>();
}

ENGINE_COMPONENT_DEFINE(BattleViewportController)
