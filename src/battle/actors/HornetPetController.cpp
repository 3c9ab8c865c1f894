/*
 * Moves a group of up to eight pets through a cycle: wait in the fighter's cabin, leave it, hold
 * beside the fighter, chase and shoot a target, then return. Init copies the tuning values and
 * builds the pets, Ready arms the cycle, and Update runs the step that belongs to mCurrState and
 * picks the next state. Pets, ready offsets, formation places and damping velocities are lists
 * matched by index, so a pet that could not be made keeps an empty place. The tracking anchor is
 * shared between groups.
 */
#include "battle/actors/HornetPetController.h"

#include <algorithm>
#include <cmath>

#include "battle/actors/PetData.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnit.h"
#include "config/AssistSkillConfig.h"
#include "config/IBattleAttr.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RunScope.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/Format.h"

namespace {

constexpr int32_t kInherited = static_cast<int32_t>(AttrSource::Inherited);
constexpr int32_t kHornetType = static_cast<int32_t>(PetType::Hornet);
// Extra smoothing time, in seconds, for each step of Stagger: pets with staggers 0, 1 and 2 get 0,
// 0.05 and 0.1 on top of the common value.
constexpr float kStagger = 0.05f;
constexpr float kFormedSize = 1.8000001f;
constexpr float kCabinReach = 0.05f;

// Turns the node toward the direction's heading by at most maxDegrees; pitch and roll stay.
void LookAt(engine::Transform& node, const engine::Vector3& direction, float maxDegrees) {
    // A direction with almost no length has no heading, as when a pet already sits on its goal;
    // the node then keeps its rotation.
    if (direction.sqrMagnitude() < engine::Vector3::kEpsilonNormalSqrt) return;
    const float yaw = engine::Quaternion::LookRotation(direction).eulerAngles().y;
    const engine::Quaternion current = node.rotation();
    const engine::Vector3 e = current.eulerAngles();
    node.SetRotation(
        engine::Quaternion::RotateTowards(current, engine::Quaternion::Euler(e.x, yaw, e.z), maxDegrees));
}

// The static is built on the first call, so anchorEntry below can take a reference to it during
// static initialisation.
engine::Ptr<engine::Transform>& AnchorSlot() {
    static engine::Ptr<engine::Transform> anchor;
    return anchor;
}
// The pets' anchor is the run's scene's.
const engine::RunScope::Entry anchorEntry =
    engine::RunScope::Value("HornetPetController::anchor", AnchorSlot());

}  // namespace

const engine::Vector3 HornetPetController::kFormationSlots[kMaxPets] = {
    {-0.4f, 0.0f, -0.3f}, {-0.2f, 0.0f, -0.3f}, {0.0f, 0.0f, -0.3f}, {0.2f, 0.0f, -0.3f},
    {-0.3f, 0.0f, 0.0f},  {-0.1f, 0.0f, 0.0f},  {0.1f, 0.0f, 0.0f},  {0.3f, 0.0f, 0.0f},
};

// Capacity for the largest group is taken once; the position lists never outgrow it, so a new
// formation draw during play does not allocate.
HornetPetController::HornetPetController() {
    petUnits_.reserve(kMaxPets);
    destroyingPets_.reserve(kMaxPets);
    readyOffsetPos_.reserve(kMaxPets);
    trackingLocalPos_.reserve(kMaxPets);
    currVelocities_.reserve(kMaxPets);
    tempPos_.reserve(kMaxPets * 2);
}

HornetPetController::~HornetPetController() = default;

void HornetPetController::LogMissingConfig(const PetData* petData) {
    engine::Debug::LogError(
        engine::Format("<color=red>Hornet pet group {0} has no pet configuration; skipped</color>",
                       petData != nullptr ? petData->uniqueId : -1));
}

engine::Transform* HornetPetController::SharedAnchor() {
    engine::Ptr<engine::Transform>& slot = AnchorSlot();
    if (!slot) slot = engine::GameObject::Create(kAnchorName)->transform();
    return slot.get();
}

