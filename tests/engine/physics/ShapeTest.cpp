/*
 * Tests the geometry of boxes, spheres and capsules without running a simulation step: overlap of
 * two shapes, world bounds, closest points and the check on a capsule's direction. Most cases are
 * rows of plain values that Make turns into a game object with one collider. The loops compare the
 * result with a value worked out by hand and destroy the objects before the next row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/WorldShape.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    // Compares the length of the difference, so the tolerance covers the three axes together.
    if ((a - b).magnitude() <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

GameObject* Place(const Vector3& at, const Vector3& euler = Vector3::zero(),
                  const Vector3& scale = Vector3::one()) {
    GameObject* go = GameObject::Create("shape");
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    return go;
}
// One collider described by value, so a table of cases stays a table.
struct Shape {
    // B becomes a box, S a sphere and C a capsule in Make. Boxes keep the collider's default size,
    // and their rows change it through scale alone.
    enum Kind { B, S, C } kind;
    Vector3 at;
    Vector3 euler = Vector3::zero();
    float radius = 0.5f;  // spheres and capsules
    float height = 2.0f;  // capsules
    // Used by capsules: 0, 1 and 2 lay the centre line along local x, y and z.
    int32_t direction = 1;
    Vector3 scale = Vector3::one();
};
// The collider's game object is left to the caller, who destroys it through gameObject().
Collider* Make(const Shape& s) {
    GameObject* go = Place(s.at, s.euler, s.scale);
    switch (s.kind) {
        case Shape::B:
            return go->AddComponent<BoxCollider>();
        case Shape::S: {
            auto* c = go->AddComponent<SphereCollider>();
            c->SetRadius(s.radius);
            return c;
        }
        case Shape::C: {
            auto* c = go->AddComponent<CapsuleCollider>();
            c->SetRadius(s.radius);
            c->SetHeight(s.height);
            c->SetDirection(s.direction);
            return c;
        }
    }
    return nullptr;
}

TEST_F(PhysicsTest, ShapesOverlapExactlyNotByTheirBounds) {
    const Vector3 o = Vector3::zero();
    // Rows come in pairs on both sides of a limit. A box turned by 45 degrees reaches 0.7071, so
    // with the other box's 0.5 the limit is 1.2071: 1.2 meets and 1.25 does not. For two crossed
    // edges it is 2 * 0.7071 = 1.4142, between 1.40 and 1.45. The ball at (0.9, 0.9, 0) is 0.4 *
    // sqrt(2) = 0.566 from the box corner, too far for radius 0.5 but not for 0.6.
    struct Case {
        const char* title;
        Shape first, second;
        // Touching counts as overlap. A capsule of height 3 and radius 0.5 has a centre line from
        // y = -1 to 1, so the ball at (1, 0.9, 0) just touches its side. The ball at (0.8, 1.8, 0)
        // is 0.8 * sqrt(2) = 1.13 from the line's end, more than the radii's sum of 1.
        bool overlap;
    };
    // clang-format off
    const Case cases[] = {
        {"boxes apart", {Shape::B, o}, {Shape::B, {1.01f, 0, 0}}, false},
        {"boxes sharing a face", {Shape::B, o}, {Shape::B, {1, 0, 0}}, true},
        // A box turned 45 degrees reaches sqrt(0.5) from its centre along x.
        {"turned box reaches in", {Shape::B, o}, {Shape::B, {1.2f, 0, 0}, {0, 45, 0}}, true},
        {"turned box stays out", {Shape::B, o}, {Shape::B, {1.25f, 0, 0}, {0, 45, 0}}, false},
        // Two edges crossing at right angles: only an edge-edge axis separates them.
        {"crossed edges apart", {Shape::B, o, {45, 0, 0}}, {Shape::B, {0, 1.45f, 0}, {0, 0, 45}}, false},
        {"crossed edges meet", {Shape::B, o, {45, 0, 0}}, {Shape::B, {0, 1.40f, 0}, {0, 0, 45}}, true},
        {"ball off a box corner", {Shape::B, o}, {Shape::S, {0.9f, 0.9f, 0}}, false},
        {"ball on a box corner", {Shape::B, o}, {Shape::S, {0.9f, 0.9f, 0}, o, 0.6f}, true},
        {"balls touching", {Shape::S, o}, {Shape::S, {1, 0, 0}}, true},
        {"stretched ball", {Shape::S, o, o, 0.5f, 2, 1, {2, 1, 1}}, {Shape::S, {1.4f, 0, 0}}, true},
        {"ball beside a capsule", {Shape::C, o, o, 0.5f, 3}, {Shape::S, {1, 0.9f, 0}}, true},
        {"ball past a capsule's end", {Shape::C, o, o, 0.5f, 3}, {Shape::S, {0.8f, 1.8f, 0}}, false},
        {"crossed capsules meet", {Shape::C, o, o, 0.5f, 4, 0}, {Shape::C, {0, 0.9f, 0}, o, 0.5f, 4, 2}, true},
        {"crossed capsules apart", {Shape::C, o, o, 0.5f, 4, 0}, {Shape::C, {0, 1.1f, 0}, o, 0.5f, 4, 2}, false},
        {"capsule over a box", {Shape::B, o}, {Shape::C, {0, 0.95f, 0}, o, 0.5f, 4, 0}, true},
        {"capsule above a box", {Shape::B, o}, {Shape::C, {0, 1.05f, 0}, o, 0.5f, 4, 0}, false},
        // The middle of a slanted capsule passes the corner; both of its ends are far from the box.
        {"slanted capsule grazes a corner", {Shape::B, o}, {Shape::C, {0.8f, 0.8f, 0}, {0, 0, -45}, 0.5f, 2.414f, 0}, true},
        {"slanted capsule misses a corner", {Shape::B, o}, {Shape::C, {1.0f, 1.0f, 0}, {0, 0, -45}, 0.5f, 2.414f, 0}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Collider* a = Make(c.first);
        Collider* b = Make(c.second);
        EXPECT_EQ(detail::Overlap(a->ComputeWorldShape(), b->ComputeWorldShape()), c.overlap);
        // The answer must not depend on which shape comes first, which matters where the two kinds
        // differ.
        EXPECT_EQ(detail::Overlap(b->ComputeWorldShape(), a->ComputeWorldShape()), c.overlap);
        // Overlapping shapes must have intersecting bounds, or a search by bounds would miss them.
        // The reverse need not hold: the ball off the box corner has bounds that reach into the
        // box.
        EXPECT_TRUE(a->bounds().Intersects(b->bounds()) || !c.overlap);
        Object::DestroyImmediate(a->gameObject());
        Object::DestroyImmediate(b->gameObject());
    }
}

TEST_F(PhysicsTest, BoundsFollowPositionRotationAndScale) {
    GameObject* parent = Place({1, 2, 3}, Vector3::zero(), {2, 2, 2});
    GameObject* child = GameObject::Create("child");
    // With false the child keeps its local position of zero, so it lands on the parent at (1, 2,
    // 3) and takes on its scale of 2.
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalEulerAngles({0, 45, 0});
    auto* box = child->AddComponent<BoxCollider>();
    box->SetSize({1, 1, 1});
    box->SetCenter({0, 0.5f, 0});
    const Bounds b = box->bounds();
    // The local centre offset of 0.5 is doubled by the parent's scale, so y is 2 + 1 = 3.
    EXPECT_TRUE(Near(b.center, {1, 3, 3}));
    // The half size is 0.5 * 2 = 1. Turned by 45 degrees about y it reaches sqrt(2) along x and z,
    // while y stays 1.
    EXPECT_TRUE(Near(b.extents, {1.41421f, 1, 1.41421f}));

    auto* capsule = child->AddComponent<CapsuleCollider>();
    capsule->SetDirection(2);  // along local z, which the 45 degree turn points between x and z
    capsule->SetHeight(3);
    capsule->SetRadius(0.25f);
    const Bounds cb = capsule->bounds();
    // Centre line half-length (1.5 - 0.25) * 2 = 2.5 along (sin 45, 0, cos 45); radius 0.5.
    EXPECT_TRUE(Near(cb.extents, {2.5f * 0.70711f + 0.5f, 0.5f, 2.5f * 0.70711f + 0.5f}));

    box->SetEnabled(false);
    EXPECT_EQ(box->bounds().size(), Vector3::zero()) << "a disabled collider has empty bounds";
}

TEST_F(PhysicsTest, ClosestPointLiesOnTheSurfaceOrIsThePointItself) {
    const Vector3 o = Vector3::zero();
    // Boxes here are scaled to a half size of 1; the zeros in their rows stand in the radius and
    // height places, which Make does not read for a box. The turned box meets the x axis with an
    // edge, at sqrt(2). The capsule's top is half its height, 1.5.
    struct Case {
        const char* title;
        Shape shape;
        Vector3 from, expected;
    };
    // clang-format off
    const Case cases[] = {
        {"box face", {Shape::B, o, o, 0, 0, 1, {2, 2, 2}}, {5, 0.5f, 0}, {1, 0.5f, 0}},
        {"box corner", {Shape::B, o, o, 0, 0, 1, {2, 2, 2}}, {5, 5, -5}, {1, 1, -1}},
        {"inside a box", {Shape::B, o, o, 0, 0, 1, {2, 2, 2}}, {0.5f, 0, 0}, {0.5f, 0, 0}},
        {"turned box", {Shape::B, o, {0, 45, 0}, 0, 0, 1, {2, 2, 2}}, {5, 0, 0}, {1.41421f, 0, 0}},
        {"ball", {Shape::S, {1, 0, 0}}, {1, 4, 0}, {1, 0.5f, 0}},
        {"capsule side", {Shape::C, o, o, 0.5f, 3}, {3, 0.5f, 0}, {0.5f, 0.5f, 0}},
        {"capsule cap", {Shape::C, o, o, 0.5f, 3}, {0, 9, 0}, {0, 1.5f, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Collider* col = Make(c.shape);
        EXPECT_TRUE(Near(col->ClosestPoint(c.from), c.expected));
        Object::DestroyImmediate(col->gameObject());
    }
}

TEST_F(PhysicsTest, CapsuleRefusesAnUnknownDirection) {
    // Starts from direction 0, so keeping the old value can be told apart from falling back to 1.
    auto* c = static_cast<CapsuleCollider*>(Make({Shape::C, Vector3::zero(), Vector3::zero(), 0.5f, 2, 0}));
    c->SetDirection(3);
    EXPECT_EQ(c->direction(), 0);
    EXPECT_TRUE(log().Contains(LogType::Error, "CapsuleCollider.direction"));
}

}  // namespace
