#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/AttrCollector.h"
#include "battle/core/BattleEffectRecords.h"
#include "battle/core/BattleObjectId.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/ReusableMono.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

// A pooled battle unit made of damageable parts. This is the part of the unit that the parts, their
// collectors and the pools rely on: its seams, its collectors, its level and flags, its battle plane and
// the events it raises for its parts. The unit's steps, actions, AI and movement grow on it.
class BattleUnit : public ReusableMono, public IBattleAttrManager {
    ENGINE_COMPONENT(BattleUnit)
public:
    enum class State : int32_t {
        None = 0,
        Prepare = 1,
        Ready = 2,
        Pose = 3,
        Normal = 4,
        Stepping = 5,
        PrepareDestroy = 6,
        Destroying = 7,
        Died = 8,
    };

    // The unit's layers: its parts take the first, their bullets the second.
    int32_t m_UnitLayer = 0;
    int32_t m_BulletLayer = 0;
    bool m_IsPlayer = false;
    bool m_Invincible = false;
    // Whether the unit lets its parts fire at all.
    bool shooting = true;
    // Whether the parts map their colliders onto the battle plane.
    bool needUpdatePhyCollider = true;

    BattleUnit();
    ~BattleUnit() override;

    // Spawn steps (the host's order): Ready, Init with the seams, SetBattlePlane, InitProperties.
    void Ready();
    void Init(IBattleModelProxy* modelProxy, IBattleManager* battleManager, IObjManagerProxy* objManagerProxy,
              IEffectPlayer* effectPlayer);
    void SetBattlePlane(engine::Camera* camera, const engine::Plane& battlePlane);
    void InitProperties(const BattleObjectId& objId, const BattleObjectNodePath& nodePath, int32_t level,
                        const BattleUnitProperty& unitProperty);
    void SetState(State newState);
    State state() const { return state_; }
    // Ticks the parts (last first, as the unit's own step does).
    void UpdateState(float deltaTime);
    // Makes the unit ready for its pool: parts cleared, collectors emptied, seams forgotten.
    void Clear();

    // Seams.
    IBattleManager* battleManager() const { return battleManager_; }
    IObjManagerProxy* objManagerProxy() const { return objManagerProxy_; }
    IBattleModelProxy* modelProxy() const { return modelProxy_; }
    IEffectPlayer* effectPlayer() const { return effectPlayer_; }

    int32_t level() const { return level_; }
    const BattleObjectId& objId() const { return id_; }
    const BattleObjectNodePath& nodePath() const { return nodePath_; }
    int32_t unitType() const { return unitProperty_.type; }
    int32_t unitBranch() const { return unitProperty_.branch; }
    bool notCounted() const { return unitProperty_.notCounted; }
    engine::Camera* unitCamera() const;
    const engine::Plane& battlePlane() const { return battlePlane_; }
    engine::Vector3 CalcPosInBattlePlane(const engine::Vector3& worldPos) const;

    // The parts of the current step, in their order under the unit.
    const std::vector<engine::Ptr<BattleEntity>>& entities() const { return entities_; }
    BattleEntity* GetEntity(int32_t index) const;

    // IBattleAttrManager
    ObjBuffManager* buffManager() const override { return buffManager_.get(); }
    BattleAttrCollector& battleAttrColl() override { return battleAttrColl_; }
    EmitAttrCollector& emitAttrColl() override { return emitAttrColl_; }
    SpecialAttrCollector& specialAttrColl() override { return specialAttrColl_; }

    // Whether the unit absorbs a hit on one of its parts; the plain unit never does.
    virtual bool PrepareDamage(BattleEntity* entity, int64_t damageValue, bool isCrit, bool forced);
    void NotifyHPChanged(BattleEntity* entity, const DamageInfo& damageInfo);
    void NotifyDamageDodged(BattleEntity* entity);
    void NotifyShieldChanged(BattleEntity* entity, int64_t remainDamage);
    void NotifyEntityDestroyed(BattleEntity* entity);
    // The unit's AI, when it has one, hears of a bullet hit on one of the parts.
    virtual void NotifyAIDamage() {}
    // Flashes a hit part; the plain unit shows nothing.
    virtual void PlayBeAttackedEffect(BattleEntity* /*entity*/, BeAttackedEffect& /*effect*/) {}
    virtual void ResetBeAttackedEffect(BattleEntity* /*entity*/) {}
    // A gun of a part is about to fire and wants the fire animation; the plain unit has none.
    virtual void OnPlayFireAnimation(BattleEntity* /*entity*/, const FireEffect& /*fireEffect*/) {}
    // The nearest running part around a battle-plane point within the range, of the other side, or of the
    // unit's own side for a refracting bullet; none without one.
    IBattleEntity* GetClosestTarget(const engine::Vector3& centerInBattlePanle, float findRange,
                                    const std::vector<IBattleEntity*>* excludes, bool isRefracted);
    // What the player's fighter passes on to its sub-units; a plain unit has none.
    // Buffs on the unit itself; a null sender is the unit.
    void AddBuffs(const std::vector<int32_t>& ids, const void* sender);
    void RemoveBuffs(const std::vector<int32_t>& ids, const void* sender);
    // Every current part takes the ids, the unit being their sender.
    virtual void SendBuffsToAllEntities(const std::vector<int32_t>& ids);
    virtual void NotifySubUnitAttrsChanged() {}
    virtual void NotifySubUnitESAttrsChanged(int32_t /*tag*/) {}
    virtual void NotifySubUnitSpecialAttrChanged() {}

    BattleEvents::UnitEvent onUnitBeginToDied;
    BattleEvents::UnitEvent onUnitRevival;
    BattleEvents::EntityEvent onEntityDestroy;
    BattleEvents::ItemEvent onBattleItemCollided;
    BattleEvents::HPMaxChangedEvent onHPMaxChanged;
    BattleEvents::HPChangedEvent onHPChanged;
    BattleEvents::DamageDodgedEvent onDamageDodged;
    BattleEvents::FuryTimeEvent onFuryTimeChanged;
    BattleEvents::ShieldChangedEvent onShieldChanged;

    BOOST_DESCRIBE_CLASS(BattleUnit, (ReusableMono), (m_UnitLayer, m_BulletLayer, m_IsPlayer, m_Invincible),
                         (), ())

protected:
    void Awake() override;

private:
    IBattleModelProxy* modelProxy_ = nullptr;
    IBattleManager* battleManager_ = nullptr;
    IObjManagerProxy* objManagerProxy_ = nullptr;
    IEffectPlayer* effectPlayer_ = nullptr;
    engine::Ptr<engine::Camera> unitCamera_;
    engine::Plane battlePlane_;
    State state_ = State::None;
    int32_t level_ = 0;
    BattleObjectId id_;
    BattleObjectNodePath nodePath_;
    BattleUnitProperty unitProperty_;
    std::vector<engine::Ptr<BattleEntity>> entities_;
    std::unique_ptr<ObjBuffManager> buffManager_;
    BattleAttrCollector battleAttrColl_;
    EmitAttrCollector emitAttrColl_;
    SpecialAttrCollector specialAttrColl_;
};
