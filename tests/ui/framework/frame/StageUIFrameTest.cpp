/*
 * Opens the level window through StageUIFrame with the stage's property type and checks which
 * record the window receives, then repeats the calls with no frame behind them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SampleFrameFixture.h"
#include "stage/LevelSelectProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/StageUIFrame.h"
#include "ui/framework/frame/UILayers.h"
#include "ui/framework/frame/ViewConst.h"

namespace {

using namespace Ombrel::UIFramework;
using frametest::SampleFrameTest;

TEST_F(SampleFrameTest, TheStagesLevelWindowOpensAsTheLevelWindowsOwnRecord) {
    StageUIFrame stageFrame([this] { return frame; });
    const std::string id(ViewConst::VIEW_LEVEL);
    // Preload is not called first, so opening must work for a screen the test has not prepared.
    stageFrame.OpenWindow(id, LevelSelectProperties{});
    ASSERT_EQ(Current(), id);
    auto* level = dynamic_cast<AWindowControllerT<LevelSelectWindowProperties>*>(frame->WindowLayer()->Find(id));
    ASSERT_NE(level, nullptr);
    // typeid on the dereferenced record compares the exact dynamic type, where a dynamic_cast
    // would also accept a derived one.
    EXPECT_EQ(typeid(*level->Properties()), typeid(LevelSelectWindowProperties));

    // Panels as the frame has them; a missing frame opens nothing and reads every panel closed.
    EXPECT_FALSE(stageFrame.IsPanelOpen(std::string(ViewConst::BATTLE_REWARD_POP)));
    StageUIFrame none([] { return nullptr; });
    none.OpenWindow(id, LevelSelectProperties{});
    EXPECT_FALSE(none.IsPanelOpen(id));
    EXPECT_EQ(none.UICamera(), nullptr);
}

}  // namespace
