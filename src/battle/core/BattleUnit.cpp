#include "battle/core/BattleUnit.h"

#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUtil.h"
#include "battle/core/ObjBuffManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "foundation/LayerUtil.h"

void BattleUnit::Awake() {
    ReusableMono::Awake();
    // The parts are collected once, with the rest of the pooled object's parts.
    entities_.clear();
    for (BattleEntity* e : gameObject()->GetComponentsInChildren<BattleEntity>(true))
        entities_.emplace_back(e);
}

void BattleUnit::Ready() {
    state_ = State::Ready;
    for (const auto& e : entities_)
        if (e) e->Ready();
}

BattleUnit::BattleUnit() : buffManager_(std::make_unique<ObjBuffManager>()) {}

BattleUnit::~BattleUnit() = default;

void BattleUnit::Init(IBattleModelProxy* modelProxy, IBattleManager* battleManager,
                      IObjManagerProxy* objManagerProxy, IEffectPlayer* effectPlayer) {
    modelProxy_ = modelProxy;
    battleManager_ = battleManager;
    objManagerProxy_ = objManagerProxy;
    effectPlayer_ = effectPlayer;
    buffManager_->Init(BuffOwner::Of(this), modelProxy);
}

void BattleUnit::AddBuffs(const std::vector<int32_t>& ids, const void* sender) {
    buffManager_->AddBuffs(ids, sender);
}

void BattleUnit::RemoveBuffs(const std::vector<int32_t>& ids, const void* sender) {
    buffManager_->RemoveBuffs(ids, sender);
}

void BattleUnit::SendBuffsToAllEntities(const std::vector<int32_t>& ids) {
    for (const auto& e : entities_)
        if (e) e->AddBuffs(ids, this);
}

void BattleUnit::SetBattlePlane(engine::Camera* camera, const engine::Plane& battlePlane) {
    unitCamera_ = camera;
    battlePlane_ = battlePlane;
}

engine::Camera* BattleUnit::unitCamera() const { return unitCamera_.get(); }

engine::Vector3 BattleUnit::CalcPosInBattlePlane(const engine::Vector3& worldPos) const {
    const engine::Camera* cam = unitCamera_.get();
    return cam == nullptr ? worldPos : BattleUtil::CalcPosInPlane(*cam, battlePlane_, worldPos);
}

void BattleUnit::InitProperties(const BattleObjectId& objId, const BattleObjectNodePath& nodePath,
                                int32_t level, const BattleUnitProperty& unitProperty) {
    id_ = objId;
    nodePath_ = nodePath;
    level_ = level;
    unitProperty_ = unitProperty;
    const int32_t step = 0;
    for (size_t i = 0; i < entities_.size(); ++i) {
        BattleEntity* e = entities_[i].get();
        if (e == nullptr) continue;
        const int32_t index = static_cast<int32_t>(i);
        e->Clear();
        e->InitProperties(this, BattleObjectId(objId.b, objId.u, step, index));
        e->entityId = BattleEntityId(step, index);
        e->SetLayer(m_UnitLayer, m_BulletLayer);
        e->CheckHP(true, false);
    }
}

void BattleUnit::SetState(State newState) {
    state_ = newState;
    const bool run = newState == State::Normal;
    for (const auto& e : entities_)
        if (e) e->isRun = run && !e->isDestroyed;
}

void BattleUnit::UpdateState(float deltaTime) {
    for (size_t i = entities_.size(); i-- > 0;)
        if (BattleEntity* e = entities_[i].get()) e->UpdateState(deltaTime);
    buffManager_->Update(deltaTime);
}

void BattleUnit::Clear() {
    for (const auto& e : entities_)
        if (e) e->Clear();
    buffManager_->Clear();
    battleAttrColl_.Clear();
    emitAttrColl_.Clear();
    specialAttrColl_.Clear();
    state_ = State::None;
    level_ = 0;
    id_ = BattleObjectId::Null();
    nodePath_ = BattleObjectNodePath::Null();
    unitProperty_ = BattleUnitProperty::Null();
    modelProxy_ = nullptr;
    battleManager_ = nullptr;
    objManagerProxy_ = nullptr;
    effectPlayer_ = nullptr;
}

BattleEntity* BattleUnit::GetEntity(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= entities_.size()) return nullptr;
    return entities_[static_cast<size_t>(index)].get();
}

bool BattleUnit::PrepareDamage(BattleEntity*, int64_t, bool, bool) { return false; }

void BattleUnit::NotifyHPChanged(BattleEntity* entity, const DamageInfo& damageInfo) {
    onHPChanged.Invoke(this, entity, damageInfo);
}

void BattleUnit::NotifyDamageDodged(BattleEntity* entity) { onDamageDodged.Invoke(this, entity, m_IsPlayer); }

void BattleUnit::NotifyShieldChanged(BattleEntity* entity, int64_t remainDamage) {
    onShieldChanged.Invoke(this, entity, remainDamage);
}

void BattleUnit::NotifyEntityDestroyed(BattleEntity* entity) {
    ResetBeAttackedEffect(entity);
    onEntityDestroy.Invoke(entity);
}

IBattleEntity* BattleUnit::GetClosestTarget(const engine::Vector3& centerInBattlePanle, float findRange,
                                            const std::vector<IBattleEntity*>* excludes, bool isRefracted) {
    if (objManagerProxy_ == nullptr) return nullptr;
    const bool playerSide = isRefracted ? m_IsPlayer : !m_IsPlayer;
    const int32_t targetLayer = playerSide ? LayerUtil::playLayer() : LayerUtil::enemyLayer();
    return objManagerProxy_->GetClosestTarget(targetLayer, centerInBattlePanle, findRange, excludes);
}
