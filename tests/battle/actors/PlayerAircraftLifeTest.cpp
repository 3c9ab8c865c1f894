/*
 * Follows a fighter through damage, death, revival, buff effects and its final clearing. The
 * fixture puts it in the Normal state and logs its revival and death events into one list, so
 * their order can be checked. A death goes from PrepareDestroy, through waiting for pets and a
 * single revival request, to Destroying, which the test sets in place of the stage. Time passes
 * only through the update calls, with step sizes chosen to land on the limits being tested.
 */
#include <gtest/gtest.h>

#include "FighterTestSupport.h"
#include "battle/core/BattleExtensions.h"

namespace actors_test {
namespace {

struct DeathLog {
    void Revival(BattleUnit*) { lines.push_back("revival"); }
    void Died(BattleUnit*) { lines.push_back("died"); }
    std::vector<std::string> lines;
};

class PlayerAircraftLifeTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        fighter->SetState(BattleUnit::State::Normal);
        fighter->onUnitRevival.AddListener<&DeathLog::Revival>(&deaths);
        fighter->onUnitBeginToDied.AddListener<&DeathLog::Died>(&deaths);
    }
    RecordingPet* AddPet() {
        auto pet = std::make_unique<RecordingPet>();
        RecordingPet* raw = pet.get();
        fighter->AddPetController(std::move(pet), nullptr, nullptr);
        return raw;
    }
    // Has to be called before Revival, which decides there whether a shield is added; without
    // these times no shield appears.
    void ShieldTimes(float dur, float warn) {
        special.revivalShieldDur = dur;
        special.revivalShieldWarningDur = warn;
        BattleExtensions::AddSpecialAttr(*fighter, &special, 3);
    }
    DeathLog deaths;
    SpecialAttr special;
};

TEST_F(PlayerAircraftLifeTest, HpOperationsWorkOnTheMainPart) {
    EXPECT_EQ(fighter->hpMAX(), 1000);
    fighter->SetHP(250);
    EXPECT_EQ(main->hp, 250);
    // 250 of 1000 points is a quarter, and recovering 100 then gives 350.
    EXPECT_FLOAT_EQ(fighter->RemainHpPcnt(), 0.25f);
    fighter->Recover(100);
    EXPECT_EQ(fighter->hp(), 350);
    fighter->SetIgnoreDamage(true);
    EXPECT_TRUE(main->IgnoreDamage);
    EXPECT_EQ(fighter->sheildPoint(), 0);
}

TEST_F(PlayerAircraftLifeTest, TheRobotFormDropsAllButForcedDamage) {
    // A true result means the damage is swallowed, a false one that it goes through. The last
    // argument marks forced damage, which gets through even in form 2.
    EXPECT_FALSE(fighter->PrepareDamage(main, 10, false, false));
    fighter->SetCurrForm(2);
    EXPECT_TRUE(fighter->PrepareDamage(main, 10, false, false));
    EXPECT_FALSE(fighter->PrepareDamage(main, 10, false, true));
    main->DamageImmediate(100, false, false);
    EXPECT_EQ(main->hp, 1000);
    main->DamageImmediate(100, false, true);
    EXPECT_EQ(main->hp, 900);
}

TEST_F(PlayerAircraftLifeTest, ADeathWaitsForThePetsThenAsksForRevivalAndDiesOnlyWhenTheStageSaysSo) {
    RecordingPet* pet = AddPet();
    fighter->AddExtensionAircraft("phantom", nullptr);
    fighter->SetState(BattleUnit::State::PrepareDestroy);
    EXPECT_NE(std::find(pet->lines.begin(), pet->lines.end(), "force destroy"), pet->lines.end());
    // The extension aircraft is told to go at the moment the fighter enters PrepareDestroy, before
    // any update.
    EXPECT_TRUE(fighter->GetExtensionAircraft(0)->forceDestroying());
    fighter->UpdateState(0.1f);
    EXPECT_TRUE(deaths.lines.empty());  // a pet is still destroying
    // Once the pet no longer reports that it is destroying, the next update asks for revival. The
    // update after that must not ask again.
    pet->destroying = false;
    fighter->UpdateState(0.1f);
    fighter->UpdateState(0.1f);  // asked once while the stage waits
    EXPECT_EQ(deaths.lines, (std::vector<std::string>{"revival"}));
    EXPECT_EQ(fighter->GetCurState(), BattleUnit::State::PrepareDestroy);
    fighter->SetState(BattleUnit::State::Destroying);
    EXPECT_EQ(deaths.lines, (std::vector<std::string>{"revival", "died"}));
}

TEST_F(PlayerAircraftLifeTest, RevivalRestoresItsShareRenewsPetsAndCounts) {
    struct Case {
        float pct;
        int64_t hpMax;
        int64_t expected;
    };
    // Half of 1001 is 500.5, and the fighter gets 500, not 501.
    for (const Case& c : {Case{1.0f, 1000, 1000}, Case{0.5f, 1001, 500}}) {
        proxy.row.hpMAX = c.hpMax;
        // Starting from 1 point makes the restored amount come from the revival alone.
        main->SetHP(1);
        RecordingPet* pet = AddPet();
        const int before = fighter->revivalCount;
        fighter->Revival(c.pct);
        EXPECT_EQ(fighter->hp(), c.expected);
        EXPECT_EQ(fighter->revivalCount, before + 1);
        EXPECT_EQ(fighter->extensionCount(), 0);  // no shield time: no shield
        // Only the last two lines are compared, since the pet has already recorded others from
        // being added.
        EXPECT_EQ(std::vector<std::string>(pet->lines.end() - 2, pet->lines.end()),
                  (std::vector<std::string>{"renew", "ready"}));
    }
}

