/*
 * Puts a fighter through its active skills, its ultimate and its emitting presets, and compares
 * what the events and getters report. The fixture subscribes one log to three fighter events, so a
 * test can read in which order skills were released and finished. Skills are built, owned and
 * registered by the fixture and released by the tests. Time mostly advances through direct
 * UpdateState calls of 0.5 s, a step that adds up without rounding; the live beam test steps the
 * engine instead, because it counts real bullets.
 */
#include <gtest/gtest.h>

#include "FighterTestSupport.h"
#include "battle/core/BattleExtensions.h"

namespace actors_test {
namespace {

// Turns three kinds of event into text in a single list, so one comparison covers content, count
// and order.
struct SkillLog {
    void Released(InternalSkillData* s) { lines.push_back("released " + std::to_string(s->uniqueId)); }
    void Finished(InternalSkillData* s) { lines.push_back("finished " + std::to_string(s->uniqueId)); }
    void Ultimate(const UltimateSkillData*) { lines.push_back("ultimate"); }
    std::vector<std::string> lines;
};

class PlayerAircraftSkillsTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        // The base set-up has to come first because these lines use its fighter. The listeners are
        // bound to the address of the log, which is a fixture member and so outlives the test
        // body.
        fighter->onActiveSkillReleased().AddListener<&SkillLog::Released>(&log);
        fighter->onActiveSkillFinished().AddListener<&SkillLog::Finished>(&log);
        fighter->onUltimateSkillReleased().AddListener<&SkillLog::Ultimate>(&log);
        fighter->SetState(BattleUnit::State::Normal);
    }
    // Registers an enabled skill under an id drawn from the fighter's own counter. The fighter
    // receives a raw pointer while the fixture keeps ownership. Attribute and preset items are
    // filled in by the test afterwards, before the release.
    InternalSkillData& Skill(int32_t flags, float duration, float cd = 4.0f) {
        auto& s = skills.emplace_back(std::make_unique<InternalSkillData>());
        s->uniqueId = fighter->GenerateActiveSkillId();
        s->skillIdFlags = flags;
        s->duration = duration;
        s->cd = cd;
        s->enabled = true;
        fighter->AddActiveSkill(s.get());
        return *s;
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) fighter->UpdateState(dt);
    }
    // Builds a pattern with the given number of default queues. Zero queues give a preset that
    // exists but has nothing to shoot, which the ultimate must refuse. The caller has to hold the
    // returned pointer, since presets are often passed on with get().
    std::shared_ptr<EmittingSystemPreset> Preset(int queues) {
        auto p = std::make_shared<EmittingSystemPreset>();
        p->m_emitterQueues.assign(static_cast<size_t>(queues), EmitterQueue{});
        return p;
    }

    SkillLog log;
    // Held by unique_ptr so that a skill keeps its address when the vector grows; the fighter's
    // pointers and the references returned by Skill depend on that.
    std::vector<std::unique_ptr<InternalSkillData>> skills;
};

