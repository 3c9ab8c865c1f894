#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/core/BattleEntity.h"
#include "battle/core/BattleTestSupport.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitAI.h"
#include "battle/core/BulletTestSupport.h"
#include "config/IBattleAttr.h"
#include "engine/core/Debug.h"
#include "engine/path/VertexPath.h"
#include "stage/BatchFactory.h"
#include "support/EngineFixture.h"

namespace {

using battle_test::FakeBattleManager;
using battle_test::FakeObjManagerProxy;
using battle_test::LevelRowProxy;

// The stage as the factory sees it: the root point of a virus batch comes from the viewport rectangle it
// names, and units come from the pool of the creator, which refuses the templates it is told are missing.
class Host : public FakeBattleManager, public IBattleUnitCreator {
public:
    Host() : FakeBattleManager(7) {}
    engine::Vector3 RandomBattleViewportToWorldPos(const engine::Vector2& a,
                                                   const engine::Vector2& b) const override {
        corners.push_back({a, b});
        return rootPoint;
    }
    BattleUnit* CreateUnit(const BattleObjectId& objId, const BattleObjectNodePath& nodePath,
                           const std::string& unitName, int32_t level,
                           const BattleUnitProperty& unitProperty) override {
        if (missing.count(unitName) != 0) return nullptr;
        BattleUnit* unit = battle_test::UnitWithOnePart(unitName.c_str());
        unit->Init(&proxy, this, &objects, nullptr);
        unit->InitProperties(objId, nodePath, level, unitProperty);
        made.push_back(unit);
        return unit;
    }
    BattleUnit* CreateUnit(const BattleObjectId& objId, const std::string& unitName, int32_t level,
                           const BattleUnitProperty& unitProperty) override {
        return CreateUnit(objId, BattleObjectNodePath::Null(), unitName, level, unitProperty);
    }
    BattleUnit* CreateLandUnit(const BattleObjectId&, const std::string&, int32_t,
                               const BattleUnitProperty&) override {
        return nullptr;
    }

    mutable std::vector<std::pair<engine::Vector2, engine::Vector2>> corners;
    engine::Vector3 rootPoint{1.0f, 0.0f, 6.0f};
    std::set<std::string> missing;
    std::vector<BattleUnit*> made;
    LevelRowProxy proxy;
    FakeObjManagerProxy objects;
};

std::shared_ptr<StandardBatchData> Standard(int32_t count, float time, float interval,
                                            bool notCounted = false, const std::string& name = "Scout") {
    auto batch = std::make_shared<StandardBatchData>();
    batch->unitName = name;
    batch->unitCount = count;
    batch->generateTime = time;
    batch->generateInterval = interval;
    batch->unitLevel = 3;
    batch->unitProperty = BattleUnitProperty(1, 1, notCounted);
    return batch;
}

std::shared_ptr<VirusNode> Node(const std::string& name,
                                std::vector<std::shared_ptr<VirusNode>> children = {}) {
    auto node = std::make_shared<VirusNode>();
    node->unitName = name;
    node->children = std::move(children);
    return node;
}

// Depths and pre-order numbers as the stage run data gives them.
void Number(VirusNode& node, int32_t depth, int32_t& next) {
    node.depth = depth;
    node.unitNumber = next++;
    for (auto& child : node.children) Number(*child, depth + 1, next);
}

// A root with two children, the first of which has one child of its own: four units in all.
std::shared_ptr<VirusBatchData> Virus(float time = 0.0f) {
    auto batch = std::make_shared<VirusBatchData>();
    batch->rootNode = Node("Big", {Node("Mid", {Node("Small")}), Node("Mid2")});
    int32_t next = 0;
    Number(*batch->rootNode, 0, next);
    batch->rootNode->atkRatio = 1.5f;
    batch->rootNode->hpRatio = 2.0f;
    batch->unitCount = 4;
    batch->unitLevel = 2;
    batch->generateTime = time;
    batch->unitProperty = BattleUnitProperty(1, 2, false);
    batch->spawnPos = {{0.2f, 0.8f}, {0.8f, 1.0f}};
    return batch;
}

class BatchFactoryTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        factory.Init(&host, &host);
        factory.onUnitGenerated.AddListener([this](int32_t index, BattleUnit* unit) {
            generated.push_back({index, unit});
        });
    }
    void Start(std::vector<std::shared_ptr<const IRunBathData>> batches) {
        factory.Clear();
        for (auto& b : batches) factory.AddBatch(b);
        factory.Launch();
    }
    BattleUnit* Made(const std::string& name, int32_t nth = 0) {
        for (BattleUnit* u : host.made)
            if (u->gameObject()->name() == name && nth-- == 0) return u;
        return nullptr;
    }

    Host host;
    BatchFactory factory;
    std::vector<std::pair<int32_t, BattleUnit*>> generated;
};