void HornetPetController::Init(PlayerAircraft* ownerFighter, const PetData* petData,
                               const void* otherConfig) {
    if (otherConfig == nullptr) {
        // Without its configuration the group cannot fly its formation: it stays empty.
        LogMissingConfig(petData);
        // isInitialized_ is not set on this path, and Ready, Update and RenewPets do nothing
        // without it.
        return;
    }
    owner = ownerFighter;
    data = petData;
    petConfig = static_cast<const PetConfig*>(otherConfig);
    lockDist_ = petConfig->lockDist;
    trackingSmoothTime = petConfig->trackingSmoothTime;
    trackingMaxSpeed = petConfig->trackingMaxSpeed;
    trackingTurnSpeed = petConfig->trackingTurnSpeed;
    backSmoothTime = petConfig->backSmoothTime;
    backMaxSpeed = petConfig->backMaxSpeed;
    turnSpeed = petConfig->turnSpeed;
    // A missing petData counts as zero pets. Any count is clamped to the formation: 10 becomes 8
    // and -1 becomes 0. The warning may read petData freely, since a count above the limit means
    // it is not null.
    const int32_t wanted = petData != nullptr ? petData->count : 0;
    if (wanted > kMaxPets)
        engine::Debug::LogWarning(
            engine::Format("Hornet pet group {0} asks for {1} pets; the formation holds {2}",
                           petData->uniqueId, wanted, kMaxPets));
    petCount_ = std::clamp(wanted, 0, kMaxPets);
    // Truncated, so with an odd count the second half is the larger one: 5 pets split into 2 and
    // 3.
    halfPetCount_ = static_cast<int32_t>(static_cast<float>(petCount_) * 0.5f);
    // Must come before InternalInitPets, which already sets a special attribute on attrsData_. The
    // state is left as it was: the group does not fly until Ready is called.
    attrsData_.Init(this, ownerFighter, false);
    InternalInitPets();
    isInitialized_ = true;
}

// Appends to the lists without clearing them, so a caller that builds the group again must empty
// them first, as RenewPets and Clear do.
void HornetPetController::InternalInitPets() {
    PlayerAircraft* fighter = owner.get();
    if (fighter == nullptr || data == nullptr) return;
    SharedAnchor();
    const int32_t anchors = static_cast<int32_t>(fighter->Pet_Anchors.size());
    for (int32_t i = 0; i < petCount_; ++i) {
        // The first half of the group takes anchors from the start of the list, the second from
        // its middle. With 8 anchors and 6 pets the indices are 0, 1, 2 and 4, 5, 6.
        const int32_t index = i < halfPetCount_ ? i : anchors / 2 + i - halfPetCount_;
        // A fighter with too few anchors lends itself: the ready point sits on it.
        engine::Transform* anchor = fighter->GetPetAnchor(index);
        readyOffsetPos_.push_back(anchor != nullptr ? anchor->localPosition() : engine::Vector3::zero());
        currVelocities_.push_back(engine::Vector3::zero());
    }
    const engine::Vector3 cabin = CabinPoint();
    // A template the pool cannot make leaves an empty slot, so the lists stay in step.
    for (int32_t i = 0; i < petCount_; ++i) petUnits_.emplace_back(MakePet(cabin));
    SetPetAttrs();
    attrsData_.SetSpecialAttr(kInherited, {});
}

// Runs when the pets are built and again when the owner's attributes change. The group gets two
// sources: its own data and the fighter's bonus for hornet pets. The bonus stays empty when the
// fighter has no current entity or no entry for this pet type.
void HornetPetController::SetPetAttrs() {
    PlayerAircraft* fighter = owner.get();
    if (fighter == nullptr || data == nullptr) return;
    // Cleared before adding, or the fighter's bonus would pile up with each change of its
    // attributes.
    petBattleAttr_.Clear();
    if (BattleEntity* main = fighter->curEntity()) {
        const BattleAttr& combined = main->GetCombinedBattleAttr();
        auto it = combined.petAttrDic.find(kHornetType);
        if (it != combined.petAttrDic.end() && it->second)
            petBattleAttr_.BattleAttrBase::Add(it->second.get());
    }
    const BattleAttr* battle[] = {&data->battleAttr, &petBattleAttr_};
    SetGroupAttrs(battle);
    RefillPetHP();
}

void HornetPetController::Ready() {
    if (isInitialized_) mCurrState = State::Ready;
}

engine::Vector3 HornetPetController::CabinPoint() const {
    PlayerAircraft* fighter = owner.get();
    return fighter != nullptr ? fighter->transform()->TransformPoint(initOffset_) : initOffset_;
}

