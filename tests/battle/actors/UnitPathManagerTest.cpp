/*
 * Loads named paths through a coroutine and checks how they are placed, reported and flown. The
 * fixture supplies a root transform, which positions the paths, and a component on the same object
 * to run the coroutine. Each test starts Load, which steps the engine until the routine ends, and
 * only then asks for paths by name. Loaded paths stay in the manager, so a second Load in one test
 * builds on the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/actors/UnitPathManager.h"
#include "battle/core/BattleTestSupport.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BulletTestSupport.h"
#include "battle/core/RecordingProgress.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/ProgressCollection.h"

namespace {

using battle_test::RecordingProgress;

// A component to run the loading routine on.
class Runner : public engine::MonoBehaviour {
    ENGINE_COMPONENT(Runner)
};

class UnitPathManagerTest : public battle_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        root = engine::GameObject::Create("PathRoot")->transform();
        runner = root->gameObject()->AddComponent<Runner>();
    }
    // Runs the loading to its end; answers the frames it took.
    int Load(std::vector<std::string> names, int32_t aYC, RecordingProgress* progress) {
        // The routine needs a live component to run on, and the manager itself is not started as
        // one. The final 1 is the segment number that comes back in each progress report. The
        // progress pointer may be null when a test does not look at reports.
        engine::Coroutine c =
            runner->StartCoroutine(paths.InitAsyncByNames(root, std::move(names), aYC, progress, 1));
        int frames = 0;
        // The limit of 50 frames turns a routine that does not end into a failed check instead of
        // an endless loop. A load without any pause takes 0 frames.
        while (c.IsRunning() && frames < 50) {
            Step();
            ++frames;
        }
        EXPECT_FALSE(c.IsRunning());
        return frames;
    }

    UnitPathManager paths;
    engine::Transform* root = nullptr;
    Runner* runner = nullptr;
};

TEST_F(UnitPathManagerTest, PathsAreHandedOutByNameLaidOutRelativeToTheirRoot) {
    // The root is moved before loading, and moved again further down, to show that a path reads
    // the root's place when it is asked and does not store it at load time.
    root->SetPosition({5.0f, 0.0f, 1.0f});
    Load({"Paths/sample_enter", "Paths/path_dive_center"}, 1, nullptr);
    EXPECT_EQ(paths.rootTrans(), root);
    auto vertex = paths.GetVertexPath("Paths/sample_enter");
    auto bezier = paths.GetVertexPath("Paths/path_dive_center");
    ASSERT_TRUE(vertex);
    ASSERT_TRUE(bezier);
    // The assets start at (0, 0, 14) and (0, 0, 15); the root moves them, now and later.
    EXPECT_EQ(vertex->GetPointAtDistance(0.0f, engine::EndOfPathInstruction::Stop),
              engine::Vector3(5, 0, 15));
    const engine::Vector3 start = bezier->GetPointAtDistance(0.0f, engine::EndOfPathInstruction::Stop);
    // Asset start (0, 0, 15) plus root (5, 0, 1) gives (5, 0, 16).
    EXPECT_NEAR(start.x, 5.0f, 1e-4f);
    EXPECT_NEAR(start.z, 16.0f, 1e-4f);
    // A shifted root moves the path without changing its length: z runs from 15 to 6, which is 9.
    EXPECT_NEAR(bezier->length(), 9.0f, 1e-3f);
    root->SetPosition({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(vertex->GetPointAtDistance(0.0f, engine::EndOfPathInstruction::Stop),
              engine::Vector3(0, 0, 14));
    // Unknown and empty names answer none.
    EXPECT_FALSE(paths.GetVertexPath("Paths/never_loaded"));
    EXPECT_FALSE(paths.GetVertexPath(""));
}

TEST_F(UnitPathManagerTest, ProgressIsReportedPerGroupOfNewPathsAndRepeatsDoNotCount) {
    RecordingProgress progress;
    // The group size is 2, so the three new names make one full group and one left over.
    const int frames = Load({"Paths/sample_enter", "Paths/sample_exit", "Paths/sample_walk"}, 2, &progress);
    // One full group of two: one report of 2/3 and one pause; the last single path reports nothing.
    ASSERT_EQ(progress.reports.size(), 1u);
    EXPECT_EQ(progress.reports[0].segment, 1);
    EXPECT_FLOAT_EQ(progress.reports[0].value, 2.0f / 3.0f);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(paths.pathCount(), 3);

    // Names repeated, or loaded before, are skipped without counting.
    progress.reports.clear();
    // Of the five names only walk_hover and walk_boss are new. With a group size of 1 each of them
    // reports, and the count of new paths is divided by all five names: 1/5, then 2/5. The value
    // therefore does not reach 1 when names repeat.
    Load({"Paths/sample_enter", "Paths/walk_hover", "Paths/walk_hover", "Paths/sample_exit",
          "Paths/walk_boss"},
         1, &progress);
    ASSERT_EQ(progress.reports.size(), 2u);
    EXPECT_FLOAT_EQ(progress.reports[0].value, 1.0f / 5.0f);
    EXPECT_FLOAT_EQ(progress.reports[1].value, 2.0f / 5.0f);
    // Three from the first load plus two new ones.
    EXPECT_EQ(paths.pathCount(), 5);
}

TEST_F(UnitPathManagerTest, AMissingPathIsLoggedInRedAndLoadingGoesOnToItsEnd) {
    RecordingProgress progress;
    Load({"Paths/sample_enter", "Paths/no_such_path", "Paths/sample_exit"}, 1, &progress);
    EXPECT_TRUE(
        log().Contains(engine::LogType::Error, "<color=red>Path data not found:Paths/no_such_path</color>"));
    EXPECT_TRUE(paths.GetVertexPath("Paths/sample_exit"));
    EXPECT_FALSE(paths.GetVertexPath("Paths/no_such_path"));
    // Three names with a group size of 1 give two reports, so the missing path does not count as
    // loaded.
    EXPECT_EQ(progress.reports.size(), 2u);
}

TEST_F(UnitPathManagerTest, EveryPathTheSampleBatchesNameLoads) {
    const std::vector<std::string> names = {
        "Paths/path_sweep_left", "Paths/path_sweep_right", "Paths/path_dive_center", "Paths/path_hold_top",
        "Paths/path_boss_enter", "Paths/walk_hover",       "Paths/walk_boss",        "Paths/sample_enter",
        "Paths/sample_exit",     "Paths/sample_walk"};
    Load(names, 1, nullptr);
    for (const std::string& name : names) {
        auto path = paths.GetVertexPath(name);
        ASSERT_TRUE(path) << name;
        // Besides being found, a path must have a real extent; one collapsed into a point would
        // fail here.
        EXPECT_GT(path->length(), 1.0f) << name;
    }
    EXPECT_FALSE(log().Contains(engine::LogType::Error, "Path data"));
}

TEST_F(UnitPathManagerTest, AUnitGivenALoadedPathFliesItFromTheRootsPlace) {
    // The root's z of -4 shifts the whole flight: it starts at 15 - 4 = 11 and ends at 6 - 4 = 2.
    root->SetPosition({0.0f, 0.0f, -4.0f});
    Load({"Paths/path_dive_center"}, 1, nullptr);
    BattleUnit* unit = battle_test::UnitWithOnePart();
    battle_test::LevelRowProxy proxy;
    battle_test::FakeBattleManager manager(3);
    battle_test::FakeObjManagerProxy objects;
    unit->Init(&proxy, &manager, &objects, nullptr);
    unit->InitProperties(BattleObjectId(0, 0, -1, -1), BattleObjectNodePath::Null(), 1,
                         BattleUnitProperty(1, 1, false));
    // The unit is initialised and put into its Normal state before it is given a path to fly.
    unit->SetState(BattleUnit::State::Normal);
    unit->m_MoveSpeed = 60.0f;  // one unit a tick
    unit->ToMove(paths.GetVertexPath("Paths/path_dive_center"));
    // A path of length 9 at one unit a tick needs about 9 ticks, so 20 leaves room while still
    // ending the loop if the unit does not arrive.
    for (int i = 0; i < 20 && unit->IsMoving(); ++i) unit->UpdateState(kFrame);
    EXPECT_FALSE(unit->IsMoving());
    // The path ends at (0, 0, 6) of its asset, moved by the root.
    EXPECT_NEAR(unit->transform()->position().z, 2.0f, 1e-3f);
    EXPECT_NEAR(unit->transform()->position().x, 0.0f, 1e-3f);
}

}  // namespace
