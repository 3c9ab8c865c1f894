/*
 * Runs a small preview battle around one player aircraft. InitAsync has to come first: it
 * registers the shared services under m_Id, initialises the managers and then fills the unit,
 * bullet and effect pools in turn. CreatePlayer and CreateUnit draw from the unit pool and fail
 * with a logged error while there is none. A unit made by CreateUnit gets its AI and starting pose
 * from LaunchUnit. Update stands still until CreatePlayer has set playerUnit, then steps backdrop,
 * units, bullets, effects and viewport in that order.
 */
#include "stage/SimpleBattleController.h"

#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BattleViewportController.h"
#include "battle/actors/BulletManager.h"
#include "battle/actors/EffectManager.h"
#include "battle/actors/EffectPlayer.h"
#include "battle/actors/ObjManagerProxy.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/SimpleBackground.h"
#include "battle/core/BattleEffectRecords.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitAI.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/EffectPool.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/GameTimer.h"
#include "config/BattleRuntimeRecords.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Ray.h"
#include "engine/path/VertexPath.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "foundation/CameraShake.h"
#include "foundation/ImageEffects.h"
#include "stage/StageControllerBase.h"
#include "stage/TestBattleBuffConfig.h"

namespace {

constexpr const char* kEmptyUnitFormat = "<color=red>Empty unit:{0}</color>";
constexpr const char* kAnimationFormatError = "<color=red>Animation event format error.</color>";
constexpr const char* kFeedbackFormatError = "<color=red>Feedback effect event format error.</color>";
constexpr int64_t kPreviewHpMax = 100;
constexpr int32_t kPreviewAtk = 1;

}  // namespace

SimpleBattleController::SimpleBattleController() = default;
SimpleBattleController::~SimpleBattleController() = default;

// Null until CreatePlayer has succeeded.
IPlayerAircraft* SimpleBattleController::player() const { return playerUnit.get(); }

RewardSource SimpleBattleController::currRewardSource() const { return RewardSource::Normal; }

// ---- configuration ----

const UnitData::EntityLevel& SimpleBattleController::GetEntityLevel(int32_t, int32_t, const std::string&) {
    // Ids and level are ignored, so every unit gets 100 hit points and 1 attack. The returned
    // reference points to a single member that each call resets, so a caller should not treat it
    // as a record of its own.
    entityLevel_ = UnitData::EntityLevel();
    entityLevel_.hpMAX = kPreviewHpMax;
    entityLevel_.atk = kPreviewAtk;
    return entityLevel_;
}

const BattleBuffDef* SimpleBattleController::GetBattleBuffDef(int32_t id) {
    // Made on the first request and kept, so later lookups use the same config object.
    if (!buffConfig) buffConfig = std::make_unique<TestBattleBuffConfig>();
    return buffConfig->GetDef(id);
}

// ---- events of the units ----

void SimpleBattleController::HandleAnimationEvent(BattleUnit* unit, const std::string& evtParam) {
    // An event without text is normal and ends quietly; only text that cannot be parsed is logged.
    if (IsEmptyEventText(evtParam)) return;
    AnimationMessage msg;
    if (!engine::json::TryFromJson(evtParam, msg)) {
        engine::Debug::LogError(kAnimationFormatError);
        return;
    }
    SimpleBackground* backdrop = m_background.get();
    switch (msg.type) {
        case AnimationMessage::Type::SelfDestruct:
            if (BattleUnitManager* units = m_UnitM.get()) units->ShowDeadUnit(unit);
            break;
        case AnimationMessage::Type::SetMapScrollSpeed:
            // Zero counts as not set: an event with 0 leaves the current speed alone, while 2.5
            // sets it to 2.5.
            if (backdrop != nullptr && msg.floatVal1 != 0.0f) backdrop->SetSpeed(msg.floatVal1);
            break;
        case AnimationMessage::Type::ResetMapScrollSpeed:
            // The backdrop has no "no override" speed of its own: a reset goes back to what it was authored
            // with, since a negative speed would scroll the texture and the mileage backwards.
            if (backdrop != nullptr) backdrop->SetSpeed(backdrop->authoredSpeed());
            break;
        default:
            break;
    }
}

