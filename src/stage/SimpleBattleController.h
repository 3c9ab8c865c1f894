#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BattleViewportController.h"
#include "battle/actors/BulletManager.h"
#include "battle/actors/EffectManager.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/SimpleBackground.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/EffectPool.h"
#include "battle/core/EmittingSystem.h"
#include "config/UnitData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunScope.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "foundation/CameraShake.h"
#include "foundation/ImageEffects.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class BattleUnitManager;
class BattleViewportController;
class BulletManager;
class BulletUpdater;
class CameraShake;
class CustomBloom;
class EffectManager;
class EffectPlayer;
class EmittingSystemPreset;
class EmittingUpdater;
class ObjManagerProxy;
class SimpleBackground;
class TestBattleBuffConfig;
struct StandardUnitAIData;

// The host of the hangar's preview battle: a small battle without a stage (no map, waves, drops, settlement
// or state machine) that reuses the real units, bullets, effects and viewport. It answers the battle core's
// battle-manager, unit-list and configuration seams with fixed answers, wires its own pools, updaters and
// managers under its own battle id (which must differ from every real battle's), creates the fighter and the
// enemies the preview set-up asks for, and steps the managers each frame while there is a fighter. It lives
// in the preview scene for the whole run; its registrations stay. Main thread only.
class SimpleBattleController : public engine::MonoBehaviour, public IBattleManager, public IBattleModelProxy {
    ENGINE_COMPONENT_DECLARED(SimpleBattleController)
public:
    // What a preview answers for the backdrop's speed, whatever the backdrop scrolls at.
    static constexpr float kBackgroundMoveSpeed = 0.8f;
    static constexpr float kLimitPosAxisX = 10.0f;
    // Where the fighter stands, in the main camera's viewport.
    static constexpr float kPlayerViewportX = 0.5f;
    static constexpr float kPlayerViewportY = 0.33f;

    SimpleBattleController();
    ~SimpleBattleController() override;

    // ---- authored on the preview scene ----
    int32_t m_Id = 0;
    engine::Ptr<engine::Camera> m_MainCamera;
    engine::Ptr<SimpleBackground> m_background;
    engine::Ptr<BattleUnitManager> m_UnitM;
    engine::Ptr<BulletManager> m_BulletM;
    engine::Ptr<EffectManager> m_EffectM;
    engine::Ptr<EmittingUpdater> m_EmittingUpdater;
    engine::Ptr<BulletUpdater> m_BulletUpdater;
    float m_MapTilePos = -10.0f;

    // ---- set at run time ----
    std::shared_ptr<EffectPlayer> effectPlayer;
    std::shared_ptr<ObjManagerProxy> objManagerProxy;
    engine::Plane battlePlane{engine::Vector3::up(), 0.0f};
    engine::Ptr<BattleViewportController> battleVpController;
    engine::Ptr<PlayerAircraft> playerUnit;

    // ---- IBattleManager, in the interface's order ----
    int32_t id() const override { return m_Id; }
    EffectPool* effectPool() const override { return effectPool_.get(); }
    BulletPool* bulletPool() const override { return bulletPool_.get(); }
    // The preview has no pick-ups.
    ItemPool* itemPool() const override { return nullptr; }
    BattleUnitPool* unitPool() const override { return unitPool_.get(); }
    UnitPathManager* pathManager() const override { return nullptr; }
    BattleUnitManager* unitManager() const override { return m_UnitM.get(); }
    BackgroundManager* bgManager() const override { return nullptr; }
    // Shared by every preview of the process and never reset: the first is 1.
    int32_t GenerateObjectUniqueId() override { return ++mUniqueId; }
    bool IsInBattleFrustum(const engine::Vector3&) const override { return true; }
    engine::Vector3 BattleViewportToWorldPos(const engine::Vector2&) const override {
        return engine::Vector3::zero();
    }
    engine::Vector3 RandomBattleViewportToWorldPos(const engine::Vector2&,
                                                   const engine::Vector2&) const override {
        return engine::Vector3::zero();
    }
    engine::Light* GetMainLight() const override { return nullptr; }
    // Self-destruct shows the dead unit; a set scroll speed other than 0 goes to the backdrop, a reset
    // gives it back its authored speed; malformed text is a red line.
    void HandleAnimationEvent(BattleUnit* unit, const std::string& evtParam) override;
    // Camera shake, haptic impact and sound through the effect player; malformed text is a red line.
    void HandleFeedbackEffectEvent(BattleUnit* unit, const std::string& evtParam) override;
    bool IsPaused() const override { return false; }
    StageState GetCurrState() const override { return StageState::Normal; }
    bool IsBattlingState() const override { return true; }
    bool IsFlyingState() const override { return true; }
    bool IsParkourState() const override { return false; }
    bool CanMoveCamera() const override { return true; }
    bool CanSwitchTimeScale() const override { return true; }
    // The preview never sprints: the callback is not called.
    void StartSprint(std::function<void()>) override {}
    float GetBackgroundMoveSpeed() const override { return kBackgroundMoveSpeed; }
    engine::Transform* GetNextEndPoint(float) const override { return nullptr; }
    IPlayerAircraft* player() const override;
    ActorObject* actor() const override { return nullptr; }
    RewardSource currRewardSource() const override;
    float combatPowerRatio() const override { return 1.0f; }
    bool IsGuideStage() const override { return false; }
    bool StageHasEvent() const override { return false; }
    const std::vector<StageData::WaveConf>* eventWaveConfs() const override { return nullptr; }
    bool HasEnemiesAhead(float, float) const override { return false; }

