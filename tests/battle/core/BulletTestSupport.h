#pragma once

#include <map>

#include "config/BattleBuffDef.h"

// A battle of the bullet core on the test doubles of the host: a top-down bullet camera over the battle
// plane, the battle's bullet and effect pools over the sample content, its bullet and emitting updaters
// paired in the shot timer, a shooting unit with one part and one gun, and a target part that takes hits.

#include <memory>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "battle/core/BattleBullet.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BulletPool.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/DamageCalculator.h"
#include "battle/core/Emitter.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/GameTimer.h"
#include "config/UnitData.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ComponentFields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace battle_test {

class LevelRowProxy : public IBattleModelProxy {
public:
    LevelRowProxy() { row.hpMAX = 1000; }
    const UnitData::EntityLevel& GetEntityLevel(int32_t, int32_t, const std::string&) override { return row; }
    const BattleBuffDef* GetBattleBuffDef(int32_t id) override {
        auto it = buffDefs.find(id);
        return it == buffDefs.end() ? nullptr : &it->second;
    }
    UnitData::EntityLevel row;
    std::map<int32_t, BattleBuffDef> buffDefs;
};

// What the damage intake will do with a bullet's hit, reduced to the part the core owns: the damage
// formula, the HP loss and the bullet's removal.
class HitTaker : public engine::MonoBehaviour {
    ENGINE_COMPONENT(HitTaker)
public:
    void OnTriggerEnter(engine::Collider* other) override {
        auto* bullet = other->gameObject()->GetComponent<BattleBullet>();
        if (bullet == nullptr || !bullet->shooting() || bullet->removing() || entity == nullptr) return;
        if (bullet->lastCollidedObjectId == entity->uniqueId()) return;
        bullet->lastCollidedObjectId = entity->uniqueId();
        bool crit = false;
        const int32_t damage = DamageCalculator::Damage(*bullet, *entity, crit);
        entity->hp -= damage;
        ++hits;
        bullet->RemoveThis();
    }
    BattleEntity* entity = nullptr;
    int hits = 0;
};

class BulletBattleTest : public ContentTest {
protected:
    static constexpr int32_t kBattleId = 41;

    void SetUp() override {
        ContentTest::SetUp();
        engine::Physics::IgnoreLayerCollision(kBulletLayer, kBulletLayer);

        engine::GameObject* camGo = engine::GameObject::Create("BulletCamera");
        camGo->transform()->SetPosition({0.0f, 20.0f, 0.0f});
        camGo->transform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        camera = camGo->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10.0f);
        camera->SetAspect(0.5f);  // the field is x in [-5, 5], z in [-10, 10]

        engine::GameObject* host = engine::GameObject::Create("[Battle]");
        bulletUpdater = host->AddComponent<BulletUpdater>();
        emittingUpdater = host->AddComponent<EmittingUpdater>();
        bulletPool = host->AddComponent<BulletPool>();
        effectPool = host->AddComponent<EffectPool>();
        bulletUpdater->SetBulletCamera(camera);
        MulticoreMono<BulletUpdater>::Register(kBattleId, bulletUpdater);
        MulticoreMono<EmittingUpdater>::Register(kBattleId, emittingUpdater);
        MulticoreMono<BulletPool>::Register(kBattleId, bulletPool);
        MulticoreMono<EffectPool>::Register(kBattleId, effectPool);
        bulletPool->InitAssetSet(
            engine::AssetCatalog::LoadAsset<BulletAssetSet>("BattleAssetSet/BulletAssetSet"));
        bulletPool->RegisterAllPrefabs();
        effectPool->InitAssetSet(
            engine::AssetCatalog::LoadAsset<EffectAssetSet>("BattleAssetSet/EffectAssetSet"));
        effectPool->RegisterAllPrefabs();
        timer = GameTimer::instance();
        timer->AddShootUpdater(emittingUpdater, bulletUpdater);
        manager.effects = effectPool;
        objects.camera = camera;

