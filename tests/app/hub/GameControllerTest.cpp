#include "app/hub/GameController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubFixture.h"
#include "config/GameConst.h"
#include "config/OtherConfig.h"
#include "data/PrstRecords.h"
#include "engine/audio/AudioListener.h"
#include "foundation/AudioManager.h"
#include "foundation/CameraCullingFixer.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "foundation/TapticEngine.h"
#include "ui/framework/TextLocalization.h"

namespace hub_test {
namespace {

using Veltrane::BattleCore::ViewBadgeFlag;

// ================= instance =================

TEST_F(HubTest, InstanceIsTheSceneControllerAndTheScreensReachIt) {
    EXPECT_EQ(GameController::Instance(), hub);
    EXPECT_EQ(IHubGameController::Current(), static_cast<IHubGameController*>(hub));
    GameController::ResetInstance();
    hub->gameObject()->SetActive(false);
    engine::Object::DestroyImmediate(hub->gameObject());
    GameController* made = GameController::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "[GameController]");
    EXPECT_EQ(GameController::Instance(), made);
    hub = made;
}

// ================= tick =================

// Frames of unscaled time, one after the other, and the ticks counted after each: the excess over a second
// is dropped, never carried, so a long frame gives one tick.
TEST_F(HubTest, OneTickPerSecondOfUnscaledTimeWithTheExcessDropped) {
    InitHub();
    std::vector<int32_t> broadcasts;
    const auto listener = MessageDispatcher::DelBroadcastDelivery1::FromLambda(
        this, [&broadcasts](TransArg now) { broadcasts.push_back(now.IntVal()); });
    MessageDispatcher::AddListener1(QVMessage::Common::OnTick, listener);
    struct Frame {
        float dt;
        int32_t ticks;
    };
    const std::vector<Frame> frames = {{0.5f, 0}, {0.49f, 0}, {0.51f, 1}, {2.5f, 2}, {0.9f, 2}, {0.25f, 3}};
    for (const Frame& f : frames) {
        Step(1, f.dt);
        EXPECT_EQ(hub->SessionSec(), f.ticks) << "after a frame of " << f.dt;
    }
    EXPECT_EQ(broadcasts, std::vector<int32_t>(3, clock->now));
    MessageDispatcher::RemoveListener1(QVMessage::Common::OnTick, listener);
}

// ================= energy =================

TEST_F(HubTest, OneBelowTheLimitAFullIntervalAgoRequestsAPointAfterShowingZero) {
    common->SetEnergyCount(GameConst::ENERGY_LIMIT - 1);
    common->SetLastPowerRcvrSec(clock->now - GameConst::ENERGY_RECOVER_INTERVAL + 1);
    InitHub();
    std::vector<std::string> order;
    hub->onEnergyRcvrTimeUpdate().AddListener(
        Veltrane::BattleCore::EnergyEvent::Listener::FromLambda(this, [&](int32_t sec) {
            order.push_back("countdown " + std::to_string(sec) + " after " + std::to_string(proxy->calls.size()));
        }));
    ++clock->now;
    Step(1, 1.0f);
    EXPECT_EQ(order, std::vector<std::string>{"countdown 0 after 0"});
    EXPECT_EQ(proxy->calls, std::vector<std::string>{"GetEnergy 1"});
    // The next request waits a full interval, unless the server's answer moves the start.
    proxy->calls.clear();
    clock->now += GameConst::ENERGY_RECOVER_INTERVAL - 1;
    Step(1, 1.0f);
    EXPECT_TRUE(proxy->calls.empty());
    EXPECT_EQ(hub->GetEnergyRcvrRemaining(), 1);
    common->SetLastPowerRcvrSec(clock->now - 100);
    proxy->onEnergyGot().Invoke(EnergyAcquireWay::AutoRecover);
    Step(1, 1.0f);
    EXPECT_EQ(hub->GetEnergyRcvrRemaining(), GameConst::ENERGY_RECOVER_INTERVAL - 100);
}

TEST_F(HubTest, AtTheLimitTheIntervalRestartsEveryTickSoTheFirstPointComesOneIntervalAfterDropping) {
    common->SetEnergyCount(GameConst::ENERGY_LIMIT);
    common->SetLastPowerRcvrSec(clock->now - 5000);
    InitHub();
    std::vector<int32_t> shown;
    hub->onEnergyRcvrTimeUpdate().AddListener(Veltrane::BattleCore::EnergyEvent::Listener::FromLambda(
        this, [&](int32_t sec) { shown.push_back(sec); }));
    for (int i = 0; i < 3; ++i) {
        clock->now += 10;
        Step(1, 1.0f);
    }
    const int32_t interval = GameConst::ENERGY_RECOVER_INTERVAL;
    EXPECT_EQ(shown, std::vector<int32_t>(3, interval));
    EXPECT_TRUE(proxy->calls.empty());
    common->SetEnergyCount(GameConst::ENERGY_LIMIT - 1);
    clock->now += interval - 1;
    Step(1, 1.0f);
    EXPECT_TRUE(proxy->calls.empty());
    ++clock->now;
    Step(1, 1.0f);
    EXPECT_EQ(proxy->calls, std::vector<std::string>{"GetEnergy 1"});
}

TEST_F(HubTest, BuyingEnergyWithDiamondsOrAVideo) {
    InitHub();
    common->SetDiamondCount(GameConst::ENERGY_DIAMOND_COST - 1);
    hub->DiamondBuyEnergy();
    EXPECT_EQ(tips, std::vector<std::string>{"diamond_not_enough"});
    EXPECT_TRUE(proxy->calls.empty());
    common->SetDiamondCount(GameConst::ENERGY_DIAMOND_COST);
    hub->DiamondBuyEnergy();
    EXPECT_EQ(proxy->calls, std::vector<std::string>{"GetEnergy 2"});

    proxy->calls.clear();
    EXPECT_TRUE(hub->ShowVideoByFreeEnergy());
    ASSERT_TRUE(platform->video);
    platform->video(false);
    EXPECT_TRUE(proxy->calls.empty());
    platform->video(true);
    EXPECT_EQ(proxy->calls, std::vector<std::string>{"GetEnergy 3"});

    // Energy got either way closes the purchase window; diamonds are reported as spent.
    platform->calls.clear();
    TakeScreens();
    proxy->onEnergyGot().Invoke(EnergyAcquireWay::Diamond);
    proxy->onEnergyGot().Invoke(EnergyAcquireWay::RewardedVideo);
    EXPECT_EQ(TakeScreens(), (std::vector<std::string>{"close BuyEnergyView", "close BuyEnergyView"}));
    EXPECT_EQ(platform->calls,
              std::vector<std::string>{"diamond cost 0 " + std::to_string(GameConst::ENERGY_DIAMOND_COST)});
}

// ================= day change, pause and resume =================

TEST_F(HubTest, EveryDayChangeTellsTheScriptsWithTrue) {
    InitHub();
    std::vector<std::string> sent;
    const auto listener = MessageDispatcher::DelMessageDelivery::FromLambda(
        this, [&](const MessageDispatcher::KeyValuesUpdate& kv) {
            if (kv.Key() == QVMessage::ProductController::OnLocalDayChanged)
                sent.push_back(std::to_string(kv.Key()) + " " + (std::any_cast<bool>(kv.Values()) ? "true" : "false"));
        });
    MessageDispatcher::AddListenerWithChannel(std::string(QVMessage::Receiver::ProductController), listener);
    clock->dayChanged.Invoke(1);
    clock->dayChanged.Invoke(3);
    EXPECT_EQ(sent, (std::vector<std::string>{"1010 true", "1010 true"}));
    MessageDispatcher::RemoveChannelListener(std::string(QVMessage::Receiver::ProductController), listener);
}

TEST_F(HubTest, PauseAddsThePlaySecondsOnceAndStopsTheTickUntilResume) {
    InitHub();
    common->SetPlayingTimeForOfflineReward(10);
    common->SetTotalGameTime(100);
    Step(1, 1.0f);
    Step(1, 1.0f);
    ASSERT_EQ(hub->SessionSec(), 2);
    clock->now += 50;
    hub->OnAppPauseOrQuit();
    // The quit that follows a pause finds the seconds counted already.
    hub->OnAppPauseOrQuit();
    EXPECT_EQ(common->PlayingTimeForOfflineReward(), 12);
    EXPECT_EQ(common->TotalGameTime(), 102);
    EXPECT_EQ(common->LastQuitGameTime(), clock->now);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"notifications init", "notifications clear",
                                                         "notifications schedule", "notifications clear",
                                                         "notifications schedule"}));
    Step(1, 1.0f);
    EXPECT_EQ(hub->SessionSec(), 0);

    platform->calls.clear();
    hub->OnAppResume();
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"notifications clear", "notifications register",
                                                         "app start"}));
    // A second resume without a pause between must not double the tick.
    hub->OnAppResume();
    Step(1, 1.0f);
    EXPECT_EQ(hub->SessionSec(), 1);
}