void SimpleBattleController::HandleFeedbackEffectEvent(BattleUnit*, const std::string& evtParam) {
    if (IsEmptyEventText(evtParam)) return;
    FeedbackEffect effect;
    if (!engine::json::TryFromJson(evtParam, effect)) {
        engine::Debug::LogError(kFeedbackFormatError);
        return;
    }
    // Events can arrive before InitBase has made the effect player; they are then dropped.
    if (!effectPlayer) return;
    // The three effects are independent, so one event can shake the camera, tap and play a sound
    // together.
    if (effect.useCameraShake)
        effectPlayer->CameraShake(effect.cameraShakeDuration,
                                  static_cast<CameraShakeLevel>(effect.cameraShakeLevel));
    if (effect.useTapticEngine)
        effectPlayer->TapticEngineImpact(static_cast<Kestrum::Native::ImpactFeedback>(effect.tapticImpact));
    if (!effect.soundClip.empty()) effectPlayer->PlaySingleSoundByClipName(effect.soundClip, true);
}

// ---- set-up ----

void SimpleBattleController::InitBase() {
    engine::Camera* camera = m_MainCamera.get();
    // Without a camera both references stay as they are, and the Init calls below receive whatever
    // they hold.
    if (camera != nullptr) {
        cameraShake_ = camera->GetComponent<::CameraShake>();
        bloom_ = camera->GetComponent<CustomBloom>();
    }
    effectPlayer = std::make_shared<EffectPlayer>();
    EffectPlayer::Register(m_Id, effectPlayer);
    objManagerProxy = std::make_shared<ObjManagerProxy>();
    ObjManagerProxy::Register(m_Id, objManagerProxy);
    // The proxy takes the managers as they are now, so they must be assigned before InitBase runs.
    objManagerProxy->Init(m_UnitM.get(), m_BulletM.get(), m_EffectM.get(), camera);
    // Has to follow the camera lookup above, which supplies the shake component.
    effectPlayer->Init(this, cameraShake_.get());

    const float height = m_UnitM ? m_UnitM->transform()->position().y : 0.0f;
    // Set before the viewport controller is initialised with it, and before InitUnitProperties
    // hands it to each unit.
    battlePlane = engine::Plane(engine::Vector3::up(), height);
    battleVpController = GetComponent<BattleViewportController>();
    if (BattleViewportController* vp = battleVpController.get())
        vp->Init(this, nullptr, camera, cameraShake_.get(), bloom_.get(), battlePlane, m_MapTilePos);
}

template <class Pool>
engine::Routine SimpleBattleController::FillPool(Pool* pool) {
    // A missing pool ends the routine at once, so InitAsync goes on to the next pool.
    if (pool == nullptr) co_return;
    Pool::Register(m_Id, pool);
    co_yield pool->InitAsync(1, nullptr, 0);
}

engine::Routine SimpleBattleController::InitAsync() {
    InitBase();
    EmittingUpdater* emitting = m_EmittingUpdater.get();
    BulletUpdater* bullets = m_BulletUpdater.get();
    MulticoreMono<BulletUpdater>::Register(m_Id, bullets);
    MulticoreMono<EmittingUpdater>::Register(m_Id, emitting);
    // The timer gets the two updaters as a pair; if either one or the timer itself is missing,
    // nothing is added.
    if (GameTimer* timer = GameTimer::instance();
        timer != nullptr && emitting != nullptr && bullets != nullptr)
        timer->AddShootUpdater(emitting, bullets);
    if (BattleUnitManager* units = m_UnitM.get()) {
        units->unitCamera = m_MainCamera;
        units->Init(nullptr, this);
        units->SetPause(false);
    }
    if (BulletManager* bulletMgr = m_BulletM.get()) {
        bulletMgr->Init(this);
        bulletMgr->SetPause(false);
    }
    if (EffectManager* effects = m_EffectM.get()) {
        effects->Init(this);
        effects->SetPause(false);
    }
    // Gives control back once between the set-up of the managers and the filling of the pools.
    co_yield nullptr;

    // The pools are components on the managers' own objects. A missing manager or component gives
    // null, which FillPool skips.
    unitPool_ = m_UnitM ? m_UnitM->GetComponent<BattleUnitPool>() : nullptr;
    co_yield FillPool(unitPool_.get());
    bulletPool_ = m_BulletM ? m_BulletM->GetComponent<BulletPool>() : nullptr;
    co_yield FillPool(bulletPool_.get());
    effectPool_ = m_EffectM ? m_EffectM->GetComponent<EffectPool>() : nullptr;
    co_yield FillPool(effectPool_.get());
}