// For 6 pets the result is 0, 1, 2, 0, 1, 2. A single pet has a half of 0, which must not be used
// as a divisor, so its index is returned as it is.
int32_t HornetPetController::Stagger(int32_t index) const {
    return halfPetCount_ != 0 ? index % halfPetCount_ : index;
}

// Deals the slots out at random without repeats: a drawn slot is erased from the working copy, so
// no two pets share one. With 6 pets, 2 of the 8 slots stay free. An empty pet place draws a slot
// too, which keeps the indices matched.
void HornetPetController::CalcTrackingPos() {
    tempPos_.assign(std::begin(kFormationSlots), std::end(kFormationSlots));
    trackingLocalPos_.clear();
    for (size_t i = 0; i < petUnits_.size() && !tempPos_.empty(); ++i) {
        const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(tempPos_.size()));
        trackingLocalPos_.push_back(tempPos_[static_cast<size_t>(pick)]);
        tempPos_.erase(tempPos_.begin() + pick);
    }
    formationSize_ = kFormedSize;
}

// Entered from BattleReady, TrackingIdle and TrackingBack, with a fresh formation each time.
// Shooting starts off; UpdateTracking turns it on for each pet once it is near the anchor.
void HornetPetController::TrackAndShoot() {
    CalcTrackingPos();
    ForEachPet([](BattleUnit& pet) {
        pet.SetState(BattleUnit::State::Normal);
        pet.SetShooting(false);
    });
    mCurrState = State::Tracking;
}

void HornetPetController::SetAllShooting(bool value) {
    ForEachPet([&](BattleUnit& pet) { pet.SetShooting(value); });
}

void HornetPetController::ResetRotation(float maxDegrees) {
    ForEachPet([&](BattleUnit& pet) {
        engine::Transform& t = *pet.transform();
        const engine::Vector3 e = t.rotation().eulerAngles();
        // DeltaAngle wraps around the circle, so a heading of 360 counts as already straight.
        // Otherwise only the heading turns toward 0, while pitch and roll are kept.
        if (engine::Mathf::Approximately(engine::Mathf::DeltaAngle(e.y, 0.0f), 0.0f)) return;
        t.SetRotation(engine::Quaternion::RotateTowards(
            t.rotation(), engine::Quaternion::Euler(e.x, 0.0f, e.z), maxDegrees));
    });
}

// Moves each pet toward its ready point, which turns and travels with the fighter, and adds the
// path flown to readyTravelled for CheckReady. It relies on Update having checked that the fighter
// exists.
void HornetPetController::SmoothMoveToReadyPos(float smoothTime, float timeDiff, float maxSpeed,
                                               bool autoOrientation, float lookAtSpeed, float deltaTime) {
    PlayerAircraft* fighter = owner.get();
    // Zero or less means no speed limit; ExitCabin passes 0 for this.
    const float cap = maxSpeed > 0.0f ? maxSpeed : engine::Mathf::Infinity;
    for (size_t i = 0; i < petUnits_.size() && i < readyOffsetPos_.size(); ++i) {
        BattleUnit* pet = petUnits_[i].get();
        if (pet == nullptr) continue;
        engine::Transform& t = *pet->transform();
        const engine::Vector3 target = fighter->transform()->TransformPoint(readyOffsetPos_[i]);
        const engine::Vector3 from = t.position();
        if (autoOrientation) LookAt(t, target - from, lookAtSpeed);
        const float smoothing = smoothTime + static_cast<float>(Stagger(static_cast<int32_t>(i))) * timeDiff;
        const engine::Vector3 to =
            engine::Vector3::SmoothDamp(from, target, currVelocities_[i], smoothing, cap, deltaTime);
        t.SetPosition(to);
        readyTravelled += engine::Vector3::Distance(from, to);
    }
}

void HornetPetController::SmoothMoveToInitPos(float smoothTime, float timeDiff, float deltaTime) {
    PlayerAircraft* fighter = owner.get();
    // Added in world space: the cabin the pets dive into does not turn with the fighter.
    const engine::Vector3 target = fighter->transform()->position() + initOffset_;
    for (size_t i = 0; i < petUnits_.size(); ++i) {
        BattleUnit* pet = petUnits_[i].get();
        if (pet == nullptr) continue;
        engine::Transform& t = *pet->transform();
        const float smoothing = smoothTime + static_cast<float>(Stagger(static_cast<int32_t>(i))) * timeDiff;
        t.SetPosition(engine::Vector3::SmoothDamp(t.position(), target, currVelocities_[i], smoothing,
                                                  engine::Mathf::Infinity, deltaTime));
    }
}