TEST_F(PlayerAircraftSkillsTest, EachKindOfSkillReleasesRunsItsDurationAndFinishes) {
    BattleAttr atk;
    atk.atk = 30;
    EmitAttr emit;
    emit.bulletSpeed = 2.0f;
    auto preset = Preset(1);
    struct Case {
        int32_t flags;
        float duration;
    };
    // The last case combines two flags, so one release has to apply both effects and one finish
    // has to remove both.
    const Case cases[] = {{static_cast<int32_t>(InternalSkillId::UnitBattleAttr), 2.0f},
                          {static_cast<int32_t>(InternalSkillId::EmittingSysAttrs), 2.0f},
                          {static_cast<int32_t>(InternalSkillId::Danmaku), 2.0f},
                          {static_cast<int32_t>(InternalSkillId::UnitBattleAttr) |
                               static_cast<int32_t>(InternalSkillId::EmittingSysAttrs),
                           1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        log.lines.clear();
        InternalSkillData& s = Skill(c.flags, c.duration);
        s.battleAttr = atk;
        // Each case gets the same items whatever its flags, under the keys 0, 1 and 10 that the
        // checks below read. The attributes are passed by address and live outside the loop, so
        // they outlast the skill's run.
        s.esBattleAttrItems = {ESBattleAttrItem{0, {}, 0, &atk}};
        s.esEmitAttrItems = {ESEmitAttrItem{1, {}, 0, &emit}};
        s.emittingPresetItems = {EmittingPresetItem{10, {}, 0, "", preset}};
        fighter->ReleaseActiveSkill(&s);
        EXPECT_TRUE(s.isReleasing);
        fighter->ReleaseActiveSkill(&s);  // a second release changes nothing
        EXPECT_EQ(log.lines, (std::vector<std::string>{"released " + std::to_string(s.uniqueId)}));
        if (s.IsSkill(InternalSkillId::UnitBattleAttr)) {
            EXPECT_EQ(BattleExtensions::GetBattleAttr(*fighter).atk, 30);
        }
        if (s.IsSkill(InternalSkillId::EmittingSysAttrs)) {
            EXPECT_EQ(main->GetESBattleAttr(0)->atk, 30);
            EXPECT_FLOAT_EQ(main->GetESEmitAttr(1)->bulletSpeed, 2.0f);
        }
        if (s.IsSkill(InternalSkillId::Danmaku)) {
            EXPECT_EQ(main->GetEmittingPreset(10), preset.get());
        }
        // A duration of 2 s takes 4 frames and 1 s takes 2, which brings the timer exactly onto
        // the duration. The extra frame after it, at 2.5 s or 1.5 s, is the one that finishes the
        // skill.
        Frames(static_cast<int>(c.duration / 0.5f), 0.5f);
        EXPECT_TRUE(s.isReleasing);  // the timer must pass the duration strictly
        Frames(1, 0.5f);
        EXPECT_FALSE(s.isReleasing);
        EXPECT_EQ(log.lines.back(), "finished " + std::to_string(s.uniqueId));
        // Checked for each kind, since all cases share one fighter: a bonus or preset left behind
        // here would distort the next case.
        EXPECT_EQ(BattleExtensions::GetBattleAttr(*fighter).atk, 0);
        if (s.IsSkill(InternalSkillId::EmittingSysAttrs)) {
            EXPECT_EQ(main->GetESBattleAttr(0)->atk, 0);
        }
        EXPECT_EQ(main->GetEmittingPreset(10), nullptr);
        // A finished skill may stay in the releasing list until the next frame clears it, so one
        // more frame runs before the list is checked.
        Frames(1, 0.5f);
        EXPECT_TRUE(fighter->releasingSkills().empty());
    }
}

TEST_F(PlayerAircraftSkillsTest, CooldownsAndTimersAdvanceOnlyWhileBattlingAndCapAtTheCooldown) {
    InternalSkillData& s = Skill(static_cast<int32_t>(InternalSkillId::UnitBattleAttr), 1.0f, 2.0f);
    Frames(3, 0.5f);
    EXPECT_FLOAT_EQ(s.cdElapsed, 1.5f);
    // Six frames add up to 3 s, but the elapsed cooldown stops at the skill's cooldown of 2 s. The
    // release below then sets it back to zero.
    Frames(3, 0.5f);
    EXPECT_FLOAT_EQ(s.cdElapsed, 2.0f);
    fighter->ReleaseActiveSkill(&s);
    EXPECT_FLOAT_EQ(s.cdElapsed, 0.0f);
    // Five seconds pass outside battle. The skill lasts 1 s, so it would have finished long ago if
    // its timer had run.
    host.battling = false;
    Frames(10, 0.5f);
    EXPECT_TRUE(s.isReleasing);
    EXPECT_FLOAT_EQ(s.cdElapsed, 0.0f);
    host.battling = true;
    // The timer resumes from zero and goes 0.5, 1.0, 1.5; the third frame is the first to exceed
    // the duration of 1 s.
    Frames(3, 0.5f);
    EXPECT_FALSE(s.isReleasing);
}

TEST_F(PlayerAircraftSkillsTest, ABulletPatternSkillOfNoDurationEndsOnceWhenItsRoutineEnds) {
    auto preset = Preset(1);
    InternalSkillData& s = Skill(static_cast<int32_t>(InternalSkillId::Danmaku), 0.0f);
    s.emittingPresetItems = {EmittingPresetItem{10, {}, 0, "", preset},
                             EmittingPresetItem{40, {}, 0, "", preset}};  // no system there: skipped
    fighter->ReleaseActiveSkill(&s);
    // With a duration of zero the timer must not end the skill, not even after 10 s; the end comes
    // from the emitter's callback.
    Frames(20, 0.5f);
    EXPECT_TRUE(s.isReleasing);
    // Invoked by hand in place of a routine coming to its end. The second call checks that a
    // repeated callback does not report the skill as finished again.
    Gun(10)->m_shotRoutineFinishedCallbackEvents.Invoke();
    Gun(10)->m_shotRoutineFinishedCallbackEvents.Invoke();
    EXPECT_FALSE(s.isReleasing);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "finished " + std::to_string(s.uniqueId)), 1);
}