TEST_F(BatchFactoryTest, TheFirstUnitComesAtTheGenerateTimeInPoseWithItsIdAndLevel) {
    Start({Standard(1, 0.5f, 1.0f)});
    factory.Update(0.2f);
    factory.Update(0.2f);
    EXPECT_TRUE(host.made.empty());
    factory.Update(0.2f);
    ASSERT_EQ(host.made.size(), 1u);
    BattleUnit* unit = host.made[0];
    EXPECT_EQ(unit->objId(), BattleObjectId(0, 0, -1, -1));
    EXPECT_FALSE(unit->nodePath().IsValid());
    EXPECT_EQ(unit->level(), 3);
    EXPECT_EQ(unit->GetCurState(), BattleUnit::State::Pose);
    EXPECT_NE(dynamic_cast<StandardUnitAI*>(unit->AI()), nullptr);
    ASSERT_EQ(generated.size(), 1u);
    EXPECT_EQ(generated[0].first, 0);
    // One unit: the batch is done with its first and never waits for repeats.
    EXPECT_TRUE(factory.started().empty());
    EXPECT_TRUE(factory.IsFinished());
}

// Units made in each step by one standard batch of 4 due at time 0.
struct RepeatCase {
    float interval;
    std::vector<float> steps;
    std::vector<size_t> total;  // units made after each step
};

TEST_F(BatchFactoryTest, RepeatsComeByIntervalWithAtMostOneMoreUnitPerStep) {
    const std::vector<RepeatCase> cases = {
        // The due step already adds its time to the new timer: interval 0 makes two at once.
        {0.0f, {0.1f, 0.1f, 0.1f, 0.1f}, {2, 3, 4, 4}},
        // A delta of the interval or more: the second unit comes in the same step; then one per step,
        // however many intervals a step spans.
        {0.5f, {0.5f, 2.0f, 2.0f, 2.0f}, {2, 3, 4, 4}},
        // Time beyond the interval is not carried over: the timer restarts at 0.
        {0.5f, {0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f}, {1, 2, 2, 3, 3, 4}},
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.interval);
        host.made.clear();
        Start({Standard(4, 0.0f, c.interval)});
        for (size_t i = 0; i < c.steps.size(); ++i) {
            factory.Update(c.steps[i]);
            EXPECT_EQ(host.made.size(), c.total[i]) << "after step " << i;
        }
        for (size_t i = 0; i < host.made.size(); ++i)
            EXPECT_EQ(host.made[i]->objId(), BattleObjectId(0, static_cast<int32_t>(i), -1, -1));
        EXPECT_TRUE(factory.started().empty());
        EXPECT_TRUE(factory.IsFinished());
    }
}

TEST_F(BatchFactoryTest, IdsCarryTheBatchIndexAndOnlyCountedBatchesCountTowardFinishing) {
    // A batch of no units is passed over for good and counts nothing.
    Start({Standard(2, 0.0f, 0.1f, true, "Escort"), Standard(0, 0.0f, 0.1f), Standard(3, 0.0f, 0.1f)});
    EXPECT_EQ(factory.unitCountTotal(), 3);
    for (int i = 0; i < 5; ++i) factory.Update(0.1f);
    ASSERT_NE(Made("Scout", 2), nullptr);
    EXPECT_EQ(Made("Scout", 2)->objId(), BattleObjectId(2, 2, -1, -1));
    EXPECT_EQ(Made("Escort", 1)->objId(), BattleObjectId(0, 1, -1, -1));
    EXPECT_EQ(factory.finishedUnitCountTotal(), 3);
    EXPECT_TRUE(factory.IsFinished());
    EXPECT_EQ(factory.currentIndex(), 2);

    // Nothing counted: never finished.
    Start({Standard(2, 0.0f, 0.1f, true)});
    for (int i = 0; i < 3; ++i) factory.Update(0.1f);
    EXPECT_EQ(factory.unitCountTotal(), 0);
    EXPECT_FALSE(factory.IsFinished());
}

