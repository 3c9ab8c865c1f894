#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "battle/actors/IKResolver.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "support/EngineFixture.h"
#include "support/ExpectVector.h"

namespace battle_test {
namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using Axis = IKResolver::RootRotateAxis;

using testsupport::ExpectNear;

// A leg under a body: Body > Hip > Knee > Foot, the foot the end of a two-bone chain whose root is Body.
class IKResolverTest : public testsupport::EngineTest {
protected:
    Transform* Node(const char* name, Transform* parent, const Vector3& localPosition) {
        Transform* t = engine::GameObject::Create(name)->transform();
        t->SetParent(parent, false);
        t->SetLocalPosition(localPosition);
        return t;
    }
    // The knee at `knee` and the foot at `foot`, both relative to the hip at the body's origin.
    IKResolver* Leg(const Vector3& knee, const Vector3& foot,
                    const std::function<void(IKResolver*)>& author = nullptr) {
        body = Node("Body", nullptr, Vector3::zero());
        hip = Node("Hip", body, Vector3::zero());
        this->knee = Node("Knee", hip, knee);
        this->foot = Node("Foot", this->knee, foot - knee);
        target = Node("FootTarget", nullptr, foot);
        this->foot->gameObject()->SetActive(false);
        auto* ik = this->foot->gameObject()->AddComponent<IKResolver>();
        ik->Target = target;
        ik->rootRotateType = Axis::None;
        if (author) author(ik);
        this->foot->gameObject()->SetActive(true);
        return ik;
    }

    size_t ChainErrors() {
        size_t n = 0;
        for (const std::string& m : log().Messages(engine::LogType::Error))
            if (m.find(IKResolver::kChainTooLong) != std::string::npos) ++n;
        return n;
    }

