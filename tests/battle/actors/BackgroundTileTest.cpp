#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../core/BattleTestSupport.h"
#include "battle/actors/BackgroundTile.h"
#include "battle/actors/FighterAddOns.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/path/PathCreator.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Camera.h"

namespace battle_test {
namespace {

using TT = BackgroundTile::TriggerType;
using AT = BackgroundTile::AnimationType;

engine::GameObject* Child(engine::Transform* parent, const std::string& name, bool active = true) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->SetActive(active);
    return go;
}

class BackgroundTileTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterBattleActorTypes();
    }
    // A tile whose object wakes once its fields are set (as a copy of a template does).
    BackgroundTile* NewTile(const std::function<void(BackgroundTile*)>& author) {
        engine::GameObject* go = engine::GameObject::Create("Tile");
        go->SetActive(false);
        auto* tile = go->AddComponent<BackgroundTile>();
        if (author) author(tile);
        go->SetActive(true);
        return tile;
    }
    static std::shared_ptr<engine::AnimationClip> Clip(const std::string& name) {
        return std::make_shared<engine::AnimationClip>(name, 1.0f);
    }
    // An interactive legacy animation on a child "Door", and a path mover on a child "Bird".
    static void AuthorAnimations(BackgroundTile* tile, engine::Animation** door,
                                 InteractiveAnimation** bird) {
        engine::GameObject* d = Child(tile->transform(), "Door");
        auto* anim = d->AddComponent<engine::Animation>();
        anim->SetPlayAutomatically(false);
        anim->SetClip(Clip("open"));
        anim->AddClip(Clip("open"), "open");
        anim->AddClip(Clip("shut"), "shut");
        engine::GameObject* b = Child(tile->transform(), "Bird");
        engine::GameObject* path = Child(b->transform(), "Path");
        auto* mover = b->AddComponent<InteractiveAnimation>();
        mover->m_MovePath = path->AddComponent<engine::PathCreator>();
        mover->m_MoveObj = b->transform();
        engine::GameObject* anchor = Child(tile->transform(), "Anchor");
        anchor->transform()->SetLocalPosition({0.0f, 0.0f, 10.0f});
        BackgroundTile::InteractiveType a;
        a.m_triggerType = TT::DistanceZ;
        a.m_triggerDistance = 5.0f;
        a.m_archorPoint = anchor->transform();
        a.m_animationType = AT::Animation;
        a.m_interactiveAnim = anim;
        BackgroundTile::InteractiveType s = a;
        s.m_animationType = AT::Script;
        s.m_interactiveAnim = nullptr;
        s.m_interactiveAnimation = mover;
        tile->m_interactiveTypeList = {a, s};
        *door = anim;
        *bird = mover;
    }
};

