/*
 * Checks the battle buffs one behaviour at a time, with no running battle around them. A test
 * builds a definition, has the fixture create the buff and bind it to an owner, then applies
 * stacks and passes time by hand, reading the result from the owner, the effect counts of a shared
 * manager or a count of ended buffs. Owners are a real entity, a gun, a unit that records what it
 * is sent, or a fake fighter whose skill events the test raises itself. Binding must succeed
 * before a buff may be stacked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/core/BattleBuff.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/InternalSkillData.h"
#include "battle/core/ObjBuffManager.h"
#include "config/IBattleAttr.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// A unit that records the ids it is asked to send to its parts.
class RecordingUnit : public BattleUnit {
    ENGINE_COMPONENT(RecordingUnit)
public:
    // Each call appends one list, so the outer size counts the sends and the order of the calls is
    // kept.
    void SendBuffsToAllEntities(const std::vector<int32_t>& ids) override { sent.push_back(ids); }
    std::vector<std::vector<int32_t>> sent;
};

// The player's fighter as the buffs see it: a main part's HP, active skills and the skill events.
class FakeFighter : public IPlayerAircraft, public IBattleAttrManager {
public:
    // The fighter answers as its own manager, so a test can read what a buff added straight from
    // the collectors held below.
    IBattleAttrManager* attrManager() override { return this; }
    int64_t hpMAX() const override { return hpMax; }
    void Recover(int64_t value) override { recovered.push_back(value); }
    // Returns the first skill whose flags include the id, or null when there is none. The pointer
    // leads into the vector, so resizing the list makes it invalid.
    InternalSkillData* GetActiveSkill(InternalSkillId id) override {
        for (auto& s : skills)
            if (s.IsSkill(id)) return &s;
        return nullptr;
    }
    SkillEvent& onActiveSkillReleased() override { return released; }
    SkillEvent& onActiveSkillFinished() override { return finished; }
    UltimateSkillEvent& onUltimateSkillReleased() override { return ultimate; }
    void OnKillEntity() override { ++kills; }
    ObjBuffManager* buffManager() const override { return nullptr; }
    BattleAttrCollector& battleAttrColl() override { return battle; }
    EmitAttrCollector& emitAttrColl() override { return emit; }
    SpecialAttrCollector& specialAttrColl() override { return special; }

    int64_t hpMax = 2000;
    std::vector<int64_t> recovered;
    std::vector<InternalSkillData> skills;
    // Events live inside the fighter, and a buff listens to them. A test therefore declares the
    // fighter before the buff: locals are destroyed in reverse order, so the buff goes while the
    // events still exist.
    SkillEvent released, finished;
    UltimateSkillEvent ultimate;
    int kills = 0;
    BattleAttrCollector battle;
    EmitAttrCollector emit;
    SpecialAttrCollector special;
};

// Fields not set here keep their defaults, and a duration of 0 stands for no time limit. Every
// definition gets the same id, so the id can't tell two buffs of one test apart.
std::shared_ptr<BattleBuffDef> MakeDef(std::string_view type, int32_t maxStack, float duration) {
    auto def = std::make_shared<BattleBuffDef>();
    def->id = 100;
    def->type = std::string(type);
    def->maxStack = maxStack;
    def->duration = duration;
    return def;
}

class BattleBuffTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Half of the maximum HP leaves room for healing to show: a heal of 1% is exactly 10
        // points and is not cut off at the top.
        entity = engine::GameObject::Create("Part")->AddComponent<BattleEntity>();
        entity->hpMAX = 1000;
        entity->hp = 500;
    }
    // What a buff manager does before the first stacking.
    std::unique_ptr<BattleBuff> Make(const std::shared_ptr<BattleBuffDef>& def, const BuffOwner& owner) {
        std::unique_ptr<BattleBuff> buff = BattleBuff::Create(def->type);
        // The owner is checked before the definition is attached, so a refused buff never holds
        // one. Null therefore means either an unknown type or an unsuitable owner.
        if (buff == nullptr || !buff->InitOwner(owner)) return nullptr;
        buff->def = def.get();
        keptDefs.push_back(def);  // the buff keeps only a pointer, as it does to the table's rows
        buff->ownManager = &manager;
        // The listener captures the fixture, so one counter serves all the buffs made in a test.
        buff->onBuffEnd.AddListener(engine::Event<BattleBuff*>::Listener([this](BattleBuff*) { ++ended; }));
        return buff;
    }

    // The manager and the kept definitions belong to the fixture and outlive the buffs local to a
    // test body, which hold plain pointers to both.
    ObjBuffManager manager;
    BattleEntity* entity = nullptr;
    int ended = 0;
    std::vector<std::shared_ptr<BattleBuffDef>> keptDefs;
};

TEST_F(BattleBuffTest, EachTypeStringMakesItsClass) {
    // Only the static type of the probe matters, its value is a null pointer. The cast also gives
    // null when nothing was created, so an unknown type string fails here instead of crashing. A
    // class derived from the expected one would pass too.
    auto is = [](std::string_view type, auto* probe) {
        std::unique_ptr<BattleBuff> b = BattleBuff::Create(type);
        return dynamic_cast<decltype(probe)>(b.get()) != nullptr;
    };
    EXPECT_TRUE(is(BattleBuffType::CommonAttr, static_cast<CommonAttrBuff*>(nullptr)));
    EXPECT_TRUE(is(BattleBuffType::UnitSendToEntity, static_cast<UnitSendBuffsToEntities*>(nullptr)));
    EXPECT_TRUE(is(BattleBuffType::EMP, static_cast<EMP*>(nullptr)));
    EXPECT_TRUE(is(BattleBuffType::ImmuneEMP, static_cast<ImmuneEMP*>(nullptr)));
    EXPECT_TRUE(is(BattleBuffType::BulletCarry, static_cast<BulletBuff*>(nullptr)));
    EXPECT_TRUE(is(BattleBuffType::OverhealToSheild, static_cast<OverhealToSheild*>(nullptr)));
    EXPECT_TRUE(is(BattleBuffType::HPRestoreDot, static_cast<HPRestoreDot*>(nullptr)));
    EXPECT_TRUE(is(BattleBuffType::PlayerTransformAttr, static_cast<PlayerTransformAttr*>(nullptr)));
    EXPECT_TRUE(is(BattleBuffType::TransformSkillCDElapsed, static_cast<TransformSkillCDElapsed*>(nullptr)));
    EXPECT_TRUE(is(BattleBuffType::RestoreHpAfterUseUltimateSkill,
                   static_cast<RestoreHpAfterUseUltimateSkill*>(nullptr)));
    EXPECT_EQ(BattleBuff::Create("Unknown"), nullptr);
    EXPECT_EQ(BattleBuff::Create(""), nullptr);
}

TEST_F(BattleBuffTest, AnOwnerOfTheWrongKindIsRefusedWithARedLine) {
    RecordingUnit* unit = engine::GameObject::Create("Unit")->AddComponent<RecordingUnit>();
    EXPECT_EQ(Make(MakeDef(BattleBuffType::EMP, 1, 0), BuffOwner::Of(unit)), nullptr);
    // The id reads 0 and the brackets are empty, although the definition has id 100, because the
    // refusal comes before the definition is attached.
    EXPECT_TRUE(log().Contains("<color=red>Buff 0 () needs an owner of kind BattleEntity.</color>"));
    EXPECT_EQ(Make(MakeDef(BattleBuffType::UnitSendToEntity, 1, 0), BuffOwner::Of(entity)), nullptr);
    EXPECT_EQ(Make(MakeDef(BattleBuffType::BulletCarry, 1, 0), BuffOwner::Of(entity)), nullptr);
    EmittingSystem* es = engine::GameObject::Create("Gun")->AddComponent<EmittingSystem>();
    EXPECT_EQ(Make(MakeDef(BattleBuffType::CommonAttr, 1, 0), BuffOwner::Of(es)), nullptr);
    // The gun just refused by the common attribute buff is accepted here: which owners fit depends
    // on the type of buff.
    EXPECT_NE(Make(MakeDef(BattleBuffType::BulletCarry, 1, 0), BuffOwner::Of(es)), nullptr);
    EXPECT_NE(Make(MakeDef(BattleBuffType::CommonAttr, 1, 0), BuffOwner::Of(unit)), nullptr);
    EXPECT_EQ(Make(MakeDef(BattleBuffType::PlayerTransformAttr, 1, 0), BuffOwner::Of(entity)), nullptr);
    EXPECT_TRUE(log().Contains("<color=red>Buff 0 () needs an owner of kind PlayerAircraft.</color>"));
    FakeFighter fighter;
    EXPECT_NE(Make(MakeDef(BattleBuffType::TransformSkillCDElapsed, 1, 0), BuffOwner::Of(&fighter)), nullptr);
    // The fighter is its own attribute manager, so the common buff reaches its collectors.
    EXPECT_NE(Make(MakeDef(BattleBuffType::CommonAttr, 1, 0), BuffOwner::Of(&fighter)), nullptr);
}

TEST_F(BattleBuffTest, StacksUpToTheMaximumAndTheTimeOutRemovesEveryStack) {
    auto def = MakeDef(BattleBuffType::CommonAttr, 3, 2.0f);
    def->battleAttr.emplace();
    // Each stack adds 10, so four applications with a maximum of three give 30, and the time-out
    // must take off all 30 at once.
    def->battleAttr->atk = 10;
    def->specialAttr.emplace();
    auto buff = Make(def, BuffOwner::Of(entity));
    ASSERT_NE(buff, nullptr);
    int added = 0;
    buff->onAddBuff.AddListener(engine::Event<BattleBuff*>::Listener([&](BattleBuff*) { ++added; }));
    for (int i = 0; i < 4; ++i) buff->AddStack();
    // The event fires for every application, including the fourth, which adds no stack.
    EXPECT_EQ(added, 4);
    EXPECT_EQ(buff->curStack, 3);
    EXPECT_FLOAT_EQ(buff->remainTime, 2.0f);
    EXPECT_EQ(entity->battleAttrColl().totalAttr().atk, 30);

    // This leaves 0.5 s. Without the refresh on the next line, the later step of 1.9 s would
    // already end the buff; with it, 0.1 s remains and the step of 0.2 s ends it.
    buff->Update(1.5f);
    buff->AddStack();  // at the maximum the time is still refreshed
    EXPECT_FLOAT_EQ(buff->remainTime, 2.0f);
    buff->Update(1.9f);
    EXPECT_EQ(ended, 0);
    buff->Update(0.2f);
    // Three stacks end with a single notification.
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(buff->isStop);
    EXPECT_EQ(entity->battleAttrColl().totalAttr().atk, 0);
    buff->Update(5.0f);  // a stopped buff ignores time
    EXPECT_EQ(ended, 1);
}

TEST_F(BattleBuffTest, PeriodicEffectsTickOncePerFrameBeforeTheTimeOut) {
    auto def = MakeDef(BattleBuffType::HPRestoreDot, 2, 3.0f);
    // One tick heals 0.01 x 1000 x 2 stacks = 20. The second tick gives 20 again although the HP
    // has risen, so the share is taken from the maximum and not from the current HP.
    def->value = 0.01f;
    def->interval = 1.0f;
    auto buff = Make(def, BuffOwner::Of(entity));
    buff->AddStack();
    buff->AddStack();
    buff->Update(2.5f);  // one tick; the remainder is dropped
    EXPECT_EQ(entity->hp, 520);
    EXPECT_FLOAT_EQ(buff->executedTime, 0.0f);
    // The count restarted at 0, so this makes 0.25 of the 1 s interval. With 2.75 s of 3 gone, the
    // next step of 0.75 s both completes the interval and passes the duration. These fractions are
    // exact in binary, so the sum reaches 1 without rounding.
    buff->Update(0.25f);
    EXPECT_EQ(entity->hp, 520);
    buff->Update(0.75f);  // tick of the last frame comes before its time-out
    EXPECT_EQ(entity->hp, 540);
    EXPECT_EQ(ended, 1);

    // No time limit and no interval: nothing ever happens.
    auto still = Make(MakeDef(BattleBuffType::HPRestoreDot, 1, 0.0f), BuffOwner::Of(entity));
    still->AddStack();
    still->Update(1000.0f);
    EXPECT_EQ(entity->hp, 540);
    EXPECT_EQ(ended, 1);
    // Pausing raises the same flag as a time-out does, but without a notification, and resuming
    // lowers it again.
    still->Pause();
    EXPECT_TRUE(still->isStop);
    still->Resume();
    EXPECT_FALSE(still->isStop);
}

TEST_F(BattleBuffTest, OverlappingEmpsBanShootingUntilTheLastEnds) {
    auto def = MakeDef(BattleBuffType::EMP, 2, 1.0f);
    def->spEffect = "EMP";
    auto first = Make(def, BuffOwner::Of(entity));
    auto otherDef = MakeDef(BattleBuffType::EMP, 1, 3.0f);
    otherDef->spEffect = "EMP";
    auto second = Make(otherDef, BuffOwner::Of(entity));
    first->AddStack();
    first->AddStack();
    second->AddStack();
    EXPECT_FALSE(entity->shooting);
    // The effect is counted per stack: two from the first buff and one from the second.
    EXPECT_EQ(manager.SpEffectCount("EMP"), 3);
    // The time-out gives back both stacks of the first buff. One count is left, so the ban stays.
    first->Update(1.0f);
    EXPECT_FALSE(entity->shooting);
    second->Update(2.0f);
    EXPECT_FALSE(entity->shooting);
    second->Update(1.0f);
    EXPECT_TRUE(entity->shooting);
    EXPECT_EQ(manager.SpEffectCount("EMP"), 0);
    EXPECT_FALSE(manager.RemoveSpEffect("EMP"));

    // A reset owner is banned by the next EMP again.
    auto held = Make(def, BuffOwner::Of(entity));
    held->AddStack();
    manager.Clear();
    // The held buff has banned shooting and has not ended. Lifting the ban by hand ensures that
    // the last check can pass only through the next EMP.
    entity->SetShooting(true);
    auto next = Make(def, BuffOwner::Of(entity));
    next->AddStack();
    EXPECT_FALSE(entity->shooting);
}

TEST_F(BattleBuffTest, OverhealTurnsIntoShieldByTheWholeFactor) {
    struct Case {
        float value;
        int64_t shield;
    };
    // At 900 of 1000 HP, a heal of 400 leaves 300 over. The factor loses its fraction first: 1.5
    // counts as 1 and gives 300, 0.5 counts as 0 and gives nothing, 2.0 gives 600.
    for (Case c : {Case{1.5f, 300}, Case{0.5f, 0}, Case{2.0f, 600}}) {
        entity->hp = 900;
        entity->sheildPoint = 0;
        auto def = MakeDef(BattleBuffType::OverhealToSheild, 1, 1.0f);
        def->value = c.value;
        auto buff = Make(def, BuffOwner::Of(entity));
        buff->AddStack();
        entity->Recover(400);
        EXPECT_EQ(entity->hp, 1000);
        EXPECT_EQ(entity->sheildPoint, c.shield) << c.value;
        buff->Update(1.0f);  // the end stops the listening
        // The HP is full now, so all 400 would be over and the shield would grow if the buff still
        // listened.
        entity->Recover(400);
        EXPECT_EQ(entity->sheildPoint, c.shield) << c.value;
        EXPECT_FALSE(static_cast<bool>(entity->OnOverHealed));
    }
}

TEST_F(BattleBuffTest, EntityConditionsCompareTheHpFraction) {
    auto def = MakeDef(BattleBuffType::CommonAttr, 5, 0.0f);
    auto common = Make(def, BuffOwner::Of(entity));
    // The list is present but empty, and even that fails: for this buff only a missing list counts
    // as fulfilled.
    common->conditions = std::make_unique<std::vector<BattleCondition>>();
    EXPECT_FALSE(common->CheckCondition());  // the base holds only without a list

    auto buff = Make(MakeDef(BattleBuffType::HPRestoreDot, 5, 0.0f), BuffOwner::Of(entity));
    buff->conditions = std::make_unique<std::vector<BattleCondition>>(
        std::vector<BattleCondition>{{0.6f, "<", "HpPct"}, {0.0f, ">", "HadOnce"}});
    entity->hp = 500;
    buff->AddStack();
    EXPECT_EQ(buff->curStack, 1);
    // The fraction goes from 0.5 to 0.7, past the limit of 0.6. The next application is dropped
    // although the maximum of 5 stacks is far off.
    entity->hp = 700;
    buff->AddStack();
    EXPECT_EQ(buff->curStack, 1);
    EXPECT_FLOAT_EQ(buff->remainTime, 0.0f);
    buff->conditions->push_back({0.5f, "<", "DroneNum"});
    // At 0.55 the HP entry holds again, so it can't be what makes the check fail.
    entity->hp = 550;
    EXPECT_FALSE(buff->CheckCondition());
}

TEST_F(BattleBuffTest, AUnitBuffSendsItsChildIdsEachPeriod) {
    RecordingUnit* unit = engine::GameObject::Create("Unit")->AddComponent<RecordingUnit>();
    auto def = MakeDef(BattleBuffType::UnitSendToEntity, 1, 0.0f);
    def->interval = 0.5f;
    def->childBuffIds = {7, 8};
    auto buff = Make(def, BuffOwner::Of(unit));
    ASSERT_NE(buff, nullptr);
    buff->AddStack();
    buff->Update(0.5f);
    // Two quarter steps add up to one period, so elapsed time carries over between frames.
    // Applying the stack sends nothing by itself.
    buff->Update(0.25f);
    buff->Update(0.25f);
    EXPECT_EQ(unit->sent, (std::vector<std::vector<int32_t>>{{7, 8}, {7, 8}}));
}

TEST_F(BattleBuffTest, TransformAttributesFollowTheTransformingSkillOnly) {
    FakeFighter fighter;
    auto def = MakeDef(BattleBuffType::PlayerTransformAttr, 3, 0.0f);
    def->battleAttr.emplace();
    def->battleAttr->atk = 25;
    auto buff = Make(def, BuffOwner::Of(&fighter));
    ASSERT_NE(buff, nullptr);
    buff->AddStack();
    buff->AddStack();  // stacks add nothing of their own
    EXPECT_EQ(fighter.battle.totalAttr().atk, 0);

    InternalSkillData transform;
    // A second flag is set on purpose: the buff must look for the transform bit and not compare
    // the whole value.
    transform.skillIdFlags = static_cast<int32_t>(InternalSkillId::Transform) |
                             static_cast<int32_t>(InternalSkillId::UnitBattleAttr);
    InternalSkillData phantom;
    phantom.skillIdFlags = static_cast<int32_t>(InternalSkillId::Phantom);
    fighter.released.Invoke(&phantom);
    EXPECT_EQ(fighter.battle.totalAttr().atk, 0);
    fighter.released.Invoke(&transform);
    // Two stacks are held, yet the total is 25 and not 50.
    EXPECT_EQ(fighter.battle.totalAttr().atk, 25);
    // The end of another skill must not take off what the transformation added.
    fighter.finished.Invoke(&phantom);
    EXPECT_EQ(fighter.battle.totalAttr().atk, 25);
    fighter.finished.Invoke(&transform);
    EXPECT_EQ(fighter.battle.totalAttr().atk, 0);

    buff->Clear();  // stops listening
    fighter.released.Invoke(&transform);
    EXPECT_EQ(fighter.battle.totalAttr().atk, 0);
}

TEST_F(BattleBuffTest, UltimateSkillsHealAShareOfTheFightersHpMax) {
    FakeFighter fighter;
    auto def = MakeDef(BattleBuffType::RestoreHpAfterUseUltimateSkill, 1, 0.0f);
    def->value = 0.0515f;  // 103.0000... in single precision, truncated
    auto buff = Make(def, BuffOwner::Of(&fighter));
    buff->AddStack();
    buff->AddStack();  // a second application does not listen twice
    // The event carries no skill here, so the heal has to come from the fighter's maximum alone:
    // 0.0515 x 2000.
    fighter.ultimate.Invoke(nullptr);
    EXPECT_EQ(fighter.recovered, (std::vector<int64_t>{103}));
    // Destroying the buff, without a time-out or a clear before it, is enough to detach it.
    buff.reset();  // a dropped buff listens no more
    fighter.ultimate.Invoke(nullptr);
    EXPECT_EQ(fighter.recovered.size(), 1u);
}

TEST_F(BattleBuffTest, EachStackAdvancesTheTransformCoolDownForGood) {
    FakeFighter fighter;
    auto def = MakeDef(BattleBuffType::TransformSkillCDElapsed, 2, 1.0f);
    def->value = 1.5f;
    auto buff = Make(def, BuffOwner::Of(&fighter));
    // This application still uses up one of the two stacks. The next one advances the cool-down by
    // 1.5, and the third finds the buff full; otherwise the result would be 3.0.
    buff->AddStack();  // no transforming skill: nothing
    fighter.skills.resize(2);
    // The other skill comes first in the list, so the right one has to be found by its flags and
    // not by its position.
    fighter.skills[0].skillIdFlags = static_cast<int32_t>(InternalSkillId::Danmaku);
    fighter.skills[1].skillIdFlags = static_cast<int32_t>(InternalSkillId::Transform);
    buff->AddStack();
    buff->AddStack();  // at the maximum
    EXPECT_FLOAT_EQ(fighter.skills[1].cdElapsed, 1.5f);
    EXPECT_FLOAT_EQ(fighter.skills[0].cdElapsed, 0.0f);
    buff->Update(1.0f);  // the time-out does not take it back
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(fighter.skills[1].cdElapsed, 1.5f);
}

TEST(InternalSkillDataTest, ASkillIsOfAKindWhenItHoldsEveryBit) {
    InternalSkillData skill;
    skill.skillIdFlags =
        static_cast<int32_t>(InternalSkillId::Transform) | static_cast<int32_t>(InternalSkillId::SpecialBuff);
    // This id matches a skill that has flags set, so it is no test for an empty skill.
    EXPECT_TRUE(skill.IsSkill(InternalSkillId::None));
    EXPECT_TRUE(skill.IsSkill(InternalSkillId::Transform));
    EXPECT_TRUE(skill.IsSkill(InternalSkillId::SpecialBuff));
    EXPECT_FALSE(skill.IsSkill(InternalSkillId::Phantom));
    EXPECT_TRUE(skill.emittingPresetItems.empty());
}

}  // namespace