    Transform* body = nullptr;
    Transform* hip = nullptr;
    Transform* knee = nullptr;
    Transform* foot = nullptr;
    Transform* target = nullptr;
};

TEST_F(IKResolverTest, InitWalksTheChainFromTheTopBone) {
    IKResolver* ik = Leg(Vector3(0, 1, 0), Vector3(1, 1, 0));
    ASSERT_EQ(ik->Bones.size(), 3u);
    EXPECT_EQ(ik->Bones[0].get(), hip);
    EXPECT_EQ(ik->Bones[2].get(), foot);
    EXPECT_EQ(ik->Root.get(), body);
    ASSERT_EQ(ik->BonesLength.size(), 2u);
    EXPECT_FLOAT_EQ(ik->BonesLength[0], 1.0f);
    EXPECT_FLOAT_EQ(ik->BonesLength[1], 1.0f);
    EXPECT_FLOAT_EQ(ik->CompleteLength, 2.0f);
    ExpectNear(ik->StartDirectionSucc[0], Vector3(0, 1, 0));
    ExpectNear(ik->StartDirectionSucc[1], Vector3(1, 0, 0));
    ExpectNear(ik->StartDirectionSucc[2], Vector3::zero());  // the target sits on the foot
}

TEST_F(IKResolverTest, ATargetInReachIsMetByTheHandSolvedKnee) {
    // Straight rest pose; the target (1, 1) is met with the knee at (0, 1): one pass already converges.
    IKResolver* ik = Leg(Vector3(0, 1, 0), Vector3(0, 2, 0));
    target->SetPosition(Vector3(1, 1, 0));
    ik->ResolveIK();
    ExpectNear(knee->position(), Vector3(0, 1, 0));
    ExpectNear(foot->position(), Vector3(1, 1, 0));
    // The knee's bone, +y at rest, now points along +x; the hip's bone still points up.
    ExpectNear(knee->up(), Vector3(1, 0, 0));
    ExpectNear(hip->up(), Vector3(0, 1, 0));

    // The end bone takes the target's turn since the set-up.
    target->SetRotation(Quaternion::Euler(0, 30, 0));
    ik->ResolveIK();
    ExpectNear(foot->forward(), Quaternion::Euler(0, 30, 0) * Vector3::forward());
}

TEST_F(IKResolverTest, ATargetBeyondReachStraightensTheChainTowardIt) {
    IKResolver* ik = Leg(Vector3(0, 1, 0), Vector3(1, 1, 0));
    target->SetPosition(Vector3(0, 0, 5));
    ik->ResolveIK();
    ExpectNear(knee->position(), Vector3(0, 0, 1));
    ExpectNear(foot->position(), Vector3(0, 0, 2));  // 3 short of the target
    ExpectNear(hip->up(), Vector3(0, 0, 1));
    EXPECT_NEAR(Vector3::Distance(foot->position(), target->position()), 3.0f, 1e-4f);
}

TEST_F(IKResolverTest, SnapBackReturnsTheChainToItsRestPose) {
    IKResolver* ik = Leg(Vector3(0, 1, 0), Vector3(1, 1, 0));
    knee->SetPosition(Vector3(0.6f, 0.8f, 0.0f));
    foot->SetPosition(Vector3(1.4f, 0.2f, 0.0f));
    ik->ResolveIK();  // the target rests where the foot rested
    ExpectNear(knee->position(), Vector3(0, 1, 0));
    ExpectNear(foot->position(), Vector3(1, 1, 0));
    ExpectNear(knee->rotation() * Vector3::up(), Vector3(0, 1, 0));
}

TEST_F(IKResolverTest, WithoutIterationsOnlyTheSnapBackHappens) {
    IKResolver* ik = Leg(Vector3(0, 1, 0), Vector3(1, 1, 0), [](IKResolver* r) { r->Iterations = 0; });
    knee->SetPosition(Vector3(0.6f, 0.8f, 0.0f));
    target->SetPosition(Vector3(0.5f, 0.5f, 0.5f));
    ik->ResolveIK();
    ExpectNear(knee->position(), Vector3(0, 1, 0));
    ExpectNear(foot->position(), Vector3(1, 1, 0));

    // Half a snap back from a disturbed pose: halfway to the rest positions of each node in turn.
    IKResolver* half = Leg(Vector3(0, 1, 0), Vector3(1, 1, 0), [](IKResolver* r) {
        r->Iterations = 0;
        r->SnapBackStrength = 0.5f;
    });
    knee->SetPosition(Vector3(1, 0, 0));
    foot->SetPosition(Vector3(1, 0, 0));
    target->SetPosition(Vector3(0.5f, 0.5f, 0.5f));
    half->ResolveIK();
    ExpectNear(knee->position(), Vector3(0.5f, 0.5f, 0.0f));
    // Lerp((1,0,0), knee (0.5,0.5) + (1,0,0), 0.5)
    ExpectNear(foot->position(), Vector3(1.25f, 0.25f, 0.0f));
}

TEST_F(IKResolverTest, APoleDecidesTheSideTheKneeBendsTo) {
    for (float side : {-1.0f, 1.0f}) {
        IKResolver* ik = Leg(Vector3(0, 1, 0), Vector3(1, 1, 0));
        Transform* pole = Node("Pole", nullptr, Vector3(5.0f * side, 1.0f, 0.0f));
        ik->Pole = pole;
        target->SetPosition(Vector3(0.2f, 1.4f, 0.0f));
        ik->ResolveIK();
        ExpectNear(foot->position(), target->position(), 2e-3f);
        EXPECT_NEAR(Vector3::Distance(hip->position(), knee->position()), 1.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(knee->position(), foot->position()), 1.0f, 1e-4f);
        // The knee lies on the pole's side of the line from the hip to the foot.
        const Vector3 line = foot->position() - hip->position();
        const Vector3 toKnee = knee->position() - hip->position();
        const float cross = line.x * toKnee.y - line.y * toKnee.x;
        EXPECT_EQ(cross<0.0f, side> 0.0f) << "pole side " << side;
        EXPECT_NEAR(knee->position().z, 0.0f, 1e-4f);
    }
}

TEST_F(IKResolverTest, TheRootTurnsTowardTheTargetAboutItsAxisOnly) {
    struct Case {
        Axis axis;
        Vector3 forward;
    };
    const float h = 0.70710678f;
    // Body at (0, 3, 0); target at (4, 7, 4).
    for (const Case& c : {Case{Axis::Y, Vector3(h, 0, h)}, Case{Axis::X, Vector3(0, h, h)},
                          Case{Axis::Z, Vector3(h, h, 0)}, Case{Axis::None, Vector3(0, 0, 1)}}) {
        IKResolver* ik =
            Leg(Vector3(0, 1, 0), Vector3(1, 1, 0), [&](IKResolver* r) { r->rootRotateType = c.axis; });
        body->SetPosition(Vector3(0, 3, 0));
        target->SetPosition(Vector3(4, 7, 4));
        ik->ResolveIK();
        ExpectNear(body->position(), Vector3(0, 3, 0));
        ExpectNear(body->forward(), c.forward);
        if (c.axis == Axis::Y) {
            EXPECT_NEAR(body->up().y, 1.0f, 1e-4f) << "no tilt";
        }
    }
}

TEST_F(IKResolverTest, AChangedChainLengthIsSetUpAgainOnTheNextFrame) {
    IKResolver* ik = Leg(Vector3(0, 1, 0), Vector3(1, 1, 0));
    ik->ChainLength = 1;
    Step();
    ASSERT_EQ(ik->Bones.size(), 2u);
    EXPECT_EQ(ik->Bones[0].get(), knee);
    EXPECT_EQ(ik->Root.get(), hip);
    EXPECT_FLOAT_EQ(ik->CompleteLength, 1.0f);
}

TEST_F(IKResolverTest, AChainLongerThanTheAncestryIsReportedOnce) {
    IKResolver* ik = Leg(Vector3(0, 1, 0), Vector3(1, 1, 0), [](IKResolver* r) { r->ChainLength = 4; });
    EXPECT_TRUE(ik->Bones.empty());
    EXPECT_EQ(ChainErrors(), 1);
    Step(3);
    EXPECT_EQ(ChainErrors(), 1) << "not retried every frame";
    EXPECT_THROW(ik->Init(), std::logic_error);
    // Three ancestors are enough for a chain of 3 (the root may be missing: the chain works in world space).
    ik->ChainLength = 3;
    Step();
    ASSERT_EQ(ik->Bones.size(), 4u);
    EXPECT_EQ(ik->Root.get(), nullptr);
    EXPECT_EQ(ik->Bones[0].get(), body);
}

TEST_F(IKResolverTest, AMissingTargetIsMadeAtTheEndBone) {
    Transform* top = Node("Top", nullptr, Vector3::zero());
    Transform* mid = Node("Mid", top, Vector3(0, 1, 0));
    Transform* end = Node("Claw", mid, Vector3(0, 1, 0));
    top->SetPosition(Vector3(2, 0, 0));
    auto* ik = end->gameObject()->AddComponent<IKResolver>();
    ASSERT_TRUE(ik->Target);
    EXPECT_EQ(ik->Target->gameObject()->name(), "Claw Target");
    ExpectNear(ik->Target->position(), Vector3(2, 2, 0));
    EXPECT_EQ(ik->Root.get(), nullptr);
}

}  // namespace
}  // namespace battle_test
