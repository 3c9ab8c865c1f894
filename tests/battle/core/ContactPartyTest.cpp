#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/core/BattleBullet.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleItem.h"
#include "battle/core/ContactParty.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "support/EngineFixture.h"

namespace {

// Contact parties told at set-up must answer as the look-ups at contact time do, and a party destroyed
// since must not be answered (the look-ups take over).
class ContactPartyTest : public testsupport::EngineTest {
protected:
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    static engine::Collider* Ball(engine::GameObject* go) {
        auto* c = go->AddComponent<engine::SphereCollider>();
        c->SetIsTrigger(true);
        return c;
    }
    struct Answer {
        BattleBullet* bullet;
        BattleEntity* entity;
        BattleItem* item;
    };
    static Answer Told(engine::Collider* c) {
        return {ContactParty::BulletOf(c), ContactParty::EntityOf(c), ContactParty::ItemOf(c)};
    }
    static Answer LookedUp(engine::Collider* c) {
        engine::GameObject* go = c->gameObject();
        return {go->GetComponent<BattleBullet>(), go->GetComponentInParent<BattleEntity>(),
                go->GetComponentInParent<BattleItem>()};
    }
    static void ExpectSame(const Answer& a, const Answer& b, const std::string& what) {
        EXPECT_EQ(a.bullet, b.bullet) << what;
        EXPECT_EQ(a.entity, b.entity) << what;
        // The item is asked only where no bullet and no other part answered first.
        if (a.bullet == nullptr && a.entity == nullptr) EXPECT_EQ(a.item, b.item) << what;
    }
};

TEST_F(ContactPartyTest, ToldPartiesAnswerAsTheLookUpsDo) {
    // A unit whose part carries a nested part, a pick-up with a ball two levels down, a bullet, and a
    // ball nobody claims. The colliders exist before their parties wake, as in an instantiated template.
    engine::GameObject* unit = Child(nullptr, "Unit");
    engine::GameObject* part = Child(unit, "Part");
    engine::Collider* partBall = Ball(Child(part, "Hull"));
    engine::GameObject* turret = Child(part, "Turret");
    engine::Collider* turretBall = Ball(Child(turret, "Barrel"));
    engine::GameObject* coin = Child(nullptr, "Coin");
    engine::Collider* coinBall = Ball(Child(Child(coin, "Body"), "Ring"));
    engine::GameObject* shot = Child(nullptr, "Shot");
    engine::Collider* shotBall = Ball(shot);
    engine::Collider* stray = Ball(Child(nullptr, "Stray"));

    auto* outer = part->AddComponent<BattleEntity>();
    auto* inner = turret->AddComponent<BattleEntity>();
    auto* item = coin->AddComponent<BattleItem>();
    auto* bullet = shot->AddComponent<BattleBullet>();

    struct Case {
        const char* what;
        engine::Collider* collider;
        Answer expected;
    };
    const std::vector<Case> cases = {
        {"the part's own ball", partBall, {nullptr, outer, nullptr}},
        {"the nested part's ball", turretBall, {nullptr, inner, nullptr}},
        {"the pick-up's ball", coinBall, {nullptr, nullptr, item}},
        {"the bullet's ball", shotBall, {bullet, nullptr, nullptr}},
        {"a ball nobody claims", stray, {nullptr, nullptr, nullptr}},
    };
    for (const Case& c : cases) {
        ExpectSame(Told(c.collider), c.expected, c.what);
        ExpectSame(Told(c.collider), LookedUp(c.collider), c.what);
    }
    EXPECT_EQ(partBall->contactPartyKind(), static_cast<uint8_t>(ContactPartyKind::Entity));
    EXPECT_EQ(shotBall->contactPartyKind(), static_cast<uint8_t>(ContactPartyKind::Bullet));
    EXPECT_EQ(stray->contactPartyKind(), 0);

    // The nested part goes: its ball now belongs to the outer part, as a look-up finds; the bullet's
    // component goes while its ball stays: no bullet is answered.
    engine::Object::DestroyImmediate(inner);
    engine::Object::DestroyImmediate(bullet);
    ExpectSame(Told(turretBall), {nullptr, outer, nullptr}, "after the nested part went");
    ExpectSame(Told(shotBall), LookedUp(shotBall), "after the bullet went");
    EXPECT_EQ(ContactParty::BulletOf(shotBall), nullptr);
}

}  // namespace
