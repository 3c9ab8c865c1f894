// A headless battle scene over the sample content: the real unit, effect, bullet and item managers, the
// object-manager proxy and the effect player under one battle id, the battle camera and viewport from their
// templates, the sample fighter steered by queued touches, and a standard and a virus batch spawned by the
// batch factory through the program's battle-scene stand-in as unit creator.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../battle/actors/ManagerTestSupport.h"
#include "../battle/core/BulletTestSupport.h"
#include "BattleSceneTestSupport.h"
#include "battle/actors/BulletManager.h"
#include "battle/actors/EffectManager.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/UnitPathManager.h"
#include "battle/core/ItemPool.h"
#include "config/BaseConfig.h"
#include "engine/core/Application.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UITypes.h"
#include "foundation/CameraShake.h"
#include "foundation/GameContext.h"
#include "foundation/ImageEffects.h"
#include "foundation/LayerUtil.h"

namespace scene_test {
namespace {

using engine::InputQueue;
using engine::Vector2;
using engine::Vector3;

constexpr int32_t kPlayerLayer = 8;
constexpr int32_t kEnemyLayer = 9;
constexpr int32_t kEnemyBulletLayer = 10;
constexpr int32_t kPlayerBulletLayer = 11;
constexpr int32_t kPieceItem = 1007;  // a sucked pick-up of the sample item table

class BattleSceneScenarioTest : public battle_test::BulletBattleTest {
protected:
    void SetUp() override {
        BulletBattleTest::SetUp();
        engine::RegisterUITypes();
        RegisterBattleActorTypes();
        engine::Random::InitState(3);
        engine::Screen::SetResolution(540, 1080);
        // The game's layers and their matrix: neither side's bullets meet their own side, nor each other.
        engine::LayerMask::SetLayerName(kPlayerLayer, std::string(LayerUtil::PLAYER));
        engine::LayerMask::SetLayerName(kEnemyLayer, std::string(LayerUtil::ENEMY));
        engine::LayerMask::SetLayerName(kEnemyBulletLayer, std::string(LayerUtil::ENEMY_BULLET));
        engine::LayerMask::SetLayerName(kPlayerBulletLayer, std::string(LayerUtil::PLAYER_BULLET));
        engine::Physics::IgnoreLayerCollision(kPlayerLayer, kPlayerBulletLayer);
        engine::Physics::IgnoreLayerCollision(kEnemyLayer, kEnemyBulletLayer);
        engine::Physics::IgnoreLayerCollision(kPlayerBulletLayer, kPlayerBulletLayer);
        engine::Physics::IgnoreLayerCollision(kEnemyBulletLayer, kPlayerBulletLayer);
        // The bullet fixture's own shooter takes no part here.
        shooter->transform()->parent()->gameObject()->SetActive(false);

        auto base = std::make_shared<BaseConfig>();
        const std::string empty = R"({"array": []})";
        base->FromJson(
            battle_test::ReadFile(battle_test::SourceDir() + "/content/Config_QUILLON/item_def.json"), empty,
            empty, empty, empty, empty, empty);
        GameContext::Register<BaseConfig>(base);

        // The battle's pools over the sample asset sets.
        engine::GameObject* poolGo = engine::GameObject::Create("[Pools]");
        units = poolGo->AddComponent<BattleUnitPool>();
        MulticoreMono<BattleUnitPool>::Register(kBattleId, units);
        units->InitAssetSet(
            engine::AssetCatalog::LoadAsset<BattleUnitAssetSet>("BattleAssetSet/BattleUnitAssetSet"));
        units->RegisterAllPrefabs();
        units->RegisterPrefab("Fighter_2");
        itemPool = poolGo->AddComponent<ItemPool>();
        MulticoreMono<ItemPool>::Register(kBattleId, itemPool);
        itemPool->InitAssetSet(engine::AssetCatalog::LoadAsset<ItemAssetSet>("BattleAssetSet/ItemAssetSet"));
        itemPool->RegisterAllPrefabs();

        // The battle camera and the viewport from their templates, the viewport with its default setting.
        auto* camTemplate = engine::AssetCatalog::LoadAsset<engine::GameObject>("BattleScene/BattleCamera");
        auto* vpTemplate = engine::AssetCatalog::LoadAsset<engine::GameObject>("BattleScene/BattleViewport");
        ASSERT_NE(camTemplate, nullptr);
        ASSERT_NE(vpTemplate, nullptr);
        engine::GameObject* camGo = engine::Instantiate(camTemplate);
        stageCamera = camGo->GetComponent<engine::Camera>();
        shake = camGo->GetComponent<CameraShake>();
        viewport = engine::Instantiate(vpTemplate)->GetComponent<BattleViewportController>();
        ASSERT_NE(viewport, nullptr);
        viewport->Init(&battle, nullptr, stageCamera, shake, camGo->GetComponent<CustomBloom>(), kPlane,
                       -10.0f);
        bulletUpdater->SetBulletCamera(stageCamera);

        // The scene's managers, wired under the battle id as the stage does.
        unitMgr = actors_test::MakeManager<BattleUnitManager>("UnitManager");
        effectMgr = actors_test::MakeManager<EffectManager>("EffectManager");
        bulletMgr = actors_test::MakeManager<BulletManager>("BulletManager");
        items = actors_test::MakeManager<ItemManager>("ItemManager");
        unitMgr->Init(&scene, &battle);
        unitMgr->unitCamera = stageCamera;
        effectMgr->Init(&battle);
        bulletMgr->Init(&battle);
        objProxy = std::make_shared<ObjManagerProxy>();
        ObjManagerProxy::Register(kBattleId, objProxy);
        effectPlayer = std::make_shared<EffectPlayer>();
        EffectPlayer::Register(kBattleId, effectPlayer);
        objProxy->Init(unitMgr, bulletMgr, effectMgr, stageCamera);
        effectPlayer->Init(&battle, shake);
        items->rang = engine::Rect(-10.0f, -15.0f, 20.0f, 35.0f);
        items->itemCamera = stageCamera;
        items->Init(&battle, kPlane);
        items->SetLimits(viewport->itemLimitMin, viewport->itemLimitMax);
        texts = engine::GameObject::Create("[BattleTextPool]")->AddComponent<BattleTextPool>();

        enemyModel.row.hpMAX = 30;
        fighterModel.row.hpMAX = 1000000;
        battle.effects = effectPool;
        battle.items = itemPool;
        battle.units = units;
        battle.bullets = bulletPool;
        battle.unitMgr = unitMgr;
        battle.viewport = viewport;
        scene.model = &enemyModel;
        scene.objects = objProxy.get();
        scene.effectPlayer = effectPlayer.get();
        scene.items = items;
        scene.factory = &factory;
        scene.texts = texts;
        scene.camera = stageCamera;
        scene.drop.itemId = kPieceItem;
        scene.drop.itemCount = 2;
        stage.camera = stageCamera;
        stage.viewport = viewport;
        RunningStage::Set(&stage);

        // The paths the sample batches name, laid out from the scene's root.
        pathRoot = engine::GameObject::Create("[PathRoot]")->transform();
        engine::Coroutine loading = unitMgr->StartCoroutine(paths.InitAsyncByNames(
            pathRoot, {"Paths/sample_enter", "Paths/sample_walk", "Paths/sample_exit"}, 2, nullptr, 0));
        for (int i = 0; i < 10 && loading.IsRunning(); ++i) Step();
        ASSERT_EQ(paths.pathCount(), 3);

        factory.Init(&battle, &scene);
        factory.onUnitGenerated.AddListener([this](int32_t index, BattleUnit* unit) {
            spawned.push_back({index, unit, factory.timeElapsedTotal()});
            scene.OnUnitGenerated(index, unit);
        });
    }
    void TearDown() override {
        factory.Clear();
        items->Clear();
        effectMgr->Clear();
        bulletMgr->Clear();
        unitMgr->Clear();
        RunningStage::Set(nullptr);
        ObjManagerProxy::Register(kBattleId, nullptr);
        EffectPlayer::Register(kBattleId, nullptr);
        GameContext::Unregister<BaseConfig>();
        engine::Time::SetTimeScale(1.0f);
        engine::LayerMask::ResetLayerNames();
        BulletBattleTest::TearDown();
    }

