/*
 * Steers units as small state machines, one step per Update call. The path-following AI gives
 * orders through ToMove, SetPause and SetState and polls IsMoving to learn that a leg has ended,
 * while the drifting AI writes the transform itself. Both take the stage from one shared slot that
 * may be null. Startup has to come before Update, because both begin in Ready, where neither
 * advances its unit.
 */
#include "battle/core/BattleUnitAI.h"

#include <algorithm>

#include "battle/core/BattleExtensions.h"
#include "battle/core/BattleUnit.h"
#include "config/IBattleAttr.h"
#include "engine/core/Random.h"
#include "engine/core/RunScope.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/path/VertexPath.h"
#include "engine/render/Camera.h"

namespace {
IRunningStageController*& RunningStageSlot() {
    static IRunningStageController* stage = nullptr;
    return stage;
}
// The first callback empties the slot, the second tells whether it is filled. The slot does not
// own the stage, so a pointer left in it would dangle once the stage is destroyed.
const engine::RunScope::Entry runningStageEntry(
    "RunningStage", [] { RunningStageSlot() = nullptr; }, [] { return RunningStageSlot() != nullptr; });
}  // namespace

IRunningStageController* RunningStage::ins() { return RunningStageSlot(); }
void RunningStage::Set(IRunningStageController* stage) { RunningStageSlot() = stage; }

template <class TData>
BattleUnitAI<TData>::BattleUnitAI(BattleUnit* unit, std::shared_ptr<TData> aiData)
    : data(std::move(aiData)), targetUnit_(unit) {}

template <class TData>
void BattleUnitAI<TData>::SetTargetUnit(BattleUnit* unit) {
    targetUnit_ = unit;
}

template class BattleUnitAI<StandardUnitAIData>;
template class BattleUnitAI<VirusUnitAIData>;

StandardUnitAI::StandardUnitAI(BattleUnit* unit, std::shared_ptr<Data> aiData)
    : BattleUnitAI<Data>(unit, std::move(aiData)) {
    if (data) {
        if (unit != nullptr) unit->isLookOnMoving = data->isLookOnMoving;
        // Copied because UpdateWorking counts during_ down; the configuration is held by
        // shared_ptr and must keep its value for other holders.
        during_ = data->unitDuring;
        reentryTime = data->unitReentryTime;
    }
}

const engine::VertexPath* StandardUnitAI::enterVertexPath() const {
    return data ? data->enterVertexPath.get() : nullptr;
}
const engine::VertexPath* StandardUnitAI::exitVertexPath() const {
    return data ? data->exitVertexPath.get() : nullptr;
}
const engine::VertexPath* StandardUnitAI::walkVertexPath() const {
    return data ? data->walkVertexPath.get() : nullptr;
}
const std::vector<StageData::BatchLoopAttr>* StandardUnitAI::loopAttr() const {
    return data ? &data->loopAttr : nullptr;
}

// Reads data and its first two entries unchecked, relying on SetState to refuse shorter lists
// before Working begins.
float StandardUnitAI::RandomWalkCD() const { return engine::Random::Range(data->walkCD[0], data->walkCD[1]); }

// The clamp keeps the last row current once all rows are used up: with 3 rows and curFranticCount_
// at 3, index 2 is returned.
const StageData::BatchLoopAttr* StandardUnitAI::CurLoopRow() const {
    const auto* rows = loopAttr();
    if (rows == nullptr || rows->empty()) return nullptr;
    const int32_t last = static_cast<int32_t>(rows->size()) - 1;
    return &(*rows)[static_cast<size_t>(std::clamp(curFranticCount_, 0, last))];
}

void StandardUnitAI::SetState(State aState) {
    BattleUnit* unit = targetUnit();
    if (unit == nullptr) return;
    // The body never repeats; break only leads to the assignment below. A state with nothing to do
    // falls into the next if, so a unit with no entry path, a during_ of 0 and no exit path goes
    // from Entrying to Sleeping in one call.
    for (;;) {
        if (aState == State::Entrying) {
            if (data && data->enterVertexPath) {
                unit->ToMove(data->enterVertexPath);
                unit->SetPhySync(true);
                break;
            }
            aState = State::Working;
        }
        if (aState == State::Working) {
            // Zero skips the working phase. A negative value works without a time limit, since
            // UpdateWorking counts down only positive ones.
            if (during_ != 0.0f) {
                // A working AI needs the two bounds of its walk pause.
                if (data && data->walkCD.size() < 2) {
                    curState_ = State::Ready;
                    unit->Refuse("has a standard AI whose walkCD holds fewer than two values");
                    return;
                }
                if (data) walkCD = RandomWalkCD();
                unit->SetPhySync(true);
                break;
            }
            aState = State::Exiting;
        }
        if (aState == State::Exiting) {
            if (data && data->exitVertexPath) {
                unit->ToMove(data->exitVertexPath);
                break;
            }
            aState = State::Sleeping;
        }
        break;
    }
    curState_ = aState;
    if (aState == State::Sleeping && BattleUnitSleep) BattleUnitSleep(unit);
}

