#include <gtest/gtest.h>

#include <vector>

#include "BattleTestSupport.h"
#include "BulletTestSupport.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnit.h"
#include "config/GameConst.h"
#include "config/UnitData.h"
#include "engine/physics/Collider.h"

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
    const EmitAttr* inherentEmitAttr() const override { return useInherent ? &inherent : nullptr; }
    void StopShotRoutine() override { ++stops; }
    int32_t selfIndex = -1;
    int inits = 0, stops = 0;
    BattleUnit* initOwner = nullptr;
    BattleEntity* initEntity = nullptr;
    bool useInherent = true;
    EmitAttr inherent;
};

class FixedLevelProxy : public IBattleModelProxy {
public:
    const UnitData::EntityLevel& GetEntityLevel(int32_t id, int32_t level,
                                                const std::string& unitName) override {
        asked.push_back({id, level});
        askedName = unitName;
        return row;
    }
    const BattleBuffDef* GetBattleBuffDef(int32_t) override { return nullptr; }
    UnitData::EntityLevel row;
    std::vector<std::pair<int32_t, int32_t>> asked;
    std::string askedName;
};

struct EventLog {
    std::vector<int64_t> hpValues;
    int hpMaxChanges = 0;
    void OnHP(BattleUnit*, BattleEntity*, DamageInfo info) { hpValues.push_back(info.value); }
    void OnHPMax(BattleUnit*, BattleEntity*) { ++hpMaxChanges; }
};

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
        unit->onHPChanged.AddListener<&EventLog::OnHP>(&events);
        unit->onHPMaxChanged.AddListener<&EventLog::OnHPMax>(&events);
    }
    void Spawn(int32_t level = 3) {
        unit->InitProperties(BattleObjectId(4, 5, -1, -1), BattleObjectNodePath::Root(), level,
                             BattleUnitProperty(1, 2, false));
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
    EXPECT_EQ(entity->GetCombinedBattleAttr().atk, 13);
    EXPECT_EQ(entity->GetCombinedESBattleAttr(1).atk, 113);
    EXPECT_EQ(entity->GetCombinedESBattleAttr(0).atk, 13);
    unit->battleAttrColl().Remove(&unitAtk, static_cast<int32_t>(AttrSource::Wave));
    EXPECT_EQ(entity->GetCombinedESBattleAttr(1).atk, 103);
    entity->ClearESBattleAttrs(1);
    EXPECT_EQ(entity->GetCombinedESBattleAttr(1).atk, 3);
}

TEST_F(BattleEntityTest, HpStaysExactBeyondTheThirtyTwoBitRange) {
    proxy.row.hpMAX = 3000000000LL;
    Spawn();
    EXPECT_EQ(entity->hpMAX, 3000000000LL);
    EXPECT_EQ(entity->hp, 3000000000LL);
    // A percentage bonus is applied in single precision and truncated.
    BattleAttr bonus;
    bonus.hpMAXP = 0.5f;
    entity->battleAttrColl().Add(&bonus, static_cast<int32_t>(AttrSource::Talent));
    entity->CheckHP(true, false);
    EXPECT_EQ(entity->hpMAX, static_cast<int64_t>(1.5f * 3000000000.0f));
    EXPECT_GT(entity->hpMAX, int64_t{4294967295});
    // A bonus so large that it passes the 64-bit range saturates instead of wrapping.
    BattleAttr huge;
    huge.hpMAXP = 1e30f;
    entity->battleAttrColl().Add(&huge, static_cast<int32_t>(AttrSource::Talent));
    entity->CheckHP(true, false);
    EXPECT_EQ(entity->hpMAX, INT64_MAX);
}

