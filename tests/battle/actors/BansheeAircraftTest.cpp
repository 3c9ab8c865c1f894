/*
 * Tests a fighter that switches between two forms by releasing active skills. Releasing the
 * berserker skill brings the berserker form, which loses HP as battle time passes and gains attack
 * for the HP it lacks; the blood skill leads back to the form that heals on kills. The fixture
 * builds the fighter with known rates, and the tests drive it through skills, damage and
 * UpdateState, then read HP, attack bonus, timer and animator triggers. The last test repeats the
 * cycle with the fighter and rates from the content.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FighterTestSupport.h"
#include "battle/actors/BansheeAircraft.h"
#include "battle/core/BattleExtensions.h"
#include "config/AssistSkillConfig.h"
#include "engine/render/Animator.h"

namespace actors_test {
namespace {

using Form = BansheeAircraft::FormType;

// Holds one banshee in the blood-sucker form, its two form skills and a record of the forms it
// reports. The skills are members because the fighter works on them through pointers: the tests
// set their cooldowns and read their enabled flags directly.
class BansheeAircraftTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        banshee = MakeFighter<BansheeAircraft>();
        auto controller = std::make_shared<engine::RuntimeAnimatorController>("Banshee");
        for (const char* t : {BansheeAircraft::kReloadTrigger, BansheeAircraft::kTransformTrigger})
            controller->AddParameter(t, engine::AnimatorControllerParameterType::Trigger);
        controller->AddState("Idle", 1.0f, true);
        animator = banshee->gameObject()->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        banshee->rootAnimator = animator;
        config = std::make_shared<BansheeSkillConfig>();
        // Rates the expected values rest on: a kill heals 5% of maximum HP, a second drains 2%,
        // and each percent of HP lost adds 0.01 to the attack bonus.
        config->hpSuckRatio = 0.05f;
        config->hpLosePerSec = 0.02f;
        config->attBuffPerPct = 0.01f;
        banshee->SetInherentAssistSkill(config);
        berserk.uniqueId = banshee->GenerateActiveSkillId();
        berserk.skillIdFlags = static_cast<int32_t>(InternalSkillId::Berserker);
        // Only the skill leading to the other form is enabled. The fighter starts as a
        // blood-sucker, so that is the berserker skill.
        berserk.enabled = true;
        berserk.cd = 2.0f;
        blood.uniqueId = banshee->GenerateActiveSkillId();
        blood.skillIdFlags = static_cast<int32_t>(InternalSkillId::BloodSucker);
        blood.enabled = false;
        blood.cd = 2.0f;
        banshee->AddActiveSkill(&blood);
        banshee->AddActiveSkill(&berserk);
        banshee->SetState(BattleUnit::State::Normal);
        banshee->onFormChanged.AddListener<&BansheeAircraftTest::Heard>(this);
    }
    void TearDown() override {
        // The listener points at this fixture, so it is taken off while the fighter is still at
        // hand, before the base teardown.
        banshee->onFormChanged.RemoveListener<&BansheeAircraftTest::Heard>(this);
        FighterTest::TearDown();
    }
    void Heard(Form f) { forms.push_back(f); }
    // A set trigger reads as true until it is consumed or reset. The controller has one state and
    // no transitions, so nothing here consumes it and the tests clear it themselves.
    bool Triggered(const char* name) const { return animator->GetBool(name); }
    void ResetTriggers() {
        animator->ResetTrigger(BansheeAircraft::kReloadTrigger);
        animator->ResetTrigger(BansheeAircraft::kTransformTrigger);
    }
    float AttackBonus() { return BattleExtensions::GetBattleAttr(*banshee).atkP; }
    // A failed ASSERT ends only this helper and not the calling test, though the test is still
    // marked as failed.
    void ToBerserker() {
        banshee->ReleaseActiveSkill(&berserk);
        ASSERT_EQ(banshee->form(), Form::Berserker);
    }
    // Ordinary damage that reports the HP change, as a bullet's would.
    void Hurt(int64_t value) {
        banshee->curEntity()->Damage(DamageInfo(value, false, DamageSource::Bullet, false, -1), false);
    }

    BansheeAircraft* banshee = nullptr;
    engine::Animator* animator = nullptr;
    std::shared_ptr<BansheeSkillConfig> config;
    InternalSkillData berserk, blood;
    std::vector<Form> forms;
};

TEST_F(BansheeAircraftTest, EachFormSkillLeadsToTheOtherFormAndRestartsTheOtherSkillsCooldown) {
    EXPECT_EQ(banshee->form(), Form::BloodSucker);
    int changed = 0;
    struct Ear {
        int* n;
        void Changed() { ++*n; }
    } ear{&changed};
    banshee->onActiveSkillChanged.AddListener<&Ear::Changed>(&ear);
    // A part-run cooldown, 1.5 of 2 seconds, makes the restart visible as a drop to zero.
    blood.cdElapsed = 1.5f;

    banshee->ReleaseActiveSkill(&berserk);
    EXPECT_EQ(banshee->form(), Form::Berserker);
    EXPECT_TRUE(Triggered(BansheeAircraft::kTransformTrigger));
    EXPECT_FALSE(Triggered(BansheeAircraft::kReloadTrigger));
    EXPECT_TRUE(blood.enabled);
    EXPECT_FLOAT_EQ(blood.cdElapsed, 0.0f);
    EXPECT_FALSE(berserk.enabled);
    EXPECT_EQ(changed, 1);
    ASSERT_EQ(forms, std::vector<Form>{Form::Berserker});

    // Half the HP is lost in the berserker form so that there is a bonus for the switch back to
    // remove.
    Hurt(banshee->hpMAX() / 2);
    EXPECT_GT(AttackBonus(), 0.0f);
    // Without this the transform trigger would stay set from the first switch; the next check must
    // see only what the second one sets.
    ResetTriggers();
    berserk.cdElapsed = 1.0f;
    banshee->ReleaseActiveSkill(&blood);
    EXPECT_EQ(banshee->form(), Form::BloodSucker);
    EXPECT_TRUE(Triggered(BansheeAircraft::kReloadTrigger));
    EXPECT_FALSE(blood.enabled);
    EXPECT_TRUE(berserk.enabled);
    EXPECT_FLOAT_EQ(berserk.cdElapsed, 0.0f);
    EXPECT_FLOAT_EQ(AttackBonus(), 0.0f);  // the berserker bonus is gone
    EXPECT_EQ(forms, (std::vector<Form>{Form::Berserker, Form::BloodSucker}));

    // Other skills leave the form alone.
    InternalSkillData plain;
    plain.uniqueId = banshee->GenerateActiveSkillId();
    plain.skillIdFlags = static_cast<int32_t>(InternalSkillId::UnitBattleAttr);
    banshee->ReleaseActiveSkill(&plain);
    EXPECT_EQ(banshee->form(), Form::BloodSucker);
    // The listener is a local object, so it must be removed before the test returns.
    banshee->onActiveSkillChanged.RemoveListener<&Ear::Changed>(&ear);
}

TEST_F(BansheeAircraftTest, TheBerserkerGainsAttackForTheHPItLost) {
    const int64_t max = banshee->hpMAX();
    ASSERT_GE(max, 500);
    Hurt(max / 2);  // in the blood-sucker form: no bonus
    EXPECT_FLOAT_EQ(AttackBonus(), 0.0f);
    banshee->SetHP(max);
    ToBerserker();
    // Leaves max / 4 HP, so about 75 percent is lost and the bonus is 75 * 0.01 = 0.75. The
    // minimum of 500 HP keeps the rounding of the integer division within the 0.01 tolerance.
    Hurt(max - max / 4);  // a quarter left
    const float lost = 1.0f - static_cast<float>(banshee->hp()) / static_cast<float>(max);
    EXPECT_NEAR(banshee->skillBattleAttr().dAtkP(), lost * 100.0f * 0.01f, 1e-5f);
    EXPECT_NEAR(AttackBonus(), 0.75f, 0.01f);

    // The fighter's extra second value adds to the rate, read without the bonus itself.
    BattleAttr extra;
    extra.fighterExtAttr.secondVal = 0.01f;
    BattleExtensions::AddBattleAttr(*banshee, &extra, 4);
    // Zero damage keeps the HP, and so the lost share, but still reports a change, on which the
    // bonus is worked out again at 0.01 + 0.01 = 0.02 a percent.
    Hurt(0);
    EXPECT_NEAR(banshee->skillBattleAttr().dAtkP(), lost * 100.0f * 0.02f, 1e-5f);
    banshee->curEntity()->Recover(max);
    EXPECT_NEAR(AttackBonus(), 0.0f, 1e-5f);  // full HP: nothing
}

TEST_F(BansheeAircraftTest, TheBerserkerDrainsEverySecondOfBattleButNeverBelowOneHP) {
    const int64_t max = banshee->hpMAX();
    ASSERT_GE(max, 500);
    EXPECT_EQ(BansheeAircraft::DrainPerInterval(1000, 0.02f), 20);
    // The drain divides the maximum by a whole number: 1 / 0.03 is 33.3, taken up to 34, so 1000
    // HP loses 29 and not 30. A rate above 1 takes the whole maximum and no more.
    EXPECT_EQ(BansheeAircraft::DrainPerInterval(1000, 0.03f), 1000 / 34);
    EXPECT_EQ(BansheeAircraft::DrainPerInterval(1000, 0.0f), 0);  // no rate: no drain
    EXPECT_EQ(BansheeAircraft::DrainPerInterval(1000, -1.0f), 0);
    EXPECT_EQ(BansheeAircraft::DrainPerInterval(1000, 2.0f), 1000);

    banshee->UpdateState(1.0f);  // the blood-sucker form drains nothing
    EXPECT_EQ(banshee->hp(), max);
    ToBerserker();
    // Half a second is not enough for a drain. The second half completes the interval, takes a
    // fiftieth of the maximum and leaves the timer at zero.
    banshee->UpdateState(0.5f);
    EXPECT_EQ(banshee->hp(), max);
    banshee->UpdateState(0.5f);
    EXPECT_EQ(banshee->hp(), max - max / 50);
    EXPECT_FLOAT_EQ(banshee->hpLostTimer(), 0.0f);

    // Outside the battling states the timer stands still.
    host.battling = false;
    banshee->UpdateState(5.0f);
    EXPECT_EQ(banshee->hp(), max - max / 50);
    host.battling = true;

    // With at least 500 maximum HP a drain is 10 or more, which would bring 10 HP to zero or
    // below. It stops at 1, and a further second changes nothing.
    banshee->SetHP(10);
    banshee->UpdateState(1.0f);
    EXPECT_EQ(banshee->hp(), 1);
    banshee->UpdateState(1.0f);
    EXPECT_EQ(banshee->hp(), 1);

    // A shield takes the drain first.
    banshee->SetHP(max);
    banshee->curEntity()->GainSheild(1000000);
    banshee->UpdateState(1.0f);
    EXPECT_EQ(banshee->hp(), max);

    // The fighter shares this configuration object, so the new rate applies at once. The shield is
    // emptied too, so that only the zero rate can explain the unchanged HP.
    config->hpLosePerSec = 0.0f;
    banshee->curEntity()->sheildPoint = 0;
    banshee->UpdateState(1.0f);
    EXPECT_EQ(banshee->hp(), max);
}

TEST_F(BansheeAircraftTest, KillsHealOnlyTheBloodSucker) {
    const int64_t max = banshee->hpMAX();
    banshee->SetHP(max / 2);
    BattleAttr extra;
    // Adds to the configured 0.05, so a kill heals a tenth of the maximum: with 1000 HP, from 500
    // to 600. The tiny term in the expected value guards against a product just under a whole
    // number being cut down by one.
    extra.fighterExtAttr.mainVal = 0.05f;
    BattleExtensions::AddBattleAttr(*banshee, &extra, 4);
    banshee->OnKillEntity();
    EXPECT_EQ(banshee->hp(), max / 2 + static_cast<int64_t>(0.1 * static_cast<double>(max) + 1e-9));

    const int64_t before = banshee->hp();
    ToBerserker();
    banshee->OnKillEntity();
    EXPECT_EQ(banshee->hp(), before);

    // Back in the healing form, so the missing configuration alone stops the heal, even though the
    // extra ratio is still on the fighter.
    banshee->ReleaseActiveSkill(&blood);
    banshee->SetInherentAssistSkill(nullptr);  // no banshee configuration: no heal
    banshee->OnKillEntity();
    EXPECT_EQ(banshee->hp(), before);
}

TEST_F(BansheeAircraftTest, RevivalDeathAndClearingRestartTheDrainAndTheForm) {
    ToBerserker();
    banshee->UpdateState(0.6f);
    EXPECT_GT(banshee->hpLostTimer(), 0.0f);
    banshee->Revival(1.0f);
    EXPECT_FLOAT_EQ(banshee->hpLostTimer(), 0.0f);
    banshee->UpdateState(0.6f);
    banshee->SetState(BattleUnit::State::PrepareDestroy);
    EXPECT_FLOAT_EQ(banshee->hpLostTimer(), 0.0f);

    banshee->SetState(BattleUnit::State::Normal);
    // The form has outlasted both the revival and the PrepareDestroy state, so this damage gives a
    // bonus without another switch.
    Hurt(banshee->hpMAX() / 2);
    EXPECT_GT(AttackBonus(), 0.0f);
    ResetTriggers();
    banshee->ResetForm();
    EXPECT_EQ(banshee->form(), Form::BloodSucker);
    EXPECT_TRUE(Triggered(BansheeAircraft::kReloadTrigger));
    EXPECT_FLOAT_EQ(banshee->skillBattleAttr().dAtkP(), 0.0f);
    EXPECT_NEAR(AttackBonus(), 0.0f, 1e-6f);  // taken off the fighter, not just emptied
    ResetTriggers();
    banshee->ResetForm();  // only from the berserker form
    EXPECT_FALSE(Triggered(BansheeAircraft::kReloadTrigger));

    ToBerserker();
    banshee->Clear();
    EXPECT_EQ(banshee->form(), Form::BloodSucker);
}

// The content's banshee fighter with its configuration, as the loadout set-up gives it its two form skills:
// a kill heals the blood-sucker, the berserker drains every second and hits harder for it.
TEST_F(BansheeAircraftTest, TheSampleBansheeSwitchesFormsDrainsAndHealsOnAKill) {
    // The fighter's data makes it a banshee: its unit template and its own active assist skill.
    auto def = ContentFighters()->GetFighterDef(3);
    ASSERT_NE(def, nullptr);
    auto skill = ContentFighters()->GetExtraSkill(def->extraSkillId);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->trigger, static_cast<int32_t>(SkillTrigger::Active));
    auto* f = PooledFighter<BansheeAircraft>(def->unitName);
    ASSERT_NE(f, nullptr);
    auto content = ContentAssistConfig<BansheeSkillConfig>(skill->assistConfigId);
    ASSERT_NE(content, nullptr);
    f->SetInherentAssistSkill(content);
    // Copies keep the fixture's flags, cooldowns and enabled states, but each needs a fresh id
    // from this fighter.
    InternalSkillData k = berserk, b = blood;
    k.uniqueId = f->GenerateActiveSkillId();
    b.uniqueId = f->GenerateActiveSkillId();
    f->AddActiveSkill(&b);
    f->AddActiveSkill(&k);
    f->SetState(BattleUnit::State::Normal);
    manager.fighter = f;
    const int64_t max = f->hpMAX();
    ASSERT_GT(max, 0);

    // Starting at half HP leaves room for the heal, which full HP would hide.
    f->SetHP(max / 2);
    BattleUnit* enemy = nullptr;
    BattleEntity* part = MakeUnit("Enemy", {0.0f, 0.0f, 5.0f}, &enemy, false);
    // One point more than the part's HP kills it. The heal must follow from that death, as the
    // test never calls OnKillEntity itself.
    part->Damage(DamageInfo(part->hp + 1, false, DamageSource::Bullet, true, -1), false);
    EXPECT_EQ(f->hp(), max / 2 + static_cast<int64_t>(content->hpSuckRatio * static_cast<float>(max)));

    f->ReleaseActiveSkill(&k);
    ASSERT_EQ(f->form(), Form::Berserker);
    EXPECT_TRUE(b.enabled);
    const int64_t start = f->hp();
    for (int i = 0; i < 90; ++i) f->UpdateState(1.0f / 30.0f);
    EXPECT_LT(f->hp(), start);
    // Ninety steps of 1/30 second make about three seconds. Their float sum may fall just short of
    // the third interval, so only two drains are required.
    EXPECT_GE(start - f->hp(), 2 * BansheeAircraft::DrainPerInterval(max, content->hpLosePerSec));
    EXPECT_GT(BattleExtensions::GetBattleAttr(*f).atkP, 0.0f);

    f->ReleaseActiveSkill(&b);
    EXPECT_EQ(f->form(), Form::BloodSucker);
    EXPECT_TRUE(k.enabled);
    manager.fighter = nullptr;
}

}  // namespace
}  // namespace actors_test
