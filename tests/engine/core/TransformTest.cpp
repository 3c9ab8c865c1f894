/*
 * Checks world and local poses, the parent and child hierarchy, and writes that a transform owes
 * to an outside writer. Most tests build a small hierarchy, change one part of it and read the
 * result through another, so values left over from before the change would show up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TransformTest : public testsupport::EngineTest {};

// Compares each axis on its own, with a margin for the rounding that rotations bring. A failure is
// reported at these lines, not at the caller's.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, WorldValuesFollowTheParent) {
    Transform* p = GameObject::Create("p")->transform();
    Transform* c = GameObject::Create("c")->transform();
    p->SetPosition({10, 0, 0});
    p->SetRotation(Quaternion::Euler(0, 90, 0));
    p->SetLocalScale({2, 2, 2});
    c->SetParent(p, false);
    // The offset (0, 0, 1) is doubled to (0, 0, 2), turned to (2, 0, 0) and added to the parent's
    // (10, 0, 0).
    c->SetLocalPosition({0, 0, 1});
    // Yaw 90 turns forward into right; scale 2 doubles the offset.
    ExpectNear(c->position(), {12, 0, 0});
    ExpectNear(c->forward(), {1, 0, 0});
    ExpectNear(p->InverseTransformPoint(c->position()), {0, 0, 1});
    ExpectNear(c->lossyScale(), {2, 2, 2});
    // The child's position has been read before, so an old world value kept for it would still
    // give 12 instead of 2.
    p->SetPosition({0, 5, 0});
    ExpectNear(c->position(), {2, 5, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    Transform* p = GameObject::Create("p")->transform();
    p->SetPosition({1, 2, 3});
    p->SetRotation(Quaternion::Euler(0, 0, 90));
    Transform* a = GameObject::Create("a")->transform();
    a->SetPosition({5, 0, 0});
    // True keeps the world position and works out new local values; false, used for b below, keeps
    // the local ones and lets the object move.
    a->SetParent(p, true);
    ExpectNear(a->position(), {5, 0, 0});
    Transform* b = GameObject::Create("b")->transform();
    b->SetPosition({5, 0, 0});
    b->SetParent(p, false);
    ExpectNear(b->localPosition(), {5, 0, 0});
    // Roll 90 turns (5, 0, 0) into (0, 5, 0), and with the parent's place added b stands at (1, 7,
    // 3).
    ExpectNear(b->position(), p->TransformPoint({5, 0, 0}));
    a->SetParent(nullptr, true);
    ExpectNear(a->position(), {5, 0, 0});
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    Transform* t = GameObject::Create("t")->transform();
    t->SetEulerAngles({-30, 0, 0});
    // Negative angles come back with a full turn added: -30 as 330 and -90 as 270. The margin is
    // wider because the angles pass through a rotation and back.
    ExpectNear(t->eulerAngles(), {330, 0, 0}, 1e-3f);
    t->SetLocalEulerAngles({0, -90, 0});
    ExpectNear(t->localEulerAngles(), {0, 270, 0}, 1e-3f);
}

TEST_F(TransformTest, FindChildrenByNameAndPathIncludingInactive) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(a->transform());
    // Inactive on purpose: Transform::Find still reaches it by path, while GameObject::Find does
    // not see it.
    b->SetActive(false);
    EXPECT_EQ(root->transform()->Find("a"), a->transform());
    EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
    EXPECT_EQ(root->transform()->Find("b"), nullptr) << "only direct children by plain name";
    EXPECT_EQ(root->transform()->Find("a/x"), nullptr);
    EXPECT_EQ(GameObject::Find("a"), a);
    EXPECT_EQ(GameObject::Find("b"), nullptr) << "GameObject::Find skips inactive objects";
    EXPECT_EQ(GameObject::Find("root/a"), a);
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndSiblingIndices) {
    Transform* p = GameObject::Create("p")->transform();
    std::vector<Transform*> kids;
    for (const char* n : {"0", "1", "2"}) {
        kids.push_back(GameObject::Create(n)->transform());
        kids.back()->SetParent(p);
    }
    // The order goes from 0, 1, 2 to 2, 0, 1, which puts the first child at index 1; moving the
    // last one back restores 0, 1, 2.
    kids[2]->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), kids[2]);
    EXPECT_EQ(kids[0]->GetSiblingIndex(), 1);
    kids[2]->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(2), kids[2]);
    EXPECT_THROW(p->GetChild(3), std::out_of_range);
    // Takes effect at once, so the child count can be read without running a frame.
    Object::DestroyImmediate(kids[1]->gameObject());
    EXPECT_EQ(p->childCount(), 2);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject* p = GameObject::Create("p");
    p->SetActive(false);
    GameObject* c = GameObject::Create("c");
    EXPECT_TRUE(c->activeInHierarchy());
    // Only the state in the hierarchy follows the parent. The object's own switch stays on, which
    // is why it becomes active again when detached.
    c->transform()->SetParent(p->transform());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    c->transform()->SetParent(nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST_F(TransformTest, ParentingIntoItsOwnChildIsRefused) {
    Transform* p = GameObject::Create("p")->transform();
    Transform* c = GameObject::Create("c")->transform();
    c->SetParent(p);
    // Would close a loop of parents; the call logs an error and leaves p without a parent.
    p->SetParent(c);
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_TRUE(log().Contains(LogType::Error, "child of itself"));
}

TEST_F(TransformTest, LookAtRotateAndChangedFlag) {
    Transform* t = GameObject::Create("t")->transform();
    // Cleared first, so that the flag seen below comes from LookAt.
    t->SetHasChanged(false);
    t->LookAt(Vector3(10, 0, 0));
    EXPECT_TRUE(t->hasChanged());
    ExpectNear(t->forward(), {1, 0, 0});
    t->SetRotation(Quaternion::identity());
    t->Rotate(0, 90, 0);
    ExpectNear(t->forward(), {1, 0, 0});
    // Forward lies along the world's x axis, so turning about that axis leaves it alone and tips
    // up from (0, 1, 0) to (0, 0, 1).
    t->Rotate(Vector3::right(), 90, Space::World);
    ExpectNear(t->forward(), {1, 0, 0});
    ExpectNear(t->up(), {0, 0, 1});
    t->SetPosition({0, 0, 0});
    // Moves along the object's own axes: 2 forward is 2 along world x.
    t->Translate({0, 0, 2});
    ExpectNear(t->position(), {2, 0, 0});
}

// A writer that keeps a place of its own and counts the writes it is asked for.
struct OwingWriter : TransformWriter {
    Vector3 at;
    int writes = 0;
    uint32_t lastKey = 0;
    // Called by the transform when the owed write is taken. SetPosition is itself a change of that
    // transform, yet must not ask for the write again; the count of 1 in the test checks this.
    void WriteTransform(Transform& t, uint32_t key) override {
        ++writes;
        lastKey = key;
        t.SetPosition(at);
    }
};

// Each case touches a fresh pair in one way, by reading or changing the owing transform or reading
// its child, and the write has to happen exactly once.
TEST_F(TransformTest, AnOwedWriteIsTakenOnceByTheFirstReadOrChangeOfTheTransformOrItsChildren) {
    struct Case {
        const char* name;
        std::function<void(Transform& owing, Transform& child)> touch;
    };
    const std::vector<Case> cases = {
        {"position", [](Transform& t, Transform&) { (void)t.position(); }},
        {"local position", [](Transform& t, Transform&) { (void)t.localPosition(); }},
        {"matrix", [](Transform& t, Transform&) { (void)t.localToWorldMatrix(); }},
        {"a child's position", [](Transform&, Transform& c) { (void)c.position(); }},
        {"a point placed in it", [](Transform& t, Transform&) { (void)t.InverseTransformPoint({}); }},
        {"its rotation set", [](Transform& t, Transform&) { t.SetRotation(Quaternion::Euler(0, 30, 0)); }},
        {"its scale set",
         [](Transform& t, Transform&) {
             t.SetLocalScale({2, 2, 2});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* owing = GameObject::Create("owing")->transform();
        Transform* child = GameObject::Create("child")->transform();
        child->SetParent(owing, false);
        child->SetLocalPosition({0, 0, 1});
        (void)child->position();  // the child's world is up to date before the write is owed
        OwingWriter writer;
        writer.at = {3, 0, 0};
        // The writer is a local of this pass, so the write must be taken before the pass ends. The
        // key 7 is handed back to it unchanged.
        owing->OweWrite(&writer, 7);
        // Asking whether a write is owed does not take it: the count is still 0 below.
        EXPECT_TRUE(owing->writeOwed());
        writer.at = {5, 0, 0};  // the writer moves on; the write, when taken, is of where it then stands
        EXPECT_EQ(writer.writes, 0);
        c.touch(*owing, *child);
        EXPECT_EQ(writer.writes, 1);
        EXPECT_EQ(writer.lastKey, 7u);
        EXPECT_FALSE(owing->writeOwed());
        // Holds for the cases that set rotation or scale too, so the owed position is not lost
        // when something else is changed.
        EXPECT_EQ(owing->position().x, 5.0f);
        // The child's world position was worked out before the write, so it has to be refreshed.
        // With the scale set to 2 it is (5, 0, 2).
        ExpectNear(child->position(), owing->TransformPoint({0, 0, 1}));
        (void)owing->position();
        // Once taken, the write is not repeated by later reads.
        EXPECT_EQ(writer.writes, 1);
    }
}

}  // namespace
