#include <gtest/gtest.h>

#include "app/hub/FighterShowControllerHubShow.h"
#include "engine/core/GameObject.h"
#include "stage/FighterShowController.h"
#include "support/EngineFixture.h"

namespace hub_test {
namespace {

class FighterShowControllerHubShowTest : public testsupport::EngineTest {};

TEST_F(FighterShowControllerHubShowTest, WithoutAFighterShowInTheScenesThereIsNothingToStart) {
    FighterShowControllerHubShow seam;
    EXPECT_FALSE(seam.IsInitialized());
    seam.Initialize();
    Step(3);
    EXPECT_EQ(seam.show(), nullptr);
    EXPECT_FALSE(seam.IsInitialized());
}

// The show of a scene loaded later is found then, and started on request.
TEST_F(FighterShowControllerHubShowTest, TheShowOfTheLoadedScenesIsStartedAndReportsWhenItIsReady) {
    FighterShowControllerHubShow seam;
    EXPECT_EQ(seam.show(), nullptr);
    auto* go = engine::GameObject::Create("FighterShow");
    auto* show = go->AddComponent<FighterShowController>();
    go->SetActive(false);  // a hidden show is found all the same
    ASSERT_EQ(seam.show(), show);
    go->SetActive(true);
    seam.Initialize();
    EXPECT_TRUE(show->isInitializing());
    EXPECT_FALSE(seam.IsInitialized());
    for (int i = 0; i < 10 && !seam.IsInitialized(); ++i) Step();
    EXPECT_TRUE(seam.IsInitialized());
    EXPECT_TRUE(show->isInitialized);
}

}  // namespace
}  // namespace hub_test