TEST_F(HubTest, APauseForAnAdOnlyPausesTheSound) {
    InitHub();
    Step(1, 1.0f);
    platform->calls.clear();
    clock->flag = IHubClock::PauseFlag::Ad;
    const int32_t played = common->TotalGameTime();
    hub->OnAppPauseOrQuit();
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_EQ(common->TotalGameTime(), played);
    EXPECT_TRUE(platform->calls.empty());
    Step(1, 1.0f);
    EXPECT_EQ(hub->SessionSec(), 2);
    hub->OnAppResume();
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(hub->SessionSec(), 2);
    EXPECT_TRUE(platform->calls.empty());
}

// ================= badges, settings, sounds =================

TEST_F(HubTest, EachDataChangeRaisesItsBadgeGroups) {
    InitHub();
    std::vector<int32_t> raised;
    hub->onViewBadgeStageChanged().AddListener(Veltrane::BattleCore::ViewBadgeStateEvent::Listener::FromLambda(
        this, [&](int32_t flags) { raised.push_back(flags); }));
    proxy->onCoreDataChanged().Invoke(1);
    proxy->onTalentDataChanged().Invoke(7);
    proxy->onActorDataChanged().Invoke(2);
    proxy->onEquipDataChanged().Invoke(1);
    EXPECT_EQ(raised, (std::vector<int32_t>{ViewBadgeFlag::StageAchieve | ViewBadgeFlag::TalentSkillUpgrade,
                                            ViewBadgeFlag::TalentSkillUpgrade, ViewBadgeFlag::Actor,
                                            ViewBadgeFlag::EquipUpgrade | ViewBadgeFlag::EquipCompose}));
    // Item changes wait a frame, then ask every badge to re-check.
    raised.clear();
    proxy->onItemDataChanged().Invoke(2);
    EXPECT_TRUE(raised.empty());
    Step();
    EXPECT_EQ(raised, std::vector<int32_t>{ViewBadgeFlag::All});
}

