#include "app/hub/GameController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace hub_test {
namespace {

class GameControllerTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        GameController::ResetInstance();
        testsupport::EngineTest::TearDown();
    }
};

TEST_F(GameControllerTest, InstanceIsMadeOnceOnANamedObjectAndRegisteredForTheScreens) {
    GameController* made = GameController::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "[GameController]");
    EXPECT_EQ(GameController::Instance(), made);
    EXPECT_EQ(IHubGameController::Current(), static_cast<IHubGameController*>(made));
}

}  // namespace
}  // namespace hub_test
