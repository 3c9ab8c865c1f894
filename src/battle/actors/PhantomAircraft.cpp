/*
 * Sets a phantom up from its owner and keeps it mirrored until its time runs out. InitAircraft has
 * to run before the first update: it takes the owner's transforms, presets and extra attributes
 * and works out the lifetime and damage ratio. Each update then runs the whole player step, counts
 * battling time and places the phantom last, so the mirrored position wins over any movement made
 * before it. The OnOwner handlers renew what came from the owner and leave the phantom's own ratio
 * alone.
 */
#include "battle/actors/PhantomAircraft.h"

#include "battle/core/BattleEntity.h"
#include "config/IBattleAttr.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace {

constexpr int32_t kInherent = static_cast<int32_t>(AttrSource::Inherent);
constexpr int32_t kInherited = static_cast<int32_t>(AttrSource::Inherited);
// Parts are walked from 0 up to and including TransformedPlugin, so a part numbered above it would
// not be copied from the owner.
constexpr int32_t kPartCount = static_cast<int32_t>(EmittingPartType::TransformedPlugin) + 1;

}  // namespace

void PhantomAircraft::InitAircraft(PlayerAircraft* ownerFighter, const PhantomSkillConfig* config) {
    owner_ = ownerFighter;
    if (config != nullptr) {
        skillConfig = *config;
    } else {
        engine::Debug::LogWarning(
            "Phantom spawned without its skill configuration; the skill's defaults apply");
        skillConfig = PhantomSkillConfig{};
    }
    ownerTransform = ownerFighter != nullptr ? ownerFighter->transform() : nullptr;
    engine::GameObject* ownerModel = ownerFighter != nullptr ? ownerFighter->modelRoot.get() : nullptr;
    ownerMRTransform = ownerModel != nullptr ? ownerModel->transform() : nullptr;

    ExtAttr ext;
    if (ownerFighter != nullptr)
        if (BattleEntity* main = ownerFighter->curEntity())
            ext = main->GetCombinedBattleAttr().fighterExtAttr;
    // A phantomDuration of 8 with an ext.duration of 2 gives 10 seconds.
    duration_ = skillConfig.phantomDuration + static_cast<float>(ext.duration);

    attrsData_.Init(this, ownerFighter, true);
    phantomBattleAttr_.Clear();
    // Taking 1 off turns a share into an offset: phantomAtkRatio 0.5 with mainVal 0.2 gives -0.3.
    phantomBattleAttr_.SetDDmgRatio(skillConfig.phantomAtkRatio + ext.mainVal - 1.0f);
    attrsData_.SetBattleAttr(kInherited, {});
    const BattleAttr* own[] = {&phantomBattleAttr_};
    attrsData_.SetBattleAttr(kInherent, own);
    attrsData_.SetEmitAttr(kInherited, {});
    attrsData_.SetSpecialAttr(kInherited, {});
    attrsData_.SetInheritedESAttrs();
    if (ownerFighter != nullptr)
        for (int32_t part = 0; part < kPartCount; ++part) {
            const auto p = static_cast<EmittingPartType>(part);
            SetEmittingPreset(p, ownerFighter->GetEmittingPreset(p));
        }

    SetIgnoreDamage(true);
    CheckHP(true, false);
    PositionThis();
    SetState(State::Pose);
    timer_ = 0.0f;
}

void PhantomAircraft::PositionThis() {
    engine::Transform* ownerT = ownerTransform.get();
    if (ownerT == nullptr) return;
    const engine::Camera* cam = unitCamera();
    // Without a camera the mirror line is world x 0. With the line at x 1, an owner at x 3 puts
    // the phantom at x -1.
    const float middle = cam != nullptr ? cam->ViewportToWorldPoint({0.5f, 0.5f, kMirrorDepth}).x : 0.0f;
    const engine::Vector3 o = ownerT->position();
    transform()->SetPosition({2.0f * middle - o.x, o.y, o.z});
    engine::GameObject* model = modelRoot.get();
    engine::Transform* ownerModel = ownerMRTransform.get();
    if (model == nullptr || ownerModel == nullptr) return;
    // Pitch and yaw as the owner's, the roll mirrored: it banks the other way.
    const engine::Vector3 e = ownerModel->localRotation().eulerAngles();
    model->transform()->SetLocalRotation(engine::Quaternion::Euler(e.x, e.y, -e.z));
}

void PhantomAircraft::UpdateState(float deltaTime) {
    PlayerAircraft::UpdateState(deltaTime);
    IBattleManager* manager = battleManager();
    // Time outside battling does not count, and once destruction has been forced the timer stands
    // still, so ForceDestroy is not called again from here.
    if (manager != nullptr && manager->IsBattlingState() && !forceDestroying()) {
        timer_ += deltaTime;
        if (timer_ >= duration_) {
            timer_ = 0.0f;
            ForceDestroy();
        }
    }
    PositionThis();
}

void PhantomAircraft::ToRevival() { SetState(State::Destroying); }

void PhantomAircraft::Clear() {
    PlayerAircraft::Clear();
    attrsData_.Clear();
    phantomBattleAttr_.Clear();
    timer_ = 0.0f;
    duration_ = 0.0f;
}

void PhantomAircraft::OnOwnerUnitAttrsChanged() {
    // Only the Inherited source is set again; the Inherent one, which holds the phantom's damage
    // ratio, stays as InitAircraft left it.
    attrsData_.SetBattleAttr(kInherited, {});
    attrsData_.SetEmitAttr(kInherited, {});
}

void PhantomAircraft::OnOwnerEmittingPresetChanged(EmittingPartType partType) {
    // With the owner gone, the phantom keeps the preset it has.
    if (PlayerAircraft* o = owner_.get()) SetEmittingPreset(partType, o->GetEmittingPreset(partType));
}

void PhantomAircraft::OnOwnerESAttrsChanged(EmittingPartType) { attrsData_.SetInheritedESAttrs(); }

void PhantomAircraft::OnOwnerSpecialAttrChanged() { attrsData_.SetSpecialAttr(kInherited, {}); }

void PhantomAircraft::SetSubBattleUnitActive(bool active) { SetActive(active); }

ENGINE_COMPONENT_DEFINE(PhantomAircraft)