TEST_F(HubTest, SettingsGoToThePlayersRecordAndTheirSwitches) {
    InitHub();
    Veltrane::AudioManager* audio = Veltrane::AudioManager::Instance();
    for (bool on : {false, true}) {
        hub->SetMusicState(on);
        hub->SetSoundState(on);
        hub->SetShakeState(on);
        hub->SetShowDmgState(on);
        EXPECT_EQ(hub->GetMusicState(), on);
        EXPECT_EQ(hub->GetSoundState(), on);
        EXPECT_EQ(hub->GetShakeState(), on);
        EXPECT_EQ(hub->GetShowDmgState(), on);
        EXPECT_EQ(proxy->MusicOn(), on);
        EXPECT_EQ(audio->MusicIsOn(), on);
        EXPECT_EQ(audio->SoundIsOn(), on);
        EXPECT_EQ(Kestrum::Native::TapticEngine::enable, on);
    }
    const std::string other = common->CurrLanguage() == "en" ? "fr" : "en";
    hub->SetLanguage(other);
    EXPECT_EQ(hub->GetLanguage(), other);
    EXPECT_EQ(common->CurrLanguage(), other);
}

TEST_F(HubTest, SoundsPlayByTheirTemplatesType) {
    InitHub();
    auto sounds = GameContext::Retrieve<OtherConfig>();
    auto add = [&](int32_t id, int32_t type, const std::string& res) {
        auto row = std::make_shared<SoundTemplate>();
        row->id = id;
        row->type = type;
        row->res = res;
        sounds->soundDic[id] = row;
    };
    add(990001, 0, "hub_theme");
    add(990002, 5, "odd_kind");
    Veltrane::AudioManager* audio = Veltrane::AudioManager::Instance();
    hub->PlaySound(990001);
    EXPECT_EQ(audio->curBGMRes(), "hub_theme");
    hub->PlaySound(990002);
    hub->PlaySound(990999);
    hub->PreLoadSound(990999);
    EXPECT_EQ(audio->curBGMRes(), "hub_theme");
}

// ================= notices =================

TEST_F(HubTest, TheSyncTimeNoticeIsAPlainDialog) {
    InitHub();
    hub->StartGame();
    clock->syncTime.Invoke();
    const DialogViewParamDef* shown = Dialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->content, TextLocalization::GetLocalization("timesync_failed"));
    EXPECT_EQ(shown->title, "");
    EXPECT_FALSE(shown->needCancel);
    EXPECT_EQ(shown->confirmCallback, nullptr);
    // Started twice, the listener is there once.
    hub->StartGame();
    EXPECT_EQ(clock->syncTime.Count(), 1u);
}

TEST_F(HubTest, DataOutOfStepWithTheServerClosesTheWindowsAndShowsTheSyncErrorAFrameLater) {
    InitHub();
    std::vector<std::string> states;
    front->onNavigateViewStateChanged.AddListener(Veltrane::BattleCore::NavigateViewStateEvent::Listener::FromLambda(
        this, [&](bool info, bool nav) { states.push_back(std::to_string(info) + std::to_string(nav)); }));
    proxy->onUserDataVerifyNotCorrect().Invoke();
    EXPECT_EQ(states, std::vector<std::string>{"11"});
    EXPECT_EQ(Dialog(), nullptr);
    Step();
    const DialogViewParamDef* shown = Dialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->content, TextLocalization::GetLocalization("tips_sync_error"));
    EXPECT_FALSE(shown->needCancel);
}

}  // namespace
}  // namespace hub_test
