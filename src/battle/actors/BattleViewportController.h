#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "battle/actors/BattleViewportSetting.h"
#include "battle/core/BattleLimitData.h"
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventData.h"
#include "foundation/CameraShakeLevel.h"
#include "foundation/NotificationEvents.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class ActorObject;
class CameraShake;
class CustomBloom;
class IBattleManager;
class PlayerAircraft;

// Owns the battle camera: its flight and parkour poses, the battle-plane area the fighter may use and the
// camera's sideways travel derived from them, and, once per frame, the finger: steering the fighter or the
// runner, the camera following them, and bullet time while the finger is off the screen.
class BattleViewportController : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(BattleViewportController)
public:
    // Bullet time's time scale, and how fast the scale ramps per second of scaled time.
    static constexpr float kSlowTimeScale = 0.1f;
    static constexpr float kTimeScaleRampSpeed = 2.0f;
    // Screen pixels a touch must travel from where it began to count as moved.
    static constexpr float kStartMoveDistance = 0.2f;

    // -- set-up and limits --
    void Init(IBattleManager* owner, BattleViewportSetting* overrideSetting, engine::Camera* stageCamera,
              ::CameraShake* cameraShake, CustomBloom* bloom, const engine::Plane& battlePlane,
              float mapTilePosy);
    void ToFlyState();
    void ToParkourState();
    void SetAllCameraFOV(float fov, float far);
    void CalcLimits();
    // The fighter's (left, right) x limits at that depth.
    engine::Vector2 CalcPlayerPosLimit(float posZ) const;
    engine::Vector2 GetBattleLeftRightLimit(float zPos) const { return CalcPlayerPosLimit(zPos); }
    void GetBattleTopDownLimit(float& top, float& down) const;
    void ClampToScreen(engine::Vector3& targetPos) const;
    engine::Vector3 BattleViewportToWorldPos(const engine::Vector2& vpos) const;
    engine::Vector3 RandomBattleViewportToWorldPos(const engine::Vector2& v1,
                                                   const engine::Vector2& v2) const;
    bool IsInBattleFrustum(const engine::Vector3& wpos) const;
    engine::Vector3 GetParkourInitPosition() const;
    float CalcLimitPosAxisX(const engine::Vector3& wpos) const;
    // (bottom z, top z).
    engine::Vector2 CalcLimitPosAxisY(const engine::Vector3& wpos) const;
    void CameraShake(float duration, float level);
    void CameraShake(float duration, CameraShakeLevel level);
    void SetBloomEnable(bool enable);
    void RecodeTerminalCamPos();
    void Clear();

    // -- per frame --
    void UpdateState(float deltaTime);
    void SetPlayer(PlayerAircraft* value);
    void SetActor(ActorObject* actor);
    void SetIsSlow(bool value);
    void ResetTimeScale();
    void SetInputDown(bool value);
    bool isStartMove();
    bool IsTouchOverUI();
    engine::Vector2 GetTouchPosition() const;
    void CalcPlayerOffset();
    void UpdateTimeScale(float deltaTime);
    void UpdateInput();
    void UpdateCamera(float deltaTime);
    void UpdateBattlingStateCameraPos();
    void UpdateParkouringStateCameraTrans(float deltaTime);
    void ActorNormalStateCamera();

    const engine::Plane& battlePlane() const { return battlePlane_; }
    void SetBattlePlane(const engine::Plane& plane) { battlePlane_ = plane; }
    // The setting in force; the built-in defaults when neither the stage nor the component gives one.
    const BattleViewportSetting& workSetting() const;
    void SetWorkSetting(BattleViewportSetting* setting) { workSetting_ = setting; }

    // Authored.
    engine::Ptr<BattleViewportSetting> defaultSetting;
    engine::Vector3 parkourCamPos;
    engine::Vector3 parkourCamEuler;
    float parkourCamFOV = 60.0f;
    float parkourCamFar = 1000.0f;
    engine::AnimationCurve animCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float animDuration = 1.0f;

    // Run-time state.
    engine::Ptr<BattleViewportSetting> overrideSetting;
    bool touchBeganOnUI = false;
    bool prevInputDown = false;
    bool inputDown = false;
    engine::Vector3 playerOffset{0.0f, 0.0f, 0.17f};
    bool isSlow = false;
    float currTimeScale = 1.0f;
    engine::Vector3 camTargetPos;
    engine::Vector3 camCurrVelocity;
    engine::Ptr<engine::Camera> stageCamera;
    engine::Ptr<engine::Transform> stageCamTransform;
    engine::Ptr<PlayerAircraft> player;
    engine::Ptr<engine::Transform> playerTransform;
    IBattleManager* owner = nullptr;
    engine::Ptr<ActorObject> actorObject;
    engine::Ptr<engine::Transform> actorTransform;
    BattleLimitData limitData;
    float mapTilePosy = -10.0f;
    float nowCameraLimit = 1.0f;
    std::vector<engine::RaycastResult> pointerOverList;
    engine::Ptr<::CameraShake> cameraShake;
    engine::Ptr<CustomBloom> bloom;
    engine::Vector3 defCamPos;
    engine::Vector3 defCamEuler;
    float defFOV = 60.0f;
    float defCameraFar = 1000.0f;
    bool isDefCamParamInit = false;
    engine::Vector2 touchBeganPos;
    bool startTouchMoved = false;
    float animTimer = 0.0f;
    std::vector<engine::Ptr<engine::Camera>> cameras;
    engine::Plane parkourPlane{engine::Vector3::up(), 0.0f};
    float itemLimitMin = -3.0f;
    float itemLimitMax = 3.0f;
    engine::Vector3 tileViewBtm;
    engine::Vector3 tileViewTop;
    engine::Vector3 playerTargetPos;
    engine::Vector3 actorTargetPos;
    engine::Vector3 capturedActorPos;
    engine::Vector3 terminalCamPos;
    bool initEnterBattleFlag = false;
    float workTimeScale = 1.0f;
    Veltrane::BattleCore::BoolEvent onTimescaleStateChanged;
    float curVelocity = 0.0f;

    BOOST_DESCRIBE_CLASS(BattleViewportController, (engine::MonoBehaviour),
                         (defaultSetting, parkourCamPos, parkourCamEuler, parkourCamFOV, parkourCamFar,
                          animCurve, animDuration),
                         (), ())

private:
    // The corners in the order top-left, top-right, bottom-right, bottom-left.
    const engine::Vector3& Corner(int index) const { return limitData.cornersInBattlePlane[index]; }
    engine::Vector3 CameraPosition() const;

    engine::Plane battlePlane_{engine::Vector3::up(), 0.0f};
    engine::Ptr<BattleViewportSetting> workSetting_;
};

// Registers the viewport, its setting asset and the damage numbers for content.
void RegisterBattleViewportTypes();
