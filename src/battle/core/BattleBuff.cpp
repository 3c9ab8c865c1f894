/*
 * Turns rows of the buff table into live effects that stack, tick and expire on a part, a unit, an
 * emitting system or the player's fighter. Create picks the class for a row's type, and InitOwner
 * then takes from BuffOwner the one pointer that class works on. It has to succeed before the
 * first AddStack, because the hooks use the owner and def without testing them. AddStack starts
 * the buff once and applies one stack at a time, Update drives the periodic effect and the expiry,
 * and EndBuff undoes the stacks, tells the listeners and lets Clear drop subscriptions.
 */
#include "battle/core/BattleBuff.h"

#include <cmath>

#include "battle/core/BattleEntity.h"
#include "battle/core/BattleExtensions.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/InternalSkillData.h"
#include "battle/core/ObjBuffManager.h"
#include "config/IBattleAttr.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"

// A part is also an attribute manager, so both the general attribute buffs and the part buffs find
// their owner in it.
BuffOwner BuffOwner::Of(BattleEntity* entity) {
    BuffOwner o;
    o.attrManager = entity;
    o.entity = entity;
    return o;
}

BuffOwner BuffOwner::Of(BattleUnit* unit) {
    BuffOwner o;
    o.attrManager = unit;
    o.unit = unit;
    // The player's fighter is a unit too: its own buff manager must take the buffs made for the fighter.
    o.player = dynamic_cast<IPlayerAircraft*>(unit);
    return o;
}

BuffOwner BuffOwner::Of(EmittingSystem* emittingSystem) {
    BuffOwner o;
    o.emittingSystem = emittingSystem;
    return o;
}

BuffOwner BuffOwner::Of(IPlayerAircraft* player) {
    BuffOwner o;
    o.player = player;
    o.attrManager = player != nullptr ? player->attrManager() : nullptr;
    return o;
}

// The first view that is set wins, so the order matters: a fighter wrapped as a unit has both unit
// and player filled in, and answers with the unit pointer.
const void* BuffOwner::key() const {
    if (entity != nullptr) return entity;
    if (unit != nullptr) return unit;
    if (emittingSystem != nullptr) return emittingSystem;
    if (player != nullptr) return player;
    return attrManager;
}

// The object comes back bare: its definition and owner still have to be set. An unknown type gives
// null, which the caller has to test.
std::unique_ptr<BattleBuff> BattleBuff::Create(std::string_view type) {
    if (type == BattleBuffType::CommonAttr) return std::make_unique<CommonAttrBuff>();
    if (type == BattleBuffType::UnitSendToEntity) return std::make_unique<UnitSendBuffsToEntities>();
    if (type == BattleBuffType::EMP) return std::make_unique<EMP>();
    if (type == BattleBuffType::ImmuneEMP) return std::make_unique<ImmuneEMP>();
    if (type == BattleBuffType::BulletCarry) return std::make_unique<BulletBuff>();
    if (type == BattleBuffType::OverhealToSheild) return std::make_unique<OverhealToSheild>();
    if (type == BattleBuffType::HPRestoreDot) return std::make_unique<HPRestoreDot>();
    if (type == BattleBuffType::PlayerTransformAttr) return std::make_unique<PlayerTransformAttr>();
    if (type == BattleBuffType::TransformSkillCDElapsed) return std::make_unique<TransformSkillCDElapsed>();
    if (type == BattleBuffType::RestoreHpAfterUseUltimateSkill)
        return std::make_unique<RestoreHpAfterUseUltimateSkill>();
    return nullptr;
}

// Works before def is assigned too, logging id 0 and an empty type in that case.
void BattleBuff::LogWrongOwner(std::string_view ownerKind) const {
    engine::Debug::LogError(engine::Format("<color=red>Buff {0} ({1}) needs an owner of kind {2}.</color>",
                                           def ? def->id : 0, def ? def->type : std::string(), ownerKind));
}

// A call always restarts the duration and fires onAddBuff, even when no stack is gained. With
// maxStack 3, a fourth call leaves curStack at 3 but sets remainTime back to the full duration.
void BattleBuff::AddStack() {
    // The flag drops before StartBuff runs, so the start work is done once however many stacks
    // follow.
    if (isFirstAdd) {
        isFirstAdd = false;
        StartBuff();
    }
    if (curStack < def->maxStack && CheckCondition()) {
        ++curStack;
        ApplyOneStackBuffEffect();
    }
    remainTime = def->duration;
    onAddBuff.Invoke(this);
}

// curStack keeps its count while onBuffEnd runs, so listeners can still read totalValue. Clear
// comes last, after they have been told.
void BattleBuff::EndBuff() {
    RemoveAllStackBuffEffect();
    onBuffEnd.Invoke(this);
    Clear();
}

