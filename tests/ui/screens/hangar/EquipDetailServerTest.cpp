/*
 * Drives the equipment detail window end to end: a press goes through EquipServiceRmt to an
 * in-process server, and its answer changes the local models, the window and the event log. Each
 * test seeds or reuses the server's state, shows one owned part, presses a control and waits with
 * StepUntilIdle before it checks anything that depends on the answer. Other screens the window
 * talks to remain the doubles of DetailRig.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EquipDetailFixture.h"
#include "config/GameConst.h"
#include "data/EquipServiceRmt.h"
#include "data/RmtServiceFixture.h"
#include "platform/EventLines.h"
#include "ui/framework/TextLocalization.h"

namespace hangartest {
namespace {

namespace bj = boost::json;

// The window against the reference game server in this process: its requests go out through the real
// equipment service and the answers refresh it.
class EquipDetailServerTest : public modelstest::RmtServiceTest {
protected:
    void SetUp() override {
        RmtServiceTest::SetUp();
        rig.Install();
        // Lets Press run this fixture's frames, two after each tap, so the click has landed when
        // Press returns.
        rig.step = [this](int frames) { Step(frames); };
        service = std::make_shared<EquipServiceRmt>(equip, proxy, common);
        EquipService::SetInstance(service);
    }
    void TearDown() override {
        // The window goes first, while the service and the models it was shown over still exist.
        rig.Remove();
        EquipService::SetInstance(nullptr);
        service.reset();
        RmtServiceTest::TearDown();
        // Install wrote the event log's file setting, which must not carry over into other tests.
        Settings::Reset();
    }
    // The mark is the number of log lines taken before the action, so events from opening the
    // window are not counted.
    std::vector<platformtest::Logged> Logged(size_t mark, const std::string& name) {
        std::vector<platformtest::Logged> out;
        for (const auto& l : platformtest::LoggedSince(mark))
            if (l.name == name) out.push_back(l);
        return out;
    }

    DetailRig rig;
    std::shared_ptr<EquipServiceRmt> service;
};

TEST_F(EquipDetailServerTest, AnUpgradeGoesOutAndItsAnswerRefreshesAndReports) {
    rig.Show(rig.Record(13));
    Step();
    ASSERT_EQ(rig.vc->levelInRating, 1);
    const int32_t stars = common->StarCount();
    const size_t mark = platform::EventLog::Lines().size();

    rig.Press("UpdBtn");
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(LastBody("UPGRADE_EQUIP").at("equip_id"), 13);
    EXPECT_EQ(rig.vc->levelInRating, 2) << "the answer refreshed the window";
    // Level 2 of the 10 that grade 1 allows.
    EXPECT_EQ(rig.vc->m_AttrLevelInfoText->aP, (LocalizationArgs{"2", "10"}));
    EXPECT_EQ(common->StarCount(), stars - 100) << "the server took the price the window checked";
    const auto levelUps = Logged(mark, "EquipLevelUp");
    ASSERT_EQ(levelUps.size(), 1u);
    // The level is the one after the upgrade, so the event is written from the answer and not from
    // the press.
    EXPECT_EQ(levelUps[0].PropsText(),
              R"({"entity_id":{"int":13},"comp_id":{"int":201},"rating":{"int":1},"level":{"int":2}})");
    EXPECT_TRUE(LocalEqualsServer());
}

// The tutorial's upgrade is free on the client's claim while the server's own record of the step is
// not past the tutorial; past it the claim is refused and nothing changes.
TEST_F(EquipDetailServerTest, TheTutorialsFreeUpgradeRestsOnTheServersRecordOfTheStep) {
    struct Case {
        int32_t storedStep;
        int32_t levelAfter;
    };
    // Steps -1 and 9 let the free upgrade through, taking level 1 to 2; step 15 leaves it at 1.
    for (const Case& c : {Case{-1, 2}, Case{9, 2}, Case{15, 1}}) {
        SCOPED_TRACE(testing::Message() << "the server holds step " << c.storedStep);
        // With no stars a paid upgrade could not pass, so a level gained here can only come from
        // the free claim.
        Seed(R"({"airItemData": {"item_star": 0},
                 "airEquipData": {"owned_equip_comps": [{"id": 31, "comp_id": 201, "lv": 1, "gr": 1}]},
                 "airCoreData": {"curr_level": 5, "fighter_id": 1, "curr_guide_id": )" +
             std::to_string(c.storedStep) + R"(,
                                 "fighter_records": [{"id": 1, "level": 1, "star": 0, "star_progress": 0.0,
                                                      "energy": 0, "next_energy_recover_time": 0}]}})");
        // The client stands on step 9 in every case; only the step the server holds differs.
        common->SetGuideId(GameConst::GUIDE_9);
        rig.Show(rig.Record(31));
        Step();
        rig.Press("UpdBtn");
        // The press itself moves the client's step, before any answer, so this holds for the
        // refused case too.
        EXPECT_EQ(common->GuideId(), GameConst::GUIDE_10);
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(LastBody("UPGRADE_EQUIP").at("isInGuide"), true);
        EXPECT_EQ(equip->GetOwnedEquipEntity(31)->lv, c.levelAfter);
        EXPECT_EQ(common->StarCount(), 0);
    }
}

TEST_F(EquipDetailServerTest, AGradeRestoreConfirmedInTheDialogGivesBackWhatItListed) {
    // The piece count starts at 0, so the 5 found at the end are exactly those returned.
    Seed(R"({
        "airItemData": {"item_star": 1000, "item_pieces": [{"piece_type": 2, "id": 1, "count": 0}]},
        "airEquipData": {"owned_equip_comps": [{"id": 21, "comp_id": 101, "lv": 3, "gr": 2}],
                         "equip_place_main": 21},
        "airCoreData": {"curr_level": 5, "fighter_id": 1,
                        "fighter_records": [{"id": 1, "level": 1, "star": 0, "star_progress": 0.0,
                                             "energy": 0, "next_energy_recover_time": 0}]}
    })");
    rig.Show(rig.Record(21));
    Step();
    const size_t mark = platform::EventLog::Lines().size();
    rig.Press("TopBtns/GradeRestoreBtn");
    // Five material pieces, a grade-1 copy of the part, the stars of levels 1 and 2.
    ASSERT_EQ(rig.hub.dialogCells.size(), 3u);
    ASSERT_TRUE(rig.hub.dialogConfirm);
    // The hub double only stores the confirm action; the request goes out when the test calls it.
    rig.hub.dialogConfirm();
    // The window asks to close on the confirm, without waiting for the server.
    EXPECT_EQ(rig.closes, std::vector<std::string>{"close"});
    ASSERT_TRUE(StepUntilIdle());

    EXPECT_EQ(Requests("EQUIP_GRADE_ROLLBACK"), 1u);
    const auto* restored = equip->GetOwnedEquipEntity(21);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->gr, 1);
    EXPECT_EQ(restored->lv, 1);
    EXPECT_EQ(common->GetPieceCount(PrstData::ItemPieceType::Equip, 1), 5);
    // Going from level 3 back to 1 returns the 100 stars of level 1 and the 200 of level 2.
    EXPECT_EQ(common->StarCount(), 1000 + 100 + 200);
    // Part 21 stays owned at grade 1, and the returned copy makes two of component 101.
    EXPECT_EQ(equip->GetOwnedEquipEntityCount(101), 2);
    EXPECT_EQ(Logged(mark, "EquipPreRollback").size(), 1u);
    EXPECT_EQ(Logged(mark, "EquipRollback").size(), 2u) << "the restored part and its copy";
    EXPECT_TRUE(LocalEqualsServer());
}

}  // namespace
}  // namespace hangartest