    // ---- IBattleUnitList: the preview keeps no list ----
    void AddUnit(BattleUnit*) override {}
    void RemoveUnit(BattleUnit*) override {}

    // ---- IBattleModelProxy ----
    // A fresh row of HP max 100 and attack 1 for any unit, part and level.
    const UnitData::EntityLevel& GetEntityLevel(int32_t id, int32_t level,
                                                const std::string& unitName) override;
    // The test buff table's definition (the table is made on the first request); none for any other id.
    const BattleBuffDef* GetBattleBuffDef(int32_t id) override;

    // ---- for the preview set-up ----
    // One step a frame: the base set-up, the updaters and managers, then the unit, bullet and effect pools
    // filled with their authored templates one a frame. The controller is usable once it has ended.
    engine::Routine InitAsync();
    // A unit of the template from the unit pool, set up and added to the unit manager; none, after the
    // red empty-unit line, when the pool gives none.
    BattleUnit* CreateUnit(const BattleObjectId& objId, engine::GameObject* unitTemplate, int32_t level,
                           const BattleUnitProperty& unitProperty);
    // Gives an enemy a standard AI from the data and puts it at the start of its enter path (else of its
    // walk path); the unit then poses.
    void LaunchUnit(BattleUnit* unit, std::shared_ptr<StandardUnitAIData> aiData);
    // The fighter of the template, standing where the main camera's sight through (0.5, 0.33) meets the
    // battle plane, with the given drones and armour and preset i on emitting part i; it is ready, and the
    // viewport steers it. The object id is not used. None, after the red empty-unit line, without a unit.
    PlayerAircraft* CreatePlayer(const BattleObjectId& objId, engine::GameObject* playerTemplate,
                                 const std::vector<EmittingSystemPreset*>* presets,
                                 engine::GameObject* uavLeft, engine::GameObject* uavRight,
                                 engine::GameObject* armor);
    // Where the camera's ray through the viewport point, started from camPos, meets the plane; the ray's
    // origin when it does not.
    static engine::Vector3 ViewportToPlanePoint(engine::Camera* camera, const engine::Vector3& viewportPos,
                                                const engine::Vector3& camPos, const engine::Plane& plane);
    engine::Vector3 ViewportToBattlePlanePoint(const engine::Vector3& viewportPos, engine::Camera* camera,
                                               const engine::Vector3& camPos) const {
        return ViewportToPlanePoint(camera, viewportPos, camPos, battlePlane);
    }
    float CalcLimitPosAxisX(const engine::Vector3&) const { return kLimitPosAxisX; }
    engine::Vector2 CalcLimitPosAxisY(const engine::Vector3&) const {
        return engine::Vector2(kLimitPosAxisX, kLimitPosAxisX);
    }
    // The unit's set-up as the stage does it, wired to this preview.
    void InitUnitProperties(BattleUnit* unit, const BattleObjectId& objId, int32_t level,
                            const BattleUnitProperty& unitProperty);

    // ---- authored objects, read by the fighter show ----
    engine::Camera* mainCamera() const { return m_MainCamera.get(); }
    SimpleBackground* background() const { return m_background.get(); }
    BulletManager* bulletManager() const { return m_BulletM.get(); }
    EffectManager* effectManager() const { return m_EffectM.get(); }
    EmittingUpdater* emittingUpdater() const { return m_EmittingUpdater.get(); }
    BulletUpdater* bulletUpdater() const { return m_BulletUpdater.get(); }
    BattleViewportController* vpController() const { return battleVpController.get(); }
    ::CameraShake* cameraShake() const { return cameraShake_.get(); }

    // The last object id handed out by any preview (tests).
    static int32_t lastUniqueId() { return mUniqueId; }

    BOOST_DESCRIBE_CLASS(SimpleBattleController, (engine::MonoBehaviour),
                         (m_Id, m_MainCamera, m_background, m_UnitM, m_BulletM, m_EffectM, m_EmittingUpdater,
                          m_BulletUpdater, m_MapTilePos),
                         (), ())

protected:
    void Update() override;

private:
    void InitBase();
    template <class Pool>
    engine::Routine FillPool(Pool* pool);

    static inline int32_t mUniqueId = 0;
    static const engine::RunScope::Entry runScope_;
    engine::Ptr<EffectPool> effectPool_;
    engine::Ptr<BulletPool> bulletPool_;
    engine::Ptr<BattleUnitPool> unitPool_;
    engine::Ptr<::CameraShake> cameraShake_;
    engine::Ptr<CustomBloom> bloom_;
    std::unique_ptr<TestBattleBuffConfig> buffConfig;
    UnitData::EntityLevel entityLevel_;
};
