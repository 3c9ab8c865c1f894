#include <gtest/gtest.h>

#include "battle/core/LinkEffect.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector3;

// A part as the link sees it.
class Target : public engine::MonoBehaviour, public IBattleEntity {
    // Health and id are plain fields so that a test can kill the entity or give it a new identity
    // without replacing the object.
    ENGINE_COMPONENT(Target)
public:
    engine::Transform* entityTransform() const override { return transform(); }
    Vector3 position() const override { return transform()->position(); }
    Vector3 positionInBattlePlane() override {
        Vector3 p = position();
        p.y = 0.0f;
        return p;
    }
    bool IsInBattleFrustum() override { return true; }
    bool IsHpDepleted() const override { return hp <= 0; }
    int32_t uniqueId() const override { return id; }
    int64_t hp = 10;
    int32_t id = 1;
};

class LinkEffectTest : public testsupport::EngineTest {
protected:
    Target* MakeTarget(const Vector3& at, int32_t id) {
        auto* t = engine::GameObject::Create("target")->AddComponent<Target>();
        t->transform()->SetPosition(at);
        t->id = id;
        return t;
    }
};

TEST_F(LinkEffectTest, ALinkFollowsItsEndsAndKeepsTheLastPointOfADeadOne) {
    auto* link = engine::GameObject::Create("link")->AddComponent<LinkEffect>();
    link->OnRetrieve();
    Target* from = MakeTarget(Vector3(0, 2, 0), 1);
    Target* to = MakeTarget(Vector3(0, 2, 4), 2);
    link->SetTargets(from, to);
    EXPECT_EQ(link->linkType(), LinkEffect::LinkType::BattleEntities);
    EXPECT_EQ(link->toPos(), Vector3(0, 0, 4));
    // Both ends are flattened to y = 0, so the length is the ground distance from (0, 0, 0) to (0,
    // 0, 4).
    EXPECT_NEAR(link->transform()->localScale().z, 4.0f, 1e-4f);
    to->transform()->SetPosition(Vector3(3, 2, 4));
    link->UpdateState(0.1f);
    EXPECT_EQ(link->toPos(), Vector3(3, 0, 4));
    // The flat offset is now (3, 0, 4), whose length is 5.
    EXPECT_NEAR(link->transform()->localScale().z, 5.0f, 1e-4f);
    // The end dies (or is reused under another id): the link keeps its last point.
    to->hp = 0;
    to->transform()->SetPosition(Vector3(9, 2, 9));
    link->UpdateState(0.1f);
    EXPECT_EQ(link->toPos(), Vector3(3, 0, 4));
    to->hp = 10;
    // The entity is alive again but answers to 7 instead of the 2 it was linked under, so the link
    // must not jump to (9, 0, 9).
    to->id = 7;
    link->UpdateState(0.1f);
    EXPECT_EQ(link->toPos(), Vector3(3, 0, 4));
    // The link still refers to this target when it is destroyed, so the next update has to notice
    // that without reading it. The test must not use the pointer after this either.
    engine::Object::DestroyImmediate(to->gameObject());
    link->UpdateState(0.1f);
    EXPECT_EQ(link->toPos(), Vector3(3, 0, 4));
    link->OnRelease();
    EXPECT_EQ(link->linkType(), LinkEffect::LinkType::None);
    EXPECT_EQ(link->toPos(), Vector3::zero());
}

}  // namespace

namespace {

// The hit entity and the released flag are set by hand, so each change of the beam's end can be
// triggered on its own.
class Shot : public engine::MonoBehaviour, public ILinkedBullet {
    ENGINE_COMPONENT(Shot)
public:
    engine::Transform* bulletTransform() const override { return transform(); }
    engine::Transform* emitTransform() const override { return muzzle; }
    int32_t uniqueId() const override { return id; }
    bool isReleased() const override { return released; }
    IBattleEntity* lastCollidedEntity() const override { return hit; }
    bool HasRefracted() const override { return false; }
    engine::Transform* muzzle = nullptr;
    int32_t id = 5;
    bool released = false;
    IBattleEntity* hit = nullptr;
};

TEST_F(LinkEffectTest, ABeamFollowsItsBulletUntilItHitsThenThePartItHitWhileThatLives) {
    auto* link = engine::GameObject::Create("beam")->AddComponent<LinkEffect>();
    link->OnRetrieve();
    // The beam gets its plane mapping from this function, so it is supplied before SetTarget
    // computes the first end point: (0, 1, 2) becomes (0, 0, 2).
    link->Init([](const Vector3& p) { return Vector3(p.x, 0.0f, p.z); });
    auto* shot = engine::GameObject::Create("shot")->AddComponent<Shot>();
    shot->muzzle = engine::GameObject::Create("muzzle")->transform();
    shot->transform()->SetPosition(Vector3(0, 1, 2));
    link->SetTarget(shot);
    EXPECT_EQ(link->linkType(), LinkEffect::LinkType::EmitterToBullet);
    EXPECT_EQ(link->toPos(), Vector3(0, 0, 2));
    shot->transform()->SetPosition(Vector3(0, 1, 5));
    link->UpdateState(0.1f);
    EXPECT_EQ(link->toPos(), Vector3(0, 0, 5));
    Target* part = MakeTarget(Vector3(1, 3, 6), 9);
    shot->hit = part;
    // The bullet flies on to z = 9 while the part stays at z = 6, so the expected end shows that
    // the part takes precedence over the bullet.
    shot->transform()->SetPosition(Vector3(0, 1, 9));
    link->UpdateState(0.1f);
    EXPECT_EQ(link->toPos(), Vector3(1, 0, 6));
    // The part dies: the beam goes back to the bullet while it is the same live bullet.
    part->hp = 0;
    link->UpdateState(0.1f);
    EXPECT_EQ(link->toPos(), Vector3(0, 0, 9));
    // With the part dead and the bullet released there is nothing left to follow, so the beam
    // stays at z = 9 although the bullet moves to z = 20.
    shot->released = true;
    shot->transform()->SetPosition(Vector3(0, 1, 20));
    link->UpdateState(0.1f);
    EXPECT_EQ(link->toPos(), Vector3(0, 0, 9));
}

}  // namespace