        shooter = MakeUnit("Shooter", {0.0f, 0.0f, 8.0f}, &shooterUnit, /*withGun*/ true);
    }
    void TearDown() override {
        DamageCalculator::SetRandomSource(nullptr);
        ContentTest::TearDown();
    }

    // A unit of one part (layer 9, bullets on 10) at the given place; with a gun, the part's only slot.
    template <class U = BattleUnit>
    BattleEntity* MakeUnit(const std::string& name, const engine::Vector3& at, U** unitOut, bool withGun) {
        engine::GameObject* root = engine::GameObject::Create(name);
        root->transform()->SetPosition(at);
        engine::GameObject* part = engine::GameObject::Create("Part");
        part->transform()->SetParent(root->transform(), false);
        part->SetLayer(kPartLayer);
        auto* box = part->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({1.0f, 1.0f, 1.0f});
        part->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        if (withGun) {
            engine::GameObject* gunGo = engine::GameObject::Create("Gun");
            gunGo->transform()->SetParent(part->transform(), false);
            gun = gunGo->AddComponent<EmittingSystem>();
        }
        auto* entity = part->AddComponent<BattleEntity>();
        if (withGun) entity->m_EmittingSysList = {engine::Ptr<engine::MonoBehaviour>(gun)};
        auto* unit = root->AddComponent<U>();
        unit->m_UnitLayer = kPartLayer;
        unit->m_BulletLayer = kBulletLayer;
        GiveOneStep(unit);
        unit->SetPoolCoreId(kBattleId);
        unit->Init(&proxy, &manager, &objects, &effects);
        unit->InitProperties(BattleObjectId(1, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                             BattleUnitProperty(1, 0, false));
        *unitOut = unit;
        return entity;
    }

    // A target part that applies each hit's damage and sends the bullet back.
    HitTaker* MakeTarget(const engine::Vector3& at) {
        BattleUnit* unit = nullptr;
        BattleEntity* entity = MakeUnit("Target", at, &unit, false);
        auto* taker = entity->gameObject()->AddComponent<HitTaker>();
        taker->entity = entity;
        return taker;
    }

    // A pattern of one entry on the shooter's gun, built and initialised.
    EmitterParams::Param& UseParam(float afterDelay = 1.0f, bool loop = true) {
        preset.m_emitterQueues.assign(1, EmitterQueue{});
        preset.m_emitterQueues[0].m_afterDelay = afterDelay;
        preset.m_loop = loop;
        preset.m_emitterQueues[0].m_emitParam.m_bulletPrefab = bulletPool->GetPrefab("SampleBullet");
        return preset.m_emitterQueues[0].m_emitParam;
    }
    void Arm() {
        gun->m_preset = &preset;
        gun->Init(shooterUnit, shooter, nullptr);
    }
    std::vector<BattleBulletBase*> Live() {
        std::vector<BattleBulletBase*> out;
        for (const auto& b : bulletUpdater->activeBulletList())
            if (b) out.push_back(b.get());
        return out;
    }
    // Plane angle of a bullet's travel: 0 toward +z, 180 toward -z, measured like the emit angle.
    static float TravelAngle(const BattleBulletBase* b) {
        const engine::Vector3 f = b->transformCache()->forward();
        float a = std::atan2(f.x, f.z) * 57.29578f;
        a = -a;
        while (a < 0.0f) a += 360.0f;
        while (a >= 360.0f) a -= 360.0f;
        return a;
    }

    static constexpr int32_t kPartLayer = 9;
    static constexpr int32_t kBulletLayer = 10;

    engine::Camera* camera = nullptr;
    BulletUpdater* bulletUpdater = nullptr;
    EmittingUpdater* emittingUpdater = nullptr;
    BulletPool* bulletPool = nullptr;
    EffectPool* effectPool = nullptr;
    GameTimer* timer = nullptr;
    LevelRowProxy proxy;
    FakeBattleManager manager{kBattleId};
    FakeObjManagerProxy objects;
    FakeEffectPlayer effects{kBattleId, &objects};
    BattleUnit* shooterUnit = nullptr;
    BattleEntity* shooter = nullptr;
    EmittingSystem* gun = nullptr;
    EmittingSystemPreset preset;
};

}  // namespace battle_test