// ---- units ----

void SimpleBattleController::InitUnitProperties(BattleUnit* unit, const BattleObjectId& objId, int32_t level,
                                                const BattleUnitProperty& unitProperty) {
    // Shared by CreateUnit and CreatePlayer. The unit must not be null, and InitBase must have
    // run, since the proxy, effect player and battle plane come from there.
    unit->Ready();
    unit->Init(this, this, objManagerProxy.get(), effectPlayer.get());
    unit->SetBattlePlane(m_MainCamera.get(), battlePlane);
    unit->InitProperties(objId, BattleObjectNodePath::Null(), level, unitProperty);
}

BattleUnit* SimpleBattleController::CreateUnit(const BattleObjectId& objId, engine::GameObject* unitTemplate,
                                               int32_t level, const BattleUnitProperty& unitProperty) {
    BattleUnitPool* pool = unitPool_.get();
    // A missing pool and a pool that returns nothing end in the same error below.
    BattleUnit* unit = pool != nullptr ? pool->Get(unitTemplate, engine::Vector3::zero(), false) : nullptr;
    if (unit == nullptr) {
        engine::Debug::LogError(engine::Format(
            kEmptyUnitFormat, unitTemplate != nullptr ? unitTemplate->name() : std::string("null")));
        return nullptr;
    }
    InitUnitProperties(unit, objId, level, unitProperty);
    // Added last, so the manager receives a unit whose properties are already set.
    if (BattleUnitManager* units = m_UnitM.get()) units->AddUnit(unit);
    return unit;
}

void SimpleBattleController::LaunchUnit(BattleUnit* unit, std::shared_ptr<StandardUnitAIData> aiData) {
    if (unit == nullptr) return;
    // Taken before the move below, after which aiData may be empty. The paths are still read
    // through this pointer, so the AI has to keep the record alive.
    const StandardUnitAIData* data = aiData.get();
    unit->SetAI(std::make_unique<StandardUnitAI>(unit, std::move(aiData)));
    const engine::VertexPath* path = nullptr;
    if (data != nullptr)
        path = data->enterVertexPath ? data->enterVertexPath.get() : data->walkVertexPath.get();
    // The enter path wins and the walk path is used only when there is none. With neither, the
    // unit keeps the position it has.
    if (path != nullptr) {
        engine::Transform* trans = unit->transform();
        // Distance 0 is the start of the path, and its points are applied in the space of the
        // unit's parent.
        trans->SetLocalPosition(path->GetPointAtDistance(0.0f, engine::EndOfPathInstruction::Stop));
        trans->SetLocalRotation(path->GetRotationAtDistance(0.0f, engine::EndOfPathInstruction::Stop));
    }
    // The state changes only after AI and position are set, so the unit enters its pose at the
    // start of the path.
    unit->SetState(BattleUnit::State::Pose);
}

