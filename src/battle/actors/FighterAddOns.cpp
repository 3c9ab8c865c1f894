/*
 * Runs the units that accompany the player's fighter and registers the battle's component types.
 * The drone glides after an anchor on the fighter, the two satellites hang pooled bullets on a
 * ring node and spin them, and the shield switches between a normal and a warning effect. Ring
 * bullets come from the battle manager's bullet pool, so without a manager or pool the rings stay
 * empty. The armour ring rebuilds itself from UpdateState when its settings change, whereas the
 * assist satellite and the shield wait for ToRun.
 */
#include "battle/actors/FighterAddOns.h"

#include <stdexcept>

#include "battle/actors/ActorObject.h"
#include "battle/actors/AnimationEventSenders.h"
#include "battle/actors/BackgroundManager.h"
#include "battle/actors/BackgroundPool.h"
#include "battle/actors/BackgroundTile.h"
#include "battle/actors/BansheeAircraft.h"
#include "battle/actors/BattlePet.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BattleViewportController.h"
#include "battle/actors/ItemManager.h"
#include "battle/actors/KQDayWater.h"
#include "battle/actors/PhantomAircraft.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/PositionHolder.h"
#include "battle/actors/SimpleBackground.h"
#include "battle/actors/SpiderControl.h"
#include "battle/actors/StandardPetController.h"
#include "battle/core/BattleBullet.h"
#include "battle/core/BlastBullet.h"
#include "battle/core/BulletPool.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/EmittingSystem.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Animation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/Format.h"
#include "foundation/LayerUtil.h"

namespace {

BulletPool* BulletPoolOf(BattleUnit& unit) {
    IBattleManager* manager = unit.battleManager();
    return manager != nullptr ? manager->bulletPool() : nullptr;
}

// Keeps only the yaw of a node's rotation, then turns it about its own up axis.
void SpinYaw(engine::Transform* t, float degrees) {
    if (t == nullptr) return;
    // With pitch and roll at zero the node's own up axis is vertical, so the turn below changes
    // yaw alone and no tilt builds up over the frames.
    t->SetEulerAngles({0.0f, t->eulerAngles().y, 0.0f});
    t->Rotate(engine::Vector3::up(), degrees, engine::Space::Self);
}

void PutOnPlayerLayers(BattleUnit& unit) {
    const int32_t layer = engine::LayerMask::NameToLayer(LayerUtil::PLAYER);
    // An undefined layer name gives a negative number; the game object then keeps the layer it
    // has.
    if (layer >= 0) unit.gameObject()->SetLayer(layer);
    unit.m_UnitLayer = layer;
    unit.m_BulletLayer = engine::LayerMask::NameToLayer(LayerUtil::PLAYER_BULLET);
}

// Every bullet sits at the ring's centre and differs only in yaw: with a count of 3, indices 0, 1
// and 2 face 0, 120 and 240 degrees. The count check also keeps the division from dividing by
// zero.
void HangOnRing(BattleBullet* bullet, engine::Transform* ring, int32_t index, int32_t count, bool rotate) {
    bullet->transform()->SetParent(ring, false);
    bullet->transform()->SetLocalPosition(engine::Vector3::zero());
    if (rotate && count > 0)
        bullet->transform()->SetLocalRotation(engine::Quaternion::AngleAxis(
            360.0f / static_cast<float>(count) * static_cast<float>(index), engine::Vector3::up()));
}

}  // namespace

// --- UAV

void UAV::SetAsEmittingSys(BattleEntity* owner, int32_t esIndex, bool inheritEntityAttr) {
    SkyObject::SetAsEmittingSys(owner, esIndex, inheritEntityAttr);
    if (!asEmittingSys || owner == nullptr) return;
    auto* player = owner->GetComponentInParent<PlayerAircraft>();
    // Thrown before the fields below are written, so an earlier owner and anchor stay in place,
    // but the base class has already handled the call.
    if (player == nullptr) throw std::logic_error("A drone serves only a player fighter.");
    ownerPlayer_ = player;
    // Any index other than UAV_R takes the left anchor.
    dummyTrans_ =
        esIndex == static_cast<int32_t>(EmittingPartType::UAV_R) ? player->UAV_Right : player->UAV_Left;
    ResetPos();
}

// Jumps to the anchor at once, height included, while MoveToPosition takes the height from the
// fighter.
void UAV::ResetPos() {
    if (engine::Transform* a = dummyTrans_.get()) transform()->SetPosition(a->position());
}

