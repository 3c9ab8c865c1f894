/*
 * Exercises the background tile pool and the two sample tiles it loads from the content. The pool
 * finds a template by name, hands out a tile made from it, takes the tile back on release and can
 * fill itself ahead of time through a coroutine. The first test follows that cycle up to clearing
 * and reloading. The second asks for each sample tile and checks its authored places, animations,
 * end points and colliders, gathering the places before it reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../core/BattleTestSupport.h"
#include "battle/actors/ActorObject.h"
#include "battle/actors/BackgroundPool.h"
#include "battle/actors/FighterAddOns.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/Collider.h"

namespace battle_test {
namespace {

class BackgroundPoolTest : public ContentTest {
protected:
    void SetUp() override {
        engine::RegisterPathTypes();
        ContentTest::SetUp();
        RegisterBattleActorTypes();
        // Each test gets its own pool, built after both type registrations, so the first template
        // load already finds the path and actor types registered.
        pool = engine::GameObject::Create("BackgroundPool")->AddComponent<BackgroundPool>();
    }
    BackgroundPool* pool = nullptr;
};

TEST_F(BackgroundPoolTest, TilesComeFromTemplatesLoadedOnceByName) {
    EXPECT_EQ(pool->resPathRoot, "Prefabs/Background/");
    engine::GameObject* prefab = pool->GetPrefab("SampleTile");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(pool->GetPrefab("SampleTile"), prefab);
    // An unknown name must give null from both calls, the template lookup and the tile request.
    EXPECT_EQ(pool->GetPrefab("NoSuchTile"), nullptr);
    EXPECT_EQ(pool->GetTile("NoSuchTile"), nullptr);

    BackgroundTile* tile = pool->GetTile("SampleTile");
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->isReleased());
    EXPECT_TRUE(tile->isActive());
    pool->Release(tile, false);
    EXPECT_TRUE(tile->isReleased());
    EXPECT_EQ(pool->GetTile("SampleTile"), tile);  // the released one is handed out again

    // Pre-creation: one template a frame, each to its count, all released.
    engine::Coroutine c =
        pool->StartCoroutine(pool->CreatObjectsPool({"SampleTile", "SampleParkourTile"}, 2));
    // The frame cap turns a coroutine that never finishes into a failed check instead of a hanging
    // test. Two templates at one a frame stay well below 10.
    int frames = 0;
    while (c.IsRunning() && frames < 10) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(c.IsRunning());
    EXPECT_GE(frames, 1);
    EXPECT_EQ(pool->GetActiveObjectCount(prefab), 3);  // the handed-out one and two more
    // Despite its name, this count includes released tiles: both parkour tiles are counted here,
    // while the list in the loop below must yield none.
    EXPECT_EQ(pool->GetActiveObjectCount(pool->GetPrefab("SampleParkourTile")), 2);
    for (BackgroundTile* t : pool->GetActiveObjectList(pool->GetPrefab("SampleParkourTile")))
        ADD_FAILURE() << t->gameObject()->name() << " was left handed out";

    pool->ClearAllPrefabs();
    pool->RemoveAllPool();
    Step();
    EXPECT_EQ(pool->GetActiveObjectCount(prefab), 0);
    EXPECT_NE(pool->GetPrefab("SampleTile"), nullptr);  // loaded again on demand
}

TEST_F(BackgroundPoolTest, TheSampleTilesCarryTheirPlacesAnimationsAndCourse) {
    BackgroundTile* tile = pool->GetTile("SampleTile");
    ASSERT_NE(tile, nullptr);
    tile->GetUnitPlaces();
    ASSERT_EQ(tile->unitPlaces.size(), 2u);
    EXPECT_EQ(tile->unitPlaces[0]->m_PlaceId, 1);
    EXPECT_EQ(tile->unitPlaces[0]->m_AIParam.moveVertexPaths.size(), 1u);
    EXPECT_NE(tile->unitPlaces[0]->m_AIParam.moveVertexPaths[0], nullptr);
    EXPECT_TRUE(tile->unitPlaces[1]->m_BattleUnitParent);
    EXPECT_EQ(tile->itemPlaces.size(), 2u);
    ASSERT_EQ(tile->m_interactiveTypeList.size(), 2u);
    // The gate's animation is interactive, so it is not the tile's default one.
    EXPECT_EQ(tile->animation(), nullptr);
    EXPECT_NE(tile->m_interactiveTypeList[0].m_interactiveAnim, nullptr);
    EXPECT_NE(tile->m_interactiveTypeList[1].m_interactiveAnimation, nullptr);

    BackgroundTile* course = pool->GetTile("SampleParkourTile");
    ASSERT_NE(course, nullptr);
    EXPECT_TRUE(course->isParkourTile);
    ASSERT_EQ(course->jumpEndPointList.size(), 3u);
    // The list is copied first because GetParkourEndPoints fills the same member again. Comparing
    // pointers proves that the same transforms come back in the same order, not just equally many.
    const std::vector<engine::Transform*> authored(course->jumpEndPointList.begin(),
                                                   course->jumpEndPointList.end());
    // The authored list is the one the authoring step makes: by depth, named in order.
    course->GetParkourEndPoints();
    const std::vector<engine::Transform*> made(course->jumpEndPointList.begin(),
                                               course->jumpEndPointList.end());
    EXPECT_EQ(made, authored);
    std::vector<std::string> tags;
    for (engine::Collider* c : course->gameObject()->GetComponentsInChildren<engine::Collider>(true)) {
        EXPECT_EQ(c->gameObject()->layer(), ActorObject::kGroundLayer) << c->gameObject()->name();
        tags.push_back(c->gameObject()->tag());
    }
    // Exactly one collider must carry each of these tags, so a missing and a doubled one both
    // fail. The collected tags are strings, so the count compares text and not addresses.
    for (const char* tag : {ActorObject::kTagDeadArea, ActorObject::kTagDownSlope, ActorObject::kTagSpeedUp,
                            ActorObject::kTagJumpStart})
        EXPECT_EQ(std::count(tags.begin(), tags.end(), tag), 1) << tag;
    EXPECT_NE(course->parkourTerminal, nullptr);
    EXPECT_NE(course->upstairsPoint, nullptr);
    EXPECT_NE(course->parkourPortal, nullptr);
    course->GetUnitPlaces();
    EXPECT_EQ(course->itemPlaces.size(), 2u);
    EXPECT_TRUE(course->unitPlaces.empty());
}

}  // namespace
}  // namespace battle_test