TEST_F(BackgroundTileTest, PlacesAreGatheredOnceInHierarchyOrderInactiveOnesIncluded) {
    std::vector<engine::PathCreator*> paths;
    BackgroundTile* tile = NewTile([&](BackgroundTile* t) {
        engine::GameObject* units = Child(t->transform(), "UnitPlaces");
        auto place = [](engine::GameObject* parent, int32_t id, bool active) {
            Child(parent->transform(), "Place" + std::to_string(id), active)
                ->AddComponent<BattleUnitPlace>()
                ->m_PlaceId = id;
        };
        place(units, 1, true);
        engine::GameObject* group = Child(units->transform(), "Group");
        place(group, 2, false);
        place(units, 3, true);
        // The first place moves along two paths, one of its path slots left empty.
        BattleUnitPlace* first =
            units->transform()->Find("Place1")->gameObject()->GetComponent<BattleUnitPlace>();
        for (const char* n : {"PathA", "PathB"})
            paths.push_back(Child(units->transform(), n)->AddComponent<engine::PathCreator>());
        first->m_AIParam.movePaths = {paths[0], nullptr, paths[1]};
        engine::GameObject* items = Child(t->transform(), "ItemPlaces");
        Child(items->transform(), "Item1", false)->AddComponent<BattleItemPlace>()->m_PlaceId = 7;
        t->unitPlacesCont = units->transform();
        t->itemPlacesCont = items->transform();
    });
    tile->GetUnitPlaces();
    ASSERT_TRUE(tile->unitPlacesGot);
    ASSERT_TRUE(tile->itemPlacesGot);
    std::vector<int32_t> ids;
    for (const auto& p : tile->unitPlaces) ids.push_back(p->m_PlaceId);
    // Depth first: Place1, the group's inactive Place2, then Place3.
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3}));
    const auto& vertexPaths = tile->unitPlaces[0]->m_AIParam.moveVertexPaths;
    ASSERT_EQ(vertexPaths.size(), 2u);
    EXPECT_EQ(vertexPaths[0], paths[0]->path());
    EXPECT_EQ(vertexPaths[1], paths[1]->path());
    EXPECT_TRUE(tile->unitPlaces[1]->m_AIParam.moveVertexPaths.empty());
    ASSERT_EQ(tile->itemPlaces.size(), 1u);
    EXPECT_EQ(tile->itemPlaces[0]->m_PlaceId, 7);

    // Gathering again rebuilds nothing, even with a new place under the container.
    Child(tile->unitPlacesCont.get(), "Late")->AddComponent<BattleUnitPlace>();
    tile->GetUnitPlaces();
    EXPECT_EQ(tile->unitPlaces.size(), 3u);

    // A tile without containers has no places.
    BackgroundTile* bare = NewTile(nullptr);
    bare->GetUnitPlaces();
    EXPECT_TRUE(bare->unitPlaces.empty());
    EXPECT_TRUE(bare->itemPlaces.empty());
    EXPECT_FALSE(bare->unitPlacesGot);
}

TEST_F(BackgroundTileTest, ReleaseHidesTheTileAndForgetsItsIndexOnlyWhenItsPlacesWereGathered) {
    BackgroundTile* tile = NewTile([](BackgroundTile* t) {
        engine::GameObject* units = Child(t->transform(), "UnitPlaces");
        Child(units->transform(), "Place")->AddComponent<BattleUnitPlace>();
        t->unitPlacesCont = units->transform();
    });
    BackgroundTile* bare = NewTile(nullptr);
    tile->GetUnitPlaces();
    bare->GetUnitPlaces();
    for (BackgroundTile* t : {tile, bare}) {
        t->OnRetrieve();
        EXPECT_FALSE(t->isReleased());
        EXPECT_TRUE(t->isActive());
        t->index = 4;
        t->OnRelease();
        EXPECT_TRUE(t->isReleased());
        EXPECT_FALSE(t->isActive());
    }
    EXPECT_EQ(tile->index, -1);
    EXPECT_EQ(bare->index, 4);
}

TEST_F(BackgroundTileTest, AnInteractiveLegacyAnimationIsNeverTheTilesDefaultAnimation) {
    engine::Animation* door = nullptr;
    InteractiveAnimation* bird = nullptr;
    BackgroundTile* tile = NewTile([&](BackgroundTile* t) { AuthorAnimations(t, &door, &bird); });
    EXPECT_EQ(tile->animation(), nullptr);
    EXPECT_TRUE(tile->defaultClipName().empty());
    // The map's default play of the laid tile leaves the door shut.
    tile->PlayLegacyAnimation();
    EXPECT_FALSE(door->isPlaying());

    // An animation that is only scenery stays the default.
    BackgroundTile* plain = NewTile([&](BackgroundTile* t) {
        engine::Animation* a = nullptr;
        InteractiveAnimation* m = nullptr;
        AuthorAnimations(t, &a, &m);
        t->m_interactiveTypeList[0].m_animationType = AT::Script;  // the same component, not played as one
    });
    ASSERT_NE(plain->animation(), nullptr);
    EXPECT_EQ(plain->defaultClipName(), "open");
}