// An interval of 0 means no periodic effect and a duration of 0 means no expiry. With interval 1
// and frames of 0.4, the effect comes on the third frame, at 1.2, and the count starts again from
// 0.
void BattleBuff::Update(float deltaTime) {
    if (isStop) return;
    if (def->interval != 0.0f) {
        executedTime += deltaTime;
        if (executedTime >= def->interval) {
            // A failed condition still uses up the interval: the next try comes a whole interval
            // later, not on the next frame.
            if (CheckCondition()) ApplyDotEffect();
            // The remainder is dropped: at most one periodic effect per frame.
            executedTime = 0.0f;
        }
    }
    // Tested after the periodic part, so an effect falling due in the buff's last frame is still
    // applied before the buff ends.
    if (def->duration == 0.0f) return;
    remainTime -= deltaTime;
    if (remainTime <= 0.0f) OnTimeOut();
}

void BattleBuff::OnTimeOut() {
    // Stopped before the end is announced, so a further Update call returns at its first line.
    isStop = true;
    EndBuff();
}

// Hands over only the sets the row defines. They are tagged with the battle buff source, and
// RemoveAttrs passes the same set and the same tag to take them out again, so the two methods must
// stay in step.
void BattleBuff::AddAttrs(IBattleAttrManager* owner) {
    if (owner == nullptr) return;
    const auto source = static_cast<int32_t>(AttrSource::BattleBuff);
    if (def->battleAttr) BattleExtensions::AddBattleAttr(*owner, &*def->battleAttr, source);
    if (def->EmitAttr) BattleExtensions::AddEmitAttr(*owner, &*def->EmitAttr, source);
    if (def->specialAttr) BattleExtensions::AddSpecialAttr(*owner, &*def->specialAttr, source);
}

void BattleBuff::RemoveAttrs(IBattleAttrManager* owner) {
    if (owner == nullptr) return;
    const auto source = static_cast<int32_t>(AttrSource::BattleBuff);
    if (def->battleAttr) BattleExtensions::RemoveBattleAttr(*owner, &*def->battleAttr, source);
    if (def->EmitAttr) BattleExtensions::RemoveEmitAttr(*owner, &*def->EmitAttr, source);
    if (def->specialAttr) BattleExtensions::RemoveSpecialAttr(*owner, &*def->specialAttr, source);
}

// Undoes as many stacks as were applied, through the virtual hook, so a class that pairs its apply
// and remove hooks needs no code of its own here.
void BattleBuff::RemoveAllStackBuffEffect() {
    for (int32_t i = 0; i < curStack; ++i) RemoveOneStackBuffEffect();
}

// The base has nothing to compare a condition with, so the mere presence of a list, even an empty
// one, blocks new stacks and periodic effects. EntityBattleBuff replaces this with a real test.
bool BattleBuff::CheckCondition() { return conditions == nullptr; }

bool CommonAttrBuff::InitOwner(const BuffOwner& o) {
    return TakeOwner(owner, o.attrManager, "IBattleAttrManager");
}

bool EntityBattleBuff::InitOwner(const BuffOwner& o) { return TakeOwner(owner, o.entity, "BattleEntity"); }

void EntityBattleBuff::StartBuff() {
    if (def->effectPrefab.empty()) return;
    // A path that loads nothing is reported by the catalogue; the buff then simply shows nothing.
    const auto* prefab = engine::AssetCatalog::LoadAsset<engine::GameObject>(def->effectPrefab);
    if (prefab == nullptr) return;
    engine::GameObject* go = engine::Instantiate(prefab, owner->transform(), false);
    visualEffectTrans = go->transform();
}

// The effect object goes last, after the stacks are undone and the listeners have run.
void EntityBattleBuff::EndBuff() {
    BattleBuff::EndBuff();
    RemoveVisualEffect();
}

void EntityBattleBuff::RemoveVisualEffect() {
    // The pointer is asked whether the object still exists, since the effect may have been
    // destroyed along with the part it hangs on.
    if (engine::Transform* t = visualEffectTrans.get()) engine::Object::Destroy(t->gameObject());
    visualEffectTrans = nullptr;
}

// All the HP conditions must hold; one failure is enough to refuse. A condition of another type is
// passed over and does not block.
bool EntityBattleBuff::CheckCondition() {
    if (conditions == nullptr) return true;
    for (const BattleCondition& c : *conditions) {
        // Both kinds compare the part's HP fraction; the others are decided elsewhere.
        if ((c.type == "HpPct" || c.type == "DroneNum") &&
            !c.CheckByComparer(static_cast<float>(owner->hpPerc())))
            return false;
    }
    return true;
}

// The manager's answer decides whether shooting is switched, not the stack itself. The remove hook
// asks in the same way, so the ban follows the manager's record of the effect.
void EMP::ApplyOneStackBuffEffect() {
    if (ownManager != nullptr && ownManager->AddSpEffect(def->spEffect)) owner->SetShooting(false);
}

void EMP::RemoveOneStackBuffEffect() {
    if (ownManager != nullptr && ownManager->RemoveSpEffect(def->spEffect)) owner->SetShooting(true);
}