// Applies each row at most once. Unlike CurLoopRow this does not clamp: with two rows, the third
// trigger adds nothing, so the last row's attributes do not pile up.
void StandardUnitAI::ApplyFranticAttrs() {
    const auto* rows = loopAttr();
    BattleUnit* unit = targetUnit();
    if (rows == nullptr || unit == nullptr || curFranticCount_ >= static_cast<int32_t>(rows->size())) return;
    const StageData::BatchLoopAttr& row = (*rows)[static_cast<size_t>(curFranticCount_)];
    const int32_t source = static_cast<int32_t>(AttrSource::BatchLoop);
    if (row.battleAttr) BattleExtensions::AddBattleAttr(*unit, &*row.battleAttr, source);
    if (row.emitAttr) BattleExtensions::AddEmitAttr(*unit, &*row.emitAttr, source);
    ++curFranticCount_;
}

void StandardUnitAI::Update(float deltaTime) {
    BattleUnit* unit = targetUnit();
    if (unit == nullptr) return;
    switch (curState_) {
        case State::Exiting:
            if (!unit->IsMoving()) SetState(State::Sleeping);
            break;
        case State::Working: {
            walkTime += deltaTime;
            // Type 2 rows count working time, type 1 rows count entry passes. The reset measures
            // each row from the previous trigger: counts of 10 and 5 fire at about 10 and 15.
            if (const StageData::BatchLoopAttr* row = CurLoopRow();
                row != nullptr && row->type == 2 && walkTime >= row->count) {
                isFrantic_ = true;
                walkTime = 0.0f;
                ApplyFranticAttrs();
            }
            UpdateWorking(deltaTime);
            break;
        }
        case State::Entrying:
            UpdateEntrying(deltaTime);
            break;
        default:
            break;
    }
}

void StandardUnitAI::UpdateEntrying(float deltaTime) {
    BattleUnit* unit = targetUnit();
    if (unit->IsMoving()) {
        if (unit->IsPuppetState()) SetState(State::Working);
        return;
    }
    if (reentryTime <= 0.0f) {
        SetState(State::Working);
        return;
    }
    // A negative reentryCD means that no wait is running, so this block runs once per finished
    // pass. The countdown starts in the same call: a reentryTime of 2 with steps of 0.5 relaunches
    // the unit on the fourth call, which sets the marker back to -1.
    if (reentryCD < 0.0f) {
        reentryCD = reentryTime;
        pathLoopCount_ += 1.0f;
        if (const StageData::BatchLoopAttr* row = CurLoopRow()) {
            if (row->type == 1 && pathLoopCount_ >= row->count) {
                isFrantic_ = true;
                IRunningStageController* stage = RunningStage::ins();
                engine::Camera* cam = stage != nullptr ? stage->stageCamera() : nullptr;
                if (cam != nullptr) {
                    // The top edge of the view is at viewport y 1, so y 2 lies a full view height
                    // above it. Reusing the unit's own depth keeps the new point equally far from
                    // the camera.
                    const float depth = cam->WorldToViewportPoint(unit->transform()->position()).z;
                    const engine::Vector3 above =
                        cam->ViewportToWorldPoint({engine::Random::Range(0.0f, 1.0f), 2.0f, depth});
                    const engine::Vector3 local = unit->transform()->localPosition();
                    unit->transform()->SetLocalPosition({above.x, local.y, above.z});
                }
                pathLoopCount_ = 0.0f;
                ApplyFranticAttrs();
            }
        } else if (const engine::VertexPath* enter = enterVertexPath()) {
            // Reached only without loop rows. With rows that are not yet due, the unit waits where
            // its pass ended, and ToMove rewinds the distance when it sets off again.
            unit->transform()->SetLocalPosition(
                enter->GetPointAtDistance(0.0f, engine::EndOfPathInstruction::Stop));
        }
        unit->SetPause(true);
        unit->SetState(BattleUnit::State::Ready);
    }
    reentryCD -= deltaTime;
    if (reentryCD > 0.0f) return;
    unit->SetState(BattleUnit::State::Normal);
    unit->SetPause(false);
    reentryCD = -1.0f;
    // isFrantic_ is never cleared, so from the first trigger on every relaunch is a dive at the
    // player, ending at local z -1 or below, instead of the entry path.
    if (isFrantic_)
        unit->ToMove(-1.0f);
    else if (data && data->enterVertexPath)
        unit->ToMove(data->enterVertexPath);
}

