/*
 * Drives the compose window from a button press to the server's answer, with the real equipment
 * service sending the requests. A test clicks listed parts, presses a button, steps until idle and
 * then compares the request body, the client's models and what the window shows. The models are
 * shared by the service, the window and the test, so a check made before StepUntilIdle would still
 * see the state from before the answer. The last test leaves the window out and calls the
 * equipment model directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EquipComposeFixture.h"
#include "data/EquipServiceRmt.h"
#include "data/RmtServiceFixture.h"
#include "platform/EventLines.h"

namespace hangartest {
namespace {

namespace bj = boost::json;
using Strings = std::vector<std::string>;

// The compose window in the program's frame against the reference game server in this process: its
// requests go out through the real equipment service and the answers refresh it.
class EquipComposeServerTest : public modelstest::RmtServiceTest {
protected:
    void SetUp() override {
        RmtServiceTest::SetUp();
        Settings::Set(platform::EventLog::FileSetting.name, "");
        // The base SetUp has to run first, because the service is built from its equip, proxy and
        // common. The instance is set before any window opens, so that requests made by the window
        // find it.
        service = std::make_shared<EquipServiceRmt>(equip, proxy, common);
        EquipService::SetInstance(service);
        engine::RegisterRenderTypes();
        engine::RegisterCameraTypes();
        engine::RegisterUITypes();
        RegisterFoundationTypes();
        Ombrel::UIFramework::InstallFrameTypes();
        RegisterStandIns();
        InstallScreenCommonTypes();
        InstallSmallWidgetTypes();
        InstallHangarScreenTypes();
        AAResources::Install();
        hubReg = std::make_unique<testsupport::ContextDouble<IHubGameController>>(&hub);
        scriptsReg = std::make_unique<testsupport::ContextDouble<IScreenScripts>>(&scripts);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto* settings = engine::AssetCatalog::LoadAsset<Ombrel::UIFramework::UISettings>("UIPrefabs/UISettings");
        ASSERT_NE(settings, nullptr);
        front = engine::GameObject::Create("UIManager")->AddComponent<Veltrane::UIManager>();
        front->uiFrame = settings->CreateUIInstance(nullptr);
        frame = front->frame();
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override {
        // The doubles go before the base fixture is torn down, and the static instance is cleared
        // as well as the member, since either reference would keep the service alive beyond the
        // models it was built from.
        scriptsReg.reset();
        hubReg.reset();
        EquipService::SetInstance(nullptr);
        service.reset();
        RmtServiceTest::TearDown();
        Settings::Reset();
    }

    // A missing window is only recorded as a failure here and null is returned, so callers assert
    // on the result before using it.
    EquipComposeVC* Open() {
        frame->OpenWindow("EquipComposeView", std::make_shared<EquipComposeProperties>());
        Step(2);
        auto* vc = dynamic_cast<EquipComposeVC*>(frame->WindowLayer()->Find("EquipComposeView"));
        EXPECT_NE(vc, nullptr);
        return vc;
    }
    // The three frames run whether or not the press was accepted. They are not enough to count on
    // an answer, which is why tests that send a request go on with StepUntilIdle.
    bool Press(const std::string& path) {
        const auto result = Ombrel::UIFramework::ScreenDump::Press(*frame, "EquipComposeView/" + path);
        Step(3);
        return result.accepted;
    }
    // Finds the entry by entity id, because its index changes whenever the list is rebuilt. The
    // position in ListedInfos is also the item index in the list view.
    static void ClickPart(EquipComposeVC* vc, int32_t entityId) {
        const auto infos = vc->ListedInfos();
        for (size_t i = 0; i < infos.size(); ++i)
            if (infos[i].isEquip() && infos[i].equipEntityId == entityId) {
                vc->m_EquipListView->onItemPointerClick.Invoke(vc->m_EquipListView->GetItem(static_cast<int32_t>(i)));
                return;
            }
        ADD_FAILURE() << "part " << entityId << " is not listed";
    }
    // Counts events with exactly this name from the mark on; the mark is the number of log lines
    // taken before the action under test.
    size_t Logged(size_t mark, const std::string& name) {
        size_t n = 0;
        for (const auto& l : platformtest::LoggedSince(mark)) n += l.name == name ? 1 : 0;
        return n;
    }

    std::shared_ptr<EquipServiceRmt> service;
    testsupport::HubRecorder hub;
    testsupport::FakeScreenScripts scripts;
    std::unique_ptr<testsupport::ContextDouble<IHubGameController>> hubReg;
    std::unique_ptr<testsupport::ContextDouble<IScreenScripts>> scriptsReg;
    Veltrane::UIManager* front = nullptr;
    Ombrel::UIFramework::UIFrame* frame = nullptr;
};

TEST_F(EquipComposeServerTest, AComposeGoesOutWithTheChosenPartsAndItsAnswerShowsTheNewGrade) {
    EquipComposeVC* vc = Open();
    ASSERT_NE(vc, nullptr);
    // The first part clicked becomes the main part, and the next two fill the remaining places.
    // The request names them in this order, main part first.
    ClickPart(vc, 11);
    ClickPart(vc, 12);
    ClickPart(vc, 14);
    ASSERT_TRUE(vc->IsComposeFull());
    const size_t mark = platform::EventLog::Lines().size();
    ASSERT_TRUE(Press("ComposeView/ComposeBtn"));
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(bj::serialize(LastBody("EQUIP_GRADE_UPGRADE").at("equip_ids")), "[11,12,14]");
    // Part 11 rises from grade 1 to 2 and keeps its id, while the copies are consumed, so looking
    // up 12 gives null.
    EXPECT_EQ(equip->GetOwnedEquipEntity(11)->gr, 2);
    EXPECT_EQ(equip->GetOwnedEquipEntity(12), nullptr);
    EXPECT_TRUE(vc->composed);
    EXPECT_TRUE(vc->m_MergeAnimationPop->activeSelf());
    EXPECT_EQ(vc->m_ComposedPlaceView->m_EntityIV.equipEntityId, 11);
    EXPECT_EQ(Logged(mark, "EquipUpgradeGrade"), 1u);
    EXPECT_TRUE(LocalEqualsServer());

    // Once the popup is done the list holds what the server left: 11 at grade 2 and 13 (and the material).
    Step(static_cast<int>((EquipComposeVC::kMergeAnimationFallbackSec + 0.2f) / kFrame));
    EXPECT_FALSE(vc->composed);
    std::vector<int32_t> listed;
    for (const auto& info : vc->ListedInfos())
        if (info.isEquip()) listed.push_back(info.equipEntityId);
    EXPECT_EQ(listed, (std::vector<int32_t>{11, 13}));
}

TEST_F(EquipComposeServerTest, ARefusedComposeLeavesThePlacesAsTheyWere) {
    EquipComposeVC* vc = Open();
    ASSERT_NE(vc, nullptr);
    ClickPart(vc, 11);
    ClickPart(vc, 12);
    ClickPart(vc, 14);
    // The server no longer holds part 14: it refuses, and nothing on screen changes.
    server.Update([](auto& s) {
        // Only the server's copy is changed. The client still owns part 14, so the window counts
        // its places as full and lets the request go out.
        bj::array& owned = s.players.at(kRmtPlayer).data["airEquipData"].as_object()["owned_equip_comps"].as_array();
        owned.erase(owned.end() - 1);
    });
    // Acceptance means that the button took the press; the refusal comes later, with the answer.
    ASSERT_TRUE(Press("ComposeView/ComposeBtn"));
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_FALSE(vc->composed);
    EXPECT_TRUE(vc->IsComposeFull());
    EXPECT_EQ(equip->GetOwnedEquipEntity(11)->gr, 1);
}

TEST_F(EquipComposeServerTest, ATransferGoesOutFreeThenPaidAndItsAnswerShowsTheTradedGrades) {
    // Both parts are of component 120 and differ in grade, 4 against 5, so a trade can be seen in
    // the model afterwards.
    Seed(R"({
        "airItemData": {"item_diamond": 500},
        "airEquipData": {"owned_equip_comps": [{"id": 21, "comp_id": 120, "lv": 3, "gr": 4},
                                               {"id": 22, "comp_id": 120, "lv": 1, "gr": 5}],
                         "equip_place_main": 0},
        "airCoreData": {"curr_level": 5, "fighter_id": 1,
                        "fighter_records": [{"id": 1, "level": 1, "star": 0, "star_progress": 0.0,
                                             "energy": 0, "next_energy_recover_time": 0}]}
    })");
    EquipComposeVC* vc = Open();
    ASSERT_NE(vc, nullptr);
    ASSERT_TRUE(Press("Tabs/ChangeTab"));
    // Choosing the tab asks the server how many transfers were made, and the free label can be
    // checked only once that count has arrived.
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Requests("EQUIP_GET_EXCHANGE_NUM"), 1u);
    EXPECT_TRUE(vc->m_FreeBtnContent->activeSelf());

    // Part 22 is clicked first and so is the main part, although it has the higher grade. After
    // the trade 22 holds grade 4 and 21 holds grade 5.
    ClickPart(vc, 22);
    ClickPart(vc, 21);
    ASSERT_TRUE(Press("ChangeView/ChangeBtn"));
    ASSERT_TRUE(StepUntilIdle());
    const bj::object body = LastBody("EQUIP_EXCHANGE");
    EXPECT_EQ(body.at("main_equip_id"), 22);
    EXPECT_EQ(body.at("assistant_equip_id"), 21);
    EXPECT_EQ(body.at("isFree"), true);
    EXPECT_EQ(equip->GetOwnedEquipEntity(22)->gr, 4);
    EXPECT_EQ(equip->GetOwnedEquipEntity(21)->gr, 5);
    ASSERT_FALSE(scripts.openedWindows.empty());
    EXPECT_EQ(scripts.openedWindows.back().first, "EquipChangeResultView");
    EXPECT_TRUE(vc->currChagneItemViewInfo.empty()) << "the tab was rebuilt";
    EXPECT_NE(std::find(analytics->calls.begin(), analytics->calls.end(), std::string("equip change")),
              analytics->calls.end());
    EXPECT_TRUE(LocalEqualsServer());

    // The free transfer is used up: the next one costs diamonds, confirmed without the day's tip.
    equip->GetChangeEquipNum();
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_FALSE(vc->m_FreeBtnContent->activeSelf()) << "the count's broadcast refreshed the header";
    proxy->tipsNeeded = false;
    // The roles are swapped for the second transfer. The first one was free, so exactly one cost
    // is missing from the 500 diamonds at the end.
    ClickPart(vc, 21);
    ClickPart(vc, 22);
    ASSERT_TRUE(Press("ChangeView/ChangeBtn"));
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(LastBody("EQUIP_EXCHANGE").at("isFree"), false);
    EXPECT_EQ(common->DiamondCount(), 500 - GameConst::EQUIP_TRANSFER_COST);
    EXPECT_TRUE(LocalEqualsServer());
}

// The server raises a part only when the copies and the stand-in materials sent fill what its grade asks
// for, every one of them is held and no part is named twice.
TEST_F(EquipComposeServerTest, TheServerChecksWhatAGradeUpgradeConsumes) {
    struct Case {
        const char* name;
        std::vector<int32_t> ids;
        std::vector<PrstData::PieceRecord> mats;
        // The grade of part 11 and the held count of material 1 once the server has answered.
        int32_t gradeAfter;
        int32_t materialsAfter;
    };
    // Part 11 at grade 1 needs two more pieces. Parts 11 and 12 give one, and naming 12 twice does
    // not make it two. Asking for 41 of the 40 materials held changes nothing, not even the
    // copies. One copy and one material make two, so the grade becomes 2 and 40 - 1 = 39 materials
    // are left.
    const std::vector<Case> cases = {
        {"one copy short", {11, 12}, {}, 1, 40},
        {"the same copy twice", {11, 12, 12}, {}, 1, 40},
        {"more materials than held", {11, 12}, {PrstData::PieceRecord(2, 1, 41)}, 1, 40},
        {"one copy and one material", {11, 12}, {PrstData::PieceRecord(2, 1, 1)}, 2, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded again for each case, so that what one case consumed is not missing in the next.
        Seed(kSeed);
        // Sent through the model because the window would hold back a request whose places are not
        // filled, and the server's own check would never be reached.
        equip->UpgradeGradeEquipComp(c.ids, c.mats);
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(equip->GetOwnedEquipEntity(11)->gr, c.gradeAfter);
        EXPECT_EQ(common->GetPieceCount(PrstData::ItemPieceType::Equip, 1), c.materialsAfter);
        EXPECT_TRUE(LocalEqualsServer());
    }
}

}  // namespace
}  // namespace hangartest
