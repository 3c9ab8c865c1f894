// The hangar's fighter show over the program's preview scene: hidden from creation, drawn into one render
// texture, shown, cleared and hidden again as the fighter show window drives it.

#include <gtest/gtest.h>

#include "PreviewSceneTestSupport.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/SimpleBackground.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/EffectPool.h"
#include "battle/core/InternalSkillData.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "foundation/ResourceManager.h"

namespace {

using stage_test::PreviewSceneTest;

class FighterShowControllerTest : public PreviewSceneTest {
protected:
    engine::Camera* mainCamera() const { return battle->mainCamera(); }
    engine::Camera* bulletCamera() const { return battle->bulletUpdater()->bulletCamera(); }
    // Shown and Hidden each need all four parts to agree: the two cameras, the background and the
    // light group. Neither is the negation of the other, so a show that is only partly switched
    // fails both.
    bool Shown() const {
        return mainCamera()->enabled() && bulletCamera()->enabled() &&
               battle->background()->gameObject()->activeSelf() && show->m_LightGroup->activeSelf();
    }
    bool Hidden() const {
        return !mainCamera()->enabled() && !bulletCamera()->enabled() &&
               !battle->background()->gameObject()->activeSelf() && !show->m_LightGroup->activeSelf();
    }
};

TEST_F(FighterShowControllerTest, TheShowIsHiddenFromCreationAndActiveAndDeactiveSwitchItsViews) {
    // Nothing has been called on the show yet, so this is the state its creation leaves.
    EXPECT_TRUE(Hidden());
    show->Active();
    EXPECT_TRUE(Shown());
    show->Deactive();
    EXPECT_TRUE(Hidden());
}

// The first request makes the texture; a later one with another size answers the same texture; each points
// both cameras at it.
TEST_F(FighterShowControllerTest, OneRenderTextureServesEveryRequest) {
    engine::RenderTexture* texture = show->RenderToTexture(640, 360);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 640);
    EXPECT_EQ(texture->height(), 360);
    EXPECT_EQ(texture->depth(), 24);
    EXPECT_EQ(texture->format(), engine::RenderTextureFormat::ARGB32);
    EXPECT_FALSE(texture->autoGenerateMips());
    EXPECT_EQ(texture->filterMode(), engine::FilterMode::Bilinear);
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_EQ(mainCamera()->targetTexture(), texture);
    EXPECT_EQ(bulletCamera()->targetTexture(), texture);
    // The target is taken away by hand, so the last check can pass only if the second request sets
    // it again.
    mainCamera()->SetTargetTexture(nullptr);
    EXPECT_EQ(show->RenderToTexture(100, 100), texture);
    // Still 640 after a request for 100: the size of the first request stays.
    EXPECT_EQ(texture->width(), 640);
    EXPECT_EQ(mainCamera()->targetTexture(), texture);
}

// The window's sequence: texture, Active and Show; the preview fights by itself; on hiding Clear and
// Deactive leave no unit, bullet or effect in the preview's pools. Without Active the battle runs unseen.
TEST_F(FighterShowControllerTest, AShowingRunsByItselfAndHidingLeavesThePoolsEmpty) {
    Initialise();
    const FighterShowSetting* setting = FighterShowController::LoadSetting("Show_player02");
    ASSERT_NE(setting, nullptr);
    show->Show(*setting, false);
    // Show alone switches no view on, yet the fighter checked next already exists.
    EXPECT_TRUE(Hidden());
    ASSERT_NE(show->player.get(), nullptr);
    EXPECT_EQ(show->currSetting, setting);
    // The first showing is cleared away so that the fighter and enemies checked below belong to
    // the second.
    show->Clear();
    show->Deactive();

    show->RenderToTexture(512, 512);
    show->Active();
    show->Show(*setting, true);
    EXPECT_TRUE(show->playerUseTransform);
    // Taken before the steps, so that Contains afterwards asks for this very fighter.
    PlayerAircraft* fighter = show->player.get();
    ASSERT_NE(fighter, nullptr);
    ASSERT_EQ(show->enemyUnits.size(), 2u);
    // No call on the show is made during these 120 steps; the mileage and the units found
    // afterwards are the battle's own progress.
    Step(120);
    EXPECT_TRUE(battle->unitManager()->Contains(fighter));
    EXPECT_GT(battle->background()->mileage, 1.0f);
    // The fighter and its two enemies make three; as a lower bound, the check also allows for
    // further units.
    EXPECT_GE(battle->unitManager()->curUnitList().size(), 3u);

    show->Clear();
    show->Deactive();
    EXPECT_TRUE(Hidden());
    // The unit list and the pools are checked separately, since a unit gone from the list could
    // still count as active in its pool.
    EXPECT_TRUE(battle->unitManager()->curUnitList().empty());
    for (const char* unit : {"FighterShow/player02", "BattleUnits/SampleEnemy", "BattleUnits/SampleDrone"})
        EXPECT_EQ(battle->unitPool()->GetActiveObjectCount(
                      Veltrane::ResourceManager::LoadAsset<engine::GameObject>(unit)),
                  0)
            << unit;
    // Bullets and effects have pools of their own, so an empty unit pool says nothing about them.
    EXPECT_EQ(battle->bulletPool()->GetActiveObjectCount(
                  Veltrane::ResourceManager::LoadAsset<engine::GameObject>("BattleBullets/SampleBullet")),
              0);
    for (const char* effect : {"Effect/HitEffect", "Effect/FireEffect"})
        EXPECT_EQ(battle->effectPool()->GetActiveObjectCount(
                      Veltrane::ResourceManager::LoadAsset<engine::GameObject>(effect)),
                  0)
            << effect;
    // The battle is stepped on after the clearing: it must run without a fighter, and none may
    // come back.
    Step(10);
    EXPECT_EQ(battle->player(), nullptr);
}

TEST_F(FighterShowControllerTest, TheDeveloperOperationsReleaseASkillDrawToTheScreenAndRemoveTheFighter) {
    Initialise();
    const FighterShowSetting* setting = FighterShowController::LoadSetting("Show_player02");
    ASSERT_NE(setting, nullptr);
    // The canvas must exist before DebugRenderToScene, which is expected to switch it off.
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    show->RenderToTexture(256, 256);
    show->Active();
    show->Show(*setting, false);
    PlayerAircraft* fighter = show->player.get();
    ASSERT_NE(fighter, nullptr);
    // Guards the access to the first active skill below, which an empty list would make invalid.
    ASSERT_FALSE(fighter->activeSkills().empty());
    show->DebugReleaseActiveSkill();
    // No step lies between the call and this check: the skill counts as releasing at once.
    EXPECT_TRUE(fighter->activeSkills()[0]->isReleasing);

    show->DebugRenderToScene();
    EXPECT_FALSE(canvas->enabled());
    // RenderToTexture had given both cameras a texture; a null target makes a camera draw to the
    // screen.
    EXPECT_EQ(mainCamera()->targetTexture(), nullptr);
    EXPECT_EQ(bulletCamera()->targetTexture(), nullptr);

    show->DebugRemovePlayer();
    // The address was taken before the removal, so the lookup asks for that same unit whatever
    // show->player holds now.
    EXPECT_FALSE(battle->unitManager()->Contains(fighter));
    // Here Clear runs with the fighter already removed, unlike in the showing test above.
    show->Clear();
}

}  // namespace