// The value is a share of the maximum HP per stack, rounded towards zero. A value of 0.25 with 2
// stacks on 1001 HP gives 0.5 * 1001 = 500.5, so 500 is restored.
void HPRestoreDot::ApplyDotEffect() {
    const float stacked = def->value * static_cast<float>(curStack);
    owner->Recover(static_cast<int64_t>(std::trunc(stacked * static_cast<float>(owner->hpMAX))));
}

void OverhealToSheild::StartBuff() {
    EntityBattleBuff::StartBuff();
    // The callback holds a plain pointer to this buff, so Clear has to unhook it before the buff
    // goes away.
    owner->OnOverHealed = [this](int64_t amount) { OnOverHealed(amount); };
    listening_ = true;
}

void OverhealToSheild::Clear() {
    // The flag limits this to a buff that has really started; one that never hooked in leaves the
    // owner's callback alone.
    if (listening_ && owner != nullptr) owner->OnOverHealed = nullptr;
    listening_ = false;
}

void OverhealToSheild::OnOverHealed(int64_t amount) {
    // The factor is whole: a value below 1 grants nothing.
    owner->GainSheild(amount * static_cast<int64_t>(std::trunc(def->value)));
}

bool UnitBattleBuff::InitOwner(const BuffOwner& o) { return TakeOwner(owner, o.unit, "BattleUnit"); }

// Runs once per interval from Update, and the number of stacks does not change what is sent.
void UnitSendBuffsToEntities::ApplyDotEffect() { owner->SendBuffsToAllEntities(def->childBuffIds); }

bool EmitterBattleBuff::InitOwner(const BuffOwner& o) {
    return TakeOwner(owner, o.emittingSystem, "EmittingSystem");
}

bool PlayerAircraftBuff::InitOwner(const BuffOwner& o) {
    return TakeOwner(owner, o.player, "PlayerAircraft");
}

// The events hold a plain pointer to this buff, so one destroyed without EndBuff must still
// unsubscribe. The owner therefore has to outlive the buff.
PlayerTransformAttr::~PlayerTransformAttr() { Clear(); }

void PlayerTransformAttr::StartBuff() {
    // Guards against subscribing twice, which would add the attributes twice for one release.
    if (listening_) return;
    owner->onActiveSkillReleased().AddListener<&PlayerTransformAttr::OnActiveSkillReleased>(this);
    owner->onActiveSkillFinished().AddListener<&PlayerTransformAttr::OnActiveSkillFinished>(this);
    listening_ = true;
}

void PlayerTransformAttr::Clear() {
    if (!listening_) return;
    owner->onActiveSkillReleased().RemoveListener<&PlayerTransformAttr::OnActiveSkillReleased>(this);
    owner->onActiveSkillFinished().RemoveListener<&PlayerTransformAttr::OnActiveSkillFinished>(this);
    listening_ = false;
}

// The attributes come in on release and go out in OnActiveSkillFinished. Both test for the same
// skill, so other active skills change nothing.
void PlayerTransformAttr::OnActiveSkillReleased(InternalSkillData* skill) {
    if (skill != nullptr && skill->IsSkill(InternalSkillId::Transform)) AddAttrs(owner->attrManager());
}

void PlayerTransformAttr::OnActiveSkillFinished(InternalSkillData* skill) {
    if (skill != nullptr && skill->IsSkill(InternalSkillId::Transform)) RemoveAttrs(owner->attrManager());
}

RestoreHpAfterUseUltimateSkill::~RestoreHpAfterUseUltimateSkill() { Clear(); }

void RestoreHpAfterUseUltimateSkill::StartBuff() {
    if (listening_) return;
    owner->onUltimateSkillReleased().AddListener<&RestoreHpAfterUseUltimateSkill::OnUltimateSkillReleased>(
        this);
    listening_ = true;
}

// Reached from EndBuff and again from the destructor; the flag turns the second call into a no-op.
void RestoreHpAfterUseUltimateSkill::Clear() {
    if (!listening_) return;
    owner->onUltimateSkillReleased().RemoveListener<&RestoreHpAfterUseUltimateSkill::OnUltimateSkillReleased>(
        this);
    listening_ = false;
}

// Stacks do not count here. A value of 0.25 on 1002 maximum HP gives 250.5, so 250 is restored.
void RestoreHpAfterUseUltimateSkill::OnUltimateSkillReleased(const UltimateSkillData*) {
    owner->Recover(static_cast<int64_t>(std::trunc(def->value * static_cast<float>(owner->hpMAX()))));
}

// Does nothing when the fighter has no such skill. With a value of 5, two stacks move the elapsed
// time on by 10.
void TransformSkillCDElapsed::ApplyOneStackBuffEffect() {
    if (InternalSkillData* skill = owner->GetActiveSkill(InternalSkillId::Transform))
        skill->cdElapsed += def->value;
}
