// The program's battle scene over the sample content: what the stage controller's framework set-up reads
// of it is authored there.

#include <gtest/gtest.h>

#include <string>

#include "../battle/core/BattleTestSupport.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BattleViewportController.h"
#include "battle/actors/BulletManager.h"
#include "battle/actors/EffectManager.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/actors/ItemManager.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/EffectPool.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/GameTimer.h"
#include "battle/core/ItemPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "foundation/CameraShake.h"
#include "foundation/ImageEffects.h"
#include "stage/StageController.h"
#include "stage/StageWeatherHandler.h"

namespace {

class BattleSceneContentTest : public battle_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        RegisterBattleActorTypes();
        RegisterStageWeatherTypes();
        RegisterStageControllerTypes();
    }
};

// The battle scene authors the stage controller's references: the managers with their pools on the same
// objects (where the framework set-up looks for them), both updaters, the shot timer, the viewport on the
// controller's own object, and the stage camera with its shake, bloom and the weather handler below it.
TEST_F(BattleSceneContentTest, TheBattleSceneWiresTheStageControllersReferences) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("BattleScene", engine::LoadSceneMode::Additive));
    for (int i = 0; i < 5 && StageController::Instance() == nullptr; ++i) Step();
    StageController* stage = StageController::Instance();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->id(), 1);
    EXPECT_FLOAT_EQ(stage->bgMapPosy(), -10.0f);
    ASSERT_NE(stage->effectManager(), nullptr);
    ASSERT_NE(stage->itemManager(), nullptr);
    ASSERT_NE(stage->bulletManager(), nullptr);
    ASSERT_NE(stage->unitManager(), nullptr);
    EXPECT_NE(stage->effectManager()->GetComponent<EffectPool>(), nullptr);
    EXPECT_NE(stage->itemManager()->GetComponent<ItemPool>(), nullptr);
    EXPECT_NE(stage->bulletManager()->GetComponent<BulletPool>(), nullptr);
    EXPECT_NE(stage->unitManager()->GetComponent<BattleUnitPool>(), nullptr);
    EXPECT_NE(stage->unitManager()->landRoot.get(), nullptr);
    EXPECT_NE(stage->effectManager()->landRoot.get(), nullptr);
    EXPECT_NE(stage->itemManager()->landRoot.get(), nullptr);
    ASSERT_NE(stage->mEmittingUpdater(), nullptr);
    ASSERT_NE(stage->mBulletUpdater(), nullptr);
    EXPECT_NE(stage->GetComponent<BattleViewportController>(), nullptr);
    EXPECT_NE(GameTimer::instance(), nullptr);
    engine::Camera* camera = stage->mainCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(stage->mBulletUpdater()->bulletCamera(), camera);
    EXPECT_NE(camera->GetComponent<CameraShake>(), nullptr);
    EXPECT_NE(camera->GetComponent<CustomBloom>(), nullptr);
    EXPECT_NE(camera->gameObject()->GetComponentInChildren<StageWeatherHandler>(true), nullptr);
    EXPECT_NE(stage->bgManager(), nullptr);
    // The framework set-up finds what is not authored: the pools, the viewport, shake, bloom and weather.
    stage->InitFramework();
    EXPECT_EQ(stage->unitPool(), stage->unitManager()->GetComponent<BattleUnitPool>());
    EXPECT_EQ(stage->bulletPool(), stage->bulletManager()->GetComponent<BulletPool>());
    EXPECT_EQ(stage->vpController(), stage->GetComponent<BattleViewportController>());
    EXPECT_EQ(stage->stageCamShake.get(), camera->GetComponent<CameraShake>());
    EXPECT_EQ(stage->bloom.get(), camera->GetComponent<CustomBloom>());
    EXPECT_EQ(stage->weatherHandler.get(),
              camera->gameObject()->GetComponentInChildren<StageWeatherHandler>(true));
    // The catalog's script entries need the script host's asset type, which this test leaves out.
    for (const std::string& error : log().Messages(engine::LogType::Error))
        EXPECT_EQ(error.find("battle.json"), std::string::npos) << error;
}

}  // namespace