void UAV::MoveToPosition(float deltaTime) {
    engine::Transform* a = dummyTrans_.get();
    PlayerAircraft* player = ownerPlayer_.get();
    if (a == nullptr || player == nullptr) return;
    // curVelocity_ carries the damping from one call to the next, so it must outlive the call. The
    // fighter's move speed caps the drone's, and smoothTime is roughly the time it takes to catch
    // up.
    const engine::Vector3 p = engine::Vector3::SmoothDamp(
        transform()->position(), a->position(), curVelocity_, smoothTime, player->MoveSpeed(), deltaTime);
    // The damped height is dropped: the drone stays level with the fighter even if the anchor sits
    // higher or lower.
    transform()->SetPosition({p.x, player->transform()->position().y, p.z});
}

// --- ArmorSatellite

void ArmorSatellite::Awake() {
    BattleUnit::Awake();
    PutOnPlayerLayers(*this);
}

// Only marks the ring; the next UpdateState in the Normal state rebuilds it, so several changes
// within a frame cost one rebuild.
void ArmorSatellite::SetBulletResName(const std::string& v) {
    if (v != m_BulletResName) isBulletsDirty_ = true;
    m_BulletResName = v;
}

// A new count needs a full rebuild because it changes every bullet's angle: going from 3 to 4
// narrows the step from 120 to 90 degrees.
void ArmorSatellite::SetBulletCount(int32_t v) {
    if (v != m_BulletCount) isBulletsDirty_ = true;
    m_BulletCount = v;
}

// Size is only a scale on the ring node, so it takes effect at once and needs no rebuild.
void ArmorSatellite::SetSize(float v) {
    if (v == m_Size) return;
    m_Size = v;
    if (engine::Transform* c = m_bulletCont.get()) c->SetLocalScale({v, v, v});
}

// Dresses a ring bullet as if the main unit's first emitting part had shot it. Without a unit, or
// when that part is not an EmittingSystem, the bullet gets only the flag and the layer.
void ArmorSatellite::SetBulletProperty(BattleBullet* bullet) {
    BattleEntity* main = curEntity();
    EmittingSystem* es = main != nullptr && !main->m_EmittingSysList.empty()
                             ? dynamic_cast<EmittingSystem*>(main->GetEmittingSys(0))
                             : nullptr;
    if (es != nullptr) {
        // Stays at its defaults when the part has no preset or the preset has no queues.
        EmitterParams::Param param;
        if (es->preset() != nullptr && !es->preset()->m_emitterQueues.empty())
            param = es->preset()->m_emitterQueues.front().m_emitParam;
        bullet->SetParentEmitter(es->GenerateEmitter(param));
    }
    bullet->nonEmittingSysShot = true;
    bullet->SetLayer(bulletLayer());
    // Comes last, when the bullet already has its parent emitter, flag and layer.
    if (main != nullptr && es != nullptr) main->SetBulletProperties(bullet, es);
}

// Fills a slot that must already exist in bullets_. On an early return the slot is left as it was,
// and UpdateState tries again after another cool-down.
void ArmorSatellite::GenerateBullet(int32_t index) {
    BulletPool* pool = BulletPoolOf(*this);
    if (pool == nullptr || index < 0 || static_cast<size_t>(index) >= bullets_.size()) return;
    BattleBullet* bullet = pool->GetByName(m_BulletResName);
    if (bullet == nullptr) return;
    // A battle without a bullet updater (a preview, a check) leaves the bullet its pool id.
    if (IBattleManager* manager = battleManager();
        manager != nullptr && MulticoreMono<BulletUpdater>::Has(manager->id()))
        if (BulletUpdater* updater = MulticoreMono<BulletUpdater>::Instance(manager->id()))
            bullet->BattleBulletBase::uniqueId = updater->GenerateBulletId();
    SetBulletProperty(bullet);
    HangOnRing(bullet, m_bulletCont.get(), index, m_BulletCount, true);
    bullets_[static_cast<size_t>(index)] = bullet;
}

void ArmorSatellite::ClearBullets() {
    // Counts down with an unsigned index: three bullets are visited as 2, 1, 0, and an empty list
    // ends the loop at once. Bullets already released are skipped so that they are not removed
    // twice.
    for (size_t i = bullets_.size(); i-- > 0;)
        if (BattleBullet* b = bullets_[i].get(); b != nullptr && !b->isReleased()) b->RemoveThis();
    bullets_.clear();
    // Cleared together with bullets_, since both lists share the same slot index.
    cdElapsed_.clear();
}

void ArmorSatellite::RebuildBullets() {
    ClearBullets();
    if (m_BulletCount > 0 && !m_BulletResName.empty()) {
        if (BulletPool* pool = BulletPoolOf(*this)) pool->RegisterPrefab(m_BulletResName);
        for (int32_t i = 0; i < m_BulletCount; ++i) {
            // The slot and its timer are added first because GenerateBullet rejects an index
            // beyond the list.
            bullets_.emplace_back();
            cdElapsed_.push_back(0.0f);
            GenerateBullet(i);
        }
        if (engine::Transform* c = m_bulletCont.get()) c->SetLocalScale({m_Size, m_Size, m_Size});
    }
    // Cleared even when nothing was built, so an empty name or a zero count does not cause a
    // rebuild every frame.
    isBulletsDirty_ = false;
}