TEST_F(BatchFactoryTest, NothingSpawnsBeforeLaunchOrAfterClear) {
    factory.AddBatch(Standard(2, 0.0f, 1.0f));
    factory.Update(1.0f);
    EXPECT_TRUE(host.made.empty());
    EXPECT_EQ(factory.timeElapsedTotal(), 0.0f);
    factory.Launch();
    factory.Update(0.1f);
    EXPECT_EQ(host.made.size(), 1u);
    factory.Clear();
    factory.Update(1.0f);
    EXPECT_EQ(host.made.size(), 1u);
    EXPECT_FALSE(factory.running());
    EXPECT_EQ(factory.unitCountTotal(), 0);
    EXPECT_EQ(factory.currentIndex(), -1);

    // A listener that clears the factory ends the step it is called from.
    factory.onUnitGenerated.AddListener([this](int32_t, BattleUnit*) { factory.Clear(); });
    Start({Standard(3, 0.0f, 0.0f), Standard(2, 0.0f, 0.0f)});
    factory.Update(0.1f);
    EXPECT_EQ(host.made.size(), 2u);
    EXPECT_EQ(factory.batchCount(), 0);
    EXPECT_EQ(factory.finishedUnitCountTotal(), 0);
}

TEST_F(BatchFactoryTest, AStandardUnitStartsWhereItsEnterPathStarts) {
    auto batch = Standard(1, 0.0f, 0.0f);
    batch->AIData->enterVertexPath = std::make_shared<const engine::VertexPath>(
        std::vector<engine::Vector3>{{2, 0, 9}, {2, 0, 4}}, false, engine::PathSpace::xz);
    BattleAttr extra;
    extra.atk = 5;
    batch->battleAttr = extra;
    Start({batch});
    factory.Update(0.1f);
    ASSERT_EQ(host.made.size(), 1u);
    BattleUnit* unit = host.made[0];
    const engine::Vector3 at = unit->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, 2.0f);
    EXPECT_FLOAT_EQ(at.z, 9.0f);
    // The path runs towards -z: the unit faces down it.
    const engine::Vector3 forward = unit->transform()->forward();
    EXPECT_NEAR(forward.z, -1.0f, 1e-4f);
    std::vector<const BattleAttr*> sets;
    unit->battleAttrColl().GetAttrs(static_cast<int32_t>(AttrSource::Batch), sets);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0]->atk, 5);
}

