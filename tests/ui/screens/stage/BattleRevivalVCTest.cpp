/*
 * Checks a revival offer that counts down five seconds and passes its outcome to callbacks.
 * Offer() builds callbacks that append a line to `stage`, Open() shows the window with them, and
 * the tests then press a button or let time run and compare `stage` as an ordered log. A test that
 * opens the window again clears `stage` first, while `diamonds` carries over between openings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/GameConst.h"
#include "RewardPopFixture.h"
#include "ui/screens/stage/BattleRevivalVC.h"

namespace {

using Veltrane::UI::BattleRevivalVC;
using Strings = std::vector<std::string>;

// The offer over a stage that notes each answer; its diamond revival succeeds while diamonds last.
class BattleRevivalTest : public rewardpoptest::RewardPopTest {
protected:
    // Flag 1 offers half health, other flags full health. The health is noted as a whole
    // percentage: 0.5 * 100 gives "revive 50%". A callback returns true when its action was
    // carried out; the window closes on that and stays open when the diamond revival returns
    // false.
    std::shared_ptr<BattleRevivalProperties> Offer(int32_t flag) {
        auto p = std::make_shared<BattleRevivalProperties>();
        p->flag = flag;
        p->revivalHpPct = flag == 1 ? 0.5f : 1.0f;
        p->FreeRevivalPlayer = [this](float hp) {
            stage.push_back("revive " + std::to_string(static_cast<int>(hp * 100)) + "%");
            return true;
        };
        p->DiamondRevivalPlayer = [this] {
            // Compared before anything is deducted, so a refusal leaves the balance as it was and
            // it can't drop below zero.
            if (diamonds < GameConst::REVIVAL_COST_DIAMOND) {
                stage.push_back("diamond_not_enough");
                return false;
            }
            diamonds -= GameConst::REVIVAL_COST_DIAMOND;
            stage.push_back("revive by diamonds");
            return true;
        };
        p->ShowGameOverView = [this] {
            stage.push_back("stage lost");
            return true;
        };
        return p;
    }
    BattleRevivalVC* Open(int32_t flag) {
        frame->OpenWindow("BattleRevivalView", Offer(flag));
        Frames().Frames(1);
        return Window<BattleRevivalVC>("BattleRevivalView");
    }
    bool Shows() const { return CurrentWindow() == "BattleRevivalView"; }

    int32_t diamonds = 0;
};

TEST_F(BattleRevivalTest, AnOfferNobodyAnswersEndsByItsCountdown) {
    struct Case {
        int32_t flag;
        Strings answer;
        Strings shown, hidden;
    };
    // Left alone, flag 1 ends in the free half-health revival and flag 0 in the lost stage. The
    // two layouts are mirror images: what one shows, the other hides.
    const Case cases[] = {
        {1, {"revive 50%"}, {"ExtraBtn", "ExtraTitle", "ExtraDesc"}, {"DiamondBtn", "WatchVideoBtn", "Title"}},
        {0, {"stage lost"}, {"DiamondBtn", "WatchVideoBtn", "Title"}, {"ExtraBtn", "ExtraTitle", "ExtraDesc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("flag " + std::to_string(c.flag));
        stage.clear();
        BattleRevivalVC* vc = Open(c.flag);
        ASSERT_NE(vc, nullptr);
        for (const std::string& name : c.shown) EXPECT_TRUE(vc->transform()->Find(name)->gameObject()->activeSelf()) << name;
        for (const std::string& name : c.hidden) EXPECT_FALSE(vc->transform()->Find(name)->gameObject()->activeSelf()) << name;
        EXPECT_EQ(vc->m_CDText->text(), "5");
        EXPECT_EQ(vc->m_DiamondText->text(), std::to_string(GameConst::REVIVAL_COST_DIAMOND));
        // About 3.5 of the 5 seconds remain and the text reads 4, so a started second counts as a
        // whole one. The next steps bring the total to 4.8 s, just short of the end, and then to
        // 5.2 s, just past it.
        StepSeconds(1.5f);
        EXPECT_EQ(vc->m_CDText->text(), "4");
        StepSeconds(3.3f);
        EXPECT_TRUE(stage.empty()) << "still counting";
        EXPECT_TRUE(Shows());
        StepSeconds(0.4f);
        EXPECT_EQ(stage, c.answer);
        EXPECT_FALSE(Shows());
        // Longer than a full countdown, so a timer still running after the close would add a
        // second answer.
        StepSeconds(6.0f);
        EXPECT_EQ(stage, c.answer) << "answered once";
    }
}

TEST_F(BattleRevivalTest, DiamondsReviveOnlyWhenOwnedAndARefusalKeepsCounting) {
    diamonds = GameConst::REVIVAL_COST_DIAMOND - 1;
    Open(0);
    StepSeconds(1.0f);
    ASSERT_EQ(Press("BattleRevivalView/DiamondBtn"), "");
    EXPECT_EQ(stage, (Strings{"diamond_not_enough"}));
    EXPECT_TRUE(Shows());
    // 1.0 + 4.2 = 5.2 s since the opening: the offer is over by now only if the refusal neither
    // paused nor restarted the countdown.
    StepSeconds(4.2f);
    EXPECT_EQ(stage, (Strings{"diamond_not_enough", "stage lost"})) << "the countdown went on";

    stage.clear();
    // Exactly the price is enough, and paying it leaves 0.
    diamonds = GameConst::REVIVAL_COST_DIAMOND;
    Open(0);
    ASSERT_EQ(Press("BattleRevivalView/DiamondBtn"), "");
    EXPECT_EQ(stage, (Strings{"revive by diamonds"}));
    EXPECT_EQ(diamonds, 0);
    EXPECT_FALSE(Shows());
    StepSeconds(6.0f);
    EXPECT_EQ(stage, (Strings{"revive by diamonds"}));

    stage.clear();
    Open(0);
    // Closing by hand gives the same answer as letting the flag 0 offer run out.
    ASSERT_EQ(Press("BattleRevivalView/CloseButton"), "");
    EXPECT_EQ(stage, (Strings{"stage lost"}));
}

TEST_F(BattleRevivalTest, AVideoRevivesAndAFailedOneResumesTheCountdownWhereItStood) {
    // The outcome is set before the button is pressed, since the press is what asks for the video.
    Video("fail");
    BattleRevivalVC* vc = Open(0);
    ASSERT_NE(vc, nullptr);
    StepSeconds(2.0f);
    ASSERT_EQ(Press("BattleRevivalView/WatchVideoBtn"), "");
    const float left = vc->curCDTime;
    AwaitVideo();
    EXPECT_TRUE(stage.empty());
    EXPECT_TRUE(vc->isStartCD);
    EXPECT_TRUE(vc->m_WatchVideoBtn->interactable());
    // Paused while the video was asked for, then on from there.
    EXPECT_LE(vc->curCDTime, left);
    // The margin of 0.2 s leaves room for frames that count down around the wait.
    EXPECT_GT(vc->curCDTime, left - 0.2f);
    // The two steps add up to left + 0.1 s, so the end falls between them; a countdown restarted
    // at 5 would still be running after both.
    StepSeconds(left - 0.5f);
    EXPECT_TRUE(stage.empty());
    StepSeconds(0.6f);
    EXPECT_EQ(stage, (Strings{"stage lost"}));

    stage.clear();
    Video("reward");
    Open(0);
    StepSeconds(1.0f);
    ASSERT_EQ(Press("BattleRevivalView/WatchVideoBtn"), "");
    AwaitVideo();
    // A watched video goes through the free revival callback, with the full health of flag 0.
    EXPECT_EQ(stage, (Strings{"revive 100%"}));
    EXPECT_FALSE(Shows());
}

}  // namespace