TEST_F(PlayerAircraftSkillsTest, ASkillsPatternHoldsItsPartAndReleasingAgainKeepsOneEntry) {
    auto skillPreset = Preset(1);
    auto other = Preset(1);
    InternalSkillData& s = Skill(static_cast<int32_t>(InternalSkillId::Danmaku), 1.0f);
    s.emittingPresetItems = {EmittingPresetItem{0, {}, 0, "", skillPreset}};
    fighter->ReleaseActiveSkill(&s);
    // While the skill runs, its own preset stays on the part and this request does not displace
    // it. The request is not kept for later either: after the finish the part holds no preset
    // rather than this one.
    fighter->SetEmittingPreset(EmittingPartType::Main, other.get());
    EXPECT_EQ(fighter->GetEmittingPreset(EmittingPartType::Main), skillPreset.get());
    fighter->HandleActiveSkillFinished(&s);
    EXPECT_EQ(fighter->GetEmittingPreset(EmittingPartType::Main), nullptr);
    fighter->ReleaseActiveSkill(&s);  // before the next frame's clean-up
    EXPECT_EQ(fighter->releasingSkills().size(), 1u);
}

TEST_F(PlayerAircraftSkillsTest, TheTransformSkillLastsByTheHpShareAndTheRobotFormEndsWithIt) {
    fighter->transformable = true;
    // The hp must be set before the release, which works out the run duration. With a quarter of
    // the hp left, the authored 25 s become 10 s; a plain proportion would give 6.25 s.
    main->hpMAX = 1000;
    main->hp = 250;
    InternalSkillData& s = Skill(static_cast<int32_t>(InternalSkillId::Transform), 25.0f);
    fighter->ReleaseActiveSkill(&s);
    EXPECT_FLOAT_EQ(s.runDuration, 10.0f);
    EXPECT_EQ(fighter->currForm(), 2);
    fighter->HandleActiveSkillFinished(&s);
    EXPECT_EQ(fighter->currForm(), 1);

    // The hp is still at a quarter, so the transformable flag alone makes the difference: the form
    // stays 1 and the authored 25 s are kept.
    fighter->transformable = false;
    InternalSkillData& plain = Skill(static_cast<int32_t>(InternalSkillId::Transform), 25.0f);
    fighter->ReleaseActiveSkill(&plain);
    EXPECT_EQ(fighter->currForm(), 1);
    EXPECT_FLOAT_EQ(plain.runDuration, 25.0f);
}

// A skill matches when it carries all the requested bits, and the earlier one wins a tie. Asking
// for BloodSucker fits both skills and yields a; asking for both bits passes over a, which lacks
// Berserker, and yields b.
TEST_F(PlayerAircraftSkillsTest, TheStoreFindsSkillsByEveryFlagBitAndByUniqueId) {
    InternalSkillData& a = Skill(static_cast<int32_t>(InternalSkillId::BloodSucker), 1.0f);
    InternalSkillData& b = Skill(
        static_cast<int32_t>(InternalSkillId::BloodSucker) | static_cast<int32_t>(InternalSkillId::Berserker),
        1.0f);
    EXPECT_EQ(a.uniqueId, 1);
    EXPECT_EQ(fighter->GetActiveSkill(InternalSkillId::BloodSucker), &a);
    EXPECT_EQ(fighter->GetActiveSkill(
                  static_cast<InternalSkillId>(static_cast<int32_t>(InternalSkillId::BloodSucker) |
                                               static_cast<int32_t>(InternalSkillId::Berserker))),
              &b);
    EXPECT_EQ(fighter->GetActiveSkillByUid(b.uniqueId), &b);
    fighter->RemoveActiveSkill(a.uniqueId);
    EXPECT_EQ(fighter->GetActiveSkill(InternalSkillId::BloodSucker), &b);
}

TEST_F(PlayerAircraftSkillsTest, AnUltimateWithoutAPatternIsRefusedBeforeAnythingChanges) {
    UltimateSkillData laser;
    laser.def.id = UltimateSkillId::Laser;
    laser.duration = 2.0f;
    EXPECT_FALSE(fighter->CanReleaseUltimateSkill(laser));
    EXPECT_FALSE(fighter->ReleaseUltimateSkill(&laser));
    EXPECT_FALSE(fighter->isUltimateSkillReleasing());
    EXPECT_TRUE(log.lines.empty());

    // A preset without queues is refused just like a missing one, because the release writes the
    // skill's duration into the first queue.
    auto empty = Preset(0);
    Gun(8)->m_preset = empty.get();
    EXPECT_FALSE(fighter->ReleaseUltimateSkill(&laser));

    auto preset = Preset(1);
    Gun(8)->m_preset = preset.get();
    EXPECT_TRUE(fighter->ReleaseUltimateSkill(&laser));
    EXPECT_FLOAT_EQ(preset->m_emitterQueues[0].m_emitParam.m_lifetime, 2.0f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"ultimate"}));
    EXPECT_FALSE(fighter->ReleaseUltimateSkill(&laser));  // one at a time
    host.battling = false;                                // the ultimate's timer runs regardless
    // Three frames reach 1.5 s and the fourth reaches 2.0 s, where the ultimate ends. Unlike an
    // active skill's timer, this one need not go beyond the duration.
    Frames(3, 0.5f);
    EXPECT_TRUE(fighter->isUltimateSkillReleasing());
    Frames(1, 0.5f);
    EXPECT_FALSE(fighter->isUltimateSkillReleasing());
}