// Starts the measure of a flight to the ready points by summing the straight distances from where
// the pets are now. Call it after the pets have been placed and before the first move, or the sum
// will not match the path that follows.
void HornetPetController::ResetReadyTravelled() {
    readyTravelled = 0.0f;
    targetReadyDistance = 0.0f;
    PlayerAircraft* fighter = owner.get();
    for (size_t i = 0; i < petUnits_.size() && i < readyOffsetPos_.size(); ++i)
        if (BattleUnit* pet = petUnits_[i].get())
            targetReadyDistance += engine::Vector3::Distance(
                pet->transform()->position(), fighter->transform()->TransformPoint(readyOffsetPos_[i]));
}

// The group arrives as a whole, by either of two tests. Six pets each 0.5 away give a target of
// 3.0, reached once their summed path passes 2.9. As a moving fighter can shift the ready points,
// a summed speed below 0.8 also counts as arrived. A group without pets passes at once.
bool HornetPetController::CheckReady() const {
    if (readyTravelled > targetReadyDistance - 0.1f) return true;
    float speed = 0.0f;
    for (const engine::Vector3& v : currVelocities_) speed += v.magnitude();
    return speed < 0.8f;
}

void HornetPetController::UpdateTracking(BattleEntity& target, float deltaTime) {
    engine::Transform& anchor = *SharedAnchor();
    const engine::Vector3 goal = target.positionInBattlePlane();
    const engine::Vector3 d = (goal - anchor.position()).normalized();
    const float turn = trackingTurnSpeed * deltaTime;
    LookAt(anchor, d, turn);
    // The anchor is towed, not flown: it stays put within lockDist_ of the target and is otherwise
    // set straight to that distance. With a distance of 2 and a target 10 ahead, it jumps to 8,
    // and the pets smooth out the jump by damping toward their slots.
    if (engine::Vector3::Distance(anchor.position(), goal) > lockDist_)
        anchor.SetPosition(goal - d * lockDist_);
    for (size_t i = 0; i < petUnits_.size(); ++i) {
        BattleUnit* pet = petUnits_[i].get();
        if (pet == nullptr || i >= trackingLocalPos_.size()) continue;
        engine::Transform& t = *pet->transform();
        LookAt(t, (goal - t.position()).normalized(), turn);
        t.SetPosition(engine::Vector3::SmoothDamp(t.position(), anchor.TransformPoint(trackingLocalPos_[i]),
                                                  currVelocities_[i], trackingSmoothTime * deltaTime,
                                                  trackingMaxSpeed, deltaTime));
        // Measured after the move and to the anchor, not to the target, so a pet that falls behind
        // stops shooting until it catches up.
        pet->SetShooting(engine::Vector3::Distance(t.position(), anchor.position()) < formationSize_);
    }
}