TEST_F(PlayerAircraftLifeTest, TheRevivalShieldWarnsAtItsWarningTimeAndEndsAtItsDuration) {
    ShieldTimes(5.0f, 1.0f);
    fighter->Revival(1.0f);
    ASSERT_EQ(fighter->extensionCount(), 1);
    auto* shield = dynamic_cast<Shield*>(fighter->GetExtension(0));
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->shieldType, Shield::ShieldType::Revival);
    EXPECT_TRUE(main->IgnoreDamage);
    // Seven steps reach 3.5 s, short of the warning at 5 - 1 = 4 s. The eighth lands on 4 and the
    // tenth on 5; steps of 0.5 add up exactly in floating point, so the limits are hit without
    // rounding.
    for (int i = 0; i < 7; ++i) fighter->UpdateExtensions(0.5f);
    EXPECT_FALSE(shield->isWarningState());
    fighter->UpdateExtensions(0.5f);  // 4 s
    EXPECT_TRUE(shield->isWarningState());
    fighter->UpdateExtensions(0.5f);
    fighter->UpdateExtensions(0.5f);  // 5 s: force-destroyed
    EXPECT_TRUE(shield->forceDestroying());
    // Force-destroying only starts the shield's end. The loop lets it finish, for at most 20 s,
    // and the fighter must be open to damage again once the shield is gone.
    for (int i = 0; i < 200 && fighter->extensionCount() > 0; ++i) fighter->UpdateExtensions(0.1f);
    EXPECT_EQ(fighter->extensionCount(), 0);
    EXPECT_FALSE(main->IgnoreDamage);
}

TEST_F(PlayerAircraftLifeTest, BuffEffectsPlayAtOnceAfterADelayOrOneASecondFromAQueue) {
    // Effects are counted relative to this size, so any already in the list do not matter.
    const size_t start = objects.effectList.size();
    fighter->PlayBuffEffect("NoSuchEffect");
    EXPECT_EQ(objects.effectList.size(), start);
    fighter->PlayBuffEffect("HitEffect");
    EXPECT_EQ(objects.effectList.size(), start + 1);
    // With a delay of 1 s, the first half-second step plays nothing and the second one does.
    fighter->PlayBuffEffect("HitEffect", 1.0f);
    fighter->UpdateBuffEffects(0.5f);
    EXPECT_EQ(objects.effectList.size(), start + 1);
    fighter->UpdateBuffEffects(0.5f);
    EXPECT_EQ(objects.effectList.size(), start + 2);

    std::vector<std::string> names{"HitEffect", "FireEffect", "WarningEffect"};
    // The call empties the caller's list and plays the first name immediately. The other two
    // follow after 1 s and 2 s, giving start + 4 and start + 5.
    fighter->DelayPlayBuffEffect(names);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(objects.effectList.size(), start + 3);  // the first at once
    fighter->UpdateBuffEffects(0.5f);
    EXPECT_EQ(objects.effectList.size(), start + 3);
    fighter->UpdateBuffEffects(0.5f);
    EXPECT_EQ(objects.effectList.size(), start + 4);
    fighter->UpdateBuffEffects(1.0f);
    EXPECT_EQ(objects.effectList.size(), start + 5);
    EXPECT_FALSE(fighter->HasPendingBuffEffects());
    std::vector<std::string> none;
    fighter->DelayPlayBuffEffect(none);
    EXPECT_EQ(objects.effectList.size(), start + 5);
}

TEST_F(PlayerAircraftLifeTest, ClearGivesEveryAddOnBackAndResetsTheFighter) {
    fighter->AddUAV("drone", 1);
    fighter->AddUAV("drone", 2);
    fighter->AddArmorUnit("armor");
    fighter->AddExtension(2, nullptr);
    fighter->AddExtensionAircraft("phantom", nullptr);
    // The counter lives outside the pet because Clear removes the pet from the fighter, after
    // which the pet can no longer be asked.
    int petClears = 0;
    AddPet()->clears = &petClears;
    InternalSkillData skill;
    skill.uniqueId = fighter->GenerateActiveSkillId();
    fighter->AddActiveSkill(&skill);
    // Form, flying state and damage taken are moved off their reset values first, so that the
    // checks after Clear can tell a reset from no change.
    fighter->SetCurrForm(2);
    fighter->SetFlyingState(FlyingState::Battling);
    fighter->totalTakenDamage = 40;
    // Collected before Clear, since the fighter's getters no longer return these units afterwards.
    // Released units can still be read, which the isReleased check relies on.
    const std::vector<BattleUnit*> addOns{fighter->uav_Left(), fighter->uav_Right(), fighter->GetArmorUnit(0),
                                          fighter->GetExtension(0), fighter->GetExtensionAircraft(0)};
    fighter->Clear();
    for (BattleUnit* u : addOns) EXPECT_TRUE(u->isReleased());
    EXPECT_EQ(petClears, 1);
    EXPECT_EQ(fighter->uav_Left(), nullptr);
    EXPECT_EQ(fighter->uav_Right(), nullptr);
    EXPECT_EQ(fighter->armorCount(), 0);
    EXPECT_EQ(fighter->extensionCount(), 0);
    EXPECT_EQ(fighter->extensionAircraftCount(), 0);
    EXPECT_TRUE(fighter->petControllers().empty());
    EXPECT_TRUE(fighter->activeSkills().empty());
    EXPECT_EQ(fighter->currForm(), 1);
    EXPECT_EQ(fighter->flyingState(), FlyingState::None);
    EXPECT_EQ(fighter->totalTakenDamage, 0);
}

}  // namespace
}  // namespace actors_test
