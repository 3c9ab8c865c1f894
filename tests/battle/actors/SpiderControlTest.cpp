/*
 * Checks a walking body whose feet stand on the ground instead of moving with it, first on a rig
 * built by hand and then on a walker loaded from content. The body hands its feet to the unit's
 * parent, tests one foot per interval against its rest point and lets a foot that strayed too far
 * start a step. Releasing, re-enabling or reparenting moves the feet between body and ground, so
 * the tests compare parents as well as positions. Engine steps drive the rig, and the frame times
 * are chosen so that two steps make up one interval.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ActorContentSupport.h"
#include "battle/actors/IKResolver.h"
#include "battle/actors/SpiderControl.h"
#include "battle/core/BattleUnit.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "support/EngineFixture.h"
#include "support/ExpectVector.h"

namespace battle_test {
namespace {

using engine::Transform;
using engine::Vector3;

using testsupport::ExpectNear;

// A unit root on a map tile holding a body with three feet: the feet's rest points lie in the body's
// target group, the feet start as children of the body.
class SpiderControlTest : public testsupport::EngineTest {
protected:
    // Attaches without keeping the world position, so the given vector is a local one. The map
    // tile stands at z 10, which makes a mix-up of local and world positions visible.
    Transform* Node(const char* name, Transform* parent = nullptr, const Vector3& local = Vector3::zero()) {
        Transform* t = engine::GameObject::Create(name)->transform();
        t->SetParent(parent, false);
        t->SetLocalPosition(local);
        return t;
    }
    void SetUp() override {
        EngineTest::SetUp();
        map = Node("MapTile", nullptr, Vector3(0, 0, 10));
        unit = Node("Unit", map);
        engine::GameObject* bodyGo = engine::GameObject::Create("Body");
        // The body stays inactive until its fields, rest points and feet are in place, so the
        // control becomes active with a complete rig.
        bodyGo->SetActive(false);
        bodyGo->transform()->SetParent(unit, false);
        bodyGo->transform()->SetLocalPosition(Vector3(0, 1, 0));
        targets = Node("Targets", bodyGo->transform());
        body = bodyGo->AddComponent<SpiderControl>();
        body->_Targets = targets;
        body->rootNode = unit;
        body->_EffectorJumpInterval = 0.5f;
        body->_EffectorJumpSpeed = 0.01f;  // slow steps: a tested foot stays stepping for the test
        for (int i = 0; i < 3; ++i) {
            // The rest points lie at x -1, 0 and 1 and one unit below the body, which itself sits
            // at height 1; in the world they are at height 0.
            Transform* rest = Node("Rest", targets, Vector3(static_cast<float>(i - 1), -1, 0));
            engine::GameObject* footGo = engine::GameObject::Create("Foot");
            footGo->transform()->SetParent(bodyGo->transform(), false);
            auto* foot = footGo->AddComponent<IKTargetJump>();
            foot->_OriTarget = rest;
            foot->_MinDistance = 0.5f;
            feet.push_back(foot);
            // The same order in both lists lets the tests name a foot by its index in the body's
            // effector list.
            body->_LimbEffectors.emplace_back(foot);
        }
        bodyGo->SetActive(true);
        Step(1, 0.0f);  // the first frame hands the feet to the ground
    }
    std::set<int> Stepping() const {
        std::set<int> s;
        for (int i = 0; i < 3; ++i)
            if (feet[static_cast<size_t>(i)]->IsStepping()) s.insert(i);
        return s;
    }
    // Moves a foot by one unit, twice its limit of 0.5, as if the body had walked away from it.
    // The step itself begins no sooner than the foot's next turn.
    void Drift(int i) {
        Transform* t = feet[static_cast<size_t>(i)]->transform();
        t->SetPosition(t->position() + Vector3(1, 0, 0));
    }

    Transform* map = nullptr;
    Transform* unit = nullptr;
    Transform* targets = nullptr;
    SpiderControl* body = nullptr;
    std::vector<IKTargetJump*> feet;
};

TEST_F(SpiderControlTest, TheFirstFrameHandsTheFeetToTheGroundAtTheirRestPoints) {
    for (IKTargetJump* foot : feet) {
        // The ground is whatever the unit is parented to, here the map tile. The foot remembers
        // the body as its former parent and takes over the body's jump speed.
        EXPECT_EQ(foot->transform()->parent(), map);
        EXPECT_EQ(foot->m_oriparent.get(), body->transform());
        EXPECT_FLOAT_EQ(foot->_Speed, 0.01f);
        ExpectNear(foot->transform()->position(), foot->_OriTarget->position());
    }
    ExpectNear(body->m_oriPosition, Vector3(0, 1, 0));
}

TEST_F(SpiderControlTest, OneFootAtATimeIsTestedStartingWithTheSecond) {
    Drift(0);
    Drift(1);  // foot 2 stays within its limit
    // Two frames of 0.25 s fill the interval of 0.5 s, so each such pair gives one foot its turn.
    // The turns here go 1, 2, 0, 1, 2: foot 0 has drifted from the start but waits for the third.
    Step(2, 0.25f);
    EXPECT_EQ(Stepping(), (std::set<int>{1}));
    Step(2, 0.25f);
    EXPECT_EQ(Stepping(), (std::set<int>{1})) << "foot 2 had its turn and stays";
    // Foot 2 drifts just after its own turn, so it has to wait through the turns of feet 0 and 1
    // before it may step.
    Drift(2);
    Step(2, 0.25f);
    EXPECT_EQ(Stepping(), (std::set<int>{0, 1}));
    Step(2, 0.25f);  // foot 1 again: already stepping
    EXPECT_EQ(Stepping(), (std::set<int>{0, 1}));
    Step(2, 0.25f);
    EXPECT_EQ(Stepping(), (std::set<int>{0, 1, 2})) << "its next chance came after the others";
}

TEST_F(SpiderControlTest, TheRestPointsLeadTheWalkingBody) {
    body->enableAutoMove = true;
    body->_MoveSpeed = 2.0f;
    body->_ShiftFactor = 3.0f;
    const Vector3 before = body->transform()->position();
    Step(1, 0.25f);
    const Vector3 after = body->transform()->position();
    // A speed of 2 for 0.25 s gives a move of 0.5, and the shift factor of 3 places the goal of
    // the rest points 1.5 ahead of the body.
    ExpectNear(after, before + Vector3(0, 0, 0.5f));
    // The group rode along with the body, then was smoothed toward the body's position plus three moves.
    Vector3 velocity;
    const Vector3 expected =
        Vector3::SmoothDamp(after, after + Vector3(0, 0, 1.5f), velocity, SpiderControl::kTargetsSmoothTime,
                            engine::Mathf::Infinity, 0.25f);
    ExpectNear(targets->position(), expected);
    ExpectNear(body->m_vRefTargetPos, velocity);
    ExpectNear(body->m_vLastPosition, after);
}

TEST_F(SpiderControlTest, ReparentingTheUnitMovesEveryFootToItsNewGroundAtOnce) {
    Transform* other = Node("OtherTile", nullptr, Vector3(3, 0, 0));
    // No frame runs between the reparenting and the check, so the feet have to follow within the
    // call itself.
    unit->SetParent(other, true);
    for (IKTargetJump* foot : feet) EXPECT_EQ(foot->transform()->parent(), other);
}

TEST_F(SpiderControlTest, ReleaseFreezesTheBodyAndEnablingHandsTheFeetBack) {
    body->enableAutoMove = true;
    body->_MoveSpeed = 1.0f;
    // One second of walking and a drifted foot give the release something to undo; the checks
    // below expect the starting pose again.
    Step(4, 0.25f);
    Drift(1);
    body->gameObject()->SendMessage("OnRelease");
    EXPECT_TRUE(body->resetTargetTriger);
    ExpectNear(body->transform()->localPosition(), Vector3(0, 1, 0));
    ExpectNear(targets->localPosition(), Vector3::zero());
    for (IKTargetJump* foot : feet) {
        EXPECT_EQ(foot->transform()->parent(), body->transform());
        ExpectNear(foot->transform()->position(), foot->_OriTarget->position());
    }
    // The phase is stored because an unmoved body alone would not prove that the leg tests have
    // stopped too.
    const float phase = body->m_fEffectorPhase;
    Step(4, 0.25f);
    ExpectNear(body->transform()->localPosition(), Vector3(0, 1, 0));  // frozen: no walking, no leg tests
    EXPECT_FLOAT_EQ(body->m_fEffectorPhase, phase);

    // Disabling and enabling again ends the frozen state. The feet are back on the map at once,
    // without a frame in between.
    body->SetEnabled(false);
    body->SetEnabled(true);
    EXPECT_FALSE(body->resetTargetTriger);
    for (IKTargetJump* foot : feet) EXPECT_EQ(foot->transform()->parent(), map);
}

TEST_F(SpiderControlTest, DestroyingTheBodyTakesItsFeetAlong) {
    // The feet hang under the map rather than under the body, so destroying the body's hierarchy
    // would not reach them. The Ptr handles compare equal to null once their object is destroyed,
    // which raw pointers could not show.
    std::vector<engine::Ptr<IKTargetJump>> handles(feet.begin(), feet.end());
    engine::Object::Destroy(body->gameObject());
    Step(2, 0.0f);
    for (const auto& foot : handles) EXPECT_TRUE(foot == nullptr);
}

// Runs against loaded content, so it covers the authored wiring that the hand-built rig above
// replaces.
class SampleLandWalkerTest : public actors_test::ActorContentTest {
protected:
    void SetUp() override {
        // The walker authors sounds and colliders; the program registers their types before the actors'.
        engine::RegisterAudioTypes();
        engine::RegisterPhysicsTypes();
        ActorContentTest::SetUp();
    }
};

TEST_F(SampleLandWalkerTest, TheWalkerOfTheContentStepsOnTheGroundWithItsLegsOnTheirFeet) {
    auto* tmpl = engine::AssetCatalog::LoadAsset<engine::GameObject>("BattleUnits/SampleLandWalker");
    ASSERT_NE(tmpl, nullptr);
    // The unit needs a parent, since that is where its feet are planted while it walks.
    Transform* ground = engine::GameObject::Create("LandPlace")->transform();
    engine::GameObject* unit = engine::Instantiate(tmpl, ground);
    auto* body = unit->GetComponentInChildren<SpiderControl>();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->_LimbEffectors.size(), 4u);
    std::vector<IKResolver*> legs;
    for (engine::Transform* leg : body->transform()->children())
        if (auto* ik = leg->GetComponentInChildren<IKResolver>()) legs.push_back(ik);
    ASSERT_EQ(legs.size(), 4u);

    std::vector<int> steps(4, 0);
    std::vector<bool> was(4, false);
    const Vector3 start = body->transform()->position();
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        for (size_t i = 0; i < 4; ++i) {
            const bool now = body->_LimbEffectors[i]->IsStepping();
            // Counts the change from standing to stepping, so a step that spans several frames
            // counts once.
            if (now && !was[i]) ++steps[i];
            was[i] = now;
        }
        // Checked in each frame and not just at the end, so a leg that comes off its foot in the
        // middle of a step is noticed.
        for (IKResolver* ik : legs) ExpectNear(ik->transform()->position(), ik->Target->position(), 2e-3f);
    }
    EXPECT_GT(body->transform()->position().z, start.z + 1.0f) << "it walked";
    for (size_t i = 0; i < 4; ++i) {
        // A single step could come from settling in after the start; two show that a foot has had
        // its turn again during the walk.
        EXPECT_GE(steps[i], 2) << "foot " << i;
        EXPECT_EQ(body->_LimbEffectors[i]->transform()->parent(), ground) << "planted on the ground";
    }
    // Looks for errors that name this walker and leaves other messages in the log aside.
    for (const std::string& m : log().Messages(engine::LogType::Error))
        if (m.find("sample_land_walker") != std::string::npos) ADD_FAILURE() << m;

    unit->GetComponent<BattleUnit>()->Clear();  // what the pool does on release
    // The feet must be back under the body after Clear; left under the ground, they would stay
    // behind when the unit is taken away.
    for (const auto& foot : body->_LimbEffectors) EXPECT_EQ(foot->transform()->parent(), body->transform());
}

}  // namespace
}  // namespace battle_test
