#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "config/BaseConfig.h"
#include "config/GameConst.h"
#include "data/BattleModel.h"
#include "data/ModelsFixture.h"
#include "data/PrstRecords.h"
#include "data/RemoteModelProxy.h"
#include "data/ServerModelsFixture.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Instantiate.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"
#include "platform/PlatformController.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/PopupProperties.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/shop/ContinueBattleVC.h"
#include "ui/screens/shop/RateMeVC.h"
#include "ui/screens/shop/ServiceRequestTestView.h"
#include "ui/screens/shop/SettingVC.h"
#include "ui/screens/shop/ShopScreenTypes.h"

namespace {

void InstallTypes() {
    engine::RegisterRenderTypes();
    engine::RegisterUITypes();
    Ombrel::UIFramework::InstallFrameTypes();
    InstallSmallWidgetTypes();
    InstallShopScreenTypes();
}

// Counts a window's requests to close (outside a frame no layer answers them).
struct CloseWatch {
    int closes = 0;
    void OnClose(Ombrel::UIFramework::IUIScreenController*) { ++closes; }
};

// A window made from the program's template, outside a frame.
template <class T>
T* Make(const std::string& id) {
    engine::GameObject* go = Ombrel::UIFramework::UISettings::InstantiateScreen(id);
    T* vc = go != nullptr ? go->GetComponent<T>() : nullptr;
    if (vc != nullptr) vc->SetScreenId(id);
    return vc;
}

class SystemWindowsModelsTest : public modelstest::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        StartModels();
        InstallTypes();
    }
    std::shared_ptr<SettingProperties> SettingRecord() {
        auto r = std::make_shared<SettingProperties>();
        IModelProxy* p = activeProxy.get();
        r->getMusic = [p] { return p->MusicOn(); };
        r->setMusic = [p](bool on) { p->SetMusicOn(on); };
        r->getSound = [p] { return p->SoundOn(); };
        r->setSound = [p](bool on) { p->SetSoundOn(on); };
        r->getShake = [p] { return p->ShakeOn(); };
        r->setShake = [p](bool on) { p->SetShakeOn(on); };
        r->getShowDmg = [p] { return p->ShowDmgOn(); };
        r->setShowDmg = [p](bool on) { p->SetShowDmgOn(on); };
        return r;
    }
};

// The switches are the player's stored settings: turned off in the window, they are still off in the
// window of the next run, which reads them from the store again.
TEST_F(SystemWindowsModelsTest, SwitchesTurnedInTheWindowStayTurnedAfterARestart) {
    SettingVC* vc = Make<SettingVC>("SettingView");
    ASSERT_NE(vc, nullptr);
    vc->Show(SettingRecord());
    Step();
    const auto toggles = [&vc] {
        return std::vector<SettingToggle*>{vc->m_MusicT.get(), vc->m_SoundT.get(), vc->m_ShakeT.get(),
                                           vc->m_DmgT.get()};
    };
    const std::vector<bool> before = {activeProxy->MusicOn(), activeProxy->SoundOn(), activeProxy->ShakeOn(),
                                      activeProxy->ShowDmgOn()};
    for (size_t i = 0; i < before.size(); ++i) {
        SettingToggle* t = toggles()[i];
        ASSERT_EQ(t->CurState(), before[i]);
        t->m_Btn->onClick().Invoke();
        EXPECT_EQ(t->CurState(), !before[i]);
    }
    engine::Object::DestroyImmediate(vc->gameObject());

    StartModels();  // the next run: the models read the stored records again
    const std::vector<bool> after = {activeProxy->MusicOn(), activeProxy->SoundOn(), activeProxy->ShakeOn(),
                                     activeProxy->ShowDmgOn()};
    vc = Make<SettingVC>("SettingView");
    ASSERT_NE(vc, nullptr);
    vc->Show(SettingRecord());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i], !before[i]) << i;
        EXPECT_EQ(toggles()[i]->CurState(), !before[i]) << i;
    }
    engine::Object::DestroyImmediate(vc->gameObject());
}