PlayerAircraft* SimpleBattleController::CreatePlayer(const BattleObjectId&,
                                                     engine::GameObject* playerTemplate,
                                                     const std::vector<EmittingSystemPreset*>* presets,
                                                     engine::GameObject* uavLeft,
                                                     engine::GameObject* uavRight,
                                                     engine::GameObject* armor) {
    BattleUnitPool* pool = unitPool_.get();
    BattleUnit* unit = pool != nullptr ? pool->Get(playerTemplate, engine::Vector3::zero(), false) : nullptr;
    // The cast of a null unit is null too, so a missing pool, an empty result and a template of
    // another type share one failure branch.
    auto* fighter = dynamic_cast<PlayerAircraft*>(unit);
    if (fighter == nullptr) {
        // A template without a fighter goes straight back: nothing else may hold it.
        if (unit != nullptr) pool->Release(unit, false);
        engine::Debug::LogError(engine::Format(
            kEmptyUnitFormat, playerTemplate != nullptr ? playerTemplate->name() : std::string("null")));
        return nullptr;
    }
    // From here on Update steps the battle.
    playerUnit = fighter;
    // The id passed by the caller is not used: the player is set up with the null id, level 1 and
    // the null property.
    InitUnitProperties(fighter, BattleObjectId::Null(), 1, BattleUnitProperty::Null());
    // Without a camera the fighter stays where the pool put it.
    if (engine::Camera* camera = m_MainCamera.get())
        fighter->transform()->SetPosition(
            ViewportToPlanePoint(camera, engine::Vector3(kPlayerViewportX, kPlayerViewportY, 0.0f),
                                 camera->transform()->position(), battlePlane));
    if (BattleUnitManager* units = m_UnitM.get()) units->AddUnit(fighter);
    if (uavLeft != nullptr) {
        // The prefab is registered first because the fighter is given only its name. The pool
        // cannot be null here, since the fighter came from it. The left one takes number 1, the
        // right one number 2.
        pool->RegisterPrefab(uavLeft);
        fighter->AddUAV(uavLeft->name(), 1);
    }
    if (uavRight != nullptr) {
        pool->RegisterPrefab(uavRight);
        fighter->AddUAV(uavRight->name(), 2);
    }
    if (armor != nullptr) {
        pool->RegisterPrefab(armor);
        fighter->AddArmorUnit(armor->name());
    }
    // The position in the list is the emitting part: entry 0 goes to part 0, entry 2 to part 2.
    // Null entries are passed on too, so the order must not be compacted.
    if (presets != nullptr)
        for (size_t i = 0; i < presets->size(); ++i)
            fighter->SetEmittingPreset(static_cast<EmittingPartType>(i), (*presets)[i]);
    // Follows the add-ons and presets, so the fighter becomes ready with its full loadout.
    fighter->SetState(BattleUnit::State::Ready);
    fighter->ResetUAV();
    if (EmittingUpdater* emitting = m_EmittingUpdater.get()) emitting->player = fighter->curEntity();
    if (BattleViewportController* vp = battleVpController.get()) vp->SetPlayer(fighter);
    return fighter;
}

// Finds where the view through a viewport point meets the plane. The ray keeps the camera's
// direction but starts at camPos: from (0, 10, 0) straight down to a plane at height 0, enter is
// 10 and the result (0, 0, 0). A missing camera or a ray that misses the plane gives camPos back.
engine::Vector3 SimpleBattleController::ViewportToPlanePoint(engine::Camera* camera,
                                                             const engine::Vector3& viewportPos,
                                                             const engine::Vector3& camPos,
                                                             const engine::Plane& plane) {
    if (camera == nullptr) return camPos;
    engine::Ray ray = camera->ViewportPointToRay(viewportPos);
    ray.SetOrigin(camPos);
    float enter = 0.0f;
    if (plane.Raycast(ray, enter)) return ray.GetPoint(enter);
    return ray.origin();
}

// ---- per frame ----

void SimpleBattleController::Update() {
    if (!playerUnit) return;
    const float dt = engine::Time::deltaTime();
    SimpleBackground* backdrop = m_background.get();
    // The backdrop goes first because its mileage is read next: units and effects then work with
    // this frame's value. Without a backdrop the mileage stays 0.
    if (backdrop != nullptr) backdrop->UpdateState(dt);
    const float mileage = backdrop != nullptr ? backdrop->mileage : 0.0f;
    if (BattleUnitManager* units = m_UnitM.get()) units->UpdateState(dt, mileage);
    if (BulletManager* bullets = m_BulletM.get()) bullets->UpdateState(dt);
    if (EffectManager* effects = m_EffectM.get()) effects->UpdateState(dt, mileage);
    // Comes last, so the viewport follows the positions the units have reached in this frame.
    if (BattleViewportController* vp = battleVpController.get()) vp->UpdateState(dt);
}

// Each run numbers its preview battles' objects from the start.
const engine::RunScope::Entry SimpleBattleController::runScope_ =
    engine::RunScope::Value("SimpleBattleController::mUniqueId", SimpleBattleController::mUniqueId);

ENGINE_COMPONENT_DEFINE(SimpleBattleController)
