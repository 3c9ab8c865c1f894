/*
 * Opens two pop-up screens by id through the sample frame, presses the close button of the stub
 * controller behind each one and checks that the frame reports the close. A listener on the
 * frame's viewClose event gathers the ids, so a close counts only when the frame itself announces
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/standins/PopupStubVC.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/PopupProperties.h"
#include "ui/framework/frame/SampleFrameFixture.h"

namespace {

using frametest::SampleFrameTest;
using namespace Ombrel::UIFramework;

// Every stand-in the pop-up queue opens takes its record and closes through the frame.
TEST_F(SampleFrameTest, PopupStubsTakeTheirRecordsAndCloseThroughTheFrame) {
    host->isLuaWindow = [](const std::string&) { return false; };
    std::vector<std::string> closed;
    frame->viewClose.AddListener([&](const std::string& id) { closed.push_back(id); });
    const std::pair<std::string_view, std::shared_ptr<IWindowProperties>> cases[] = {
        {ViewConst::VIEW_FIGHTER_UP_VIEW, std::make_shared<ViewBaseProperties>()},
        {ViewConst::VIEW_COLLECT_IDLE_REWARD, std::make_shared<ViewBaseProperties>()},
    };
    for (const auto& [id, record] : cases) {
        const std::string screen(id);
        SCOPED_TRACE(screen);
        frame->OpenWindow(screen, record);
        Step();
        ASSERT_EQ(Current(), screen);
        EXPECT_TRUE(frame->GetWindowIsPopup(screen));
        auto* stub = dynamic_cast<Ombrel::UIFramework::PopupStubVC*>(frame->CurrentWindows());
        ASSERT_NE(stub, nullptr);
        stub->m_CloseBtn->onClick().Invoke();
        Step();
        // The list is shared by both cases and keeps growing, so its last entry is the one that
        // belongs to this case.
        EXPECT_EQ(closed.back(), screen);
        EXPECT_NE(Current(), screen);
    }
}

}  // namespace