// Confirm closes and resumes the stored stage; cancel closes and drops it from the stored records (only
// when opened with the model proxy, as the start-up opens it).
TEST_F(SystemWindowsModelsTest, TheResumePromptResumesOrDropsTheStoredStage) {
    struct Case {
        const char* press;
        bool withProxy;
        bool resumed, kept;
    };
    for (const Case& c : {Case{"confirm", true, true, true}, Case{"cancel", true, false, false},
                          Case{"cancel", false, false, true}}) {
        SCOPED_TRACE(std::string(c.press) + (c.withProxy ? " with the proxy" : " without it"));
        PrstData::BattlingPrstData stored;
        stored.stageId = 10005;
        stored.waveIndex = 2;
        battle->SetBattlingData(stored);
        ASSERT_TRUE(battle->HasBattlingStage());
        ContinueBattleVC* vc = Make<ContinueBattleVC>("ContinueBattleView");
        ASSERT_NE(vc, nullptr);
        int resumed = 0;
        auto p = std::make_shared<ContinueBattleProperties>();
        p->ContinueBattle = [&resumed] { ++resumed; };
        if (c.withProxy) p->userData = activeProxy;
        vc->Show(p);
        Step();
        CloseWatch watch;
        vc->CloseRequest().AddListener<&CloseWatch::OnClose>(&watch);
        if (std::string(c.press) == "confirm")
            vc->m_ConfirmBtn->onClick().Invoke();
        else
            vc->m_CancelBtn->onClick().Invoke();
        Step();
        EXPECT_EQ(watch.closes, 1) << "the window asked to close";
        EXPECT_EQ(resumed, c.resumed ? 1 : 0);
        EXPECT_EQ(battle->HasBattlingStage(), c.kept);
        // What is stored says the same to the next run.
        StartModels();
        EXPECT_EQ(battle->HasBattlingStage(), c.kept);
        battle->ClearBattlingStage(true);
        engine::Object::DestroyImmediate(vc->gameObject());
    }
}

// The rating reward goes to the reference game server as "GET_REWARD" 99001, which grants it once per
// player: a second rating is refused there and the player keeps what the first gave.
class RateRewardServerTest : public modelstest::ServerModelsTest {
protected:
    void SetUp() override {
        ServerModelsTest::SetUp();
        InstallTypes();
        remote = std::make_shared<RemoteModelProxy>();
        remote->Preinit(hub);
        remote->Init();
        rewardId = GameConst::SCORE_REWARD_ITEM_ID;
        GameConst::SCORE_REWARD_ITEM_ID = 1004;  // one diamond
        Tarvolin::PlatformContorller::PlatformController::SetInst(
            std::make_shared<Tarvolin::PlatformContorller::PlatformController>());
    }
    void TearDown() override {
        Tarvolin::PlatformContorller::PlatformController::SetInst(nullptr);
        GameConst::SCORE_REWARD_ITEM_ID = rewardId;
        remote.reset();
        ServerModelsTest::TearDown();
    }
    std::shared_ptr<RemoteModelProxy> remote;
    int32_t rewardId = 0;
};

TEST_F(RateRewardServerTest, TheReferenceServerGrantsTheRatingRewardOncePerPlayer) {
    RateMeVC* vc = Make<RateMeVC>("RateMeView");
    ASSERT_NE(vc, nullptr);
    const int32_t diamonds = common->DiamondCount();
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        auto p = std::make_shared<RateMeProperties>();
        p->baseConfig = GameContext::Retrieve<BaseConfig>();
        p->userData = remote;
        vc->Show(p);
        Step();
        vc->m_YesBtn1->onClick().Invoke();
        EXPECT_EQ(vc->m_RewardCountText->text(), "1");
        vc->m_YesBtn2->onClick().Invoke();
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_TRUE(remote->IsRated());
    }
    EXPECT_EQ(Requests("GET_REWARD"), 2u);
    EXPECT_EQ(common->DiamondCount(), diamonds + 1) << "the second rating is refused";
    engine::Object::DestroyImmediate(vc->gameObject());
}

}  // namespace