// Rebuilds a changed ring, renews spent bullets, then spins the ring. A change made outside the
// Normal state waits until the unit is back in it.
void ArmorSatellite::UpdateState(float deltaTime) {
    BattleUnit::UpdateState(deltaTime);
    if (isBulletsDirty_ && state() == State::Normal) RebuildBullets();
    for (size_t i = 0; i < bullets_.size(); ++i) {
        BattleBullet* b = bullets_[i].get();
        if (b != nullptr && !b->isReleased()) {
            auto* blast = dynamic_cast<BlastBullet*>(b);
            // A blasting bullet moves from the spinning ring node to the unit itself, so its blast
            // no longer turns with the ring. The parent check makes this happen once per bullet.
            if (blast != nullptr && blast->isBlasting() && b->transform()->parent() == m_bulletCont.get())
                b->transform()->SetParent(transform(), true);
            continue;
        }
        // Time counts only while the slot has no live bullet. With a cool-down of 10 seconds and
        // steps of 0.5, the twentieth step renews it.
        cdElapsed_[i] += deltaTime;
        if (cdElapsed_[i] >= m_BulletRenewCd) {
            GenerateBullet(static_cast<int32_t>(i));
            // Reset even if no bullet could be made, so a failed attempt waits a full cool-down
            // before the next.
            cdElapsed_[i] = 0.0f;
        }
    }
    // The product is in degrees: 300 * 0.02 * 1 turns the ring by 6 degrees in a 0.02 second step.
    if (!IsPause()) SpinYaw(m_bulletCont.get(), rotDelta * deltaTime * m_Speed);
}

void ArmorSatellite::Clear() {
    BattleUnit::Clear();
    ClearBullets();
    // Makes the next update in the Normal state build a fresh ring when the unit is used again.
    isBulletsDirty_ = true;
}

void ArmorSatellite::SetSubBattleUnitActive(bool active) {
    SetActive(active);
    for (const auto& b : bullets_)
        if (BattleBullet* bullet = b.get()) bullet->SetActive(active);
}

// --- Satellite

void Satellite::Awake() {
    BattleExtensionObj::Awake();
    PutOnPlayerLayers(*this);
}

// The template is copied, so the caller's object may go away afterwards; the JSON overload relies
// on this by passing a local. Null only drops the template: count, speed and size keep their last
// values.
void Satellite::SetSatelliteTemplate(const SatelliteConfig* tmpl) {
    hasTmpl_ = tmpl != nullptr;
    if (tmpl == nullptr) return;
    satelliteTmpl_ = *tmpl;
    CommitSatelliteTemplate();
}

void Satellite::SetSatelliteTemplate(const std::string& jsonConfig) {
    SatelliteConfig read;
    std::string error;
    if (!engine::json::TryFromJson(jsonConfig, read, &error, "satellite")) {
        hasTmpl_ = false;
        engine::Debug::LogError(engine::Format("<color=red>Satellite template not read: {0}</color>", error));
        return;
    }
    SetSatelliteTemplate(&read);
}

// A new speed shows at the next update, but a new count or size waits for ToRun.
void Satellite::CommitSatelliteTemplate() {
    if (!hasTmpl_) return;
    m_BulletCount = satelliteTmpl_.bulletCount;
    m_Speed = satelliteTmpl_.rotSpeed;
    m_Size = satelliteTmpl_.size;
}

void Satellite::SetBulletProperty(BattleBullet* bullet) {
    bullet->m_IsPersistent = true;
    bullet->atk = satelliteTmpl_.bulletAtk;
    bullet->SetLayer(bulletLayer());
}

// Hands the old ring back to the pool before looking at the template, so a satellite without one
// ends up with no bullets.
void Satellite::ToRun() {
    BulletPool* pool = BulletPoolOf(*this);
    for (const auto& b : bullets_)
        if (BattleBullet* bullet = b.get(); bullet != nullptr && pool != nullptr && !bullet->isReleased())
            pool->Release(bullet, false);
    bullets_.clear();
    if (!hasTmpl_) return;
    if (pool != nullptr) {
        pool->RegisterPrefab(satelliteTmpl_.bulletRes);
        for (int32_t i = 0; i < m_BulletCount; ++i) {
            BattleBullet* bullet = pool->GetByName(satelliteTmpl_.bulletRes);
            // A missing bullet leaves a gap instead of closing the ring: if the second of three
            // fails, the others still face 0 and 240 degrees. Positions in bullets_ then no longer
            // match ring indices.
            if (bullet == nullptr) continue;
            SetBulletProperty(bullet);
            bullet->SetActive(true);
            HangOnRing(bullet, m_bulletCont.get(), i, m_BulletCount, m_RotateSatellite);
            bullets_.emplace_back(bullet);
        }
    }
    if (engine::Transform* c = m_bulletCont.get()) c->SetLocalScale({m_Size, m_Size, m_Size});
    transform()->SetRotation(engine::Quaternion::identity());
    isRunning_ = true;
}

