// The sample land turret as a battle spawns it from the content: its part follows the fighter, and the
// turret's own looping clip puts the aim back as authored once a cycle.

#include <gtest/gtest.h>

#include <cmath>

#include "../core/BulletTestSupport.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnitPool.h"
#include "engine/render/Animation.h"

namespace {

using namespace battle_test;

class LandTurretAimTest : public BulletBattleTest {
protected:
    void SetUp() override {
        BulletBattleTest::SetUp();
        RegisterBattleActorTypes();
        auto* units = engine::GameObject::Create("UnitPool")->AddComponent<BattleUnitPool>();
        MulticoreMono<BattleUnitPool>::Register(kBattleId, units);
        units->InitAssetSet(
            engine::AssetCatalog::LoadAsset<BattleUnitAssetSet>("BattleAssetSet/BattleUnitAssetSet"));
        units->RegisterPrefab("SampleLandTurret");
        turret = units->GetByName("SampleLandTurret");
        ASSERT_NE(turret, nullptr);
        turret->Ready();
        turret->Init(&row, &manager, &objects, &effects);
        turret->InitProperties(BattleObjectId(2, 0, -1, -1), BattleObjectNodePath::Root(), 1,
                               BattleUnitProperty(1, 0, false));
        turret->transform()->SetPosition({0.0f, 0.0f, 0.0f});
        turret->SetState(BattleUnit::State::Normal);
        part = turret->transform()->Find("Base");
        ASSERT_NE(part, nullptr);
    }

    // The part's yaw in (-180, 180].
    float Yaw() const {
        const float y = part->eulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
    void Fly(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) {
            turret->UpdateState(kFrame);
            Step(1, kFrame);
        }
    }

    LevelRowProxy row;
    BattleUnit* turret = nullptr;
    engine::Transform* part = nullptr;
};

TEST_F(LandTurretAimTest, ThePartTurnsTowardTheFighterAndItsClipTurnsItBackOnceACycle) {
    auto* anim = turret->GetComponent<engine::Animation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->clip(), nullptr);
    EXPECT_FALSE(anim->clip()->curves().empty());  // the trigger's curve came with the clip

    engine::GameObject* fighter = engine::GameObject::Create("Fighter");
    fighter->transform()->SetPosition({6.0f, 0.0f, 0.0f});
    objects.player = fighter->transform();
    ASSERT_NEAR(Yaw(), 0.0f, 1e-3f);
    // 60 degrees a second toward the fighter on its right: there before the trigger rises at 2.5 s.
    Fly(1.0f);
    EXPECT_NEAR(Yaw(), 60.0f, 2.0f);
    Fly(1.4f);
    EXPECT_NEAR(Yaw(), 90.0f, 1e-2f);
    // The rise puts the aim back; the part then follows the fighter again from there.
    Fly(0.2f);
    EXPECT_LT(Yaw(), 15.0f);
    Fly(1.5f);
    EXPECT_NEAR(Yaw(), 90.0f, 1e-2f);
    // The next cycle does it again.
    Fly(1.5f);
    EXPECT_LT(Yaw(), 15.0f);
}

}  // namespace