// The beam fired by a release lives as long as the skill, not the half second its pattern was authored
// with: the live emitter shoots with its own copy of the pattern.
TEST_F(PlayerAircraftSkillsTest, TheUltimatesLiveBeamLastsTheSkillsDuration) {
    auto preset = Preset(1);
    // The long delay keeps a second shot out of the roughly 2.2 s the test runs, and a bullet
    // speed of zero keeps the beam in place, so its lifetime is what decides the count.
    preset->m_emitterQueues[0].m_afterDelay = 10.0f;
    EmitterParams::Param& p = preset->m_emitterQueues[0].m_emitParam;
    p.m_bulletPrefab = bulletPool->GetPrefab("SampleBullet");
    p.m_bulletNum = 1;
    p.m_bulletSpeed = 0.0f;
    p.m_lifeWay = LifeWay::Time;
    p.m_lifetime = 0.5f;
    fighter->SetEmittingPreset(EmittingPartType::UltimateLaser, preset.get());
    UltimateSkillData laser;
    laser.def.id = UltimateSkillId::Laser;
    laser.duration = 2.0f;
    ASSERT_TRUE(fighter->ReleaseUltimateSkill(&laser));
    Step(1);
    ASSERT_EQ(bulletUpdater->activeBulletCount(), 1);
    Step(90);  // 1.5 s: well past the authored life
    EXPECT_EQ(bulletUpdater->activeBulletCount(), 1);
    // Together with the earlier steps this makes 131 frames, about 2.18 s, just past the skill's 2
    // s.
    Step(40);
    EXPECT_EQ(bulletUpdater->activeBulletCount(), 0);
}

TEST_F(PlayerAircraftSkillsTest, PresetsRouteToTheMainPartTheDronesAndTheArmour) {
    fighter->AddUAV("drone", 1);
    fighter->AddArmorUnit("armor");
    auto a = Preset(1), b = Preset(1), c = Preset(1);
    fighter->SetEmittingPreset(EmittingPartType::UAV_L, a.get());
    fighter->SetEmittingPreset(EmittingPartType::Armor, b.get());
    fighter->SetEmittingPreset(EmittingPartType::Sub, c.get());
    // The drone and the armour are entities of their own and take the preset in their slot 0,
    // while Sub is slot 1 of the main part. Reading the entities directly proves the routing; the
    // fighter's getter alone could hide a wrong target.
    EXPECT_EQ(fighter->uav_Left()->curEntity()->GetEmittingPreset(0), a.get());
    EXPECT_EQ(fighter->GetArmorUnit(0)->curEntity()->GetEmittingPreset(0), b.get());
    EXPECT_EQ(main->GetEmittingPreset(1), c.get());
    EXPECT_EQ(fighter->GetEmittingPreset(EmittingPartType::UAV_L), a.get());
    EXPECT_EQ(fighter->GetEmittingPreset(EmittingPartType::UAV_R), nullptr);  // no right drone
    EXPECT_EQ(fighter->GetEmittingSystem(EmittingPartType::UAV_R), nullptr);
    EXPECT_NE(fighter->GetEmittingSystem(EmittingPartType::Armor), nullptr);
}

TEST_F(PlayerAircraftSkillsTest, AnimationEventsFireAndReleaseTheFirstEnabledSkill) {
    fighter->HandleAnimationReleaseActiveSkillEvent("");  // no skill: nothing
    EXPECT_TRUE(log.lines.empty());
    // A text that reads as a positive number allows shooting. The order matters: "0" and "abc"
    // each follow a text that switched shooting on, so they show that it is switched off again.
    for (const auto& [text, shooting] : std::vector<std::pair<std::string, bool>>{
             {"1", true}, {"0", false}, {"12", true}, {"abc", false}, {"-3", false}, {"", false}}) {
        fighter->HandleAnimationFireEvent(text);
        EXPECT_EQ(fighter->shootingAllowed(), shooting) << text;
    }
    // The disabled skill is registered first, so choosing by position alone would pick it.
    InternalSkillData& off = Skill(static_cast<int32_t>(InternalSkillId::UnitBattleAttr), 1.0f);
    off.enabled = false;
    InternalSkillData& on = Skill(static_cast<int32_t>(InternalSkillId::UnitBattleAttr), 1.0f);
    fighter->HandleAnimationReleaseActiveSkillEvent("x");
    EXPECT_TRUE(on.isReleasing);
    EXPECT_FALSE(off.isReleasing);
}

}  // namespace
}  // namespace actors_test
