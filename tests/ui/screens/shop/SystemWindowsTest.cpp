#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SystemWindowsFixture.h"
#include "config/BaseConfig.h"
#include "config/GameConst.h"
#include "data/ModelEvents.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/ComponentTypes.h"
#include "engine/routine/Routine.h"
#include "platform/PlatformController.h"
#include "support/ProxyDoubles.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/PopupProperties.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/screens/shop/BackdoorVC.h"
#include "ui/screens/shop/DeveloperToolTypes.h"
#include "ui/screens/shop/ExitGameView.h"
#include "ui/screens/shop/InfoVC.h"
#include "ui/screens/shop/RateMeVC.h"

namespace systemtest {
namespace {

using Tarvolin::PlatformContorller::PlatformController;

// The proxy as the rate prompt reaches it: each reward collected, and the rated flag.
class RatingProxy : public testsupport::SilentModelProxy {
public:
    struct Collected {
        RewardType type;
        bool byRv;
        std::vector<QVConfig::ItemBundle> items;
        std::vector<QVConfig::EquipData::CompEntity> equipComps;
    };
    std::vector<Collected> collected;
    bool rated = false;

    void CollectReward(RewardType type, bool byRv, const std::vector<QVConfig::ItemBundle>& items,
                       const std::vector<QVConfig::EquipData::CompEntity>& equipComps,
                       const std::vector<int32_t>&) override {
        collected.push_back({type, byRv, items, equipComps});
    }
    bool IsRated() override { return rated; }
    void SetIsRated(bool v) override { rated = v; }
};

class ReviewPage : public PlatformController {
public:
    int opened = 0;
    void OpenWriteReviewPage() override { ++opened; }
};

class SmallWindowsTest : public SystemWindowsTest {
protected:
    void SetUp() override {
        SystemWindowsTest::SetUp();
        ASSERT_TRUE(LoadSampleTables());
        review = std::make_shared<ReviewPage>();
        PlatformController::SetInst(review);
        rewardId = GameConst::SCORE_REWARD_ITEM_ID;
    }
    void TearDown() override {
        Ombrel::UIFramework::UISettings::developerScreens = true;
        GameConst::SCORE_REWARD_ITEM_ID = rewardId;
        PlatformController::SetInst(nullptr);
        SystemWindowsTest::TearDown();
    }
    template <class T>
    T* OpenWindow(const std::string& id, std::shared_ptr<Ombrel::UIFramework::IWindowProperties> p) {
        frame->OpenWindow(id, std::move(p));
        Step();
        return Window<T>(id);
    }
    bool Closed(const std::string& id) const {
        return !shown.log.empty() && shown.log.back() == "close " + id;
    }