// The request test bench is a developer tool: a release build has none to test.
#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD
namespace {

namespace bj = boost::json;

// The request test bench from its template under a canvas, against the reference game server.
class RequestBenchTest : public modelstest::ServerModelsTest {
protected:
    void SetUp() override {
        ServerModelsTest::SetUp();
        InstallTypes();
        root = engine::GameObject::Create("DevTools");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::GraphicRaycaster>();
        if (engine::EventSystem::current() == nullptr)
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto* tmpl = engine::AssetCatalog::LoadAsset<engine::GameObject>("DevTools/ServiceRequestTestView");
        ASSERT_NE(tmpl, nullptr);
        engine::GameObject* view = engine::Instantiate(tmpl, root->transform());
        view->SetName("ServiceRequestTestView");
        bench = view->GetComponent<ServiceRequestTestView>();
        ASSERT_NE(bench, nullptr);
        Step();
    }
    void Fill(const std::string& field, const std::string& text) {
        const auto r = Ombrel::UIFramework::ScreenDump::Fill(*root, "ServiceRequestTestView/" + field, text);
        ASSERT_TRUE(r.accepted) << r.message;
    }
    void Press(const std::string& button) {
        const auto r = Ombrel::UIFramework::ScreenDump::Press(*root, "ServiceRequestTestView/" + button);
        ASSERT_TRUE(r.accepted) << r.message;
        Step(2);  // the tap lands in the event system's next frames
    }
    // The body of the first request of the operation, waiting a while for it.
    std::optional<bj::object> Sent(const std::string& opType) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            for (const auto& r : server.requests())
                if (r.opType == opType) return bj::parse(r.body).as_object();
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::nullopt;
    }

    engine::GameObject* root = nullptr;
    ServiceRequestTestView* bench = nullptr;
};

// Each button sends one request with the typed values; the login's battle carries the random equipment
// drawn from the bench's part ids with entity ids from 900000 up.
TEST_F(RequestBenchTest, EachButtonSendsItsRequestWithTheTypedValues) {
    Fill("GetStageRewardIdInput", "3");
    Fill("GetStageRewardRvInput", "1");
    Press("GetStageRewardBtn");
    const auto reward = Sent("GET_STAGE_REWARD");
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->at("stage_reward_id"), 3);
    EXPECT_EQ(reward->at("collect_by_rv"), 1);
    EXPECT_EQ(reward->at("playerID"), kPlayer);

    bench->equipCompIds = {101, 201};
    for (const auto& [field, value] : std::vector<std::pair<std::string, std::string>>{
             {"OfflineStageIdInput", "10005"}, {"OfflinePassedWaveInput", "4"}, {"OfflineAcquiredExpInput", "9000000000"},
             {"OfflineAcquiredEquipCountInput", "2"}, {"OfflineConsumedEnergyInput", "5"}})
        Fill(field, value);
    Press("LoginBtn");
    const auto login = Sent("LOGIN");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->at("os"), "android");
    const bj::object& info = login->at("offlineBattleInfo").as_object();
    EXPECT_EQ(info.at("consumed_energy"), 5);
    const bj::object& stage = info.at("battle_stages").as_array().at(0).as_object();
    EXPECT_EQ(stage.at("stage_id"), 10005);
    EXPECT_EQ(stage.at("acquired_exp").to_number<int64_t>(), 9000000000LL);
    const bj::array& comps = stage.at("acquired_equip_comps").as_array();
    ASSERT_EQ(comps.size(), 2u);
    for (const auto& comp : comps) {
        const int64_t compId = comp.at("comp_id").to_number<int64_t>();
        EXPECT_TRUE(compId == 101 || compId == 201) << compId;
        EXPECT_GE(comp.at("id").to_number<int64_t>(), ServiceRequestTestView::kRandomEntityIdMin);
    }
}

// A numeric field without a number stops its button with a format error: nothing is sent.
TEST_F(RequestBenchTest, AFieldWithoutANumberStopsItsButtonWithAFormatError) {
    Fill("GetEnergyWayInput", "three");
    Press("GetEnergyBtn");
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "holds no number"))
        << testing::PrintToString(log().Messages(engine::LogType::Error));
    Fill("ConsumeEnergyCountInput", "2");
    Press("ConsumeEnergyBtn");
    const auto consumed = Sent("CONSUME_ITEM");
    ASSERT_TRUE(consumed);
    EXPECT_EQ(consumed->at("item_type"), 2) << "energy";
    EXPECT_EQ(consumed->at("consumed_count"), 2);
    EXPECT_EQ(Requests("GET_ENERGY"), 0u);
}

}  // namespace
#endif