TEST_F(BackgroundTileTest, TheTwoDistanceTestsAgainstWorkedValues) {
    BackgroundTile* tile = NewTile(nullptr);
    engine::GameObject* anchor = Child(tile->transform(), "Anchor");
    BackgroundTile::InteractiveType it;
    it.m_archorPoint = anchor->transform();
    it.m_triggerDistance = 5.0f;
    struct Case {
        TT type;
        engine::Vector3 anchor;
        bool pass;
    };
    const engine::Vector3 p{1.0f, 0.0f, 2.0f};
    const Case cases[] = {
        {TT::DistanceZ, {1.0f, 0.0f, 7.0f}, true},     // 5 ahead
        {TT::DistanceZ, {-40.0f, 9.0f, 7.0f}, true},   // sideways and height do not count
        {TT::DistanceZ, {1.0f, 0.0f, 7.01f}, false},   // just beyond
        {TT::DistanceZ, {1.0f, 0.0f, -30.0f}, true},   // behind the reference
        {TT::DistanceXZ, {4.0f, 50.0f, 6.0f}, true},   // 3 across, 4 ahead, heights ignored
        {TT::DistanceXZ, {-2.0f, 0.0f, -2.0f}, true},  // 3 across, 4 behind
        {TT::DistanceXZ, {4.0f, 0.0f, 6.01f}, false},
        {static_cast<TT>(7), {1.0f, 0.0f, 2.0f}, false},  // not a trigger type
    };
    for (const Case& c : cases) {
        it.m_triggerType = c.type;
        anchor->transform()->SetPosition(c.anchor);
        EXPECT_EQ(tile->CheckInteractiveNoPlane(it, p), c.pass) << c.anchor.x << " " << c.anchor.z;
        // Without a stage camera the battle-plane test sees the anchor where it is.
        EXPECT_EQ(tile->CheckInteractive(it, p), c.pass) << c.anchor.x << " " << c.anchor.z;
    }
    // What the last xz test compared, kept for the debugging views: flattened points and the squared
    // distance.
    it.m_triggerType = TT::DistanceXZ;
    anchor->transform()->SetPosition({4.0f, 50.0f, 6.0f});
    tile->CheckInteractiveNoPlane(it, {1.0f, 3.0f, 2.0f});
    EXPECT_EQ(tile->pos1, engine::Vector3(4.0f, 0.0f, 6.0f));
    EXPECT_EQ(tile->pos2, engine::Vector3(1.0f, 0.0f, 2.0f));
    EXPECT_FLOAT_EQ(tile->dis, 25.0f);

    // With the stage camera the anchor is first carried along the camera ray onto the battle plane: a point
    // 5 up seen from (0, 10, -10) lies on the plane at z 10.
    engine::GameObject* cam = engine::GameObject::Create("StageCamera");
    cam->transform()->SetPosition({0.0f, 10.0f, -10.0f});
    cam->transform()->SetRotation(engine::Quaternion::Euler(45.0f, 0.0f, 0.0f));
    tile->SetBattlePlane(cam->AddComponent<engine::Camera>(), engine::Plane(engine::Vector3::up(), 0.0f));
    anchor->transform()->SetPosition({0.0f, 5.0f, 0.0f});
    it.m_triggerType = TT::DistanceZ;
    EXPECT_NEAR(tile->CalcPosInBattlePlane({0.0f, 5.0f, 0.0f}).z, 10.0f, 1e-3f);
    EXPECT_FALSE(tile->CheckInteractive(it, {0.0f, 0.0f, 4.0f}));
    EXPECT_TRUE(tile->CheckInteractive(it, {0.0f, 0.0f, 5.5f}));
    EXPECT_TRUE(tile->CheckInteractiveNoPlane(it, {0.0f, 0.0f, 4.0f}));

    // No anchor: an error naming the tile, and no trigger.
    it.m_archorPoint = nullptr;
    EXPECT_FALSE(tile->CheckInteractive(it, p));
    EXPECT_FALSE(tile->CheckInteractiveNoPlane(it, p));
    const auto errors = log().Messages(engine::LogType::Error);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "interactive archorPoint is null, name :Tile"), 2);
}