void Satellite::UpdateState(float deltaTime) {
    BattleExtensionObj::UpdateState(deltaTime);
    // Turns the whole unit, not the ring node as the armour ring does. After StopRun the bullets
    // stay where they are and merely stop turning.
    if (isRunning_) SpinYaw(transform(), rotDelta * deltaTime * m_Speed);
}

// --- Shield

void Shield::Awake() {
    BattleExtensionObj::Awake();
    PutOnPlayerLayers(*this);
    if (BattleEffect* w = m_WarningEffect.get()) w->gameObject()->SetActive(false);
}

void Shield::ToRun() {
    transform()->SetRotation(engine::Quaternion::identity());
    SetState(State::Normal);
    if (BattleEffect* e = m_Effect.get()) e->Play(0.0f);
    isRunning_ = true;
}

// The flag lasts until Clear. CommitActive reads it, so a shield hidden and shown again during the
// warning comes back with the warning effect.
void Shield::ToWarningState() {
    isWarningState_ = true;
    if (BattleEffect* e = m_Effect.get()) e->gameObject()->SetActive(false);
    if (BattleEffect* w = m_WarningEffect.get()) {
        w->gameObject()->SetActive(true);
        w->Play(0.0f);
    }
}

void Shield::UpdateState(float deltaTime) {
    BattleExtensionObj::UpdateState(deltaTime);
    // Drops pitch and roll on each update while running, so the shield stays level and keeps only
    // its yaw.
    if (isRunning_) transform()->SetEulerAngles({0.0f, transform()->eulerAngles().y, 0.0f});
}

void Shield::Clear() {
    BattleExtensionObj::Clear();
    isWarningState_ = false;
}

// Shows at most one effect: active during a warning gives the warning effect alone, active
// otherwise the normal one, and inactive neither. The collider follows the active state.
void Shield::CommitActive() {
    BattleExtensionObj::CommitActive();
    const bool active = isActive();
    if (engine::Collider* c = m_Collider.get()) c->SetEnabled(active);
    if (BattleEffect* e = m_Effect.get()) e->gameObject()->SetActive(active && !isWarningState_);
    if (BattleEffect* w = m_WarningEffect.get()) w->gameObject()->SetActive(active && isWarningState_);
}

// Also covers the viewport, background, map, manager, pet and leg-rig types, some of them through
// their own registration functions.
void RegisterBattleActorTypes() {
    engine::RegisterComponentType<PlayerAircraft>();
    engine::RegisterComponentType<BansheeAircraft>();
    engine::RegisterComponentType<PhantomAircraft>();
    engine::RegisterComponentType<UAV>();
    engine::RegisterComponentType<ArmorSatellite>();
    engine::RegisterComponentType<Satellite>();
    engine::RegisterComponentType<Shield>();
    engine::RegisterComponentType<PlayerAnimationEventSender>();
    engine::RegisterComponentType<AnimationEventSender>();
    RegisterBattleViewportTypes();
    engine::RegisterComponentType<ActorObject>();
    engine::RegisterComponentType<BackgroundTile>();
    engine::RegisterComponentType<BackgroundPool>();
    engine::RegisterComponentType<KQDayWater>();
    // The map's scenery templates author their legacy clips, its water its material.
    engine::AttachComponentFieldReader<engine::Animation>();
    engine::AttachComponentFieldReader<engine::MeshRenderer>();
    RegisterMapTypes();
    RegisterBattleManagerTypes();
    engine::RegisterComponentType<ItemManager>();
    engine::RegisterComponentType<BattlePet>();
    engine::RegisterComponentType<PositionHolder>();
    engine::RegisterComponentType<SimpleBackground>();
    RegisterPetControllers();
    RegisterLegRigTypes();
}

// Counterparts of the ENGINE_COMPONENT_DECLARED lines in the class declarations.
ENGINE_COMPONENT_DEFINE(BattlePet)
ENGINE_COMPONENT_DEFINE(UAV)
ENGINE_COMPONENT_DEFINE(ArmorSatellite)
ENGINE_COMPONENT_DEFINE(Satellite)
ENGINE_COMPONENT_DEFINE(Shield)
