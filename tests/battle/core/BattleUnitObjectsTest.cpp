/*
 * Checks the fake shadow of a SkyObject and what sets a few other unit kinds apart. Light puts a
 * sun into the fake manager, SkyWithShadow wires a shadow and its reference object, and Spawn sets
 * the unit up, after which the shadow offset is known. Light and shadow must therefore be in place
 * before Spawn; later ticks apply the offset.
 */
#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "BulletTestSupport.h"
#include "battle/core/BattleUnitObjects.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "support/EngineFixture.h"

namespace battle_test {
namespace {

class LitManager : public FakeBattleManager {
public:
    using FakeBattleManager::FakeBattleManager;
    engine::Light* GetMainLight() const override { return light; }
    engine::Light* light = nullptr;
};

class BattleUnitObjectsTest : public testsupport::EngineTest {
protected:
    template <class U>
    U* Make() {
        return UnitWithOnePart<U>();
    }
    void Spawn(BattleUnit* u) {
        u->Init(&proxy, &manager, &objects, nullptr);
        u->InitProperties(BattleObjectId(1, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                          BattleUnitProperty(1, 1, false));
    }
    SkyObject* SkyWithShadow() {
        SkyObject* sky = Make<SkyObject>();
        // The shadow stands free of the unit, and its height of -1 is the ground the light is
        // traced to.
        engine::GameObject* shadow = engine::GameObject::Create("Shadow");
        shadow->transform()->SetPosition({0.0f, -1.0f, 0.0f});
        engine::GameObject* reference = engine::GameObject::Create("Reference");
        reference->transform()->SetParent(sky->transform(), false);
        sky->m_FakeShadow.shadow = shadow->transform();
        sky->m_FakeShadow.referenceObject = reference->transform();
        return sky;
    }
    void Light(const engine::Vector3& euler) {
        auto* go = engine::GameObject::Create("Sun");
        go->transform()->SetEulerAngles(euler);
        manager.light = go->AddComponent<engine::Light>();
    }

    LevelRowProxy proxy;
    LitManager manager{6};
    FakeObjManagerProxy objects;
};

TEST_F(BattleUnitObjectsTest, TheShadowOffsetComesFromTheMainLight) {
    struct Case {
        engine::Vector3 lightEuler;
        engine::Vector3 offset;
    };
    const Case cases[] = {
        {{90.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},   // straight down: right under the reference
        {{45.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 1.0f}},   // slanted forward
        {{-30.0f, 0.0f, 0.0f}, {0.5f, 0.0f, -0.2f}},  // pointing up: never meets the ground
    };
    // The offset is where light from the reference at height 0 meets height -1: at 45 degrees it
    // falls one and goes one forward, giving (0, -1, 1). Light that points up gets a fallback
    // offset instead.
    for (const Case& c : cases) {
        Light(c.lightEuler);
        SkyObject* sky = SkyWithShadow();
        Spawn(sky);
        EXPECT_NEAR(sky->shadowOffset().x, c.offset.x, 1e-4f);
        EXPECT_NEAR(sky->shadowOffset().y, c.offset.y, 1e-4f);
        EXPECT_NEAR(sky->shadowOffset().z, c.offset.z, 1e-4f);
    }
}

TEST_F(BattleUnitObjectsTest, TheShadowFollowsItsReferenceOnTheGroundAndResetsOnClear) {
    Light({45.0f, 0.0f, 0.0f});
    SkyObject* sky = SkyWithShadow();
    engine::GameObject* model = engine::GameObject::Create("Model");
    model->transform()->SetParent(sky->transform(), false);
    model->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
    sky->modelRoot = model;
    Spawn(sky);
    // The offset (0, -1, 1) stays as it was at Spawn: z is 4 + 1 = 5 though the unit now hangs
    // four units above the shadow. It is not turned by the 30 degrees either, or x would be 2.5.
    sky->transform()->SetPosition({2.0f, 3.0f, 4.0f});
    sky->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
    sky->UpdateState(1.0f / 60.0f);
    const engine::Transform* shadow = sky->m_FakeShadow.shadow.get();
    EXPECT_NEAR(shadow->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(shadow->position().y, -1.0f, 1e-4f);  // keeps its own height
    EXPECT_NEAR(shadow->position().z, 5.0f, 1e-4f);
    EXPECT_NEAR(engine::Quaternion::Angle(shadow->rotation(), sky->transform()->rotation()), 0.0f, 1e-3f);
    // Clear returns to the default offset and moves the model root back from (1, 2, 3), so the
    // next use does not inherit them.
    sky->Clear();
    EXPECT_EQ(sky->shadowOffset(), SkyObject::kDefaultShadowOffset);
    EXPECT_EQ(model->transform()->localPosition(), engine::Vector3::zero());

    // Without a shadow it updates as a plain unit.
    SkyObject* bare = Make<SkyObject>();
    Spawn(bare);
    bare->UpdateState(1.0f / 60.0f);
    EXPECT_EQ(bare->GetCurState(), BattleUnit::State::Ready);
}

// A LandLoopObject does not count as a land unit despite its name, and Clear forgets the extension
// type.
TEST_F(BattleUnitObjectsTest, GroundUnitsAndLoopUnitsAndExtensions) {
    EXPECT_TRUE(Make<LandObject>()->isLandUnit());
    EXPECT_FALSE(Make<LandLoopObject>()->isLandUnit());
    BattleExtensionObj* ext = Make<BattleExtensionObj>();
    ext->SetExtType(BattleExtensionObj::Type::Shield);
    ext->Clear();
    EXPECT_EQ(ext->extType(), BattleExtensionObj::Type::Unknown);
}

}  // namespace
}  // namespace battle_test
