/*
 * Exercises a battle part from spawn to destruction: its level row and gun slots, combined
 * attributes, HP, shield, damage, bullet contacts and shooting control. The first fixture puts a
 * part with a collider and a fake gun under one unit and hands the unit fake services through
 * Init; Spawn then runs InitProperties, during which the part asks those services for its data.
 * Later fixtures build on BulletBattleTest, fire a real gun and pass the colliders of its bullets
 * straight to OnColliderEnter. Many results surface as events of the unit, which small log structs
 * collect for the checks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BattleTestSupport.h"
#include "BulletTestSupport.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleEntityDestroyer.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BlastBullet.h"
#include "battle/core/FireWarningEffect.h"
#include "battle/core/ItemPool.h"
#include "battle/core/RefractBullet.h"
#include "config/GameConst.h"
#include "config/UnitData.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animation.h"

namespace battle_test {
namespace {

// A gun in a part's slot, recording what the part asked of it.
class FakeGun : public engine::MonoBehaviour, public IEntityEmittingSystem {
    ENGINE_COMPONENT(FakeGun)
public:
    void SetSelfIndex(int32_t index) override { selfIndex = index; }
    void Init(BattleUnit* owner, BattleEntity* entity) override {
        ++inits;
        initOwner = owner;
        initEntity = entity;
    }
    // Hands out the address of a member, so the pointer is good as long as this component lives,
    // and a later change to the member shows through it.
    const EmitAttr* inherentEmitAttr() const override { return useInherent ? &inherent : nullptr; }
    void StopShotRoutine() override {
        ++stops;
        running = false;
    }
    void StartShotRoutine() override {
        ++starts;
        running = true;
    }
    bool shooting() const override { return running; }
    void SetShootingEnabled(bool value) override { enabledToFire = value; }
    bool manualShot() const override { return manual; }
    int starts = 0;
    bool running = false, enabledToFire = true, manual = false;
    // Starts at -1, which is no slot number, so the 1 read after a spawn proves that the part has
    // set it.
    int32_t selfIndex = -1;
    int inits = 0, stops = 0;
    BattleUnit* initOwner = nullptr;
    BattleEntity* initEntity = nullptr;
    bool useInherent = true;
    EmitAttr inherent;
};

// Answers each level request with the same row, whatever the id, and records what was asked. The
// row is returned by reference, so a test picks the part's HP by changing row.hpMAX before it
// calls Spawn.
class FixedLevelProxy : public IBattleModelProxy {
public:
    const UnitData::EntityLevel& GetEntityLevel(int32_t id, int32_t level,
                                                const std::string& unitName) override {
        asked.push_back({id, level});
        askedName = unitName;
        return row;
    }
    // Knows no buffs: the tests on this fixture put their attributes straight into the
    // collections.
    const BattleBuffDef* GetBattleBuffDef(int32_t) override { return nullptr; }
    UnitData::EntityLevel row;
    std::vector<std::pair<int32_t, int32_t>> asked;
    std::string askedName;
};

// Logs the value of the HP event as sent, so a loss is positive and a heal negative: recovering
// 700 appears as -700.
struct EventLog {
    std::vector<int64_t> hpValues;
    int hpMaxChanges = 0;
    void OnHP(BattleUnit*, BattleEntity*, DamageInfo info) { hpValues.push_back(info.value); }
    void OnHPMax(BattleUnit*, BattleEntity*) { ++hpMaxChanges; }
};

// The hierarchy is Unit, then Part, then Gun. SetUp stops short of spawning, so a test can still
// change the level row, set look-at fields or add further parts before it calls Spawn.
class BattleEntityTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* root = engine::GameObject::Create("Unit");
        engine::GameObject* part = engine::GameObject::Create("Part");
        part->transform()->SetParent(root->transform(), false);
        box = part->AddComponent<engine::BoxCollider>();
        box->SetSize(engine::Vector3(2, 1, 2));
        engine::GameObject* gunGo = engine::GameObject::Create("Gun");
        gunGo->transform()->SetParent(part->transform(), false);
        gun = gunGo->AddComponent<FakeGun>();
        // A value of 0.25 can be told from an empty slot, which gives 0, and from attributes added
        // twice, which would give 0.5.
        gun->inherent.bulletSpeedP = 0.25f;
        entity = part->AddComponent<BattleEntity>();
        entity->m_PropertyId = 7;
        // Slot 0 empty, slot 1 the gun.
        entity->m_EmittingSysList = {engine::Ptr<engine::MonoBehaviour>(),
                                     engine::Ptr<engine::MonoBehaviour>(gun)};
        unit = root->AddComponent<BattleUnit>();
        GiveOneStep(unit);
        proxy.row.hpMAX = 1000;
        unit->Init(&proxy, &manager, &objects, nullptr);
        // Connected before the spawn, so events raised while spawning would be logged too. Tests
        // that need a clean list clear it after Spawn.
        unit->onHPChanged.AddListener<&EventLog::OnHP>(&events);
        unit->onHPMaxChanged.AddListener<&EventLog::OnHPMax>(&events);
    }
    // The unit's id leaves its last two numbers at -1, while the part's own id comes out as 4, 5,
    // 0, 0. The 2 in the unit property is what the part later returns as unitBranch.
    void Spawn(int32_t level = 3) {
        unit->InitProperties(BattleObjectId(4, 5, -1, -1), BattleObjectNodePath::Root(), level,
                             BattleUnitProperty(1, 2, false));
    }

    // A further part of the unit, with HP of its own.
    BattleEntity* MakeSidePart(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(unit->transform(), false);
        auto* part = go->AddComponent<BattleEntity>();
        part->hp = 10;
        return part;
    }

    FixedLevelProxy proxy;
    FakeBattleManager manager{1};
    FakeObjManagerProxy objects;
    EventLog events;
    BattleUnit* unit = nullptr;
    BattleEntity* entity = nullptr;
    FakeGun* gun = nullptr;
    engine::BoxCollider* box = nullptr;
};

TEST_F(BattleEntityTest, AnEntityWithoutOwnerAnswersNoSeams) {
    // The unit has been through Init but not InitProperties, so the part has no owner yet. Its
    // getters have to cope with that and answer null, 0 or false.
    EXPECT_EQ(entity->ownerUnit(), nullptr);
    EXPECT_EQ(entity->battleManager(), nullptr);
    EXPECT_EQ(entity->objManagerProxy(), nullptr);
    EXPECT_EQ(entity->modelProxy(), nullptr);
    EXPECT_EQ(entity->effectPlayer(), nullptr);
    EXPECT_EQ(entity->unitBranch(), 0);
    EXPECT_FALSE(entity->IsInBattleFrustum());
}

TEST_F(BattleEntityTest, InitialisationTakesTheLevelRowAndPreparesEverySlot) {
    Spawn();
    // Comparing the whole list also proves that the row was requested a single time, for property
    // 7 at level 3.
    EXPECT_EQ(proxy.asked, (std::vector<std::pair<int32_t, int32_t>>{{7, 3}}));
    EXPECT_EQ(proxy.askedName, "Unit");
    EXPECT_EQ(entity->hpMAX, 1000);
    EXPECT_EQ(entity->hp, 1000);
    EXPECT_EQ(unit->uniqueId(), 1);  // the unit takes its number first
    EXPECT_EQ(entity->uniqueId(), 2);
    EXPECT_EQ(entity->id, BattleObjectId(4, 5, 0, 0));
    EXPECT_EQ(entity->unitBranch(), 2);
    EXPECT_EQ(gun->selfIndex, 1);
    EXPECT_EQ(gun->initOwner, unit);
    EXPECT_EQ(gun->initEntity, entity);
    // The empty slot still has its stores; the gun's inherent emit attributes sit in its own.
    ASSERT_NE(entity->GetESBattleAttr(0), nullptr);
    EXPECT_FALSE(entity->HasEmittingSysInstance(0));
    EXPECT_TRUE(entity->HasEmittingSysInstance(1));
    EXPECT_FLOAT_EQ(entity->GetESEmitAttr(1)->bulletSpeedP, 0.25f);
    EXPECT_FLOAT_EQ(entity->GetCombinedESEmitAttr(1).bulletSpeedP, 0.25f);
    EXPECT_FLOAT_EQ(entity->GetCombinedESEmitAttr(0).bulletSpeedP, 0.0f);
    // With two slots, both 2 and -1 lie outside the list and give null.
    EXPECT_EQ(entity->GetESBattleAttr(2), nullptr);
    EXPECT_EQ(entity->GetESBattleAttr(-1), nullptr);
    entity->AddESBattleAttr(5, &entity->levelAttr(), 1);  // outside the slots: nothing
}

TEST_F(BattleEntityTest, CombinedTotalsFollowTheUnitThePartAndTheSlot) {
    Spawn();
    BattleAttr unitAtk;
    unitAtk.atk = 10;
    BattleAttr partAtk;
    partAtk.atk = 3;
    BattleAttr gunAtk;
    gunAtk.atk = 100;
    unit->battleAttrColl().Add(&unitAtk, static_cast<int32_t>(AttrSource::Wave));
    entity->battleAttrColl().Add(&partAtk, static_cast<int32_t>(AttrSource::BattleBuff));
    entity->AddESBattleAttr(1, &gunAtk, static_cast<int32_t>(AttrSource::Equip));
    // The unit's 10 and the part's 3 make 13. Slot 1 adds its own 100 for 113, while slot 0 has
    // nothing to add.
    EXPECT_EQ(entity->GetCombinedBattleAttr().atk, 13);
    EXPECT_EQ(entity->GetCombinedESBattleAttr(1).atk, 113);
    EXPECT_EQ(entity->GetCombinedESBattleAttr(0).atk, 13);
    // Removed with the same pointer and source it was added with. The totals have been read by
    // now, so a stale cached sum would show up here: slot 1 must fall from 113 to 103.
    unit->battleAttrColl().Remove(&unitAtk, static_cast<int32_t>(AttrSource::Wave));
    EXPECT_EQ(entity->GetCombinedESBattleAttr(1).atk, 103);
    // Only the slot's own 100 goes; the part's 3 stays in the total.
    entity->ClearESBattleAttrs(1);
    EXPECT_EQ(entity->GetCombinedESBattleAttr(1).atk, 3);
}

TEST_F(BattleEntityTest, HpStaysExactBeyondTheThirtyTwoBitRange) {
    // Three billion is above the signed 32-bit maximum of 2147483647. The bonus below lifts it to
    // about 4.5 billion, past the unsigned maximum as well.
    proxy.row.hpMAX = 3000000000LL;
    Spawn();
    EXPECT_EQ(entity->hpMAX, 3000000000LL);
    EXPECT_EQ(entity->hp, 3000000000LL);
    // A percentage bonus is applied in single precision and truncated.
    BattleAttr bonus;
    bonus.hpMAXP = 0.5f;
    entity->battleAttrColl().Add(&bonus, static_cast<int32_t>(AttrSource::Talent));
    entity->CheckHP(true, false);
    // Near 4.5 billion a float moves in steps of 512, so 1.5 times 3 billion gives 4499999744 and
    // not 4500000000. The expected value is therefore computed in float too.
    EXPECT_EQ(entity->hpMAX, static_cast<int64_t>(1.5f * 3000000000.0f));
    EXPECT_GT(entity->hpMAX, int64_t{4294967295});
    // A bonus so large that it passes the 64-bit range saturates instead of wrapping.
    BattleAttr huge;
    // Three billion times 1e30 does not fit a float and becomes infinity. Converting that to an
    // integer is undefined in C++, so the range has to be checked before the conversion.
    huge.hpMAXP = 1e30f;
    entity->battleAttrColl().Add(&huge, static_cast<int32_t>(AttrSource::Talent));
    entity->CheckHP(true, false);
    EXPECT_EQ(entity->hpMAX, INT64_MAX);
}

TEST_F(BattleEntityTest, CheckHpRecoversTheDifferenceAndReportsTheNewMaximum) {
    Spawn();
    events.hpValues.clear();
    // The spawn may have reported a maximum already, so later counts are compared with this one
    // and not with 0.
    const int before = events.hpMaxChanges;
    BattleAttr cut;
    cut.hpMAX = -200;
    entity->battleAttrColl().Add(&cut, static_cast<int32_t>(AttrSource::BattleBuff));
    // HP was full, so it follows the maximum down: 1000 less 200 leaves 800 for both, and the lost
    // 200 is sent as an HP event.
    entity->CheckHP(false, true);
    EXPECT_EQ(entity->hpMAX, 800);
    EXPECT_EQ(entity->hp, 800);
    EXPECT_EQ(events.hpValues, (std::vector<int64_t>{200}));
    EXPECT_EQ(events.hpMaxChanges, before + 1);
    // Unchanged HP max: no event.
    entity->CheckHP(false, true);
    EXPECT_EQ(events.hpMaxChanges, before + 1);
    EXPECT_EQ(events.hpValues.size(), 1u);

    entity->SetHP(200);
    EXPECT_DOUBLE_EQ(entity->hpPerc(), 0.25);
    int64_t overflow = 0;
    entity->OnOverHealed = [&](int64_t v) { overflow = v; };
    // From 200, a heal of 700 would reach 900. HP stops at 800 and the spare 100 goes to
    // OnOverHealed, while the event still carries the whole heal.
    entity->Recover(700);
    EXPECT_EQ(overflow, 100);
    EXPECT_EQ(entity->hp, 800);
    EXPECT_EQ(events.hpValues.back(), -700);
    // SetHP keeps the same ceiling, so 5000 comes out as 800.
    entity->SetHP(5000);
    EXPECT_EQ(entity->hp, 800);
}

TEST_F(BattleEntityTest, AReusedPartKeepsItsStoresAndListensOnceAgain) {
    Spawn();
    // The address is kept to show that a respawn reuses the slot's store and does not build a new
    // one.
    const BattleAttr* slotTotal = entity->GetESBattleAttr(1);
    unit->Clear();
    EXPECT_EQ(entity->hp, 0);
    EXPECT_EQ(entity->uniqueId(), 0);
    EXPECT_EQ(entity->entityId, BattleEntityId::Null());
    EXPECT_EQ(gun->stops, 2);  // the spawn clears the part before it initialises it, and so does Clear
    unit->Init(&proxy, &manager, &objects, nullptr);
    Spawn();
    EXPECT_EQ(entity->GetESBattleAttr(1), slotTotal);
    // Numbers run on across the respawn: the first spawn used 1 and 2, so the unit now takes 3 and
    // the part 4.
    EXPECT_EQ(entity->uniqueId(), 4);
    EXPECT_FLOAT_EQ(entity->GetESEmitAttr(1)->bulletSpeedP, 0.25f);  // not added twice
    BattleAttr unitAtk;
    unitAtk.atk = 4;
    unit->battleAttrColl().Add(&unitAtk, 101);
    // A total of 4 shows two things: the part hears its unit again after the respawn, and the
    // change is counted once, not twice.
    EXPECT_EQ(entity->GetCombinedESBattleAttr(1).atk, 4);
}

// A turret part turns about the vertical only, toward the fighter, at its look-at speed; it holds while a
// gun prepares to fire, and the animated trigger's rise puts it back as authored.
TEST_F(BattleEntityTest, ALookingPartTurnsTowardTheFighterAndItsAnimatedTriggerTurnsItBack) {
    entity->m_LookAtPlayer = true;
    engine::GameObject* fighter = engine::GameObject::Create("Fighter");
    // The fighter stands along x and 5 units higher. The turn must end at a yaw of 90, and the
    // height must add no pitch, which is why x is checked as well.
    fighter->transform()->SetPosition({10.0f, 5.0f, 0.0f});
    objects.player = fighter->transform();
    Spawn();
    entity->isRun = true;
    auto yaw = [this] { return entity->transform()->eulerAngles().y; };
    entity->UpdateState(0.5f);
    // Half a second turns 30 degrees, which is 60 degrees a second. The 2 seconds further down
    // would allow 120, but only 60 are left, so the turn ends at 90 without overshooting.
    EXPECT_NEAR(yaw(), 30.0f, 1e-3f);
    entity->isFirePreparing = true;
    entity->UpdateState(0.5f);
    EXPECT_NEAR(yaw(), 30.0f, 1e-3f);
    entity->isFirePreparing = false;
    entity->UpdateState(2.0f);
    EXPECT_NEAR(yaw(), 90.0f, 1e-3f);
    EXPECT_NEAR(entity->transform()->eulerAngles().x, 0.0f, 1e-3f);

    auto clip = std::make_shared<engine::AnimationClip>("ResetAim", 0.3f);
    using engine::Keyframe;
    // The path "Part" is looked up from the unit's object, where the Animation sits. The trigger
    // is a float that stays 0 until 0.1 seconds and reaches 1 at 0.12. With steps of a sixtieth of
    // a second, three steps end at 0.05, before the rise, and nine at 0.15, after it.
    clip->SetCurve(
        "Part", "BattleEntity", "resetLookAtTrigger",
        engine::AnimationCurve({Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Keyframe(0.1f, 0.0f, 0.0f, 0.0f),
                                Keyframe(0.12f, 1.0f, 0.0f, 0.0f), Keyframe(0.3f, 1.0f, 0.0f, 0.0f)}));
    auto* anim = unit->gameObject()->AddComponent<engine::Animation>();
    anim->AddClip(clip, "ResetAim");
    ASSERT_TRUE(anim->Play("ResetAim"));
    Step(3);
    EXPECT_NEAR(yaw(), 90.0f, 1e-3f);
    Step(6);
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f);
}

// A part that cannot stand alone goes once every part it lists is down, and not before.
TEST_F(BattleEntityTest, ADestroyerTakesItsPartDownOnceEveryListedPartIsDestroyed) {
    auto* destroyer = entity->gameObject()->AddComponent<BattleEntityDestroyer>();
    BattleEntity* a = MakeSidePart("A");
    BattleEntity* b = MakeSidePart("B");
    Spawn();
    destroyer->CheckDestroy();  // nothing listed: never
    EXPECT_GT(entity->hp, 0);
    destroyer->m_OtherBattleEntities = {engine::Ptr<BattleEntity>(a), engine::Ptr<BattleEntity>(b)};
    // With B still standing, the check must leave the part alone.
    a->hp = 0;
    destroyer->CheckDestroy();
    EXPECT_GT(entity->hp, 0);
    // HP can fall below 0, so a listed part has to count as down at -5 just as at 0.
    b->hp = -5;
    Step(1);  // the component checks every frame
    EXPECT_LE(entity->hp, 0);
    EXPECT_TRUE(entity->isDestroyed);
}

TEST_F(BattleEntityTest, APartOnThePlaneKeepsItsCollidersAsAuthored) {
    engine::GameObject* camGo = engine::GameObject::Create("camera");
    // The camera looks down at the plane y = 0 from a height of 20, so a part above the plane
    // appears over another point of it than the one straight below.
    camGo->transform()->SetPosition(engine::Vector3(0, 20, -10));
    camGo->transform()->SetEulerAngles(engine::Vector3(60, 0, 0));
    unit->SetBattlePlane(camGo->AddComponent<engine::Camera>(), engine::Plane(engine::Vector3::up(), 0.0f));
    Spawn();
    unit->SetState(BattleUnit::State::Normal);
    unit->UpdateState(1.0f / 60.0f);
    // At height 0 the part already lies on the plane, so the mapping changes nothing and the
    // values can be compared exactly.
    EXPECT_EQ(box->center(), engine::Vector3::zero());
    EXPECT_EQ(box->size(), engine::Vector3(2, 1, 2));
    // Raised above the plane: the box moves down onto it and grows with the distance to the camera.
    entity->transform()->SetPosition(engine::Vector3(0, 4, 5));
    unit->UpdateState(1.0f / 60.0f);
    EXPECT_NEAR(entity->transform()->TransformPoint(box->center()).y, 0.0f, 1e-3f);
    EXPECT_GT(box->size().x, 2.0f);
    // The thickness stays at 1 while the width grows: a part nearer to the camera covers more of
    // the plane, but the box gets no taller.
    EXPECT_FLOAT_EQ(box->size().y, 1.0f);
    // Switched off by its unit: no more mapping.
    unit->needUpdatePhyCollider = false;
    // The center is put back by hand first. If the mapping still ran, the next update would move
    // it away from zero again.
    box->SetCenter(engine::Vector3::zero());
    unit->UpdateState(1.0f / 60.0f);
    EXPECT_EQ(box->center(), engine::Vector3::zero());
}

TEST(BattleEntityIdTest, HashesAndTextForm) {
    // Both values fit the first number times 100 plus the second: 2 and 3 give 203, and the null
    // id, with -1 twice, gives -101.
    EXPECT_EQ(BattleEntityIdComparer::GetHashCode(BattleEntityId(2, 3)), 203);
    EXPECT_EQ(BattleEntityIdComparer::GetHashCode(BattleEntityId::Null()), -101);
    EXPECT_EQ(BattleEntityId(2, 3).ToString(), "s.2, e.3");
}

// What the unit reports while its part takes damage.
struct IntakeLog {
    std::vector<int64_t> shieldBreaks;
    int destroyed = 0;
    // The number is the damage left over after the shield, not what remains of the shield: a hit
    // of 150 on a shield of 100 logs 50.
    void OnShield(BattleUnit*, BattleEntity*, int64_t remain) { shieldBreaks.push_back(remain); }
    void OnDestroyed(BattleEntity*) { ++destroyed; }
};

class BattleEntityDamageTest : public BattleEntityTest {
protected:
    void SetUp() override {
        BattleEntityTest::SetUp();
        Spawn();
        // Drops whatever the spawn reported, so that the list holds nothing but the hits of the
        // test.
        events.hpValues.clear();
        unit->onShieldChanged.AddListener<&IntakeLog::OnShield>(&intake);
        unit->onEntityDestroy.AddListener<&IntakeLog::OnDestroyed>(&intake);
    }
    // Calls Damage directly with a finished record, so HP changes by exactly the given value, with
    // no collider or bullet attributes involved.
    void Hit(int64_t value, bool forced = false) {
        entity->Damage(DamageInfo(value, false, DamageSource::Bullet, true, 0), forced);
    }
    IntakeLog intake;
};

TEST_F(BattleEntityDamageTest, TheShieldAbsorbsBeforeHp) {
    entity->GainSheild(100);
    Hit(100);  // all of it absorbed, no shield event, an HP event of 0
    EXPECT_EQ(entity->sheildPoint, 0);
    EXPECT_EQ(entity->hp, 1000);
    EXPECT_TRUE(intake.shieldBreaks.empty());
    entity->GainSheild(100);
    Hit(150);
    EXPECT_EQ(intake.shieldBreaks, (std::vector<int64_t>{50}));
    EXPECT_EQ(entity->hp, 950);
    EXPECT_EQ(events.hpValues, (std::vector<int64_t>{0, 50}));

    // An invincible unit's part keeps its HP but still reports the post-shield value.
    unit->m_Invincible = true;
    // The shield takes 30 of the 100, so 70 is reported although HP stays at 950.
    entity->GainSheild(30);
    Hit(100);
    EXPECT_EQ(entity->hp, 950);
    EXPECT_EQ(events.hpValues.back(), 70);
}

TEST_F(BattleEntityDamageTest, GodModeIgnoredDamageAndThePlayersStatesStopOnlyUnforcedRecords) {
    BattleAttr god;
    god.godMode = true;
    unit->battleAttrColl().Add(&god, static_cast<int32_t>(AttrSource::BattleBuff));
    // God mode drops the record as a whole, so even the HP event is absent. That differs from an
    // invincible unit, whose part still sends one.
    Hit(1000);
    EXPECT_EQ(entity->hp, 1000);
    EXPECT_TRUE(events.hpValues.empty());
    unit->battleAttrColl().Remove(&god, static_cast<int32_t>(AttrSource::BattleBuff));

    entity->IgnoreDamage = true;
    Hit(300);
    EXPECT_EQ(entity->hp, 1000);
    EXPECT_TRUE(events.hpValues.empty());
    // Makes room for the heal: at full HP a record of -50 would have nothing to restore.
    entity->SetHP(900);
    Hit(-50);  // a negative record (a heal) still passes
    EXPECT_EQ(entity->hp, 950);
    entity->IgnoreDamage = false;

    unit->battleAttrColl().Add(&god, static_cast<int32_t>(AttrSource::BattleBuff));
    // God mode is on again, yet this call takes the part to 0 and destroys it. A forced record is
    // the way to bring down a part that ordinary hits cannot touch.
    entity->DamageImmediate(entity->hp, true, true);
    EXPECT_EQ(entity->hp, 0);
    EXPECT_TRUE(entity->isDestroyed);
    EXPECT_EQ(intake.destroyed, 1);
}

TEST_F(BattleEntityDamageTest, APartIsDestroyedOnceAndLaterRecordsStillMoveItsHp) {
    // Its destroy action shows a wreck in place of the intact hull.
    engine::GameObject* wreck = engine::GameObject::Create("Wreck");
    engine::GameObject* intact = engine::GameObject::Create("Intact");
    wreck->transform()->SetParent(entity->transform());
    intact->transform()->SetParent(entity->transform());
    // The wreck starts hidden and the hull visible, so destruction has to flip both, and Clear has
    // to flip both back.
    wreck->SetActive(false);
    entity->m_DestroyAction.activeObject = wreck->transform();
    entity->m_DestroyAction.activeObjects = {wreck->transform()};
    entity->m_DestroyAction.deactiveObjects = {intact->transform()};

    entity->SetRun(true);  // the unit lets it fire: its gun starts
    EXPECT_TRUE(gun->running);
    // Counting starts afresh, so the single stop expected below belongs to the destruction and not
    // to the spawn.
    gun->stops = 0;
    Hit(1200);
    // HP is not held at 0: 1000 less 1200 gives -200, and the later hit takes it on to -210. Code
    // that asks whether a part is down must test for 0 or less.
    EXPECT_EQ(entity->hp, -200);
    EXPECT_TRUE(entity->isDestroyed);
    EXPECT_TRUE(wreck->activeSelf());
    EXPECT_FALSE(intact->activeSelf());
    // The test set no anchor, so the part has filled in its own transform as the place for the
    // effect.
    EXPECT_EQ(entity->m_DestroyAction.effectAnchor.get(), entity->transform());
    EXPECT_FALSE(entity->isRun);
    EXPECT_EQ(gun->stops, 1);
    Hit(10);
    EXPECT_EQ(entity->hp, -210);
    EXPECT_EQ(intake.destroyed, 1);
    EXPECT_EQ(events.hpValues, (std::vector<int64_t>{1200, 10}));
    entity->Clear();
    EXPECT_FALSE(entity->isDestroyed);
    // A pooled part comes back whole.
    EXPECT_FALSE(wreck->activeSelf());
    EXPECT_TRUE(intact->activeSelf());
}

TEST_F(BattleEntityDamageTest, CrashFallAndSelfDestruction) {
    BattleEntity* other = engine::GameObject::Create("Other")->AddComponent<BattleEntity>();
    // This part is never spawned and has no unit, so its HP is set by hand.
    other->hpMAX = other->hp = 100;
    entity->HandleCrashDamage(*other);  // not crashable: nothing, no cool-down
    EXPECT_FLOAT_EQ(entity->crashCD, 0.0f);
    EXPECT_FLOAT_EQ(other->crashCD, 0.0f);
    EXPECT_TRUE(events.hpValues.empty());
    other->m_Crashable = true;
    entity->HandleCrashDamage(*other);
    // One call starts the cool-down on both parts, so whichever of them handles the next contact
    // finds it running. Only the handling part's unit logs the damage, hence one event.
    EXPECT_FLOAT_EQ(entity->crashCD, GameConst::CRASH_DAMAGE_COOLDOWN);
    EXPECT_FLOAT_EQ(other->crashCD, GameConst::CRASH_DAMAGE_COOLDOWN);
    EXPECT_EQ(events.hpValues.size(), 1u);
    entity->HandleCrashDamage(*other);  // the cool-down holds
    EXPECT_EQ(events.hpValues.size(), 1u);

    entity->HandleFallDamage();
    EXPECT_EQ(events.hpValues.back(), 1);

    entity->m_SelfDestruct = true;
    entity->m_SelfDestructDuration = 1.0f;
    entity->isRun = true;
    // Two updates of 0.5 add up to exactly 1.0, as these values have no rounding in binary, so the
    // second one lands right on the limit.
    entity->UpdateState(0.5f);
    EXPECT_FALSE(entity->isDestroyed);
    entity->UpdateState(0.5f);
    EXPECT_TRUE(entity->isDestroyed);
    EXPECT_LE(entity->hp, 0);
}

class BattleEntityBulletHitTest : public BulletBattleTest {};

TEST_F(BattleEntityBulletHitTest, ABulletHitDamagesCarriesItsBuffsAndGoesBackUnlessItPierces) {
    // Buff 1 is the carrier given to the shooter's gun. Its child, buff 2, is the EMP that the
    // bullet brings to the part it strikes.
    BattleBuffDef& carry = proxy.buffDefs[1];
    carry.id = 1;
    carry.type = std::string(BattleBuffType::BulletCarry);
    carry.maxStack = 1;
    carry.childBuffIds = {2};
    BattleBuffDef& emp = proxy.buffDefs[2];
    emp.id = 2;
    emp.type = std::string(BattleBuffType::EMP);
    emp.maxStack = 1;
    emp.duration = 1.0f;
    emp.spEffect = "EMP";

    EmitterParams::Param& p = UseParam(10.0f);
    p.m_bulletNum = 1;
    Arm();
    // Added before the shot. The bullet then lists the child id 2, not the carrier's own id 1.
    shooter->AddEsPartBuffs(0, {1}, nullptr);
    gun->StartShotRoutine();
    Step();
    std::vector<BattleBulletBase*> live = Live();
    ASSERT_EQ(live.size(), 1u);
    auto* bullet = static_cast<BattleBullet*>(live[0]);
    auto* collider = bullet->gameObject()->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(bullet->GetCarriedBuffIds(0), (std::vector<int32_t>{2}));

    BattleUnit* targetUnit = nullptr;
    BattleEntity* target = MakeUnit("Target", {0.0f, 0.0f, -3.0f}, &targetUnit, false);
    target->CheckHP(true, false);
    target->isRun = true;
    std::vector<int64_t> hits;
    struct Log {
        std::vector<int64_t>* out;
        void On(BattleUnit*, BattleEntity*, DamageInfo info) { out->push_back(info.value); }
    } log{&hits};
    targetUnit->onHPChanged.AddListener<&Log::On>(&log);

    // One pierce lets the bullet survive one hit: the first raises piercedCount to 1, and the hit
    // on the second part uses up the bullet.
    bullet->pierceCount = 1;
    target->OnColliderEnter(collider);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_GT(hits[0], 0);
    EXPECT_EQ(target->hp, target->hpMAX - hits[0]);
    EXPECT_FALSE(target->shooting);  // the carried EMP
    EXPECT_EQ(bullet->piercedCount, 1);
    EXPECT_FALSE(bullet->removing());
    target->OnColliderEnter(collider);  // the same bullet on the same part: nothing
    EXPECT_EQ(hits.size(), 1u);

    // Another part is needed to end the flight, because repeated contact with the first one is
    // ignored.
    BattleEntity* second = MakeUnit("Second", {2.0f, 0.0f, -3.0f}, &targetUnit, false);
    second->isRun = true;
    second->OnColliderEnter(collider);
    EXPECT_TRUE(bullet->removing() || bullet->isReleased());

    // The EMP ends with its time; the part may shoot again.
    for (int i = 0; i < 70; ++i) target->UpdateState(1.0f / 60.0f);
    // The 70 updates make about 1.17 seconds, just past the EMP's duration of 1.
    EXPECT_TRUE(target->shooting);
}

// A unit that counts what its parts ask of it and stands for the player's fighter.
class WatchingUnit : public BattleUnit, public IPlayerAircraft {
    ENGINE_COMPONENT(WatchingUnit)
public:
    // The overrides count the calls and do nothing else, so the numbers show what the part asked
    // for, without any effect or AI running.
    void NotifyAIDamage() override { ++aiDamages; }
    void PlayBeAttackedEffect(BattleEntity*, BeAttackedEffect*) override { ++flashes; }
    void OnPlayFireAnimation(BattleEntity*, const FireEffect&) override { ++fireAnimations; }
    // From here to the skill events the answers are fixed or empty, just enough to satisfy the
    // interfaces.
    IBattleAttrManager* attrManager() override { return this; }
    int64_t hpMAX() const override { return 0; }
    void Recover(int64_t) override {}
    InternalSkillData* GetActiveSkill(InternalSkillId) override { return nullptr; }
    SkillEvent& onActiveSkillReleased() override { return skillEvent; }
    SkillEvent& onActiveSkillFinished() override { return skillEvent; }
    UltimateSkillEvent& onUltimateSkillReleased() override { return ultimateEvent; }
    void OnKillEntity() override { ++kills; }

    int aiDamages = 0, flashes = 0, fireAnimations = 0, kills = 0;
    SkillEvent skillEvent;
    UltimateSkillEvent ultimateEvent;
};

// Value and source are stored together, so equal positions belong to the same hit. A dodge has its
// own event and leaves both lists alone.
struct HitLog {
    std::vector<int64_t> values;
    std::vector<DamageSource> sources;
    int dodged = 0;
    void OnHP(BattleUnit*, BattleEntity*, DamageInfo info) {
        values.push_back(info.value);
        sources.push_back(info.source);
    }
    void OnDodged(BattleUnit*, BattleEntity*, bool) { ++dodged; }
};

// The part's intake of real bullets shot by the shooter's gun.
class BattleEntityIntakeTest : public BulletBattleTest {
protected:
    void SetUp() override {
        BulletBattleTest::SetUp();
        target = MakeUnit("Target", {0.0f, 0.0f, -3.0f}, &targetUnit, false);
        target->CheckHP(true, false);
        target->isRun = true;
        // Connected after CheckHP has filled the HP, so the log begins with the first real hit.
        targetUnit->onHPChanged.AddListener<&HitLog::OnHP>(&hits);
        targetUnit->onDamageDodged.AddListener<&HitLog::OnDodged>(&hits);
    }
    // One bullet of the given template, shot and in flight.
    BattleBullet* Fire(const char* prefab = "SampleBullet") {
        EmitterParams::Param& p = UseParam(10.0f);
        p.m_bulletPrefab = bulletPool->GetPrefab(prefab);
        p.m_bulletNum = 1;
        Arm();
        gun->StartShotRoutine();
        Step();
        // The list may still hold bullets of earlier shots, so the last entry is taken as the new
        // one. The gun is stopped before returning, so it fires no more by itself. The result is
        // null if nothing was shot, and callers assert on it before use.
        std::vector<BattleBulletBase*> live = Live();
        gun->StopShotRoutine();
        return live.empty() ? nullptr : static_cast<BattleBullet*>(live.back());
    }
    static engine::Collider* ColliderOf(BattleBullet* b) {
        return b->gameObject()->GetComponent<engine::Collider>();
    }
    // After a hit a bullet is either marked for removal or already released, depending on when it
    // is looked at; both count as gone.
    static bool Gone(BattleBullet* b) { return b->removing() || b->isReleased(); }

    WatchingUnit* targetUnit = nullptr;
    BattleEntity* target = nullptr;
    HitLog hits;
};

TEST_F(BattleEntityIntakeTest, EveryContactFlashesTellsTheAIAndCountsOnTheFighterEvenWhenDodged) {
    BattleBullet* bullet = Fire();
    ASSERT_NE(bullet, nullptr);
    target->OnColliderEnter(ColliderOf(bullet));
    ASSERT_EQ(hits.values.size(), 1u);
    EXPECT_EQ(targetUnit->flashes, 1);
    EXPECT_EQ(targetUnit->aiDamages, 1);
    EXPECT_EQ(targetUnit->totalSufferHitCount, 1);
    EXPECT_EQ(targetUnit->totalTakenDamage, hits.values[0]);
    EXPECT_TRUE(Gone(bullet));

    BattleAttr dodge;
    dodge.dodgeProb = 1.0f;
    targetUnit->battleAttrColl().Add(&dodge, static_cast<int32_t>(AttrSource::BattleBuff));
    // A dodge probability of 1 against a random value fixed at 0 makes the dodge certain.
    DamageCalculator::SetRandomSource([] { return 0.0f; });
    BattleBullet* second = Fire();
    ASSERT_NE(second, nullptr);
    target->OnColliderEnter(ColliderOf(second));
    EXPECT_EQ(hits.values.size(), 1u);  // no damage record at all
    EXPECT_EQ(hits.dodged, 1);
    // Flashes and suffered hits count contacts and so rise to 2, while the damage total counts
    // real losses and stays where it was.
    EXPECT_EQ(targetUnit->flashes, 2);
    EXPECT_EQ(targetUnit->totalSufferHitCount, 2);
    EXPECT_EQ(targetUnit->totalTakenDamage, hits.values[0]);
    EXPECT_TRUE(Gone(second));

    // A pet's bullets are told apart from the plain ones.
    targetUnit->battleAttrColl().Remove(&dodge, static_cast<int32_t>(AttrSource::BattleBuff));
    // The dodge is off again by now; otherwise this hit would leave no record whose source could
    // be read.
    shooterUnit->asPet = true;
    BattleBullet* third = Fire();
    ASSERT_NE(third, nullptr);
    target->OnColliderEnter(ColliderOf(third));
    EXPECT_EQ(hits.sources, (std::vector<DamageSource>{DamageSource::Bullet, DamageSource::PetBullet}));
}

TEST_F(BattleEntityIntakeTest, OnlyThePlayersKillsAreCreditedAndAPartDiesOnce) {
    // This unit is both the fighter that receives the credit and the owner of the part shot down
    // second.
    manager.fighter = targetUnit;
    BattleUnit* otherUnit = nullptr;
    BattleEntity* other = MakeUnit("Other", {2.0f, 0.0f, -3.0f}, &otherUnit, false);
    other->CheckHP(true, false);
    // The record's last two values, false and -1, set it apart from the ones below, which carry
    // true and 0. It destroys the part but earns no credit.
    other->Damage(DamageInfo(other->hp, false, DamageSource::Bullet, false, -1), false);
    EXPECT_TRUE(other->isDestroyed);
    EXPECT_EQ(targetUnit->kills, 0);
    // Five more than the HP left, so this record destroys the part. The next one finds it
    // destroyed already, and the kill count stays at 1.
    target->Damage(DamageInfo(target->hp + 5, false, DamageSource::Bullet, true, 0), false);
    target->Damage(DamageInfo(5, false, DamageSource::Bullet, true, 0), false);
    EXPECT_EQ(targetUnit->kills, 1);
}

TEST_F(BattleEntityIntakeTest, DamageOverTimeHitsEachCoolDownUntilTheContactEnds) {
    BattleBullet* bullet = Fire();
    ASSERT_NE(bullet, nullptr);
    bullet->dot = true;
    bullet->dotCooldown = 0.5f;
    target->OnColliderEnter(ColliderOf(bullet));
    EXPECT_EQ(hits.values.size(), 1u);
    EXPECT_FALSE(Gone(bullet));  // it stays to hurt again
    // The contact itself hit at once. With a cool-down of 0.5, 0.3 seconds are too few for another
    // hit, and the next 0.3 bring the sum to 0.6 and the second hit.
    target->UpdateState(0.3f);
    EXPECT_EQ(hits.values.size(), 1u);
    target->UpdateState(0.3f);
    EXPECT_EQ(hits.values.size(), 2u);
    EXPECT_EQ(targetUnit->flashes, 2);
    target->UpdateState(0.5f);
    EXPECT_EQ(hits.values.size(), 3u);
    // Ending the contact drops the bullet's entry, so the full second that follows adds nothing.
    target->OnTriggerExit(ColliderOf(bullet));
    EXPECT_TRUE(target->dotCooldownDic.empty());
    target->UpdateState(1.0f);
    EXPECT_EQ(hits.values.size(), 3u);

    // A released bullet stops hurting too.
    BattleBullet* second = Fire();
    ASSERT_NE(second, nullptr);
    second->dot = true;
    second->dotCooldown = 0.1f;
    target->OnColliderEnter(ColliderOf(second));
    EXPECT_EQ(hits.values.size(), 4u);
    // The bullet goes while still in contact and no exit call follows. The next update has to
    // notice this itself and clear both maps.
    second->RemoveThisImmediate();
    target->UpdateState(1.0f);
    EXPECT_EQ(hits.values.size(), 4u);
    EXPECT_TRUE(target->dotCooldownDic.empty());
    EXPECT_TRUE(target->dotCooldownTimerDic.empty());
}

TEST_F(BattleEntityIntakeTest, ARefractBulletLocksOnThePartAndJumpsToTheNextOfItsSide) {
    BattleUnit* nextUnit = nullptr;
    BattleEntity* next = MakeUnit("Next", {3.0f, 0.0f, -3.0f}, &nextUnit, false);
    next->CheckHP(true, false);
    next->isRun = true;
    // The cast gives null if nothing was shot or if the template is of another bullet type, so one
    // assertion covers both.
    auto* bullet = dynamic_cast<RefractBullet*>(Fire("SampleRefractBullet"));
    ASSERT_NE(bullet, nullptr);
    bullet->refractCount = 1;
    bullet->refractDis = 6.0f;
    // This is the answer the fake gives to the search for a next part. The recorded range and
    // exclusions show the question: within refractDis, leaving out the part just hit.
    objects.closest = next;
    target->OnColliderEnter(ColliderOf(bullet));
    EXPECT_EQ(hits.values.size(), 1u);
    EXPECT_FALSE(Gone(bullet));
    EXPECT_EQ(bullet->refractedCount(), 1);
    EXPECT_EQ(bullet->lockBattleEntity(), target);
    EXPECT_EQ(bullet->nextEntity(), next);
    EXPECT_FLOAT_EQ(objects.askedRange, 6.0f);
    EXPECT_EQ(objects.askedExcludes, (std::vector<IBattleEntity*>{target}));
    EXPECT_TRUE(bullet->HasRefracted());

    // At its last part it may refract no more: an ordinary hit that removes it.
    next->OnColliderEnter(ColliderOf(bullet));
    EXPECT_TRUE(Gone(bullet));
    // No further target: a plain hit.
    auto* plain = dynamic_cast<RefractBullet*>(Fire("SampleRefractBullet"));
    ASSERT_NE(plain, nullptr);
    // Two refractions are available, but without a next part none is used: the count stays 0 and
    // the bullet goes.
    plain->refractCount = 2;
    objects.closest = nullptr;
    target->OnColliderEnter(ColliderOf(plain));
    EXPECT_TRUE(Gone(plain));
    EXPECT_EQ(plain->refractedCount(), 0);
}

TEST_F(BattleEntityIntakeTest, ABlastBulletBurstsOnItsHitOnlyWhenTheShotAndTriggerAllowIt) {
    struct Case {
        bool canBlast;
        BlastTrigger trigger;
        bool blasts;
    };
    // A burst needs both the shot's permission and the HitTarget trigger. The second row takes
    // away the permission, the third the trigger.
    for (Case c : {Case{true, BlastTrigger::HitTarget, true}, Case{false, BlastTrigger::HitTarget, false},
                   Case{true, BlastTrigger::EndOfLife, false}}) {
        auto* bullet = dynamic_cast<BlastBullet*>(Fire("SampleBlastBullet"));
        ASSERT_NE(bullet, nullptr);
        bullet->attrCanBlast = c.canBlast;
        bullet->m_BlastTrigger = c.trigger;
        target->OnColliderEnter(ColliderOf(bullet));
        EXPECT_EQ(bullet->isBlasting(), c.blasts);
        // A bursting bullet is not released yet, as it has to stay out for its blast; one that
        // does not burst is released at the hit.
        EXPECT_EQ(bullet->isReleased(), !c.blasts);
        // Ends a running burst by hand, so that it does not reach into the next round.
        bullet->RemoveThisImmediate();
    }
    // Each contact damages the part once, whether the bullet bursts or not.
    EXPECT_EQ(hits.values.size(), 3u);
}

TEST_F(BattleEntityIntakeTest, PickUpsWithAnIdReachTheUnit) {
    std::vector<BattleItem*> picked;
    struct Picks {
        std::vector<BattleItem*>* out;
        void On(BattleItem* item) { out->push_back(item); }
    } picks{&picked};
    targetUnit->onBattleItemCollided.AddListener<&Picks::On>(&picks);
    engine::GameObject* go = engine::GameObject::Create("Coin");
    auto* item = go->AddComponent<BattleItem>();
    auto* col = go->AddComponent<engine::SphereCollider>();
    target->OnColliderEnter(col);  // id 0: not collectable
    EXPECT_TRUE(picked.empty());
    // The item and its collider are the same as before, so the id alone decides whether the
    // pick-up is reported.
    item->uniqueId = 4;
    target->OnColliderEnter(col);
    EXPECT_EQ(picked, (std::vector<BattleItem*>{item}));
}

// The part's shooting control over its real gun.
class BattleEntityShootingTest : public BattleEntityIntakeTest {
protected:
    void SetUp() override {
        BattleEntityIntakeTest::SetUp();
        UseParam(1.0f);
        fire = engine::AssetCatalog::LoadAsset<engine::GameObject>("Effect/FireEffect");
        ASSERT_NE(fire, nullptr);
    }
    // Reports shots to the part directly, without running the gun, so no time passes and the
    // number of effects depends on the calls alone. It uses the gun's first emitter, so Arm has to
    // come before it.
    void Shoot(int times) {
        for (int i = 0; i < times; ++i) shooter->OnFire(gun, gun->emitters().front().get());
    }
    size_t Effects() const { return shooter->fireEffectsOf(0)->size(); }
    engine::GameObject* fire = nullptr;
};

TEST_F(BattleEntityShootingTest, TheUnitThePartAndItsBanDecideWhichGunsRun) {
    Arm();
    EXPECT_FALSE(gun->shooting());
    shooter->SetRun(true);
    EXPECT_TRUE(gun->shooting());
    // SetShooting is followed by an update each time, because the update is what carries the flag
    // over to the gun. SetRun reaches the gun without one.
    shooter->SetShooting(false);  // an EMP
    shooter->UpdateEmittingSysShooting();
    EXPECT_FALSE(gun->shooting());
    shooter->SetShooting(true);
    // The part may shoot again, but its unit may not, and either ban is enough to keep the gun
    // silent.
    shooterUnit->SetShooting(false);
    shooter->UpdateEmittingSysShooting();
    EXPECT_FALSE(gun->shooting());
    shooterUnit->SetShooting(true);
    shooter->UpdateEmittingSysShooting();
    EXPECT_TRUE(gun->shooting());

    // A slot fired by hand is left alone.
    shooter->AddManualShootEmittingSys(0);
    // Adding the same slot again must not list it twice.
    shooter->AddManualShootEmittingSys(0);
    EXPECT_EQ(shooter->manualShootEmittingSysList.size(), 1u);
    EXPECT_TRUE(shooter->IsManualShootEmittingSys(0));
    shooter->SetRun(false);
    // The part no longer runs, yet the gun goes on, since its slot is listed as manual. Once the
    // list is empty, the next update stops it.
    EXPECT_TRUE(gun->shooting());
    shooter->manualShootEmittingSysList.clear();
    shooter->UpdateEmittingSysShooting();
    EXPECT_FALSE(gun->shooting());

    // This is a different switch from SetShooting: it changes the gun's shootingEnabled at once,
    // and the next update may turn it on again.
    shooter->SetShootingEnabled(false);
    EXPECT_FALSE(gun->shootingEnabled);
    shooter->UpdateEmittingSysShooting();  // inside the battle area
    EXPECT_TRUE(gun->shootingEnabled);
}

TEST_F(BattleEntityShootingTest, FireEffectsKeepTheirCountAndAPersistentOneLivesOutItsTime) {
    preset.m_fireEffect.useEffect = true;
    preset.m_fireEffect.effectPrefab = fire;
    preset.m_fireEffect.effectMaxCount = 3;
    Arm();
    Shoot(4);  // the fourth restarts the oldest
    EXPECT_EQ(Effects(), 3u);
    EXPECT_TRUE(shooter->isFireReleasing);
    // The effect hangs under the emitter's own transform, so it moves along with the point that
    // fires.
    EXPECT_EQ(shooter->fireEffectsOf(0)->front()->transform()->parent(),
              gun->emitters().front()->emitTransform());

    // Stopping a gun takes every fire effect of the part away.
    shooter->SetRun(true);
    shooter->SetShooting(false);
    shooter->UpdateEmittingSysShooting();
    EXPECT_EQ(Effects(), 0u);

    preset.m_fireEffect.effectMaxCount = 0;
    preset.m_fireEffect.isPersistent = true;
    preset.m_fireEffect.duration = 1.0f;
    Shoot(1);
    EXPECT_EQ(Effects(), 1u);
    // The timer starts at the preset's duration and counts down, so the two checks of 0.5 below
    // bring it to 0 and remove the effect.
    EXPECT_FLOAT_EQ(shooter->fireEffectTimer(0), 1.0f);
    shooter->isFireReleasing = false;
    Shoot(1);  // while it lives nothing changes, not even the fire phases
    EXPECT_EQ(Effects(), 1u);
    EXPECT_FALSE(shooter->isFireReleasing);
    shooter->CheckFireEffectsAlive(0.5f);
    EXPECT_EQ(Effects(), 1u);
    shooter->CheckFireEffectsAlive(0.5f);
    EXPECT_EQ(Effects(), 0u);
    EXPECT_FLOAT_EQ(shooter->fireEffectTimer(0), 0.0f);
    // With the timer back at 0 the slot is free, and a shot creates an effect again.
    Shoot(1);
    EXPECT_EQ(Effects(), 1u);
}

TEST_F(BattleEntityShootingTest, APresetSwapDropsTheSlotsFireEffects) {
    preset.m_fireEffect.useEffect = true;
    preset.m_fireEffect.effectPrefab = fire;
    Arm();
    Shoot(2);
    EXPECT_EQ(Effects(), 2u);
    EmittingSystemPreset other;
    shooter->SetEmittingPreset(0, &other);
    EXPECT_EQ(Effects(), 0u);
    EXPECT_EQ(shooter->GetEmittingPreset(0), &other);
    // The shooter has one slot, so index 1 is outside: reading it gives null, and setting it
    // leaves the gun's preset as it was.
    EXPECT_EQ(shooter->GetEmittingPreset(1), nullptr);
    shooter->SetEmittingPreset(1, &preset);  // outside the slots: nothing
    EXPECT_EQ(gun->preset(), &other);
}

TEST_F(BattleEntityShootingTest, WarningsAimAtTheFighterAndTheFirePhasesFollowTheGun) {
    EmitterParams::Param& p = preset.m_emitterQueues[0].m_emitParam;
    p.m_warningParam.m_effectPrefab =
        engine::AssetCatalog::LoadAsset<engine::GameObject>("Effect/WarningEffect");
    p.m_warningParam.m_duration = 0.7f;
    preset.m_fireEffect.playAnimation = true;
    preset.m_fireEffect.soundClip = "fire";
    Arm();
    manager.fighter = targetUnit;
    Emitter* emitter = gun->emitters().front().get();
    // The list is shared with other effects, so the test compares with the count before the call
    // and takes the newest entry.
    const size_t before = objects.effectList.size();
    shooter->OnFireWarning(gun, emitter);
    ASSERT_EQ(objects.effectList.size(), before + 1);
    auto* warning = dynamic_cast<FireWarningEffect*>(objects.effectList.back().get());
    ASSERT_NE(warning, nullptr);
    // The 0.7 of the warning parameters is handed over as the played life, so it replaces whatever
    // duration the effect was authored with.
    EXPECT_FLOAT_EQ(warning->overridedDuration(), 0.7f);

    // The calls follow the order of one shot: the end of the warning sets preparing, the shot
    // swaps it for releasing, and the end of the release clears that too.
    shooter->OnFireWarningFinish(gun, emitter);
    EXPECT_TRUE(shooter->isFirePreparing);
    shooter->OnFire(gun, emitter);
    EXPECT_FALSE(shooter->isFirePreparing);
    EXPECT_TRUE(shooter->isFireReleasing);
    shooter->OnFireReleaseFinish(gun, emitter);
    EXPECT_FALSE(shooter->isFireReleasing);
}

}  // namespace
}  // namespace battle_test