void HornetPetController::Update(float deltaTime) {
    PlayerAircraft* fighter = owner.get();
    if (!isInitialized_ || fighter == nullptr) return;
    BattleEntity* target = fighter->targetForPet.get();
    // Smoothing time of the cabin moves, three frames long: 0.05 seconds at 60 frames per second.
    const float q = 3.0f * deltaTime;
    switch (mCurrState) {
        case State::None:
            break;
        case State::Ready: {
            const engine::Vector3 cabin = CabinPoint();
            // The waiting pets are carried along each frame, so they start from the cabin wherever
            // the fighter is when a target appears. ResetReadyTravelled below measures from this
            // position.
            ForEachPet([&](BattleUnit& pet) { pet.transform()->SetPosition(cabin); });
            if (target != nullptr) {
                ForEachPet([](BattleUnit& pet) {
                    pet.SetActive(true);
                    if (auto* ps = pet.GetComponentInChildren<engine::ParticleSystem>()) ps->Play(true);
                });
                ResetReadyTravelled();
                mCurrState = State::ExitCabin;
            }
            break;
        }
        case State::ExitCabin:
            SmoothMoveToReadyPos(q, kStagger, 0.0f, false, 0.0f, deltaTime);
            // The target is not looked at here: the pets finish leaving the cabin first, and
            // BattleReady then decides whether to attack or go back.
            if (CheckReady()) {
                mCurrState = State::BattleReady;
                idleTimer_ = readyIdleDelay;
            }
            break;
        case State::BattleReady:
            ResetRotation(turnSpeed * deltaTime);
            SmoothMoveToReadyPos(backSmoothTime * deltaTime, kStagger, backMaxSpeed, false, 0.0f, deltaTime);
            if (target != nullptr) {
                TrackAndShoot();
            } else {
                idleTimer_ -= deltaTime;
                if (idleTimer_ <= 0.0f) mCurrState = State::EnterCabin;
            }
            break;
        case State::Tracking:
            if (target != nullptr) {
                UpdateTracking(*target, deltaTime);
            } else {
                // Shooting is not switched off yet. The pets hold their positions and their
                // shooting state for trackingIdleDelay, so a new target within that second is
                // taken up without a flight back.
                mCurrState = State::TrackingIdle;
                idleTimer_ = trackingIdleDelay;
            }
            break;
        case State::TrackingIdle:
            if (target != nullptr) {
                TrackAndShoot();
            } else {
                idleTimer_ -= deltaTime;
                if (idleTimer_ <= 0.0f) {
                    SetAllShooting(false);
                    ResetReadyTravelled();
                    mCurrState = State::TrackingBack;
                }
            }
            break;
        case State::TrackingBack:
            if (target != nullptr) {
                TrackAndShoot();
                break;
            }
            // The facing speed is per frame, not per second.
            SmoothMoveToReadyPos(backSmoothTime * deltaTime, kStagger, backMaxSpeed, true, turnSpeed,
                                 deltaTime);
            if (CheckReady()) {
                mCurrState = State::BattleReady;
                idleTimer_ = readyIdleDelay;
            }
            break;
        case State::EnterCabin: {
            SmoothMoveToInitPos(q, kStagger, deltaTime);
            // Must be the same world-space point SmoothMoveToInitPos steers to. CabinPoint turns
            // with the fighter: at a roll of 90 degrees it would lie about 0.21 away, beyond
            // kCabinReach, and the pets would never be hidden.
            const engine::Vector3 cabin = fighter->transform()->position() + initOffset_;
            bool allHidden = true;
            ForEachPet([&](BattleUnit& pet) {
                if (pet.isActive() &&
                    engine::Vector3::Distance(pet.transform()->position(), cabin) < kCabinReach) {
                    pet.transform()->SetRotation(engine::Quaternion::identity());
                    pet.SetActive(false);
                }
                allHidden = allHidden && !pet.isActive();
            });
            // Pets arrive at different times because of the stagger, so the state changes only
            // when the last one is hidden. A target that appears during the dive waits until then
            // and is picked up by Ready on the next update.
            if (allHidden) mCurrState = State::Ready;
            break;
        }
    }
    ForEachPet([&](BattleUnit& pet) {
        if (pet.isActive()) pet.UpdateState(deltaTime);
    });
    // Runs in every state, None included, so pets that are dying after ForceDestroy are still
    // stepped.
    StepDyingPets(deltaTime);
}

// Rebuilds the group with the count and tuning from Init. The state is not touched, so after
// ForceDestroy the group stays idle until Ready is called.
void HornetPetController::RenewPets() {
    if (!isInitialized_) return;
    // Live pets (a revival without a death before it) go back first, or they would be lost to the pool.
    ReleasePets(false);
    readyOffsetPos_.clear();
    currVelocities_.clear();
    trackingLocalPos_.clear();
    InternalInitPets();
}

void HornetPetController::ForceDestroy() {
    ForceDestroyPets();
    mCurrState = State::None;
}

void HornetPetController::Clear() {
    ReleasePets(true);
    // The index-matched lists go together with the pets, or a later Init would append its offsets
    // behind the old ones.
    readyOffsetPos_.clear();
    currVelocities_.clear();
    trackingLocalPos_.clear();
    petBattleAttr_.Clear();
    mCurrState = State::None;
    petConfig = nullptr;
    ForgetGroup();
}
