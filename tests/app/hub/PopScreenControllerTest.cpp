/*
 * Drives the popup queue through a sample frame and checks when queued screens open, wait and
 * leave. A test asks for screens through Queue, opens or closes windows on the frame, then
 * compares the order of shows in `shown` with the lists the queue keeps per trigger screen. After
 * Init the queue follows the frame, so closing the shown screen is what brings up the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hub/GuideManager.h"
#include "app/hub/PopScreenController.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/SampleFrameFixture.h"

namespace hub_test {
namespace {

using Ombrel::UIFramework::UIFrame;
using Ombrel::UIFramework::WindowProperties;

// The sample frame with its screens made: "SampleWindow" stands for the trigger screen, the dialog and the
// confirmation popup for the queued popups, "SampleQueuedWindow" for a window that is no popup.
class PopScreenControllerTest : public frametest::SampleFrameTest {
protected:
    static constexpr const char* kTrigger = "SampleWindow";
    static constexpr const char* kDialog = "NativeDialogView";
    static constexpr const char* kConfirm = "ConfirmationPopup";

    void SetUp() override {
        SampleFrameTest::SetUp();
        host->isLuaWindow = [](const std::string&) { return false; };
        Preload(nullptr);
        // Heard before the queue reacts, so a trigger is listed ahead of what it opens.
        frame->viewShow.AddListener([this](const std::string& id) { shown.push_back(id); });
        queue = PopScreenController::Instance();
        queue->Init(frame);
        // Counted rather than flagged, so a test can compare the number before and after a single
        // close.
        GuideManager::Instance()->checkGuide().AddListener([this] { ++guideChecks; });
    }

    // Gives the dialog and the confirmation popup their own record types and any other id a plain
    // WindowProperties. The caller states the current screen itself; the frame is not asked.
    void Queue(const char* id, const std::string& trigger, const std::string& current) {
        std::shared_ptr<Ombrel::UIFramework::IScreenProperties> props;
        if (std::string(id) == kDialog)
            props = std::make_shared<DialogViewProperties>();
        else if (std::string(id) == kConfirm)
            props = std::make_shared<ConfirmationPopupProperties>();
        else
            props = std::make_shared<WindowProperties>();
        queue->ShowPopScreenFromQueue(id, props, trigger, current);
    }
    // Counts the screen on show as well, since an entry stays listed until its close: two queued
    // popups give 2 although the first is already open. A trigger without an entry reads as 0, so
    // the tests hold whether the queue erases a finished list or leaves it empty.
    size_t Waiting(const std::string& trigger) const {
        const auto it = queue->triggerScreenDic.find(trigger);
        return it == queue->triggerScreenDic.end() ? 0 : it->second.size();
    }

    std::shared_ptr<PopScreenController> queue;
    std::vector<std::string> shown;
    int guideChecks = 0;
};

TEST_F(PopScreenControllerTest, WithoutATriggerTheScreenOpensAtOnceAndNothingIsQueued) {
    Queue(kDialog, "", kTrigger);
    EXPECT_EQ(shown, (std::vector<std::string>{kDialog}));
    EXPECT_TRUE(queue->triggerScreenDic.empty());
    EXPECT_FALSE(queue->CurScreenHasWindowToShow());
}

TEST_F(PopScreenControllerTest, QueuedScreensOpenOneAfterTheOtherOverTheCurrentTrigger) {
    frame->OpenWindow(kTrigger);
    // Drops the trigger's own show, so the lists below hold popups alone.
    shown.clear();
    Queue(kDialog, kTrigger, kTrigger);
    Queue(kConfirm, kTrigger, kTrigger);
    EXPECT_EQ(shown, (std::vector<std::string>{kDialog}));
    EXPECT_EQ(queue->currTriggerScreenId, kTrigger);
    EXPECT_TRUE(queue->CurScreenHasWindowToShow());

    // The close of a screen that is not the shown one removes nothing.
    frame->CloseWindow(kConfirm);
    EXPECT_EQ(Waiting(kTrigger), 2u);

    frame->CloseWindow(kDialog);
    EXPECT_EQ(shown, (std::vector<std::string>{kDialog, kConfirm}));
    EXPECT_EQ(Waiting(kTrigger), 1u);
    // Taken after the first close, so the increase must come from the close that empties the
    // queue.
    const int checksBefore = guideChecks;
    frame->CloseWindow(kConfirm);
    EXPECT_EQ(Waiting(kTrigger), 0u);
    EXPECT_EQ(queue->currTriggerScreenId, "");
    EXPECT_EQ(queue->currShownScreenId, "");
    EXPECT_GT(guideChecks, checksBefore);
    EXPECT_FALSE(queue->CurScreenHasWindowToShow());
}

TEST_F(PopScreenControllerTest, ScreensQueuedBehindAnotherScreenWaitUntilTheTriggerShows) {
    frame->OpenWindow("SampleQueuedWindow");
    Queue(kDialog, kTrigger, "SampleQueuedWindow");
    // An empty current screen does not match the trigger either, so this popup waits like the one
    // before.
    Queue(kConfirm, kTrigger, "");
    EXPECT_EQ(shown, (std::vector<std::string>{"SampleQueuedWindow"}));
    EXPECT_EQ(Waiting(kTrigger), 2u);
    EXPECT_FALSE(queue->CurScreenHasWindowToShow());
    frame->OpenWindow(kTrigger);
    // The trigger's show opens the first waiting popup; the second stays back until that one
    // closes.
    EXPECT_EQ(shown, (std::vector<std::string>{"SampleQueuedWindow", kTrigger, kDialog}));
    EXPECT_TRUE(queue->CurScreenHasWindowToShow());
}

TEST_F(PopScreenControllerTest, AWindowThatIsNoPopupIsLoggedAndQueuedAllTheSame) {
    frame->OpenWindow(kTrigger);
    Queue(kDialog, kTrigger, kTrigger);
    Queue("SampleQueuedWindow", kTrigger, kTrigger);
    EXPECT_TRUE(log().Contains("This Window is Not pop up style, can not put in this queue."));
    EXPECT_EQ(Waiting(kTrigger), 2u);
    frame->CloseWindow(kDialog);
    EXPECT_EQ(shown.back(), "SampleQueuedWindow");
}

}  // namespace
}  // namespace hub_test