TEST_F(BattleEntityTest, CheckHpRecoversTheDifferenceAndReportsTheNewMaximum) {
    Spawn();
    events.hpValues.clear();
    const int before = events.hpMaxChanges;
    BattleAttr cut;
    cut.hpMAX = -200;
    entity->battleAttrColl().Add(&cut, static_cast<int32_t>(AttrSource::BattleBuff));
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
    entity->Recover(700);
    EXPECT_EQ(overflow, 100);
    EXPECT_EQ(entity->hp, 800);
    EXPECT_EQ(events.hpValues.back(), -700);
    entity->SetHP(5000);
    EXPECT_EQ(entity->hp, 800);
}

TEST_F(BattleEntityTest, AReusedPartKeepsItsStoresAndListensOnceAgain) {
    Spawn();
    const BattleAttr* slotTotal = entity->GetESBattleAttr(1);
    unit->Clear();
    EXPECT_EQ(entity->hp, 0);
    EXPECT_EQ(entity->uniqueId(), 0);
    EXPECT_EQ(entity->entityId, BattleEntityId::Null());
    EXPECT_EQ(gun->stops, 2);  // the spawn clears the part before it initialises it, and so does Clear
    unit->Init(&proxy, &manager, &objects, nullptr);
    Spawn();
    EXPECT_EQ(entity->GetESBattleAttr(1), slotTotal);
    EXPECT_EQ(entity->uniqueId(), 4);
    EXPECT_FLOAT_EQ(entity->GetESEmitAttr(1)->bulletSpeedP, 0.25f);  // not added twice
    BattleAttr unitAtk;
    unitAtk.atk = 4;
    unit->battleAttrColl().Add(&unitAtk, 101);
    EXPECT_EQ(entity->GetCombinedESBattleAttr(1).atk, 4);
}

TEST_F(BattleEntityTest, APartOnThePlaneKeepsItsCollidersAsAuthored) {
    engine::GameObject* camGo = engine::GameObject::Create("camera");
    camGo->transform()->SetPosition(engine::Vector3(0, 20, -10));
    camGo->transform()->SetEulerAngles(engine::Vector3(60, 0, 0));
    unit->SetBattlePlane(camGo->AddComponent<engine::Camera>(), engine::Plane(engine::Vector3::up(), 0.0f));
    Spawn();
    unit->SetState(BattleUnit::State::Normal);
    unit->UpdateState(1.0f / 60.0f);
    EXPECT_EQ(box->center(), engine::Vector3::zero());
    EXPECT_EQ(box->size(), engine::Vector3(2, 1, 2));
    // Raised above the plane: the box moves down onto it and grows with the distance to the camera.
    entity->transform()->SetPosition(engine::Vector3(0, 4, 5));
    unit->UpdateState(1.0f / 60.0f);
    EXPECT_NEAR(entity->transform()->TransformPoint(box->center()).y, 0.0f, 1e-3f);
    EXPECT_GT(box->size().x, 2.0f);
    EXPECT_FLOAT_EQ(box->size().y, 1.0f);
    // Switched off by its unit: no more mapping.
    unit->needUpdatePhyCollider = false;
    box->SetCenter(engine::Vector3::zero());
    unit->UpdateState(1.0f / 60.0f);
    EXPECT_EQ(box->center(), engine::Vector3::zero());
}

TEST(BattleEntityIdTest, HashesAndTextForm) {
    EXPECT_EQ(BattleEntityIdComparer::GetHashCode(BattleEntityId(2, 3)), 203);
    EXPECT_EQ(BattleEntityIdComparer::GetHashCode(BattleEntityId::Null()), -101);
    EXPECT_EQ(BattleEntityId(2, 3).ToString(), "s.2, e.3");
}

// What the unit reports while its part takes damage.
struct IntakeLog {
    std::vector<int64_t> shieldBreaks;
    int destroyed = 0;
    void OnShield(BattleUnit*, BattleEntity*, int64_t remain) { shieldBreaks.push_back(remain); }
    void OnDestroyed(BattleEntity*) { ++destroyed; }
};