TEST_F(BatchFactoryTest, AVirusRootIsPlacedInItsViewportRectangleAndSplitsWhereItDies) {
    Start({Standard(1, 0.0f, 0.0f), Virus(0.2f)});
    factory.Update(0.1f);
    factory.Update(0.1f);
    BattleUnit* root = Made("Big");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(host.corners.size(), 1u);
    EXPECT_EQ(host.corners[0].first, engine::Vector2(0.2f, 0.8f));
    EXPECT_EQ(host.corners[0].second, engine::Vector2(0.8f, 1.0f));
    EXPECT_EQ(root->transform()->position(), host.rootPoint);
    EXPECT_EQ(root->objId(), BattleObjectId(1, 0, -1, -1));
    EXPECT_EQ(root->nodePath().ToString(), BattleObjectNodePath::Root().ToString());
    auto* rootAI = dynamic_cast<VirusUnitAI*>(root->AI());
    ASSERT_NE(rootAI, nullptr);
    EXPECT_FALSE(rootAI->isBeBorn);
    std::vector<const BattleAttr*> ratios;
    root->battleAttrColl().GetAttrs(static_cast<int32_t>(AttrSource::VirusNode), ratios);
    ASSERT_EQ(ratios.size(), 1u);
    EXPECT_FLOAT_EQ(ratios[0]->dAtkP(), 0.5f);
    EXPECT_FLOAT_EQ(ratios[0]->dHpMAXP(), 1.0f);
    // Virus batches grow only on deaths.
    for (int i = 0; i < 5; ++i) factory.Update(1.0f);
    EXPECT_EQ(host.made.size(), 2u);
    EXPECT_FALSE(factory.IsFinished());

    root->transform()->SetPosition({-2.0f, 0.0f, 3.0f});
    factory.OnBattleUnitKilled(root);
    BattleUnit* mid = Made("Mid");
    BattleUnit* mid2 = Made("Mid2");
    ASSERT_NE(mid, nullptr);
    ASSERT_NE(mid2, nullptr);
    EXPECT_EQ(mid->transform()->position(), engine::Vector3(-2.0f, 0.0f, 3.0f));
    EXPECT_EQ(mid2->transform()->position(), engine::Vector3(-2.0f, 0.0f, 3.0f));
    EXPECT_EQ(*mid->nodePath().GetValue(), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(*mid2->nodePath().GetValue(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(mid->objId(), BattleObjectId(1, 1, -1, -1));
    EXPECT_EQ(mid2->objId(), BattleObjectId(1, 3, -1, -1));
    EXPECT_TRUE(dynamic_cast<VirusUnitAI*>(mid->AI())->isBeBorn);
    EXPECT_EQ(host.corners.size(), 1u);

    // A leaf dies without spawning anything; the last node finishes the wave.
    factory.OnBattleUnitKilled(mid2);
    EXPECT_EQ(host.made.size(), 4u);
    EXPECT_FALSE(factory.IsFinished());
    factory.OnBattleUnitKilled(mid);
    BattleUnit* small = Made("Small");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(*small->nodePath().GetValue(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(small->objId(), BattleObjectId(1, 2, -1, -1));
    EXPECT_TRUE(factory.IsFinished());
    EXPECT_TRUE(factory.started().empty());
    // Units outside the trees are ignored.
    factory.OnBattleUnitKilled(Made("Scout"));
    EXPECT_EQ(host.made.size(), 5u);
}

TEST_F(BatchFactoryTest, AVirusOfAnEarlierBatchListNeverSplitsIntoTheCurrentOne) {
    Start({Virus()});
    factory.Update(0.1f);
    BattleUnit* oldRoot = Made("Big");
    ASSERT_NE(oldRoot, nullptr);
    // The next wave has a virus batch at the same index; the old root dies during it.
    Start({Virus()});
    factory.Update(0.1f);
    ASSERT_EQ(host.made.size(), 2u);
    factory.OnBattleUnitKilled(oldRoot);
    EXPECT_EQ(host.made.size(), 2u);
    EXPECT_EQ(factory.finishedUnitCountTotal(), 1);
    // After a clear with nothing added, its index names no batch at all.
    factory.Clear();
    factory.OnBattleUnitKilled(oldRoot);
    EXPECT_EQ(host.made.size(), 2u);
}

TEST_F(BatchFactoryTest, AUnitTheCreatorCannotMakeIsLoggedAndCountsAsGone) {
    host.missing = {"Scout", "Mid"};
    Start({Standard(2, 0.0f, 0.0f), Virus()});
    factory.Update(0.1f);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "<color=red>Empty unit:Scout</color>"));
    BattleUnit* root = Made("Big");
    ASSERT_NE(root, nullptr);
    // The missing "Mid" takes its child with it.
    factory.OnBattleUnitKilled(root);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "<color=red>Empty unit:Mid</color>"));
    EXPECT_EQ(Made("Small"), nullptr);
    EXPECT_NE(Made("Mid2"), nullptr);
    EXPECT_TRUE(factory.IsFinished());
    EXPECT_TRUE(factory.started().empty());

    // A missing root: the whole tree is gone at once.
    host.missing = {"Big"};
    Start({Virus()});
    factory.Update(0.1f);
    EXPECT_TRUE(factory.IsFinished());
    EXPECT_TRUE(factory.started().empty());
}

TEST_F(BatchFactoryTest, ARecordOfAnotherKindThanItsTypeSaysIsLoggedAndSpawnsNothing) {
    auto wrong = Standard(2, 0.0f, 0.0f);
    wrong->batchType = BatchType::Virus;
    Start({wrong, Standard(1, 0.0f, 0.0f)});
    factory.Update(0.1f);
    factory.Update(0.1f);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "A virus batch that is no virus record."));
    ASSERT_EQ(host.made.size(), 1u);
    EXPECT_EQ(host.made[0]->objId(), BattleObjectId(1, 0, -1, -1));
}

}  // namespace
