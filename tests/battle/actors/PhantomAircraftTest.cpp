/*
 * Spawns a mirror copy of a fighter through the fighter's active skill and checks what the copy
 * inherits, where it stands and when it goes. The fixture registers an inactive template, gives
 * the fighter a config, extra attributes and the skill, and puts it in the Normal state; Spawn
 * then releases the skill and fetches the copy from the fighter's list. After that the tests step
 * the owner, and the owner steps the copy. The last test repeats this with a content fighter and
 * its own config.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "FighterTestSupport.h"
#include "battle/actors/PhantomAircraft.h"
#include "battle/core/BattleExtensions.h"
#include "config/AssistSkillConfig.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"

namespace actors_test {
namespace {

class PhantomAircraftTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        // The screen's vertical middle line lies at x = 2.
        camera->transform()->SetPosition({2.0f, 20.0f, 0.0f});
        fighter->SetBattlePlane(camera, engine::Plane(engine::Vector3::up(), 0.0f));
        engine::GameObject* root = engine::GameObject::Create("PhantomCopy");
        PartWithGuns(root, 13);
        auto* phantom = root->AddComponent<PhantomAircraft>();
        GiveOneStep(phantom);
        engine::GameObject* model = engine::GameObject::Create("Model");
        model->transform()->SetParent(root->transform(), false);
        phantom->modelRoot = model;
        root->SetActive(false);
        units->RegisterPrefab(root);

        config = std::make_shared<PhantomSkillConfig>();
        // This name and skill.unitRes below must both match the name of the template object
        // registered above, because the copy is requested by name.
        config->phantomUnitRes = "PhantomCopy";
        config->phantomDuration = 8.0f;
        config->phantomAtkRatio = 0.5f;
        fighter->SetInherentAssistSkill(config);
        // These extras belong to the fighter but show up in the copy: duration 2 lengthens its
        // life from 8 to 10, and mainVal 0.1 raises its damage ratio.
        extra.fighterExtAttr.duration = 2;
        extra.fighterExtAttr.mainVal = 0.1f;
        extra.atk = 30;
        BattleExtensions::AddBattleAttr(*fighter, &extra, 4);
        skill.uniqueId = fighter->GenerateActiveSkillId();
        skill.skillIdFlags = static_cast<int32_t>(InternalSkillId::Phantom);
        skill.unitRes = "PhantomCopy";
        skill.duration = 8.0f;
        skill.enabled = true;
        fighter->AddActiveSkill(&skill);
        fighter->SetState(BattleUnit::State::Normal);
        fighter->transform()->SetPosition({3.0f, 0.0f, 1.0f});
    }

    // Takes the first extension aircraft, so it expects a fighter that has none yet. The result is
    // null when nothing was spawned or the unit is of another type, which is why callers assert on
    // it before use.
    PhantomAircraft* Spawn() {
        fighter->ReleaseActiveSkill(&skill);
        return dynamic_cast<PhantomAircraft*>(fighter->GetExtensionAircraft(0));
    }

    std::shared_ptr<PhantomSkillConfig> config;
    // The attributes and the skill are handed over by address, so they are members and stay valid
    // for the whole test body rather than just for SetUp.
    BattleAttr extra;
    InternalSkillData skill;
};

TEST_F(PhantomAircraftTest, TheSkillSpawnsACopyWithInheritedAttributesItsOwnRatioAndTheOwnersPatterns) {
    auto mainPreset = std::make_shared<EmittingSystemPreset>();
    auto subPreset = std::make_shared<EmittingSystemPreset>();
    // The main preset is set before the copy exists and the sub preset after it, so both
    // inheriting at spawn and following later are covered. The test's shared pointers own the
    // presets; the units are given raw pointers.
    fighter->SetEmittingPreset(EmittingPartType::Main, mainPreset.get());
    PhantomAircraft* phantom = Spawn();
    ASSERT_NE(phantom, nullptr);
    EXPECT_EQ(phantom->owner(), fighter);
    EXPECT_FLOAT_EQ(phantom->duration(), 10.0f);  // the skill's 8 and the fighter's extra 2
    // The configured ratio 0.5 plus the fighter's extra 0.1 makes 0.6 of full damage, stored as a
    // difference from 1: 0.6 - 1 = -0.4.
    EXPECT_NEAR(phantom->phantomBattleAttr().dDmgRatio(), -0.4f, 1e-6f);
    EXPECT_NEAR(BattleExtensions::GetBattleAttr(*phantom).dmgRatio,
                BattleExtensions::GetBattleAttr(*fighter).dmgRatio - 0.4f, 1e-5f);
    EXPECT_GE(BattleExtensions::GetBattleAttr(*phantom).atk,
              fighter->curEntity()->GetCombinedBattleAttr().atk);
    EXPECT_TRUE(phantom->curEntity()->IgnoreDamage);
    EXPECT_EQ(phantom->curEntity()->hp, phantom->curEntity()->hpMAX);
    EXPECT_EQ(phantom->state(), BattleUnit::State::Pose);
    EXPECT_EQ(phantom->GetEmittingPreset(EmittingPartType::Main), mainPreset.get());

    // It follows the owner's changes.
    fighter->SetEmittingPreset(EmittingPartType::Sub, subPreset.get());
    EXPECT_EQ(phantom->GetEmittingPreset(EmittingPartType::Sub), subPreset.get());
    // The attack is read before the owner gains 100, and compared only after
    // NotifySubUnitAttrsChanged, the call that reports the owner's new totals to its sub-units.
    const int32_t atk = BattleExtensions::GetBattleAttr(*phantom).atk;
    BattleAttr more;
    more.atk = 100;
    BattleExtensions::AddBattleAttr(*fighter, &more, 4);
    fighter->NotifySubUnitAttrsChanged();
    EXPECT_GT(BattleExtensions::GetBattleAttr(*phantom).atk, atk);
    fighter->SetAllSubBattleUnitsActive(false);
    EXPECT_FALSE(phantom->isActive());
    fighter->SetAllSubBattleUnitsActive(true);
    EXPECT_TRUE(phantom->isActive());
}

TEST_F(PhantomAircraftTest, TheCopyStandsMirroredAcrossTheScreensMiddleAndBanksTheOtherWay) {
    // The bank is set before the spawn because the pose is checked straight afterwards, with no
    // update in between.
    fighter->modelRoot->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 8.0f));
    PhantomAircraft* phantom = Spawn();
    ASSERT_NE(phantom, nullptr);
    const engine::Vector3 p = phantom->transform()->position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);  // the owner is 1 right of the middle, the copy 1 left of it
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_NEAR(p.z, 1.0f, 1e-4f);
    ASSERT_NE(phantom->modelRoot.get(), nullptr);
    ASSERT_NE(phantom->modelRoot.get(), fighter->modelRoot.get());
    // DeltaAngle compares angles modulo 360, so a reading of 352 degrees counts as the expected
    // -8.
    EXPECT_NEAR(
        engine::Mathf::DeltaAngle(phantom->modelRoot->transform()->localRotation().eulerAngles().z, -8.0f),
        0.0f, 1e-3f);

    // Mirroring across x = 2 gives 2 * 2 - 0.5 = 3.5, while z is taken over unchanged.
    fighter->transform()->SetPosition({0.5f, 0.0f, -2.0f});
    fighter->UpdateState(0.1f);  // the owner steps its copy
    EXPECT_NEAR(phantom->transform()->position().x, 3.5f, 1e-4f);
    EXPECT_NEAR(phantom->transform()->position().z, -2.0f, 1e-4f);
}

TEST_F(PhantomAircraftTest, TheCopyLivesForItsDurationOfBattlingTimeThenDiesAndGoesBack) {
    PhantomAircraft* phantom = Spawn();
    ASSERT_NE(phantom, nullptr);
    host.battling = false;
    // 25 seconds pass while the host reports no battle, and the copy's timer must not move.
    for (int i = 0; i < 50; ++i) fighter->UpdateState(0.5f);
    EXPECT_FLOAT_EQ(phantom->timer(), 0.0f);
    host.battling = true;
    // 99 steps of 0.1 reach about 9.9 of the 10 seconds. The later step of 0.11 goes to about
    // 10.01, so float rounding in the sum cannot leave the timer just short of the limit.
    for (int i = 0; i < 99; ++i) fighter->UpdateState(0.1f);
    EXPECT_FALSE(phantom->forceDestroying());
    int revivals = 0;
    struct Ear {
        int* n;
        void Revival(BattleUnit*) { ++*n; }
    } ear{&revivals};
    phantom->onUnitRevival.AddListener<&Ear::Revival>(&ear);
    fighter->UpdateState(0.11f);
    EXPECT_TRUE(phantom->forceDestroying());
    // The copy stays in the owner's list while it is dying, so the loop waits for it. The cap of
    // 100 steps turns a copy that never leaves into a failed check instead of a hang.
    for (int i = 0; i < 100 && fighter->extensionAircraftCount() > 0; ++i) fighter->UpdateState(0.1f);
    EXPECT_EQ(fighter->extensionAircraftCount(), 0);
    EXPECT_TRUE(phantom->isReleased());
    EXPECT_EQ(revivals, 0);  // it dies without asking
    EXPECT_FLOAT_EQ(phantom->timer(), 0.0f);
    EXPECT_FLOAT_EQ(phantom->duration(), 0.0f);
}

TEST_F(PhantomAircraftTest, ACopyWithoutConfigurationTakesTheSkillsDefaults) {
    fighter->SetInherentAssistSkill(nullptr);
    // The capture must exist before Spawn, since the one warning expected here is logged during
    // it.
    engine::LogCapture log;
    PhantomAircraft* phantom = Spawn();
    ASSERT_NE(phantom, nullptr);
    // The fighter's extra 2 seconds still apply on top of the default duration.
    EXPECT_FLOAT_EQ(phantom->duration(), PhantomSkillConfig{}.phantomDuration + 2.0f);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
}

// The content's phantom fighter: its skill spawns the content's mirror copy, which fires the owner's
// patterns opposite it for the configured time and is then given back.
TEST_F(PhantomAircraftTest, TheSamplePhantomFightersCopyMirrorsItForItsLifetime) {
    auto def = ContentFighters()->GetFighterDef(4);
    ASSERT_NE(def, nullptr);
    auto skill = ContentFighters()->GetExtraSkill(def->extraSkillId);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->trigger, static_cast<int32_t>(SkillTrigger::Active));
    PlayerAircraft* f = PooledFighter(def->unitName);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dynamic_cast<PhantomAircraft*>(f), nullptr);  // the fighter itself is a plain one
    auto content = ContentAssistConfig<PhantomSkillConfig>(skill->assistConfigId);
    ASSERT_NE(content, nullptr);
    // This fighter comes from the pool and not from the fixture's SetUp, so it needs its own
    // battle plane, config, skill and state.
    f->SetBattlePlane(camera, engine::Plane(engine::Vector3::up(), 0.0f));
    f->SetInherentAssistSkill(content);
    InternalSkillData copy;
    copy.uniqueId = f->GenerateActiveSkillId();
    copy.skillIdFlags = static_cast<int32_t>(InternalSkillId::Phantom);
    copy.unitRes = content->phantomUnitRes;
    copy.duration = content->phantomDuration;
    f->AddActiveSkill(&copy);
    f->SetState(BattleUnit::State::Normal);
    f->transform()->SetPosition({4.0f, 0.0f, -3.0f});
    f->ReleaseActiveSkill(&copy);
    auto* phantom = dynamic_cast<PhantomAircraft*>(f->GetExtensionAircraft(0));
    ASSERT_NE(phantom, nullptr);
    // A result of 0 from rfind with start 0 means the name begins with this text; whatever follows
    // it is accepted.
    EXPECT_EQ(phantom->gameObject()->name().rfind("player04_1", 0), 0u);
    // Nothing was added to this fighter's attributes, so the configured duration comes out without
    // an extra.
    EXPECT_FLOAT_EQ(phantom->duration(), content->phantomDuration);
    ASSERT_NE(f->GetEmittingPreset(EmittingPartType::Main), nullptr);
    EXPECT_EQ(phantom->GetEmittingPreset(EmittingPartType::Main),
              f->GetEmittingPreset(EmittingPartType::Main));

    const float dt = 1.0f / 30.0f;
    int frames = 0;
    bool mirrored = true;
    while (frames < 2000 && f->extensionAircraftCount() > 0) {
        // The owner drifts 0.002 per frame and is moved before it steps its copy. A copy lagging
        // one frame behind would miss the sum of 4 by 0.002, more than the tolerance of 0.001.
        f->transform()->SetPosition({4.0f - 0.002f * static_cast<float>(frames), 0.0f, -3.0f});
        Step(1, dt);
        f->UpdateState(dt);
        ++frames;
        // The positions are compared only while the copy is alive and not yet being destroyed.
        if (f->extensionAircraftCount() > 0 && !phantom->forceDestroying())
            mirrored = mirrored && std::abs(phantom->transform()->position().x +
                                            f->transform()->position().x - 4.0f) < 1e-3f;
    }
    EXPECT_TRUE(mirrored);
    EXPECT_EQ(f->extensionAircraftCount(), 0);
    // The frame count includes the time the copy takes to die, so a second of slack is allowed.
    EXPECT_NEAR(static_cast<float>(frames) * dt, content->phantomDuration, 1.0f);
    EXPECT_TRUE(phantom->isReleased());
}

}  // namespace
}  // namespace actors_test
