/*
 * Drives an ItemManager against a fake battle, with an ItemPool and an item table read from the
 * content folder, and checks where pick-ups land, how they move and when they are released. SetUp
 * wires the pool, the field rectangle and the camera first and calls Init last. The tests then add
 * pick-ups with Drop, Place or AddItemUnit, advance them with Tick and read the result straight
 * off the BattleItem. Config tables reach the battle code through the static GameContext, which
 * outlives a single test, so what a test registers has to be taken out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "battle/actors/ItemManager.h"
#include "battle/core/BattleTestSupport.h"
#include "battle/core/ItemPool.h"
#include "battle/core/MulticoreMono.h"
#include "config/BaseConfig.h"
#include "config/EquipConfig.h"
#include "config/GemConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/GameContext.h"

namespace {

// Used both for the fake battle and as the key the pool is registered under, so the two have to
// stay equal.
constexpr int32_t kBattleId = 6;
// Items of the sample item table.
constexpr int32_t kStar = 1001;    // sucks, and sucks itself (its template gives the range)
constexpr int32_t kRepair = 1005;  // a ground item without suction
constexpr int32_t kExp = 1006;     // never dropped
constexpr int32_t kPiece = 1007;   // sucks with the collector's range
// Must stay absent from the item table: the drop test relies on the lookup failing and being
// logged.
constexpr int32_t kMissing = 9999;

// Fills in the id and the count only; the equipment and gem test sets the remaining fields itself.
QVConfig::ItemDropBundle Bundle(int32_t itemId, int32_t count) {
    QVConfig::ItemDropBundle bundle;
    bundle.itemId = itemId;
    bundle.itemCount = count;
    return bundle;
}

// The overrides read plain public fields, so a test can switch to parkour or change the map speed
// after the manager already holds its pointer to the battle.
class Battle : public battle_test::FakeBattleManager {
public:
    Battle() : FakeBattleManager(kBattleId) {}
    bool IsParkourState() const override { return parkour; }
    float GetBackgroundMoveSpeed() const override { return bgSpeed; }
    bool parkour = false;
    float bgSpeed = 0.8f;
};

class ItemManagerTest : public battle_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // Drops scatter at random, and a fixed seed makes each run see the same landing points.
        engine::Random::InitState(11);
        const std::string folder = battle_test::SourceDir() + "/content/Config_QUILLON/";
        auto base = std::make_shared<BaseConfig>();
        // A valid table without rows, passed for the six config tables that these tests do not
        // read.
        const std::string empty = R"({"array": []})";
        base->FromJson(battle_test::ReadFile(folder + "item_def.json"), empty, empty, empty, empty, empty,
                       empty);
        GameContext::Register<BaseConfig>(base);

        engine::GameObject* poolGo = engine::GameObject::Create("Items");
        pool = poolGo->AddComponent<ItemPool>();
        // The pool is registered under the battle's id and also handed to the battle by pointer
        // below, so both ways of reaching it lead to the same object.
        MulticoreMono<ItemPool>::Register(kBattleId, pool);
        // The asset set has to be in place before RegisterAllPrefabs, which has no argument of its
        // own to take the prefabs from.
        pool->InitAssetSet(engine::AssetCatalog::LoadAsset<ItemAssetSet>("BattleAssetSet/ItemAssetSet"));
        pool->RegisterAllPrefabs();
        battle.items = pool;

        engine::GameObject* managerGo = engine::GameObject::Create("ItemManager");
        items = managerGo->AddComponent<ItemManager>();
        items->landRoot = engine::GameObject::Create("LandRoot")->transform();
        // Position and size, not two corners: x runs from -5 to 5, and the second axis, used as z
        // here, from -10 to 10.
        items->rang = engine::Rect(-5.0f, -10.0f, 10.0f, 20.0f);
        // A camera looking straight down at the battle plane.
        engine::GameObject* camGo = engine::GameObject::Create("StageCamera");
        camGo->transform()->SetPosition({0.0f, 20.0f, 0.0f});
        camGo->transform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        auto* camera = camGo->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10.0f);
        items->itemCamera = camera;
        // The plane has an upward normal and distance 0, so the battle plane is y = 0. Field,
        // camera and land root are assigned before this call.
        items->Init(&battle, engine::Plane(engine::Vector3::up(), 0.0f));
        // A paused manager moves nothing, so the pause is cleared explicitly before any test
        // ticks.
        items->SetPause(false);
        // Created but not handed to the manager: until a test calls SetTarget there is no
        // collector and no suction flight.
        collector = engine::GameObject::Create("Fighter")->transform();
    }
    void TearDown() override {
        // Removes whichever BaseConfig is current, including one that a test has put in with
        // Replace.
        GameContext::Unregister<BaseConfig>();
        ContentTest::TearDown();
    }
    // Returns the new pick-up, or null when the drop added nothing. It relies on new items being
    // appended at the back of the list. The pointer is a plain view of an item held by the
    // manager.
    BattleItem* DropOne(int32_t itemId, const engine::Vector3& at,
                        QVConfig::ItemDropScene scene = QVConfig::ItemDropScene::Normal) {
        const size_t before = items->items().size();
        const QVConfig::ItemDropBundle bundle = Bundle(itemId, 1);
        // A view of one element over the local bundle, which stays alive until the call returns.
        items->Drop(0, {&bundle, 1}, at, scene);
        return items->items().size() > before ? items->items().back().get() : nullptr;
    }
    // Advances in equal steps, 0.05 s by default, so Tick(12) covers 0.6 s of battle time.
    void Tick(int frames, float dt = 0.05f) {
        for (int i = 0; i < frames; ++i) items->UpdateState(dt);
    }

    Battle battle;
    ItemPool* pool = nullptr;
    ItemManager* items = nullptr;
    engine::Transform* collector = nullptr;
};

TEST_F(ItemManagerTest, ADropMakesOnePickUpPerUnitAndSkipsWhatCannotDropOrHasNoDefinition) {
    // The missing id comes first on purpose: if it ended the drop early, the pieces behind it
    // would not appear.
    const std::vector<QVConfig::ItemDropBundle> drops = {Bundle(kMissing, 2), Bundle(kPiece, 3),
                                                         Bundle(kExp, 2)};
    items->Drop(0, drops, {0.0f, 0.0f, 2.0f}, QVConfig::ItemDropScene::Normal);
    // The missing row is logged and the rest of the drop goes on.
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "id=9999"));
    // Two missing units give none, three pieces give three, and two undroppable ones give none.
    ASSERT_EQ(items->itemCount(), 3);
    // Starting from 0 makes the loop check both that the first id is positive and that later ids
    // strictly increase.
    int32_t lastId = 0;
    for (const auto& item : items->items()) {
        EXPECT_EQ(item->count, 1);
        EXPECT_EQ(item->itemDef->id, kPiece);
        EXPECT_GT(item->uniqueId, lastId);
        lastId = item->uniqueId;
        // rfind with position 0 can match at the start only, so this is a prefix test that
        // tolerates whatever is added after the template's name.
        EXPECT_EQ(item->gameObject()->name().rfind("pickup_piece", 0), 0u) << item->gameObject()->name();
    }
}

TEST_F(ItemManagerTest, AFlightDropSpringsOutInsideTheLimitsThenDriftsDown) {
    // Equal bounds take the randomness out of the duration, so the timer can be compared with an
    // exact value.
    items->dropDurationMin = items->dropDurationMax = 0.2f;
    items->itemForwardSpeed = 0.5f;
    for (int i = 0; i < 20; ++i) {
        // The source sits 0.2 short of the x limit of 3, so a sideways scatter would often cross
        // it if the landing point were not limited.
        BattleItem* item = DropOne(kPiece, {2.8f, 0.0f, 0.0f});
        ASSERT_NE(item, nullptr);
        EXPECT_GE(item->dropPos.x, -3.0f);
        EXPECT_LE(item->dropPos.x, 3.0f);
        const float dz = item->dropPos.z;
        EXPECT_LE(std::abs(dz), 2.0f + 1e-4f);
        EXPECT_EQ(item->forwardSpeed, 0.5f);
        EXPECT_FLOAT_EQ(item->dropTimer, 0.2f);
    }
    BattleItem* item = items->items().front().get();
    const engine::Vector3 target = item->dropPos;
    Tick(5);  // the spring-out ends within its 0.2 s
    // Five frames make 0.25 s, 0.05 s more than the spring-out lasts. The timer must stop at
    // exactly 0 rather than run on to -0.05.
    EXPECT_EQ(item->dropTimer, 0.0f);
    EXPECT_TRUE(item->isPrepareCollect);
    const engine::Vector3 landed = item->transform()->position();
    EXPECT_NEAR(landed.x, target.x, 1e-4f);
    // Drift goes on every frame, spring-out or not.
    EXPECT_LT(landed.z, target.z);
    Tick(10);
    // Ten frames of 0.05 s at speed 0.5 move the item 0.25 units towards negative z, and x stays
    // as it was.
    EXPECT_NEAR(item->transform()->position().z, landed.z - 10 * 0.05f * 0.5f, 1e-4f);
    EXPECT_NEAR(item->transform()->position().x, landed.x, 1e-5f);
}

TEST_F(ItemManagerTest, SuctionPickUpsFlyToTheCollectorsPointInTheBattlePlane) {
    // Without drift, any movement seen after the spring-out must come from suction.
    items->itemForwardSpeed = 0.0f;
    BattleItem* piece = DropOne(kPiece, {0.0f, 0.0f, 0.0f});
    BattleItem* star = DropOne(kStar, {0.0f, 0.0f, 0.0f});
    BattleItem* repair = DropOne(kRepair, {0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(piece && star && repair);
    EXPECT_EQ(repair->transform()->parent(), items->landRoot.get());
    Tick(12);  // every spring-out is over

    // No collector: the anchor is far away and nothing flies.
    const engine::Vector3 pieceAt = piece->transform()->position();
    Tick(5);
    EXPECT_EQ(piece->transform()->position(), pieceAt);
    EXPECT_EQ(piece->collectAnchor().x, 2147483648.0f);

    // The collector above the plane: its point in the plane is the anchor.
    collector->SetPosition({pieceAt.x + 1.0f, 4.0f, pieceAt.z});
    // The camera is orthographic and looks straight down, so projecting the collector onto the
    // plane keeps its x and z and drops its height of 4 to 0. The piece is 1 unit away, well
    // inside the range of 5.
    items->SetTarget(collector, 5.0f);
    Tick(1);
    EXPECT_NEAR(piece->collectAnchor().y, 0.0f, 1e-4f);
    EXPECT_NEAR(piece->collectAnchor().x, pieceAt.x + 1.0f, 1e-4f);
    EXPECT_EQ(piece->collectRange(), 5.0f);
    // A self-sucking item keeps the range its template gives it.
    EXPECT_EQ(star->collectRange(), 2.5f);
    // collectSpeed 6 with a flat curve: 0.3 units in a 0.05 s frame.
    EXPECT_NEAR((piece->transform()->position() - pieceAt).magnitude(), 0.3f, 1e-4f);
    // An item without suction never flies, whatever the range.
    const engine::Vector3 repairAt = repair->transform()->position();
    Tick(10);
    EXPECT_EQ(repair->transform()->position(), repairAt);
    // The flag is still false long after the spring-out: it marks readiness for suction, not
    // merely having landed.
    EXPECT_FALSE(repair->isPrepareCollect);

    // Out of range: a suction item only drifts.
    items->SetTarget(collector, 0.01f);
    const engine::Vector3 stopped = piece->transform()->position();
    collector->SetPosition({4.0f, 0.0f, 4.0f});
    Tick(3);
    // Drift was set to 0 above, so being out of range means standing perfectly still.
    EXPECT_EQ(piece->transform()->position(), stopped);
}

TEST_F(ItemManagerTest, AirPickUpsLeavingTheFieldAreCulledOnItsEdgesAndGroundOnesNever) {
    struct Case {
        engine::Vector3 at;
        bool kept;
    };
    // The field: x in [-5, 5), z in [-10, 10).
    const std::vector<Case> cases = {{{-5.0f, 0.0f, 0.0f}, true},  {{5.0f, 0.0f, 0.0f}, false},
                                     {{0.0f, 0.0f, -10.0f}, true}, {{0.0f, 0.0f, 10.0f}, false},
                                     {{4.99f, 0.0f, 9.99f}, true}, {{-5.01f, 0.0f, 0.0f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.z);
        BattleItem* item = DropOne(kPiece, {0.0f, 0.0f, 0.0f});
        ASSERT_NE(item, nullptr);
        // Moves the item directly onto the edge value, bypassing the random landing point.
        item->transform()->SetPosition(c.at);
        // A step of zero runs the field check without any motion that could push the item off the
        // exact edge.
        items->UpdateState(0.0f);
        EXPECT_EQ(items->itemCount(), c.kept ? 1 : 0);
        if (!c.kept) {
            // The item has left the manager's list, but the object is kept by the pool, so its
            // state can still be read.
            EXPECT_TRUE(item->isReleased());
        }
        EXPECT_TRUE(item->isReleased() || item->uniqueId > 0);
        // Empties the field so that the count in the next case starts from zero again.
        items->RemoveAllItems();
    }
    BattleItem* ground = DropOne(kRepair, {0.0f, 0.0f, 0.0f});
    ground->transform()->SetPosition({50.0f, 0.0f, 50.0f});
    // The item is far outside on both axes, yet as a ground item it must survive the same check.
    items->UpdateState(0.0f);
    EXPECT_EQ(items->itemCount(), 1);
}

TEST_F(ItemManagerTest, AParkourDropNeverLandsBelowItsSourceAndDriftsWithTheMap) {
    battle.parkour = true;
    battle.bgSpeed = 2.0f;
    const engine::Vector3 source{0.0f, 1.0f, 3.0f};
    // The landing point is random, so the limits are checked over many drops instead of one.
    for (int i = 0; i < 40; ++i) {
        BattleItem* item = DropOne(kStar, source, QVConfig::ItemDropScene::Parkour);
        ASSERT_NE(item, nullptr);
        // With the source at y = 1 the landing height must be at least 1.05; the small tolerance
        // absorbs float rounding.
        EXPECT_GE(item->dropPos.y, source.y + 0.05f - 1e-6f);
        EXPECT_LE((item->dropPos - source).magnitude(), 0.4f + 0.1f + 0.05f);
        // The map speed is taken with its sign turned, so 2 gives -2. It is set before the drop,
        // when the item receives its speed.
        EXPECT_EQ(item->forwardSpeed, -2.0f);
        EXPECT_EQ(item->collectSpeed, 8.0f);
        // The parkour form of the item's template.
        EXPECT_EQ(item->gameObject()->name().rfind("parkour_star", 0), 0u);
    }
}

TEST_F(ItemManagerTest, PlacedPickUpsSitOnTheArrangementAndRideTheirAnchorWithoutDrift) {
    // A pick-up that drifted in the flight battle goes back to the pool and is placed again.
    BattleItem* used = DropOne(kPiece, {0.0f, 0.0f, 0.0f});
    ASSERT_NE(used, nullptr);
    // A non-zero speed is the point here: it is the leftover that Place has to clear when the
    // object is used again.
    EXPECT_EQ(used->forwardSpeed, 0.4f);
    // Saved now because removal resets the id to 0.
    const int32_t oldId = used->uniqueId;
    items->RemoveItem(used);
    EXPECT_EQ(used->uniqueId, 0);
    EXPECT_TRUE(used->isReleased());

    engine::Transform* anchor = engine::GameObject::Create("ItemPlace")->transform();
    anchor->SetPosition({1.0f, 0.0f, 20.0f});
    ArrangementParam line;
    line.count = 5;
    line.spacing = 1.0f;
    line.direction = {0.0f, 0.0f, 1.0f};
    const std::vector<QVConfig::ItemDropBundle> drops = {Bundle(kPiece, 4), Bundle(kExp, 1),
                                                         Bundle(kPiece, 2)};
    items->Place(drops, anchor, line);
    // Three bundles for five places: the first three places, the undroppable one left empty.
    ASSERT_EQ(items->itemCount(), 2);
    // Offsets follow the bundle's index, not the number of items made: index 0 sits at z = 0,
    // index 1 is left empty and index 2 sits at z = 2.
    BattleItem* first = items->items()[0].get();
    BattleItem* third = items->items()[1].get();
    // The pool hands back the very object released above, so leftovers from its earlier use would
    // show in the checks below.
    EXPECT_EQ(first, used);
    EXPECT_GT(first->uniqueId, oldId);
    // A placed bundle stays one pick-up carrying its whole count, whereas Drop splits a bundle
    // into units of one.
    EXPECT_EQ(first->count, 4);
    EXPECT_EQ(third->count, 2);
    EXPECT_EQ(first->transform()->parent(), anchor);
    EXPECT_EQ(first->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(third->transform()->localPosition(), engine::Vector3(0, 0, 2));
    EXPECT_EQ(first->forwardSpeed, 0.0f);
    EXPECT_EQ(first->dropTimer, 0.0f);

    // They stay put on their places, however long the field runs.
    Tick(20);
    // The anchor stands at z = 20, beyond the field's limit of 10 where a dropped kPiece would be
    // culled, and both items are still there.
    EXPECT_EQ(items->itemCount(), 2);
    EXPECT_EQ(first->transform()->localPosition(), engine::Vector3(0, 0, 0));
    anchor->SetPosition({1.0f, 0.0f, 10.0f});
    EXPECT_EQ(first->transform()->position(), engine::Vector3(1, 0, 10));
}

TEST_F(ItemManagerTest, CollectingFastSpringsAgainBrieflyThenFliesFaster) {
    items->itemForwardSpeed = 0.0f;
    BattleItem* piece = DropOne(kPiece, {0.0f, 0.0f, 0.0f});
    BattleItem* repair = DropOne(kRepair, {0.0f, 0.0f, 0.0f});
    Tick(12);
    ASSERT_TRUE(piece->isPrepareCollect);
    items->CollectAllItemsFast();
    // The flight speed grows from 6 to 7.8.
    EXPECT_FLOAT_EQ(piece->collectSpeed, 6.0f * 1.3f);
    EXPECT_FLOAT_EQ(piece->dropTimer, 0.1f);
    // The short spring is started for every item in the list, with suction or without.
    EXPECT_FLOAT_EQ(repair->dropTimer, 0.1f);
    collector->SetPosition(piece->transform()->position() + engine::Vector3(2.0f, 0.0f, 0.0f));
    items->SetTarget(collector, 100.0f);
    const engine::Vector3 at = piece->transform()->position();
    Tick(1);
    // One frame at 7.8 covers 0.39 units. Half of the 0.1 s spring is still to run, so the flight
    // does not wait for it to end.
    EXPECT_NEAR((piece->transform()->position() - at).magnitude(), 6.0f * 1.3f * 0.05f, 1e-4f);
    // Without suction the item only springs back to its landing point and stays.
    Tick(3);
    // Four frames, 0.2 s in all, have outlasted the spring, and the item without suction is still
    // not ready to be collected.
    EXPECT_FALSE(repair->isPrepareCollect);

    // Besides releasing the items, Clear forgets the collector and its range.
    items->Clear();
    EXPECT_EQ(items->itemCount(), 0);
    EXPECT_EQ(items->target(), nullptr);
    EXPECT_EQ(items->targetRange(), 0.0f);
    EXPECT_TRUE(piece->isReleased());
    EXPECT_TRUE(repair->isReleased());
}

TEST_F(ItemManagerTest, NothingMovesWhilePaused) {
    BattleItem* piece = DropOne(kPiece, {0.0f, 0.0f, 0.0f});
    items->SetPause(true);
    const engine::Vector3 at = piece->transform()->position();
    Tick(5);
    EXPECT_EQ(piece->transform()->position(), at);
    // The timer still holds its full starting value; five running frames would have taken up to
    // 0.25 s off it.
    EXPECT_FLOAT_EQ(piece->dropTimer, piece->dropDuring);
}

TEST_F(ItemManagerTest, EveryDropResourceOfTheItemTableHasAPooledTemplateInBothScenes) {
    auto base = GameContext::Retrieve<BaseConfig>();
    int32_t checked = 0;
    for (const auto& [id, def] : base->itemDic) {
        for (auto scene : {QVConfig::ItemDropScene::Normal, QVConfig::ItemDropScene::Parkour}) {
            const std::string name = def->GetDropResName(scene);
            // An empty name means the item has no drop form in that scene, so there is no template
            // to look for.
            if (name.empty()) continue;
            // Adds one unit directly, without the landing and the filtering that Drop does.
            BattleItem* item = items->AddItemUnit(Bundle(id, 1), scene);
            ASSERT_NE(item, nullptr) << id << " " << name;
            EXPECT_EQ(item->gameObject()->name().rfind(name, 0), 0u) << name;
            ++checked;
        }
    }
    // Keeps the loop from passing without having checked anything, for example if the table came
    // out empty.
    EXPECT_GE(checked, 14);
    EXPECT_FALSE(log().Contains(engine::LogType::Error, "not register"));
}

TEST_F(ItemManagerTest, EquipmentAndGemPickUpsCarryTheirDefinitionsAndScale) {
    const std::string folder = battle_test::SourceDir() + "/content/Config_QUILLON/";
    const std::string empty = R"({"array": []})";
    auto base = std::make_shared<BaseConfig>();
    // A small table of two rows takes the place of the sample one, so the ids 1010 and 1011 exist
    // only in this test.
    base->FromJson(R"({"array": [{"id": 1010, "type": 7, "isSuction": true}, {"id": 1011, "type": 26}]})",
                   empty, empty, empty, empty, empty, empty);
    auto equips = std::make_shared<Veltrane::Data::EquipConfig>();
    equips->FromJson(battle_test::ReadFile(folder + "equip_comp_def.json"), empty, empty, empty, empty,
                     empty);
    auto gems = std::make_shared<QVConfig::GemConfig>();
    gems->FromJson(battle_test::ReadFile(folder + "gem_def.json"), empty);
    // Replace, because SetUp has already registered a BaseConfig; the other two types are new to
    // the context and are registered.
    GameContext::Replace<BaseConfig>(base);
    GameContext::Register<Veltrane::Data::EquipConfig>(equips);
    GameContext::Register<QVConfig::GemConfig>(gems);
    // Init runs a second time now that the new tables are in the context; the call in SetUp saw
    // only the sample item table.
    items->Init(&battle, engine::Plane(engine::Vector3::up(), 0.0f));

    QVConfig::ItemDropBundle equip = Bundle(1010, 1);
    equip.equipId = 101;
    equip.equipLv = 4;
    equip.equipGr = 2;
    QVConfig::ItemDropBundle gem = Bundle(1011, 1);
    gem.gemId = 1;
    const std::vector<QVConfig::ItemDropBundle> drops = {equip, gem};
    // The battle itself is not in its parkour state here, so the smaller scale checked below
    // follows the scene argument.
    items->Drop(0, drops, {0.0f, 0.0f, 0.0f}, QVConfig::ItemDropScene::Parkour);
    ASSERT_EQ(items->itemCount(), 2);
    BattleItem* piece = items->items()[0].get();
    BattleItem* stone = items->items()[1].get();
    ASSERT_TRUE(piece->compDef);
    EXPECT_EQ(piece->compDef->id, 101);
    EXPECT_EQ(piece->equipLv, 4);
    EXPECT_EQ(piece->equipGr, 2);
    EXPECT_EQ(piece->gameObject()->name().rfind("pickup_equip", 0), 0u);
    ASSERT_TRUE(stone->gemDef);
    EXPECT_EQ(stone->gameObject()->name().rfind("pickup_gem", 0), 0u);
    // Smaller on the parkour course, as the tables say.
    EXPECT_FLOAT_EQ(piece->transform()->localScale().x, 0.4f);
    EXPECT_FLOAT_EQ(items->GetDropScale(stone, QVConfig::ItemDropScene::Normal), 1.0f);
    // TearDown takes out BaseConfig only, so these two registrations are removed by the test that
    // made them.
    GameContext::Unregister<Veltrane::Data::EquipConfig>();
    GameContext::Unregister<QVConfig::GemConfig>();
}

}  // namespace