TEST_F(BackgroundTileTest, AnAnimationPlaysOnceWhileTheTileIsLiveAndAgainAfterTheReset) {
    engine::Animation* door = nullptr;
    InteractiveAnimation* bird = nullptr;
    BackgroundTile* tile = NewTile([&](BackgroundTile* t) {
        AuthorAnimations(t, &door, &bird);
        t->isParkourTile = true;  // the runner's world position, no projection
    });
    auto& list = tile->m_interactiveTypeList;
    tile->OnUpdate(kFrame, {0.0f, 0.0f, 0.0f});  // 10 short of the anchor
    EXPECT_FALSE(list[0].IsTriggered());
    EXPECT_FALSE(door->isPlaying());

    tile->OnUpdate(kFrame, {0.0f, 0.0f, 5.0f});
    EXPECT_TRUE(list[0].IsTriggered());
    EXPECT_TRUE(list[1].IsTriggered());
    EXPECT_TRUE(door->IsPlaying("open"));
    EXPECT_TRUE(bird->isPlaying());
    Step(10);
    const float travelled = bird->distanceTravelled;
    EXPECT_GT(travelled, 0.0f);
    // Triggered: not started again while the tile stays live.
    tile->OnUpdate(kFrame, {0.0f, 0.0f, 6.0f});
    EXPECT_FLOAT_EQ(bird->distanceTravelled, travelled);

    // Retired: everything rewound and stopped, so the next lay plays again.
    tile->OnReset();
    EXPECT_FALSE(list[0].IsTriggered());
    EXPECT_FALSE(list[1].IsTriggered());
    EXPECT_FALSE(bird->isPlaying());
    EXPECT_FLOAT_EQ(bird->distanceTravelled, 0.0f);
    for (engine::AnimationState* s : door->states()) {
        EXPECT_FALSE(s->enabled()) << s->name();
        EXPECT_FLOAT_EQ(s->time(), 0.0f) << s->name();
    }
    tile->OnUpdate(kFrame, {0.0f, 0.0f, 6.0f});
    EXPECT_TRUE(bird->isPlaying());
    EXPECT_TRUE(door->isPlaying());

    // A switched-off type is neither tested nor reset; a switched-off tile does neither for any.
    list[1].m_enable = false;
    tile->OnReset();
    EXPECT_TRUE(list[1].IsTriggered());
    EXPECT_FALSE(list[0].IsTriggered());
    tile->m_enable = false;
    tile->OnUpdate(kFrame, {0.0f, 0.0f, 6.0f});
    EXPECT_FALSE(list[0].IsTriggered());
    list[0].PlayAnimation();
    tile->OnReset();
    EXPECT_TRUE(list[0].IsTriggered());
}

TEST_F(BackgroundTileTest, TheAuthoringStepListsTheEndPointsByDepthAndNamesThem) {
    BackgroundTile* tile = NewTile(nullptr);
    engine::GameObject* track = Child(tile->transform(), "Track");
    for (auto [z, active] : {std::pair{12.0f, true}, std::pair{-3.0f, false}, std::pair{5.0f, true}}) {
        engine::GameObject* p = Child(track->transform(), "P", active);
        p->SetTag("JumpEndPoint");
        p->transform()->SetLocalPosition({0.0f, 0.0f, z});
    }
    Child(track->transform(), "Untagged")->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    tile->GetParkourEndPoints();
    ASSERT_EQ(tile->jumpEndPointList.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(tile->jumpEndPointList[i]->gameObject()->name(), "EndPoint (" + std::to_string(i) + ")");
    EXPECT_FLOAT_EQ(tile->jumpEndPointList[0]->position().z, -3.0f);
    EXPECT_FLOAT_EQ(tile->jumpEndPointList[2]->position().z, 12.0f);
}

}  // namespace
}  // namespace battle_test