    PlayerAircraft* SampleFighter() {
        auto* f = dynamic_cast<PlayerAircraft*>(units->GetByName("Fighter_2"));
        if (f == nullptr) return nullptr;
        f->Ready();
        f->Init(&fighterModel, &battle, objProxy.get(), effectPlayer.get());
        f->InitProperties(BattleObjectId(0, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                          BattleUnitProperty(0, 0, false));
        objProxy->AddUnit(f);
        f->SetState(BattleUnit::State::Ready);
        f->InitPosition();
        f->SetState(BattleUnit::State::Normal);
        f->SetFlyingState(FlyingState::Battling);
        f->transform()->SetPosition({0.0f, 0.0f, -2.0f});
        battle.fighter = f;
        viewport->SetPlayer(f);
        items->SetTarget(f->transform(), 4.0f);
        f->SetShooting(true);
        return f;
    }

    std::shared_ptr<StandardBatchData> StandardBatch() const {
        auto batch = std::make_shared<StandardBatchData>();
        batch->unitName = "SampleEnemy";
        batch->unitCount = 2;
        batch->generateTime = 0.5f;
        batch->generateInterval = 1.0f;
        batch->unitLevel = 1;
        batch->unitProperty = BattleUnitProperty(1, 1, false);
        batch->AIData->enterVertexPath = paths.GetVertexPath("Paths/sample_enter");
        batch->AIData->walkVertexPath = paths.GetVertexPath("Paths/sample_walk");
        batch->AIData->exitVertexPath = paths.GetVertexPath("Paths/sample_exit");
        batch->AIData->walkCD = {1.0f, 2.0f};
        batch->AIData->unitDuring = 30.0f;
        return batch;
    }
    // A root cell that splits into two where it dies.
    static std::shared_ptr<VirusBatchData> VirusBatch() {
        auto node = [](int32_t depth, int32_t number) {
            auto n = std::make_shared<VirusNode>();
            n->depth = depth;
            n->unitNumber = number;
            n->unitName = "SampleVirus";
            n->AIData->moveDir = {180.0f};
            n->AIData->hitSlowDownSpeed = 0.5f;
            n->AIData->hitReactionTime = 0.2f;
            return n;
        };
        auto batch = std::make_shared<VirusBatchData>();
        batch->rootNode = node(0, 0);
        batch->rootNode->children = {node(1, 1), node(1, 2)};
        batch->unitCount = 3;
        batch->unitLevel = 1;
        batch->generateTime = 2.0f;
        batch->unitProperty = BattleUnitProperty(1, 2, false);
        batch->spawnPos = {{0.4f, 0.75f}, {0.6f, 0.85f}};
        return batch;
    }

    // One frame as the stage runs it: the engine's frame (input, physics, routines, bullets, damage
    // numbers), the viewport's steering, then the managers and the factory on the scaled frame time.
    void Frame() {
        Step();
        const float dt = engine::Time::deltaTime();
        viewport->UpdateState(dt);
        effectMgr->UpdateState(dt, 0.0f);
        bulletMgr->UpdateState(dt);
        unitMgr->UpdateState(dt, 0.0f);
        items->UpdateState(dt);
        factory.Update(dt);
    }
    // The screen point the stage camera sees at a battle-plane point.
    Vector2 ScreenOf(const Vector3& world) const {
        const Vector3 s = stageCamera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    int EnemiesListed() const {
        int n = 0;
        for (BattleUnit* u : unitMgr->curUnitList())
            if (!u->m_IsPlayer) ++n;
        return n;
    }

    struct Spawn {
        int32_t index;
        BattleUnit* unit;
        float at;
    };

    const engine::Plane kPlane{Vector3::up(), 0.0f};
    SceneBattle battle{kBattleId};
    SceneUnits scene{&battle};
    SceneStage stage;
    battle_test::LevelRowProxy enemyModel;
    battle_test::LevelRowProxy fighterModel;
    BattleUnitPool* units = nullptr;
    ItemPool* itemPool = nullptr;
    engine::Camera* stageCamera = nullptr;
    CameraShake* shake = nullptr;
    BattleViewportController* viewport = nullptr;
    BattleUnitManager* unitMgr = nullptr;
    EffectManager* effectMgr = nullptr;
    BulletManager* bulletMgr = nullptr;
    ItemManager* items = nullptr;
    BattleTextPool* texts = nullptr;
    std::shared_ptr<ObjManagerProxy> objProxy;
    std::shared_ptr<EffectPlayer> effectPlayer;
    engine::Transform* pathRoot = nullptr;
    UnitPathManager paths;
    BatchFactory factory;
    std::vector<Spawn> spawned;
};

TEST_F(BattleSceneScenarioTest, TheFighterIsSteeredByTouchesShootsTheWavesDownAndCollectsTheirDrops) {
    PlayerAircraft* fighter = SampleFighter();
    ASSERT_NE(fighter, nullptr);
    factory.AddBatch(StandardBatch());
    factory.AddBatch(VirusBatch());
    factory.Launch();
    EXPECT_EQ(factory.unitCountTotal(), 5);

    // The finger goes down a little above the fighter and moves right by a quarter of the screen: the
    // fighter follows the finger's travel, not the finger's place.
    const Vector3 start = fighter->transform()->position();
    const float camX0 = stageCamera->transform()->position().x;
    const Vector2 down = ScreenOf(start) + Vector2(0.0f, 150.0f);
    InputQueue::BeginTouch(0, down);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_NEAR(fighter->transform()->position().x, start.x, 0.05f);
    EXPECT_FALSE(viewport->isSlow);
    const Vector2 moved = down + Vector2(135.0f, 0.0f);
    InputQueue::MoveTouch(0, moved);
    for (int i = 0; i < 150; ++i) Frame();
    Vector3 atDown, atMoved;
    ASSERT_TRUE(stageCamera != nullptr);
    {
        const engine::Ray a = stageCamera->ScreenPointToRay({down.x, down.y, 0.0f});
        const engine::Ray b = stageCamera->ScreenPointToRay({moved.x, moved.y, 0.0f});
        float ea = 0.0f, eb = 0.0f;
        ASSERT_TRUE(kPlane.Raycast(a, ea) && kPlane.Raycast(b, eb));
        atDown = a.GetPoint(ea);
        atMoved = b.GetPoint(eb);
    }
    const float travel = atMoved.x - atDown.x;
    ASSERT_GT(travel, 0.5f);
    // The camera follows it sideways, within its travel, and the finger's point moves with the camera.
    const float camX = stageCamera->transform()->position().x;
    EXPECT_GT(camX, camX0);
    EXPECT_GT(fighter->transform()->position().x, start.x + travel - 0.05f);
    EXPECT_LT(fighter->transform()->position().x, start.x + travel + (camX - camX0) + 0.05f);
    EXPECT_LE(camX, viewport->nowCameraLimit + 1e-3f);

    // Far past the battle area's edge, the fighter stops at it.
    InputQueue::MoveTouch(0, {2000.0f, moved.y});
    for (int i = 0; i < 200; ++i) Frame();
    const Vector3 atEdge = fighter->transform()->position();
    EXPECT_NEAR(atEdge.x, viewport->CalcPlayerPosLimit(atEdge.z).y, 0.1f);
    EXPECT_LE(stageCamera->transform()->position().x, viewport->nowCameraLimit + 1e-3f);

    // Lifted in the fight, the finger brings bullet time; pressed again, time runs at full speed.
    InputQueue::EndTouch(0);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_TRUE(viewport->isSlow);
    EXPECT_NEAR(engine::Time::timeScale(), BattleViewportController::kSlowTimeScale, 1e-4f);
    InputQueue::BeginTouch(0, {270.0f, 300.0f});
    for (int i = 0; i < 150; ++i) Frame();
    EXPECT_FALSE(viewport->isSlow);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    InputQueue::MoveTouch(0, {200.0f, 300.0f});

    // The fight: the fighter flies beneath the waves, shooting, until both batches are done.
    bool homed = false, homedOnEnemy = true, shook = false, sprang = false;
    int maxItems = 0;
    for (int frame = 0;
         frame < 1800 && !(factory.IsFinished() && EnemiesListed() == 0 && items->itemCount() == 0);
         ++frame) {
        const int itemsBefore = items->itemCount();
        Frame();
        // Steered by small finger moves under the last enemy listed, or to the last pick-up once none is
        // left.
        engine::Transform* aim = nullptr;
        for (BattleUnit* u : unitMgr->curUnitList())
            if (!u->m_IsPlayer && !u->IsDied()) aim = u->transform();
        if (aim == nullptr && items->itemCount() > 0) aim = items->items().back()->transform();
        if (aim != nullptr && frame % 10 == 0) {
            const float dx = aim->position().x - fighter->transform()->position().x;
            const float step = std::clamp(dx * 20.0f, -15.0f, 15.0f);
            InputQueue::MoveTouch(0, engine::Input::GetTouch(0).position + Vector2(step, 0.0f));
        }
        if (BattleEntity* target = unitMgr->currHomingEntity()) {
            homed = true;
            homedOnEnemy &= target->ownerUnit() != nullptr && !target->ownerUnit()->m_IsPlayer;
        }
        shook |= !shake->IsDone();
        if (items->itemCount() > itemsBefore) {
            // A fresh pick-up springs out of where its unit died.
            BattleItem* item = items->items().back().get();
            sprang |= item->dropTimer > 0.0f &&
                      Vector3::Distance(item->dropPos, item->transform()->position()) > 0.5f;
        }
        maxItems = std::max(maxItems, items->itemCount());
    }
    for (int i = 0; i < 90; ++i) Frame();

    // Both batches came on schedule: the standard units a second apart from 0.5 s, the virus root at 2 s and
    // its two halves where it died.
    ASSERT_EQ(spawned.size(), 5u);
    EXPECT_EQ(spawned[0].index, 0);
    EXPECT_NEAR(spawned[0].at, 0.5f, 0.05f);
    EXPECT_NEAR(spawned[1].at, 1.5f, 0.05f);
    EXPECT_EQ(spawned[2].index, 1);
    EXPECT_NEAR(spawned[2].at, 2.0f, 0.05f);
    EXPECT_EQ(spawned[3].unit->nodePath().ToString(),
              BattleObjectNodePath(spawned[2].unit->nodePath().Add({0})).ToString());
    EXPECT_TRUE(factory.IsFinished());
    EXPECT_EQ(scene.spawned, 5);

    // Every enemy was shot down, retired and went back to its pool; the fighter is still there.
    EXPECT_EQ(scene.killed, 5);
    EXPECT_EQ(EnemiesListed(), 0);
    EXPECT_GE(battle.retired, 5);
    for (const Spawn& s : spawned) EXPECT_TRUE(s.unit->isReleased()) << s.unit->gameObject()->name();
    EXPECT_TRUE(unitMgr->Contains(fighter));
    EXPECT_FALSE(fighter->IsDied());

    // The drops sprang out and were pulled to the fighter and collected.
    EXPECT_TRUE(sprang);
    EXPECT_GT(maxItems, 0);
    EXPECT_GT(scene.collected, 0);
    EXPECT_EQ(items->itemCount(), 0);

    // Damage numbers popped over the hit parts and all went back to their pool, which reused them.
    EXPECT_GT(scene.numbersShown, 0);
    EXPECT_LT(scene.maxNumberGap, 1.0f);
    EXPECT_EQ(scene.numbersBack, scene.numbersShown);
    EXPECT_LT(static_cast<int>(texts->pool.size()), scene.numbersShown);

    // The homing target was only ever an enemy part, and let go once no enemy was left.
    EXPECT_TRUE(homed);
    EXPECT_TRUE(homedOnEnemy);
    EXPECT_EQ(unitMgr->currHomingEntity(), nullptr);
    EXPECT_TRUE(shook);
}

}  // namespace
}  // namespace scene_test