void StandardUnitAI::UpdateWorking(float deltaTime) {
    BattleUnit* unit = targetUnit();
    if (during_ > 0.0f) {
        during_ -= deltaTime;
        if (during_ <= 0.0f) SetState(State::Exiting);
    }
    if (unit->IsPuppetState() || unit->IsSelfDestructState()) {
        unit->StopMove();
        return;
    }
    if (unit->IsDied() && !(unit->m_NotDestroyOnDeath && unit->m_MoveOnDeath)) {
        unit->StopMove();
        return;
    }
    if (unit->IsMoving()) return;
    if (walkCD >= 0.0f) {
        walkCD -= deltaTime;
        if (walkCD <= 0.0f && data) {
            if (data->walkVertexPath) unit->ToMove(data->walkVertexPath, data->walkType, false);
            walkCD = RandomWalkCD();
        }
    }
    if (data && data->isLook && unit->objManagerProxy() != nullptr &&
        unit->objManagerProxy()->CurPlayerTransform() != nullptr)
        unit->LookAtPlayer(deltaTime);
}

VirusUnitAI::VirusUnitAI(BattleUnit* unit, std::shared_ptr<Data> aiData, bool beBorn)
    : BattleUnitAI<Data>(unit, std::move(aiData)), isBeBorn(beBorn) {
    IRunningStageController* stage = RunningStage::ins();
    IBattleViewportController* vp = stage != nullptr ? stage->vpController() : nullptr;
    hasStage_ = vp != nullptr;
    if (vp != nullptr) vp->GetBattleTopDownLimit(topLimit_, downLimit_);
}

engine::Vector3 VirusUnitAI::RandomDirection(const std::vector<float>& angles) {
    if (angles.empty()) return {0.0f, 0.0f, -1.0f};
    // Angles are measured from +z towards +x, so 0 points up and 90 right. The default bornAngles,
    // 290 to 430, equal -70 to 70: a fan around straight up.
    const float a = angles.size() == 1 ? angles[0] : engine::Random::Range(angles[0], angles[1]);
    const float rad = a * engine::Mathf::Deg2Rad;
    return {std::sin(rad), 0.0f, std::cos(rad)};
}

void VirusUnitAI::Startup() {
    BattleUnit* unit = targetUnit();
    if (unit == nullptr) return;
    if (!hasStage_) {
        unit->Refuse("has a virus AI without a running stage and its viewport controller");
        return;
    }
    curMoveDir_ =
        RandomDirection(isBeBorn ? bornAngles : (data ? data->moveDir : std::vector<float>{})).normalized();
    RefreshPlayerMoveState();
    curState_ = State::Working;
}

void VirusUnitAI::SetState(State aState) {
    // A further hit during BeHit sets the slow speed again but leaves curHitTime running. With a
    // hitReactionTime of 0.5, hits at 0 and 0.4 still end the slowdown at about 0.5.
    if (aState == State::BeHit && data) curHitSpeed_ = data->hitSlowDownSpeed;
    curState_ = aState;
}

void VirusUnitAI::RefreshPlayerMoveState() {
    isMoveToLeft = curMoveDir_.x < 0.0f;
    isMoveToUp = curMoveDir_.z > 0.0f;
}

engine::Transform* VirusUnitAI::TargetUnitTrans() {
    if (!_targetUnitTrans)
        if (BattleUnit* unit = targetUnit()) _targetUnitTrans = unit->transform();
    return _targetUnitTrans.get();
}

void VirusUnitAI::Move() {
    engine::Transform* t = TargetUnitTrans();
    BattleUnit* unit = targetUnit();
    if (t == nullptr || unit == nullptr) return;
    t->SetPosition(t->position() +
                   curMoveDir_ * (unit->m_MoveSpeed * curHitSpeed_ * engine::Time::deltaTime()));
}

void VirusUnitAI::Update(float) {
    engine::Transform* t = TargetUnitTrans();
    if (t == nullptr || !hasStage_) return;
    if (curState_ == State::Working) {
        Move();
    } else if (curState_ == State::BeHit) {
        Move();
        curHitTime += engine::Time::deltaTime();
        if (data && curHitTime >= data->hitReactionTime) {
            curState_ = State::Working;
            curHitTime = 0.0f;
            curHitSpeed_ = 1.0f;
        }
    }
    IRunningStageController* stage = RunningStage::ins();
    IBattleViewportController* vp = stage != nullptr ? stage->vpController() : nullptr;
    if (vp == nullptr) return;
    engine::Vector3 p = t->position();
    leftRightLimit = vp->CalcPlayerPosLimit(p.z);
    // Only a unit heading outwards is turned; otherwise one still past the edge on the next call
    // would flip back again. The flags keep their old values until RefreshPlayerMoveState below,
    // so the second test cannot undo the first.
    if (p.x <= leftRightLimit.x && isMoveToLeft) curMoveDir_.x = -curMoveDir_.x;
    if (p.x >= leftRightLimit.y && !isMoveToLeft) curMoveDir_.x = -curMoveDir_.x;
    // p changes along with the transform, so the next test sees the top edge: a unit drifting down
    // keeps its course, while one that was already heading up is turned down.
    if (p.z <= downLimit_) {
        p.z = topLimit_;
        t->SetPosition(p);
    }
    if (p.z >= topLimit_ && isMoveToUp) curMoveDir_.z = -curMoveDir_.z;
    RefreshPlayerMoveState();
}