    std::shared_ptr<ReviewPage> review;
    int32_t rewardId = 0;
};

// The first box asks, the second shows the first reward's count; rating opens the review page, collects
// that reward once as the rating reward (no video doubling) and marks the player as rated. A rating
// group without a reward shows no count and still rates, collecting nothing.
TEST_F(SmallWindowsTest, RatingOpensTheReviewPageCollectsTheFirstRewardAndMarksThePlayerRated) {
    auto base = GameContext::Retrieve<BaseConfig>();
    struct Case {
        int32_t group;  // 1006: 100 of item 1008 alone; 1001: item 1001, 10 to 20; 0: no rating group
        std::string count;
        int32_t itemId;
    };
    for (const Case& c : {Case{1006, "100", 1008}, Case{1001, "10", 1001}, Case{0, "", 0}}) {
        SCOPED_TRACE(c.group);
        GameConst::SCORE_REWARD_ITEM_ID = c.group;
        auto proxy = std::make_shared<RatingProxy>();
        auto p = std::make_shared<RateMeProperties>();
        p->baseConfig = base;
        p->userData = proxy;
        RateMeVC* vc = OpenWindow<RateMeVC>("RateMeView", p);
        ASSERT_NE(vc, nullptr);
        EXPECT_TRUE(vc->m_FirstBox->activeSelf());
        EXPECT_FALSE(vc->m_SecondBox->activeSelf());
        ASSERT_TRUE(Press("RateMeView/FirstBox/YesBtn1")) << refusal;
        EXPECT_FALSE(vc->m_FirstBox->activeSelf());
        EXPECT_TRUE(vc->m_SecondBox->activeSelf());
        EXPECT_EQ(vc->m_RewardCountText->text(), c.count);

        const int reviews = review->opened;
        ASSERT_TRUE(Press("RateMeView/SecondBox/YesBtn2")) << refusal;
        EXPECT_EQ(review->opened, reviews + 1);
        EXPECT_TRUE(proxy->rated);
        EXPECT_TRUE(Closed("RateMeView"));
        if (c.itemId == 0) {
            EXPECT_TRUE(proxy->collected.empty()) << "nothing to collect";
            continue;
        }
        ASSERT_EQ(proxy->collected.size(), 1u);
        const RatingProxy::Collected& got = proxy->collected[0];
        EXPECT_EQ(got.type, RewardType::ForRate);
        EXPECT_FALSE(got.byRv);
        ASSERT_EQ(got.items.size(), 1u);
        EXPECT_EQ(got.items[0].itemType, base->GetItemDef(c.itemId)->type);
        EXPECT_EQ(std::to_string(got.items[0].itemCount), c.count);
        EXPECT_TRUE(got.equipComps.empty());
    }
}

// Close and cancel only close: nothing rated, nothing collected.
TEST_F(SmallWindowsTest, TheRatePromptsCloseAndCancelRateNothing) {
    GameConst::SCORE_REWARD_ITEM_ID = 1006;
    for (const char* path : {"RateMeView/CloseButton", "RateMeView/FirstBox/CancelBtn"}) {
        SCOPED_TRACE(path);
        auto proxy = std::make_shared<RatingProxy>();
        auto p = std::make_shared<RateMeProperties>();
        p->baseConfig = GameContext::Retrieve<BaseConfig>();
        p->userData = proxy;
        ASSERT_NE(OpenWindow<RateMeVC>("RateMeView", p), nullptr);
        ASSERT_TRUE(Press(path)) << refusal;
        EXPECT_TRUE(Closed("RateMeView"));
        EXPECT_FALSE(proxy->rated);
        EXPECT_TRUE(proxy->collected.empty());
        EXPECT_EQ(review->opened, 0);
    }
}

// The exit panel asks before quitting; when the account was logged in elsewhere it only tells so, with no
// way back. Confirm hides the panel and quits; cancel only hides it.
TEST_F(SmallWindowsTest, TheExitPanelAsksOrWhenForcedOnlyTells) {
    struct Case {
        bool force;
        const char* text;
        const char* press;
        bool exits;
    };
    for (const Case& c : {Case{false, "quit_info", "ExitGameView/ConfirmBtn", true},
                          Case{false, "quit_info", "ExitGameView/CancelBtn", false},
                          Case{true, "account_already_login", "ExitGameView/ConfirmBtn", true}}) {
        SCOPED_TRACE(std::string(c.text) + " " + c.press);
        int exits = 0;
        auto p = std::make_shared<ExitGameProperties>();
        p->isForce = c.force;
        p->ExitGame = [&exits] { ++exits; };
        frame->ShowPanel("ExitGameView", p);
        Step();
        auto* panel = dynamic_cast<ExitGameView*>(frame->PanelLayer()->GetScreen("ExitGameView"));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Label(panel->m_DescText.get())->key, c.text);
        EXPECT_EQ(Showing("ExitGameView/CancelBtn"), !c.force);
        ASSERT_TRUE(Press(c.press)) << refusal;
        EXPECT_FALSE(frame->IsPanelOpen("ExitGameView"));
        EXPECT_EQ(exits, c.exits ? 1 : 0);
    }
}

// The information window shows its title and text; the copy button shows only with a player id and
// copies exactly that id.
TEST_F(SmallWindowsTest, TheInformationWindowCopiesThePlayerIdOnlyWhenItHasOne) {
    for (const std::string id : {"p-0042", ""}) {
        SCOPED_TRACE("player id \"" + id + "\"");
        engine::GUIUtility::Reset();
        auto p = std::make_shared<InfoProperties>();
        p->tile = "User Info";
        p->message = "DeviceModel: x\nPlayerId: " + id + "\n";
        p->playerId = id;
        InfoVC* vc = OpenWindow<InfoVC>("InfoView", p);
        ASSERT_NE(vc, nullptr);
        EXPECT_EQ(vc->m_TileText->text(), "User Info");
        EXPECT_EQ(vc->m_MessageText->text(), p->message);
        EXPECT_EQ(Showing("InfoView/CopyPlayerIdBtn"), !id.empty());
        if (!id.empty()) {
            ASSERT_TRUE(Press("InfoView/CopyPlayerIdBtn")) << refusal;
            EXPECT_EQ(engine::GUIUtility::copies(), std::vector<std::string>{id});
        }
        ASSERT_TRUE(Press("InfoView/CloseButton")) << refusal;
        EXPECT_TRUE(Closed("InfoView"));
    }
}

#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD
// The console hands the typed line, also an empty one, to the interpreter and stays open with the text;
// reopened, it holds one handler. Close closes it.
TEST_F(SmallWindowsTest, TheConsoleHandsEachLineToTheInterpreterAndStaysOpen) {
    std::vector<std::string> lines;
    auto p = std::make_shared<BackdoorProperties>();
    p->executeCmdFunc = [&lines](const std::string& line) {
        lines.push_back(line);
        return false;
    };
    BackdoorVC* vc = OpenWindow<BackdoorVC>("BackdoorView", p);
    ASSERT_NE(vc, nullptr);
    ASSERT_TRUE(Press("BackdoorView/ExecuteBtn")) << refusal;
    vc->m_CmdInputField->SetText("fps 1");
    ASSERT_TRUE(Press("BackdoorView/ExecuteBtn"));
    EXPECT_EQ(lines, (std::vector<std::string>{"", "fps 1"}));
    EXPECT_EQ(CurrentWindow(), "BackdoorView");
    EXPECT_EQ(vc->m_CmdInputField->text(), "fps 1");

    OpenWindow<BackdoorVC>("BackdoorView", p);
    ASSERT_TRUE(Press("BackdoorView/ExecuteBtn"));
    EXPECT_EQ(lines.size(), 3u) << "one handler after a second opening";
    ASSERT_TRUE(Press("BackdoorView/CloseButton")) << refusal;
    EXPECT_TRUE(Closed("BackdoorView"));
}

// A developer build makes the three tools known to the templates (a release build's counterpart is in
// DeveloperToolsReleaseTest.cpp).
TEST_F(SmallWindowsTest, ADeveloperBuildRegistersTheThreeTools) {
    const std::vector<std::string> names = InstallDeveloperToolTypes();
    EXPECT_EQ(names, (std::vector<std::string>{"BackdoorVC", "SelectServerView", "ServiceRequestTestView"}));
    for (const std::string& name : names) EXPECT_NE(engine::ComponentTypes::Find(name), nullptr) << name;
}

#endif

// The console window is a developer-only entry of the screen registry: a build without the tools neither
// registers nor makes it, and makes the rest as before.
TEST_F(SmallWindowsTest, ABuildWithoutTheToolsLeavesTheConsoleOutOfTheFrame) {
    auto* registry = engine::AssetCatalog::LoadAsset<Ombrel::UIFramework::UISettings>("UIPrefabs/UISettings");
    ASSERT_NE(registry, nullptr);
    Ombrel::UIFramework::UISettings settings;
    for (const auto& v : registry->uiRegisterList)
        if (v.name == "BackdoorView" || v.name == "InfoView") settings.uiRegisterList.push_back(v);
    ASSERT_EQ(settings.uiRegisterList.size(), 2u);
#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD
    constexpr bool kToolsBuilt = true;
#else
    constexpr bool kToolsBuilt = false;
#endif
    for (const bool developer : {false, kToolsBuilt}) {
        SCOPED_TRACE(developer ? "developer build" : "release build");
        Ombrel::UIFramework::UISettings::developerScreens = developer;
        frame->uiRegisterDict.clear();
        engine::Coroutine preload = frame->StartCoroutine(settings.InstantiateScreens(frame, nullptr, 0));
        StepUntil([&] { return !preload.IsRunning(); });
        EXPECT_EQ(frame->uiRegisterDict.count("BackdoorView"), developer ? 1u : 0u);
        EXPECT_EQ(frame->IsScreenRegistered("BackdoorView"), developer);
        EXPECT_EQ(frame->uiRegisterDict.count("InfoView"), 1u);
    }
}

}  // namespace
}  // namespace systemtest