class BattleEntityDamageTest : public BattleEntityTest {
protected:
    void SetUp() override {
        BattleEntityTest::SetUp();
        Spawn();
        events.hpValues.clear();
        unit->onShieldChanged.AddListener<&IntakeLog::OnShield>(&intake);
        unit->onEntityDestroy.AddListener<&IntakeLog::OnDestroyed>(&intake);
    }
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
    entity->GainSheild(30);
    Hit(100);
    EXPECT_EQ(entity->hp, 950);
    EXPECT_EQ(events.hpValues.back(), 70);
}

TEST_F(BattleEntityDamageTest, GodModeIgnoredDamageAndThePlayersStatesStopOnlyUnforcedRecords) {
    BattleAttr god;
    god.godMode = true;
    unit->battleAttrColl().Add(&god, static_cast<int32_t>(AttrSource::BattleBuff));
    Hit(1000);
    EXPECT_EQ(entity->hp, 1000);
    EXPECT_TRUE(events.hpValues.empty());
    unit->battleAttrColl().Remove(&god, static_cast<int32_t>(AttrSource::BattleBuff));

    entity->IgnoreDamage = true;
    Hit(300);
    EXPECT_EQ(entity->hp, 1000);
    EXPECT_TRUE(events.hpValues.empty());
    entity->SetHP(900);
    Hit(-50);  // a negative record (a heal) still passes
    EXPECT_EQ(entity->hp, 950);
    entity->IgnoreDamage = false;

    unit->battleAttrColl().Add(&god, static_cast<int32_t>(AttrSource::BattleBuff));
    entity->DamageImmediate(entity->hp, true, true);
    EXPECT_EQ(entity->hp, 0);
    EXPECT_TRUE(entity->isDestroyed);
    EXPECT_EQ(intake.destroyed, 1);
}

TEST_F(BattleEntityDamageTest, APartIsDestroyedOnceAndLaterRecordsStillMoveItsHp) {
    gun->stops = 0;
    entity->isRun = true;
    Hit(1200);
    EXPECT_EQ(entity->hp, -200);
    EXPECT_TRUE(entity->isDestroyed);
    EXPECT_FALSE(entity->isRun);
    EXPECT_EQ(gun->stops, 1);
    Hit(10);
    EXPECT_EQ(entity->hp, -210);
    EXPECT_EQ(intake.destroyed, 1);
    EXPECT_EQ(events.hpValues, (std::vector<int64_t>{1200, 10}));
    entity->Clear();
    EXPECT_FALSE(entity->isDestroyed);
}

TEST_F(BattleEntityDamageTest, CrashFallAndSelfDestruction) {
    BattleEntity* other = engine::GameObject::Create("Other")->AddComponent<BattleEntity>();
    other->hpMAX = other->hp = 100;
    entity->HandleCrashDamage(*other);  // not crashable: nothing, no cool-down
    EXPECT_FLOAT_EQ(entity->crashCD, 0.0f);
    EXPECT_FLOAT_EQ(other->crashCD, 0.0f);
    EXPECT_TRUE(events.hpValues.empty());
    other->m_Crashable = true;
    entity->HandleCrashDamage(*other);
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
    entity->UpdateState(0.5f);
    EXPECT_FALSE(entity->isDestroyed);
    entity->UpdateState(0.5f);
    EXPECT_TRUE(entity->isDestroyed);
    EXPECT_LE(entity->hp, 0);
}

class BattleEntityBulletHitTest : public BulletBattleTest {};

TEST_F(BattleEntityBulletHitTest, ABulletHitDamagesCarriesItsBuffsAndGoesBackUnlessItPierces) {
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

    BattleEntity* second = MakeUnit("Second", {2.0f, 0.0f, -3.0f}, &targetUnit, false);
    second->isRun = true;
    second->OnColliderEnter(collider);
    EXPECT_TRUE(bullet->removing() || bullet->isReleased());

    // The EMP ends with its time; the part may shoot again.
    for (int i = 0; i < 70; ++i) target->UpdateState(1.0f / 60.0f);
    EXPECT_TRUE(target->shooting);
}

}  // namespace
}  // namespace battle_test
