/*
 * Drives the hub's GameController from start-up to shutdown and checks what reaches its
 * neighbours: the model proxy, the clock, the platform, the stage controller and the UI frame.
 * Most tests put values into the models, call a hub method or raise one of the events it listens
 * to, let frames pass with Step, and compare the short strings that the doubles recorded, so the
 * order of effects counts as well as their presence. InitHub has to run before tests that rely on
 * ticks or data events, while the battle tests get it from their SetUp. GameContext registrations,
 * the controllers' singletons and the GameConst values are shared process state, so a test that
 * changes them affects whatever runs on the same state afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "HubFixture.h"
#include "app/hub/ActivityController.h"
#include "app/hub/CombatPowerController.h"
#include "app/hub/GameController.h"
#include "app/hub/PopScreenController.h"
#include "config/ActivityConfig.h"
#include "config/FighterConfig.h"
#include "config/GameConst.h"
#include "config/ItemType.h"
#include "config/OtherConfig.h"
#include "data/PrstRecords.h"
#include "data/RmtUserData.h"
#include "data/RunningPrstData.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AudioManager.h"
#include "foundation/CameraCullingFixer.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "foundation/TapticEngine.h"
#include "stage/StageControllerBase.h"
#include "support/ContextDouble.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/BattleViewProperties.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/NavigationProperties.h"
#include "ui/framework/frame/PopupProperties.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/framework/frame/IFighterPanelHub.h"
#include "stage/FighterShowController.h"
#include "app/hub/FighterShowControllerHubShow.h"

namespace hub_test {
namespace {

using Veltrane::BattleCore::ViewBadgeFlag;

// ================= instance =================

TEST_F(HubTest, InstanceIsTheSceneControllerAndTheScreensReachIt) {
    // The scene's own controller must be the one returned; a second one made here would have none
    // of the fixture's wiring.
    EXPECT_EQ(GameController::Instance(), hub);
    EXPECT_EQ(GameContext::TryRetrieve<IHubGameController>().get(), static_cast<IHubGameController*>(hub));
    // The cached instance is dropped and the scene object destroyed, so the next Instance() call
    // finds no controller and has to build its own object. The bracketed name asserted below tells
    // that made object from the scene's.
    GameController::ResetInstance();
    hub->gameObject()->SetActive(false);
    engine::Object::DestroyImmediate(hub->gameObject());
    GameController* made = GameController::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "[GameController]");
    // A second call must return the controller just made; building one per call would split the
    // hub's state over several objects.
    EXPECT_EQ(GameController::Instance(), made);
    // The member still points at the destroyed component here, so it is set to the living one
    // before anything else uses it.
    hub = made;
}

// The screens find each of the hub's controllers in the game context, under its interface, while it lives:
// one made later is found, and once it is destroyed none is.
TEST_F(HubTest, TheScreensFindEachControllerWhileItLives) {
    // The fixture's hub goes first, since the loop expects each lookup to be empty before its
    // controller is made.
    GameController::ResetInstance();
    engine::Object::DestroyImmediate(hub->gameObject());
    hub = nullptr;
    struct Case {
        std::string name;
        // The second value is an untyped address, so the cast to the interface must happen before
        // it is stored. With several base classes, an interface part can lie at another address
        // than the whole object, and comparing the wrong one would fail for a correct
        // registration.
        std::function<std::pair<engine::GameObject*, const void*>()> make;  // its object, its interface
        std::function<const void*()> found;
    };
    const std::vector<Case> cases = {
        {"hub",
         [] {
             GameController* c = GameController::Instance();
             return std::pair<engine::GameObject*, const void*>(c->gameObject(),
                                                                static_cast<IHubGameController*>(c));
         },
         [] { return GameContext::TryRetrieve<IHubGameController>().get(); }},
        {"fighter screens' hub",
         [] {
             // The same class is made as in the first row but looked up under its other interface.
             // That this row's lookup starts out empty also shows that the controller destroyed in
             // the first row is not left behind under this interface.
             GameController* c = GameController::Instance();
             return std::pair<engine::GameObject*, const void*>(c->gameObject(), static_cast<IFighterPanelHub*>(c));
         },
         [] { return GameContext::TryRetrieve<IFighterPanelHub>().get(); }},
        {"activities",
         [] {
             ActivityController* c = ActivityController::Instance();
             return std::pair<engine::GameObject*, const void*>(c->gameObject(),
                                                                static_cast<IActivityController*>(c));
         },
         [] { return GameContext::TryRetrieve<IActivityController>().get(); }},
        {"combat power",
         [] {
             CombatPowerController* c = CombatPowerController::Instance();
             return std::pair<engine::GameObject*, const void*>(c->gameObject(),
                                                                static_cast<ICombatPowerController*>(c));
         },
         [] { return GameContext::TryRetrieve<ICombatPowerController>().get(); }},
    };
    // Each row goes through the same three states: nothing found, the made controller found,
    // nothing found after its object is destroyed. The last check matters most, because a leftover
    // registration would hand the screens a dangling pointer.
    for (const Case& c : cases) {
        EXPECT_EQ(c.found(), nullptr) << c.name;
        const auto [object, controller] = c.make();
        EXPECT_EQ(c.found(), controller) << c.name;
        engine::Object::DestroyImmediate(object);
        EXPECT_EQ(c.found(), nullptr) << c.name;
    }
}

// The fighter show window reaches the preview battle through the hub: none until a loaded scene holds one.
TEST_F(HubTest, TheFighterScreensFindThePreviewBattleOnceASceneHoldsIt) {
    // The registered adapter looks for the show in the loaded scenes when asked, so it can be
    // registered before any scene holds one.
    GameContext::Register<IFighterShowController>(std::make_shared<FighterShowControllerHubShow>());
    IFighterPanelHub* fighters = hub;
    EXPECT_EQ(fighters->fighterShow(), nullptr);
    engine::GameObject* scene = engine::GameObject::Create("PreviewBattle");
    auto* show = scene->AddComponent<FighterShowController>();
    // The flag is set by hand, which spares the test the frames that the show's own start would
    // take.
    show->isInitialized = true;
    EXPECT_EQ(fighters->fighterShow(), show);
    engine::Object::DestroyImmediate(scene);
    // The registration belongs to the shared context and not to this test's scene objects, so it
    // is taken back explicitly.
    GameContext::Unregister<IFighterShowController>();
}

// The events are raised after the controller's destruction, so a listener it left behind would run
// on freed memory. The test covers a data event, the verification event, the day change and the
// one-second tick.
TEST_F(HubTest, AControllerThatIsGoneIsNoLongerCalled) {
    InitHub();
    engine::Object::DestroyImmediate(hub->gameObject());
    hub = nullptr;
    proxy->onCoreDataChanged().Invoke(1);
    proxy->onUserDataVerifyNotCorrect().Invoke();
    clock->dayChanged.Invoke(1);
    // A single frame of 1.5 seconds is longer than the tick interval, so a tick that was still
    // scheduled would fire here.
    Step(1, 1.5f);
    // Asking for the instance now must give a newly made controller, not the cached pointer to the
    // destroyed one.
    EXPECT_EQ(GameController::Instance()->gameObject()->name(), "[GameController]");
}

// With a required model absent, initialisation logs its reason and stays unfinished. The later
// calls check that this half-started state is harmless: StartGame opens no screen and a frame of
// 1.5 seconds counts no tick.
TEST_F(HubTest, AHubMissingAModelSaysSoAndDoesNotStart) {
    GameContext::Unregister<CommonModel>();
    engine::Coroutine routine = hub->StartCoroutine(hub->InitAsync());
    Step(3);
    EXPECT_FALSE(hub->initFinished());
    EXPECT_TRUE(log().Contains("Cannot start the hub"));
    // Empties the list of recorded screens, so that the check below sees just what StartGame
    // opens.
    TakeScreens();
    hub->StartGame();
    EXPECT_TRUE(TakeScreens().empty());
    Step(1, 1.5f);
    EXPECT_EQ(hub->SessionSec(), 0);
}

// ================= tick =================

// Frames of unscaled time, one after the other, and the ticks counted after each: the excess over a second
// is dropped, never carried, so a long frame gives one tick.
TEST_F(HubTest, OneTickPerSecondOfUnscaledTimeWithTheExcessDropped) {
    // Traced through the table: 0.5 + 0.49 = 0.99 gives no tick; adding 0.51 makes 1.5, one tick,
    // and the half second is lost. The frame of 2.5 gives one tick more, not two. Then 0.9 is too
    // short, and 0.9 + 0.25 = 1.15 brings the third.
    InitHub();
    std::vector<int32_t> broadcasts;
    // The delegate is kept in a variable because the same one is needed to remove it at the end.
    // It captures a local list by reference, so it must not stay registered after the test
    // returns.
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
    // One broadcast per counted tick, three in all, each carrying the clock's time. The values are
    // equal because Step advances the frame time and leaves the clock double where it is.
    EXPECT_EQ(broadcasts, std::vector<int32_t>(3, clock->now));
    MessageDispatcher::RemoveListener1(QVMessage::Common::OnTick, listener);
}

// ================= energy =================

TEST_F(HubTest, OneBelowTheLimitAFullIntervalAgoRequestsAPointAfterShowingZero) {
    // The recovery start lies one second short of a full interval back, so one second is left.
    // Moving the clock on by one before the tick brings the remainder to exactly zero.
    common->SetEnergyCount(GameConst::ENERGY_LIMIT - 1);
    common->SetLastPowerRcvrSec(clock->now - GameConst::ENERGY_RECOVER_INTERVAL + 1);
    InitHub();
    std::vector<std::string> order;
    // The listener notes how many proxy calls had been made when the countdown arrived. "after 0"
    // therefore proves that zero is shown before the request goes out; the reverse order would
    // read "after 1".
    hub->onEnergyRcvrTimeUpdate().AddListener(
        Veltrane::BattleCore::EnergyEvent::Listener::FromLambda(this, [&](int32_t sec) {
            order.push_back("countdown " + std::to_string(sec) + " after " +
                            std::to_string(proxy->calls.size()));
        }));
    ++clock->now;
    Step(1, 1.0f);
    EXPECT_EQ(order, std::vector<std::string>{"countdown 0 after 0"});
    EXPECT_EQ(proxy->calls, std::vector<std::string>{"GetEnergy 1"});
    // The next request waits a full interval, unless the server's answer moves the start.
    proxy->calls.clear();
    // The request restarted the interval at the current second, so one second less than an
    // interval later nothing is asked and one second remains. Without that restart, this tick
    // would send a second request.
    clock->now += GameConst::ENERGY_RECOVER_INTERVAL - 1;
    Step(1, 1.0f);
    EXPECT_TRUE(proxy->calls.empty());
    EXPECT_EQ(hub->GetEnergyRcvrRemaining(), 1);
    // The server's recovery moment a third of an interval back (the tables set the interval).
    const int32_t earlier = GameConst::ENERGY_RECOVER_INTERVAL / 3;
    // With an interval of 600, for example, the start would lie 200 seconds back and 400 would
    // remain. The hub must take over this moment after the energy event instead of keeping the
    // start it set itself when asking.
    common->SetLastPowerRcvrSec(clock->now - earlier);
    proxy->onEnergyGot().Invoke(EnergyAcquireWay::AutoRecover);
    Step(1, 1.0f);
    EXPECT_EQ(hub->GetEnergyRcvrRemaining(), GameConst::ENERGY_RECOVER_INTERVAL - earlier);
}

// While energy is full the stored recovery moment must not age. If it did, the 5000 seconds set up
// here would count as soon as one point was spent, and a new point would come at once.
TEST_F(HubTest, AtTheLimitTheIntervalRestartsEveryTickSoTheFirstPointComesOneIntervalAfterDropping) {
    common->SetEnergyCount(GameConst::ENERGY_LIMIT);
    common->SetLastPowerRcvrSec(clock->now - 5000);
    InitHub();
    std::vector<int32_t> shown;
    hub->onEnergyRcvrTimeUpdate().AddListener(Veltrane::BattleCore::EnergyEvent::Listener::FromLambda(
        this, [&](int32_t sec) { shown.push_back(sec); }));
    // The clock moves ten seconds before each tick, yet the full interval is shown three times:
    // each tick at the limit sets the start to the present.
    for (int i = 0; i < 3; ++i) {
        clock->now += 10;
        Step(1, 1.0f);
    }
    const int32_t interval = GameConst::ENERGY_RECOVER_INTERVAL;
    EXPECT_EQ(shown, std::vector<int32_t>(3, interval));
    EXPECT_TRUE(proxy->calls.empty());
    // The interval runs from the last tick at the limit. After interval - 1 seconds nothing is
    // requested, and the request comes on the very next second.
    common->SetEnergyCount(GameConst::ENERGY_LIMIT - 1);
    clock->now += interval - 1;
    Step(1, 1.0f);
    EXPECT_TRUE(proxy->calls.empty());
    ++clock->now;
    Step(1, 1.0f);
    EXPECT_EQ(proxy->calls, std::vector<std::string>{"GetEnergy 1"});
}

// Both purchase routes end in the same proxy request and differ in the number recorded with it: 2
// for diamonds and 3 for the video, where the automatic recovery in the ticking tests gives 1.
TEST_F(HubTest, BuyingEnergyWithDiamondsOrAVideo) {
    InitHub();
    // One diamond short gives a tip and no request; exactly the price is enough. The two values
    // pin the comparison at its boundary.
    common->SetDiamondCount(GameConst::ENERGY_DIAMOND_COST - 1);
    hub->DiamondBuyEnergy();
    EXPECT_EQ(tips, std::vector<std::string>{"diamond_not_enough"});
    EXPECT_TRUE(proxy->calls.empty());
    common->SetDiamondCount(GameConst::ENERGY_DIAMOND_COST);
    hub->DiamondBuyEnergy();
    EXPECT_EQ(proxy->calls, std::vector<std::string>{"GetEnergy 2"});

    proxy->calls.clear();
    EXPECT_TRUE(hub->ShowVideoByFreeEnergy());
    // The platform double holds the completion callback, so the test decides how the video ends.
    // An unfinished video must grant nothing, and just the successful end sends the request.
    ASSERT_TRUE(platform->video);
    platform->video(false);
    EXPECT_TRUE(proxy->calls.empty());
    platform->video(true);
    EXPECT_EQ(proxy->calls, std::vector<std::string>{"GetEnergy 3"});

    // Energy got either way closes the purchase window. The diamonds spent are the model proxy's to report
    // (from the server's charge), not reported a second time here.
    platform->calls.clear();
    TakeScreens();
    // The two events stand for the server's answers. Each closes the window by itself, whichever
    // route the player used.
    proxy->onEnergyGot().Invoke(EnergyAcquireWay::Diamond);
    proxy->onEnergyGot().Invoke(EnergyAcquireWay::RewardedVideo);
    EXPECT_EQ(TakeScreens(), (std::vector<std::string>{"close BuyEnergyView", "close BuyEnergyView"}));
    EXPECT_TRUE(platform->calls.empty());
}

// ================= day change, pause and resume =================

TEST_F(HubTest, EveryDayChangeTellsTheScriptsWithTrue) {
    InitHub();
    std::vector<std::string> sent;
    // The listener hears a whole receiver channel, so it filters by key before it reads the value.
    // The any_cast throws if the payload is not exactly a bool, which makes the type part of the
    // check.
    const auto listener = MessageDispatcher::DelMessageDelivery::FromLambda(
        this, [&](const MessageDispatcher::KeyValuesUpdate& kv) {
            if (kv.Key() == QVMessage::ProductController::OnLocalDayChanged)
                sent.push_back(std::to_string(kv.Key()) + " " +
                               (std::any_cast<bool>(kv.Values()) ? "true" : "false"));
        });
    MessageDispatcher::AddListenerWithChannel(std::string(QVMessage::Receiver::ProductController), listener);
    // The day numbers 1 and 3 differ on purpose: the message sent to the scripts is the same for
    // both and carries no count.
    clock->dayChanged.Invoke(1);
    clock->dayChanged.Invoke(3);
    EXPECT_EQ(sent, (std::vector<std::string>{"1010 true", "1010 true"}));
    MessageDispatcher::RemoveChannelListener(std::string(QVMessage::Receiver::ProductController), listener);
}

// Play time is what the ticks counted, not what the clock shows. Two ticks turn 10 into 12 and 100
// into 102, although the clock jumps 50 seconds before the pause; just the quit time takes the
// clock's value.
TEST_F(HubTest, PauseAddsThePlaySecondsOnceAndStopsTheTickUntilResume) {
    InitHub();
    common->SetPlayingTimeForOfflineReward(10);
    common->SetTotalGameTime(100);
    Step(1, 1.0f);
    Step(1, 1.0f);
    ASSERT_EQ(hub->SessionSec(), 2);
    clock->now += 50;
    // A pause adds the session's seconds to both totals and starts the session count again from
    // zero, which is why a second call has nothing left to add.
    hub->OnAppPauseOrQuit();
    // The quit that follows a pause finds the seconds counted already.
    hub->OnAppPauseOrQuit();
    EXPECT_EQ(common->PlayingTimeForOfflineReward(), 12);
    EXPECT_EQ(common->TotalGameTime(), 102);
    EXPECT_EQ(common->LastQuitGameTime(), clock->now);
    EXPECT_TRUE(engine::AudioListener::pause());
    // The list has not been emptied since the fixture started, so it also holds the
    // initialisation. Within it each schedule directly follows a clear.
    EXPECT_EQ(platform->calls,
              (std::vector<std::string>{"notifications init", "notifications clear", "notifications schedule",
                                        "notifications clear", "notifications schedule"}));
    // A full second passes while paused. The session count stays at the zero the pause left, so
    // the tick is really stopped and not just hidden.
    Step(1, 1.0f);
    EXPECT_EQ(hub->SessionSec(), 0);

    platform->calls.clear();
    // Resuming undoes the pause: the sound runs again, the notifications set up for the absence
    // are cleared, and the platform is told of the start.
    hub->OnAppResume();
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(platform->calls,
              (std::vector<std::string>{"notifications clear", "notifications register", "app start"}));
    // A second resume without a pause between must not double the tick.
    hub->OnAppResume();
    Step(1, 1.0f);
    EXPECT_EQ(hub->SessionSec(), 1);
}

// An ad covers the game without ending the session. Time goes on counting, 1 tick before and 1
// during the ad, and neither the play time records nor the platform's notifications are touched.
TEST_F(HubTest, APauseForAnAdOnlyPausesTheSound) {
    InitHub();
    Step(1, 1.0f);
    platform->calls.clear();
    // The clock's flag is what tells the hub the reason for the pause; it stays set for the
    // resume, so that takes the short path as well.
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
    // The flags are a bit set, and one data change raises one event with all its groups combined.
    // Four changes therefore give four entries, even where a change touches two groups, such as
    // the achievements and the talents for the core data.
    InitHub();
    std::vector<int32_t> raised;
    hub->onViewBadgeStageChanged().AddListener(
        Veltrane::BattleCore::ViewBadgeStateEvent::Listener::FromLambda(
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

// Each setting must arrive in two places: the player's record, read back through the hub, and the
// switch that acts on it. Running false before true tests both directions and leaves the
// process-wide switches on.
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
    // A language other than the current one is picked, because setting the same one again would
    // pass even if nothing were stored.
    const std::string other = common->CurrLanguage() == "en" ? "fr" : "en";
    hub->SetLanguage(other);
    EXPECT_EQ(hub->GetLanguage(), other);
    EXPECT_EQ(common->CurrLanguage(), other);
}

// Type 0 replaces the background music. A type without a known player and an id without a row must
// both be passed over, leaving the music playing as it was.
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
    // The rows are added to the shared sound table under ids chosen for the test, while 990999 is
    // deliberately left without a row.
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
    // The start of the game adds the clock listener, so the event has to come after it to produce
    // a dialog.
    hub->StartGame();
    clock->syncTime.Invoke();
    const DialogViewParamDef* shown = Dialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->content, TextLocalization::GetLocalization("timesync_failed"));
    // An empty title, no cancel button and no confirm action make this a pure message, and closing
    // it triggers nothing.
    EXPECT_EQ(shown->title, "");
    EXPECT_FALSE(shown->needCancel);
    EXPECT_EQ(shown->confirmCallback, nullptr);
    // Started twice, the listener is there once.
    hub->StartGame();
    EXPECT_EQ(clock->syncTime.Count(), 1u);
}

// The reaction comes in two steps. The navigation state is restored within the event itself, and
// the dialog follows in the next frame, hence the check for no dialog before Step.
TEST_F(HubTest, DataOutOfStepWithTheServerClosesTheWindowsAndShowsTheSyncErrorAFrameLater) {
    InitHub();
    std::vector<std::string> states;
    front->onNavigateViewStateChanged.AddListener(
        Veltrane::BattleCore::NavigateViewStateEvent::Listener::FromLambda(this, [&](bool info, bool nav) {
            // Each bool turns into "1" or "0", so "11" means that both the info bar and the
            // navigation bar are asked for.
            states.push_back(std::to_string(info) + std::to_string(nav));
        }));
    proxy->onUserDataVerifyNotCorrect().Invoke();
    EXPECT_EQ(states, std::vector<std::string>{"11"});
    EXPECT_EQ(Dialog(), nullptr);
    Step();
    const DialogViewParamDef* shown = Dialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->content, TextLocalization::GetLocalization("tips_sync_error"));
    EXPECT_FALSE(shown->needCancel);
}

// ================= battle entry =================

class BattleEntryTest : public HubTest {
protected:
    // Brings the hub to its initialised state and picks a normal stage from the loaded
    // configuration. The tests use that stage's id instead of a fixed one, so they survive changes
    // to the tables.
    void SetUp() override {
        HubTest::SetUp();
        InitHub();
        stages = GameContext::Retrieve<StageConfig>();
        ASSERT_FALSE(stages->stageDic.empty());
        // The first stage after the guide stage.
        for (const auto& [id, conf] : stages->stageDic)
            if (id != 10000 && conf) {
                // The guide stage is passed over because it loads without asking the server, which
                // would defeat the tests of the server entry.
                mainStage = conf;
                break;
            }
        ASSERT_NE(mainStage, nullptr);
    }
    // A player past the first stage: a finished stage record, a main stage selected.
    void PlayedBefore() {
        // Both parts are needed. Without a finished record the chosen stage would count as the
        // player's first, and that one loads at once without the server.
        PrstData::StageRecord record;
        record.stageID = mainStage->id;
        record.isFinished = true;
        battle->SetStageRecord(record, true);
        battle->SetSelectedStageID(mainStage->id);
    }
    // An unfinished battle of the stage, with its own battle plan.
    void Unfinished(int32_t stageId, int32_t waveIndex) {
        // The plan's battle id works as a marker: when it turns up in the model after loading, the
        // battle used the record's own plan and not another.
        PrstData::BattlingPrstData unfinished;
        unfinished.stageId = stageId;
        unfinished.waveIndex = waveIndex;
        unfinished.prebattleInfo.battle_id = "resumed";
        battle->SetBattlingData(unfinished);
    }
    // Sets what the stage double reports as selected. The battle model keeps its own selected id,
    // so tests in which both matter set them separately.
    void Selected(int32_t defId, bool infinite = false) {
        stage->defId = defId;
        stage->infinite = infinite;
    }
    bool Shown(const std::string& id) const {
        // Searches the recorded list without emptying it, so it can be asked repeatedly;
        // TakeScreens would remove the entries.
        return std::find(screens.begin(), screens.end(), "show " + id) != screens.end();
    }

    std::shared_ptr<StageConfig> stages;
    StageConfig::ConfPtr mainStage;
};

// Entry has two halves: the request, after which neither the stage nor the loading panel may move,
// and the answer, which starts the load, shows the panel and reports the used equipment. The
// listener for the answer must be gone afterwards, or the next answer would load again.
TEST_F(BattleEntryTest, AMainStageAsksTheServerFirstAndLoadsOnTheAnswer) {
    PlayedBefore();
    Selected(mainStage->id);
    hub->EnterBattle();
    EXPECT_EQ(enterService->entered, std::vector<int32_t>{mainStage->id});
    EXPECT_TRUE(stage->calls.empty());
    EXPECT_FALSE(Shown("LoadingView"));
    proxy->onEnterBattleResponded().Invoke(mainStage->id, true);
    EXPECT_EQ(stage->calls, std::vector<std::string>{"load"});
    EXPECT_TRUE(Shown("LoadingView"));
    EXPECT_EQ(platform->calls.back(), "used equip");
    EXPECT_EQ(proxy->onEnterBattleResponded().Count(), 0u);
}

// The offline services answer within the entry call: the answer is heard all the same.
TEST_F(BattleEntryTest, AnEntryAnsweredWithinTheCallLoads) {
    PlayedBefore();
    Selected(mainStage->id);
    // The answer is raised inside the service call, so the hub has to be listening before it asks.
    // Adding the listener after the call would miss the answer and the battle would never load.
    // The event must also bear the listener removing itself while it is being invoked.
    enterService->answerAtOnce = [this](int32_t id) { proxy->onEnterBattleResponded().Invoke(id, true); };
    hub->EnterBattle();
    EXPECT_EQ(stage->calls, std::vector<std::string>{"load"});
    EXPECT_EQ(proxy->onEnterBattleResponded().Count(), 0u);
}

// A refusal must still remove the listener; if it stayed, a later successful answer would load for
// this abandoned entry too.
TEST_F(BattleEntryTest, ARefusedEntryLoadsNothing) {
    PlayedBefore();
    Selected(mainStage->id);
    hub->EnterBattle();
    proxy->onEnterBattleResponded().Invoke(mainStage->id, false);
    EXPECT_TRUE(stage->calls.empty());
    EXPECT_FALSE(Shown("LoadingView"));
    EXPECT_EQ(proxy->onEnterBattleResponded().Count(), 0u);
}

// Both taps reach the service, but the second must not add another listener. The first answer uses
// up the only one, and the second finds nobody, so the stage loads once.
TEST_F(BattleEntryTest, OfTwoQuickEntriesOnlyOneListenerWaits) {
    PlayedBefore();
    Selected(mainStage->id);
    hub->EnterBattle();
    hub->EnterBattle();
    EXPECT_EQ(enterService->entered.size(), 2u);
    EXPECT_EQ(proxy->onEnterBattleResponded().Count(), 1u);
    proxy->onEnterBattleResponded().Invoke(mainStage->id, true);
    proxy->onEnterBattleResponded().Invoke(mainStage->id, true);
    EXPECT_EQ(stage->calls, std::vector<std::string>{"load"});
}

// The entries that load at once, without asking the server.
TEST_F(BattleEntryTest, EntriesThatLoadAtOnce) {
    struct Case {
        std::string name;
        std::function<void()> arrange;
        std::string load;
        bool usedEquipReported;
    };
    // When the tables hold no daily stage, an id of the same kind serves instead, so the case runs
    // either way.
    const int32_t daily = stages->dailyStageDic.empty() ? 90001 : stages->dailyStageDic.begin()->first;
    const std::vector<Case> cases = {
        {"guide stage",
         [&] {
             battle->SetSelectedStageID(10000);
             Selected(10000);
         },
         "load", false},
        {"first stage",
         [&] {
             battle->SetSelectedStageID(mainStage->id);
             Selected(mainStage->id);
         },
         "load", false},
        {"unfinished battle",
         [&] {
             // The unfinished record belongs to the very stage that is selected. It changes the
             // plain load into one from the record, and no second entry is asked of the server.
             PlayedBefore();
             Unfinished(mainStage->id, 0);
             Selected(mainStage->id);
         },
         "load from record " + std::to_string(mainStage->id), false},
        {"daily stage",
         [&] {
             PlayedBefore();
             Selected(daily);
         },
         "load", true},
        {"endless stage",
         [&] {
             PlayedBefore();
             Selected(80001, true);
         },
         "load", false},
        {"world boss",
         [&] {
             PlayedBefore();
             Selected(GameConst::WORLD_BOSS_STAGE_ID);
         },
         "load", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one battle model. The leftovers of the case before would change the
        // path: an unfinished battle would turn a load into a resume, and a finished record would
        // take away the first-stage case.
        battle->ClearBattlingStage(true);
        battle->ClearAllStageRecords();
        stage->calls.clear();
        platform->calls.clear();
        enterService->entered.clear();
        c.arrange();
        hub->EnterBattle();
        EXPECT_TRUE(enterService->entered.empty());
        EXPECT_EQ(stage->calls, std::vector<std::string>{c.load});
        // The emptiness test comes first because back() on an empty vector is undefined, and some
        // of these cases report nothing to the platform.
        EXPECT_EQ(!platform->calls.empty() && platform->calls.back() == "used equip", c.usedEquipReported);
    }
}

// Two plans are told apart by their battle ids. The first entry takes the stored guide plan; after
// an unfinished record is set for the same stage, the record's own plan wins and its wave index,
// 1, reaches the loader.
TEST_F(BattleEntryTest, TheFirstStageLoadsWithTheStoredGuidePlanAndAnUnfinishedOneWithItsOwn) {
    RmtUserData::PrebattleInfo guidePlan;
    guidePlan.battle_id = "guide-plan";
    battle->SetGuidePrebattleInfoPrstData(guidePlan);
    battle->SetSelectedStageID(mainStage->id);
    Selected(mainStage->id);
    hub->EnterBattle();
    EXPECT_EQ(battle->stageBattleId, "guide-plan");

    PlayedBefore();
    Unfinished(mainStage->id, 1);
    hub->EnterBattle();
    EXPECT_EQ(battle->stageBattleId, "resumed");
    // The optional is asserted first, so a load without a record ends the test here and the next
    // line never reads an empty value.
    ASSERT_TRUE(stage->loadedRecord.has_value());
    EXPECT_EQ(stage->loadedRecord->waveIndex, 1);
}

TEST_F(BattleEntryTest, LoadingShowsThePanelAndTheLoadedStageHidesItWithTheNavigation) {
    auto* fixerGo = engine::GameObject::Create("CullingFixer");
    hub->cullingFixer = fixerGo->AddComponent<Common::CameraCullingFixer>();
    fixerGo->SetActive(false);
    // The configuration is copied before the flag is set, because mainStage points into the shared
    // stage table and a change there would reach other users of the row.
    auto conf = std::make_shared<StageData::Conf>(*mainStage);
    conf->isNeedResetCameraCulling = true;
    stage->conf = conf;
    // The guide stage loads without a server answer, so the panel and the culling fixer can be
    // checked right after the call.
    battle->SetSelectedStageID(10000);
    Selected(10000);
    hub->EnterBattle();
    EXPECT_TRUE(Shown("LoadingView"));
    EXPECT_TRUE(fixerGo->activeSelf());
    ASSERT_TRUE(stage->loadFinished);
    TakeScreens();
    // The test ends the load itself by running the kept callback. The recorded screens were
    // emptied just before, so the two closes, navigation bar first, belong to this callback alone.
    stage->loadFinished();
    EXPECT_EQ(TakeScreens(), (std::vector<std::string>{"close NavigationBar", "close LoadingView"}));
}

// ================= return, restart, continue =================

TEST_F(BattleEntryTest, ReturnOpensTheLevelWindowAndTheActivityWindowsOfItsKind) {
    // The stage id alone decides what opens. The 80001 row leaves the double's endless flag at
    // false and still gets the activity window, and the 70001 row adds the tower window on top of
    // it.
    struct Case {
        int32_t stageId;
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases = {
        {mainStage->id, {"show LevelView"}},
        {90001, {"show LevelView", "show ActivityView"}},
        {80001, {"show LevelView", "show ActivityView"}},
        {70001, {"show LevelView", "show ActivityView", "show TowerView"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stageId);
        Selected(c.stageId);
        stage->calls.clear();
        TakeScreens();
        hub->ReturnFromSettleView();
        // Keeps the entries that begin with "show " and leaves out the navigation bar, so closes
        // and the bar do not disturb the comparison of the opened windows.
        std::vector<std::string> opened;
        for (const std::string& s : TakeScreens())
            if (s.rfind("show ", 0) == 0 && s != "show NavigationBar") opened.push_back(s);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(stage->calls, std::vector<std::string>{"clear"});
        EXPECT_TRUE(enterService->entered.empty());
    }
}

// The fixer and the fog outlive the battle's stage unless the hub resets them: the fixer object
// belongs to the hub and the fog is a global render setting. Both are on before the return and
// must be off after it.
TEST_F(BattleEntryTest, ReturnUndoesTheCullingResetAndTheBattlesFog) {
    auto* fixerGo = engine::GameObject::Create("CullingFixer");
    hub->cullingFixer = fixerGo->AddComponent<Common::CameraCullingFixer>();
    engine::RenderSettings::SetFog(true);
    Selected(mainStage->id);
    // The stage double reports that its culling was reset, the state that a stage whose
    // configuration asks for it leaves behind.
    stage->cullingReset = true;
    hub->ReturnFromSettleView();
    EXPECT_FALSE(fixerGo->activeSelf());
    EXPECT_FALSE(engine::RenderSettings::fog());
}

// The old battle must be cleared before the new one starts, so the order of the two calls matters.
// No new entry is requested.
TEST_F(BattleEntryTest, RestartClearsAndRestartsWithoutTheServer) {
    PlayedBefore();
    Selected(mainStage->id);
    hub->RestartFromSettleView();
    EXPECT_EQ(stage->calls, (std::vector<std::string>{"clear", "restart"}));
    EXPECT_TRUE(enterService->entered.empty());
}

// Main and daily stages are selected with type 0 and tower stages with type 2, while endless
// stages have a select call of their own. Kinds missing from the loaded tables are left out.
TEST_F(BattleEntryTest, ContinuingSelectsTheRecordsStageByItsKind) {
    PlayedBefore();
    struct Case {
        int32_t stageId;
        std::string selected;
    };
    std::vector<Case> cases = {{mainStage->id, "select " + std::to_string(mainStage->id) + " type 0"}};
    if (!stages->dailyStageDic.empty()) {
        const int32_t daily = stages->dailyStageDic.begin()->first;
        cases.push_back({daily, "select " + std::to_string(daily) + " type 0"});
    }
    if (!stages->towerStageDic.empty()) {
        const int32_t tower = stages->towerStageDic.begin()->first;
        cases.push_back({tower, "select " + std::to_string(tower) + " type 2"});
    }
    if (!stages->infiniteStageDic.empty()) {
        const int32_t endless = stages->infiniteStageDic.begin()->first;
        cases.push_back({endless, "select endless " + std::to_string(endless)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stageId);
        // Drops the record of the case before, so that exactly one unfinished battle exists when
        // the hub looks for it.
        battle->ClearBattlingStage(true);
        // Endless battles are stored in a record type of their own; putting one into the ordinary
        // record would not set up the state that the hub resumes from.
        if (StageConfig::IsInfiniteStage(c.stageId)) {
            PrstData::InfBattlingPrstData endless;
            endless.stageId = c.stageId;
            battle->SetBattlingData(endless);
        } else {
            Unfinished(c.stageId, 0);
        }
        stage->calls.clear();
        hub->ContinueUnfinishedBattle();
        ASSERT_FALSE(stage->calls.empty());
        // The selection must come before the load, since loading works on the selected stage; the
        // check therefore fixes the first and the last call and leaves room for others between
        // them.
        EXPECT_EQ(stage->calls.front(), c.selected);
        EXPECT_EQ(stage->calls.back(), "load from record " + std::to_string(c.stageId));
    }
}

TEST_F(BattleEntryTest, AnOutdatedUnfinishedRecordIsDroppedAtStartUp) {
    PrstData::BattlingPrstData old;
    old.stageId = mainStage->id;
    // The explicit version is what makes the record outdated. The Unfinished helper leaves the
    // version at its default, and its records are accepted and offered.
    old.ver = 1;
    battle->SetBattlingData(old);
    hub->CheckBattlingStage("LevelView", "LevelView");
    EXPECT_FALSE(battle->HasBattlingStage());
}

// ================= sweep, bag, tug =================

class ActivityDouble : public IActivityController {
public:
    // Records entries and purchases as text. The tick, day change and preview handlers stay
    // silent, so the hub may call them without disturbing the comparisons.
    std::vector<std::string> calls;
    // The event is a member because it is handed out by reference and has to live as long as the
    // double.
    Veltrane::BattleCore::ActivityCDEvent cd;
    void Init() override { calls.push_back("init"); }
    void OnTick(int32_t) override {}
    void OnLocalDayChanged(int32_t) override {}
    Veltrane::BattleCore::ActivityCDEvent& onActivityCDUpdate() override { return cd; }
    void HandleActivityEnterButtonClick(int32_t id, bool sweep) override {
        // The suffix tells a sweep from a normal entry, which would otherwise leave the same text.
        calls.push_back("enter " + std::to_string(id) + (sweep ? " sweep" : ""));
    }
    void HandleActivityRewardPreviewButtonClick(int32_t) override {}
    void BuyActivityCount(int32_t id) override { calls.push_back("buy " + std::to_string(id)); }
};

TEST_F(BattleEntryTest, TheSweepDialogListsTheConcreteDropsAndSweepsAgainOnConfirm) {
    ActivityDouble activities;
    // Declared after the double, so it is destroyed before it and the double outlives its
    // registration.
    testsupport::ContextDouble<IActivityController> registered(&activities);
    QVConfig::ItemDropBundle abstractDrop;
    // Of the two drops, the one with item type 0 is left out of the list and the 40 diamonds stay,
    // so the dialog holds one cell.
    abstractDrop.itemType = 0;
    abstractDrop.itemCount = 3;
    QVConfig::ItemDropBundle diamonds;
    diamonds.itemType = 2;
    diamonds.itemCount = 40;
    stage->drops = {abstractDrop, diamonds};
    hub->ShowSweepView(1);
    const DialogViewParamDef* shown = Dialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title, TextLocalization::GetLocalization("sweep_complete"));
    EXPECT_EQ(shown->confirmBtnText, TextLocalization::GetLocalization("sweep_continue"));
    EXPECT_TRUE(shown->needCancel);
    EXPECT_EQ(shown->content, "");
    EXPECT_EQ(shown->cancelCallback, nullptr);
    ASSERT_EQ(shown->cellList.size(), 1u);
    ASSERT_TRUE(shown->confirmCallback);
    // Confirming goes back through the activity controller with the sweep flag set, so the next
    // sweep takes the normal entry route and not a shortcut of the dialog.
    shown->confirmCallback();
    EXPECT_EQ(activities.calls, std::vector<std::string>{"enter 1 sweep"});

    // With nothing concrete to list, the dialog must still open, just without cells, so the player
    // sees that the sweep is over.
    stage->drops = {abstractDrop};
    hub->ShowSweepView(1);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->cellList.empty());
}

// The action runs at once when there is room, taking the counter to 1. With the bag full it is
// held back in the dialog's confirm callback, and the counter reaches 2 only when that is run;
// cancelling has no callback, so the action is simply dropped.
TEST_F(BattleEntryTest, AFullBagAsksBeforeTheEntryGoesOn) {
    int32_t ran = 0;
    GameConst::MAX_ITEM_COUNT = 1000000;
    hub->CheckAndShowMaxItemWarning([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Dialog(), nullptr);
    // A limit of zero makes whatever the bag holds count as full, so the test needs no items.
    GameConst::MAX_ITEM_COUNT = 0;
    hub->CheckAndShowMaxItemWarning([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    const DialogViewParamDef* shown = Dialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->content, TextLocalization::GetLocalization("equip_bag_is_full"));
    EXPECT_TRUE(shown->needCancel);
    EXPECT_EQ(shown->cancelCallback, nullptr);
    shown->confirmCallback();
    EXPECT_EQ(ran, 2);
}

class TugDouble : public ITugController {
public:
    std::vector<std::string> calls;
    // Loading does not finish by itself: the callback is kept, and the test calls it with the
    // result it wants to examine.
    std::function<void(bool)> loaded;
    void LoadMainScene(std::function<void(bool)> finished) override {
        calls.push_back("load");
        loaded = std::move(finished);
    }
    void UnloadMainScene() override { calls.push_back("unload"); }
    void SetMainCameraEnabled(bool enabled) override {
        calls.push_back(enabled ? "camera on" : "camera off");
    }
};

TEST_F(BattleEntryTest, TheTugSceneOpensItsWindowOnlyWhenLoaded) {
    // The tug controller itself, without the scripts' tug model, cannot enter: the panel must not stay.
    hub->EnterTugScene();
    Step();
    EXPECT_EQ(TakeScreens().back(), "close LoadingView");
    auto tug = std::make_shared<TugDouble>();
    GameContext::Register<ITugController>(tug);
    // Failure and success produce the same two calls on the controller and differ just in the last
    // screen. On failure the loading panel has to be closed, or the player would be left behind
    // it.
    for (bool success : {false, true}) {
        SCOPED_TRACE(success);
        tug->calls.clear();
        TakeScreens();
        hub->EnterTugScene();
        EXPECT_TRUE(Shown("LoadingView"));
        // A missing callback would throw when called, so it is checked before the load is
        // completed.
        ASSERT_TRUE(tug->loaded);
        tug->loaded(success);
        EXPECT_EQ(tug->calls, (std::vector<std::string>{"load", "camera off"}));
        EXPECT_EQ(screens.back(), success ? "show GatherCenterMainView" : "close LoadingView");
    }
    std::vector<std::string> states;
    front->onNavigateViewStateChanged.AddListener(
        Veltrane::BattleCore::NavigateViewStateEvent::Listener::FromLambda(this, [&](bool info, bool nav) {
            states.push_back(std::to_string(info) + std::to_string(nav));
        }));
    TakeScreens();
    // Leaving mirrors entering: the scene is unloaded, the info and navigation bars come back, and
    // the level window is opened last.
    hub->ExitTugScene();
    EXPECT_EQ(tug->calls.back(), "unload");
    EXPECT_EQ(states, std::vector<std::string>{"11"});
    EXPECT_EQ(TakeScreens().back(), "show LevelView");
    GameContext::Unregister<ITugController>();
}

// ================= start =================

class QueueDouble : public Veltrane::IPopScreenController {
public:
    // Each request becomes one line naming the screen, its trigger and the screen currently open.
    // The records are kept in a parallel list, so index n in one belongs to index n in the other.
    std::vector<std::string> queued;
    std::vector<std::shared_ptr<Ombrel::UIFramework::IScreenProperties>> records;
    void Init() override {}
    void ShowPopScreenFromQueue(const std::string& id,
                                std::shared_ptr<Ombrel::UIFramework::IScreenProperties> properties,
                                const std::string& trigger, const std::string& current) override {
        records.push_back(std::move(properties));
        queued.push_back(id + " behind " + trigger + " over " + current);
    }
    // Reports a waiting window as soon as something has been queued and until the test clears the
    // list.
    bool CurScreenHasWindowToShow() const override { return !queued.empty(); }
};

TEST_F(BattleEntryTest, ANewPlayerGoesFromTheHubStraightIntoTheTutorialBattle) {
    QueueDouble queue;
    testsupport::ContextDouble<Veltrane::IPopScreenController> registered(&queue);
    // An idle reward is waiting on purpose. The empty queue checked below then shows that the
    // tutorial goes ahead of the pop-ups, and not merely that there was nothing to offer.
    common->haveIdleReward = true;
    battle->SetSelectedStageID(10000);
    hub->StartGame();
    // The level window opens even on the way to the tutorial, and before anything else.
    EXPECT_EQ(screens.front(), "show LevelView");
    ASSERT_GE(stage->calls.size(), 3u);
    // The order is camera, selection, load: the load uses the stage that was selected just before
    // it.
    EXPECT_EQ(stage->calls[0], "camera on");
    EXPECT_EQ(stage->calls[1], "select 10000 type 0");
    EXPECT_EQ(stage->calls[2], "load");
    EXPECT_TRUE(queue.queued.empty());
    EXPECT_EQ(platform->calls.back(), "user " + common->PlayerName());
}

TEST_F(BattleEntryTest, AReturningPlayerGetsTheStartUpPopUpsOverTheLevelWindow) {
    QueueDouble queue;
    testsupport::ContextDouble<Veltrane::IPopScreenController> registered(&queue);
    // The finished guide and the finished stage record together make this a returning player. The
    // stage then sees nothing but the camera call, and no battle is entered.
    common->SetGuideId(GameConst::GUIDE_1);
    common->haveIdleReward = true;
    PlayedBefore();
    hub->StartGame();
    EXPECT_EQ(stage->calls, std::vector<std::string>{"camera on"});
    EXPECT_TRUE(enterService->entered.empty());
    ASSERT_FALSE(queue.queued.empty());
    EXPECT_EQ(queue.queued.front(), "CollectIdleRewardView behind LevelView over LevelView");
}

// The day's offers and notices queue behind the level window in their order, each once a day; with an
// unfinished battle only the idle reward and the continue offer come.
TEST_F(BattleEntryTest, TheStartUpPopUpsQueueInOrderOnceADay) {
    QueueDouble queue;
    testsupport::ContextDouble<Veltrane::IPopScreenController> registered(&queue);
    // The setting is a process-wide value, so its old state is remembered here and put back at the
    // end.
    const bool autoPop = GameConst::IS_AUTO_POP_SEVEN_DAYS_LOGIN;
    GameConst::IS_AUTO_POP_SEVEN_DAYS_LOGIN = true;
    common->SetGuideId(GameConst::GUIDE_1);
    common->haveIdleReward = true;
    PlayedBefore();
    PrstData::SevenDaysLoginRecord login;
    // On day 2 with claims {1, 0}, the first day is taken and the second is still open, which is
    // what gives the login window a reason to appear.
    login.currentDay = 2;
    login.claimedRewards = {1, 0};
    proxy->SetSevenDaysLoginRecord(login);
    // The fighter poster advertises a fighter that the player lacks. These assertions guard the
    // set-up: if the sample data came to include fighter 4, the missing poster would point to the
    // data and not to the hub.
    ASSERT_FALSE(fighter->IsOwnedFighter(4));
    ASSERT_FALSE(fighter->IsOwnedEnoughItemFighter(4));
    PrstData::StageRecord opening;
    // The fighter offer opens with a certain stage, so that stage is marked as finished before the
    // queue is built.
    opening.stageID = stages->GetStageIdByIndex(GameConst::FIGHTER_UP_OPEN);
    opening.isFinished = true;
    battle->SetStageRecord(opening, true);
    RmtUserData::ChestInfo closed, open;
    closed.fighter_id = 5;
    closed.show_up_view = true;
    // The two offers lie on either side of the limit. A closing time of now - 1 is over, while one
    // equal to now still counts as open, so fighter 6 is the one queued.
    closed.close_time = clock->now - 1;
    open.fighter_id = 6;
    open.show_up_view = true;
    open.close_time = clock->now;
    product->SetFighterUpRecords({closed, open});

    hub->StartGameProgress();
    const auto behindLevel = [](const std::string& id) { return id + " behind LevelView over LevelView"; };
    EXPECT_EQ(queue.queued,
              (std::vector<std::string>{behindLevel("CollectIdleRewardView"), behindLevel("7DaysLoginView"),
                                        behindLevel("FighterPosterView"), behindLevel("FighterUpView")}));
    ASSERT_EQ(queue.records.size(), 4u);
    auto sevenDays = std::dynamic_pointer_cast<SevenDaysLoginProperties>(queue.records[1]);
    ASSERT_NE(sevenDays, nullptr);
    EXPECT_EQ(sevenDays->userData, ViewConst::userDataProxy());
    EXPECT_NE(std::dynamic_pointer_cast<FighterPosterVCProperties>(queue.records[2]), nullptr);
    auto up = std::dynamic_pointer_cast<Ombrel::UIFramework::ViewBaseProperties>(queue.records[3]);
    ASSERT_NE(up, nullptr);
    // The pointer form of any_cast gives null instead of throwing when the type differs, so a
    // record stored as another type fails the assertion below and not the whole run.
    const auto* record = std::any_cast<Veltrane::Data::FighterUpRecord>(&up->data);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->fighterId, 6);

    // Emptying the queue separates the runs. On the same day the login, the poster and the fighter
    // offer stay away, while the idle reward returns because it depends on the waiting reward and
    // not on the date.
    queue.queued.clear();
    hub->StartGameProgress();
    EXPECT_EQ(queue.queued, std::vector<std::string>{behindLevel("CollectIdleRewardView")});

    queue.queued.clear();
    Unfinished(mainStage->id, 0);
    hub->StartGameProgress();
    EXPECT_EQ(queue.queued, (std::vector<std::string>{behindLevel("CollectIdleRewardView"),
                                                      behindLevel("ContinueBattleView")}));
    GameConst::IS_AUTO_POP_SEVEN_DAYS_LOGIN = autoPop;
}

TEST_F(BattleEntryTest, TheLevelWindowOpensWithItsBoundRecord) {
    // A real window is registered under the level view's id, so the record travels through the
    // frame and can be read from the window that received it.
    auto* window = engine::GameObject::Create("LevelView");
    window->AddComponent<engine::RectTransform>();
    auto* level = window->AddComponent<LastRecordWindow>();
    window->SetActive(false);
    frame->RegisterScreen("LevelView", window->transform());
    Selected(mainStage->id);
    hub->ReturnFromSettleView();
    auto record = std::dynamic_pointer_cast<LevelSelectWindowProperties>(level->last);
    ASSERT_NE(record, nullptr);
    // The window starts battles through the action in its record and lists the stages from it, so
    // neither may be empty.
    EXPECT_TRUE(record->EnterBattle);
    EXPECT_FALSE(record->stageTemplates.empty());
}

class GuideDouble : public IGuideManager {
public:
    int32_t shown = 0;
    int32_t settled = 0;
    // The three events are members because the interface returns them by reference, and listeners
    // may stay attached for as long as the double lives.
    Veltrane::BattleCore::CheckGuide check;
    Veltrane::BattleCore::ShowGuideEvent show;
    engine::Event<> hide;
    void ShowGuideView() override { ++shown; }
    Veltrane::BattleCore::CheckGuide& checkGuide() override { return check; }
    Veltrane::BattleCore::ShowGuideEvent& ShowGuide() override { return show; }
    engine::Event<>& HideGuide() override { return hide; }
    void HandleGuideForSettleBattle(IBattleData&) override { ++settled; }
};

// The hub's companions are reached once they registered; before that the hub goes on without them.
TEST_F(HubTest, TheCompanionsAreStartedOnceTheyRegistered) {
    GuideDouble guide;
    // The guide has to be registered before the hub initialises, since that is when the hub looks
    // for it and shows its view once.
    testsupport::ContextDouble<IGuideManager> registered(&guide);
    InitHub();
    EXPECT_EQ(guide.shown, 1);
}

// The hangar's preview battle is the one registered for the hub, started when the hub initialises.
TEST_F(HubTest, TheRegisteredPreviewBattleIsStartedAtInitialisation) {
    // The double counts its starts and never reports itself ready unless told to, so a hub that
    // started the show twice would be caught by the count of 1.
    class ShowDouble : public IFighterShowController {
    public:
        bool initialized = false;
        int32_t started = 0;
        bool IsInitialized() override { return initialized; }
        void Initialize() override { ++started; }
    };
    auto show = std::make_shared<ShowDouble>();
    GameContext::Register<IFighterShowController>(show);
    InitHub();
    EXPECT_EQ(hub->fighterShowController(), show.get());
    EXPECT_EQ(show->started, 1);
    GameContext::Unregister<IFighterShowController>();
}

// Every screen the hub, its openers and its pop-up queue open as a game screen has its template and its
// entry in the screen registry, and the template's controller is of the kind it is opened as. (The script
// windows - mail, ranking, reset, tower, box transport, chat - are the scripts' own.)
TEST_F(HubTest, EveryScreenTheHubOpensHasItsTemplateAndItsRegistryEntry) {
    using namespace Ombrel::UIFramework;
    // Panels and windows are listed apart because the frame opens them through different
    // controller types. A screen moved from one list to the other must have its template changed
    // along with it.
    const std::vector<std::string_view> panels = {ViewConst::VIEW_NAVIGATION,
                                                  ViewConst::VIEW_STAGE_UNLOCK,
                                                  ViewConst::VIEW_GUIDE,
                                                  ViewConst::VIEW_EXIT_GAME_VIEW,
                                                  ViewConst::BATTLE_REWARD_POP,
                                                  ViewConst::BATTLE_REWARD_SURP_POP,
                                                  ViewConst::BATTLE_MULTI_REWARD_POP,
                                                  ViewConst::BATTLE_REWARD_DOUBLE_POP,
                                                  ViewConst::INFINITE_BATTLE_REWARD_POP,
                                                  ViewConst::INFINITE_BATTLE_SHOP_POP};
    std::vector<std::string_view> windows = {
        ViewConst::VIEW_LEVEL, ViewConst::VIEW_SHOP, ViewConst::VIEW_FIGHTER_VIEW, ViewConst::VIEW_TALENT,
        ViewConst::VIEW_BUY_ENERGY, ViewConst::VIEW_SETTING, ViewConst::VIEW_EQUIP_COMPOSE,
        ViewConst::VIEW_FIGHTER_DETAIL, ViewConst::VIEW_DAILYGIFT, ViewConst::VIEW_LUCKY_LOTTERY,
        ViewConst::VIEW_DAILY_MISSION, ViewConst::VIEW_ACTIVITY, ViewConst::VIEW_BUY_ACTIVITY_COUNT,
        ViewConst::VIEW_GEM_GROUP_VIEW, ViewConst::VIEW_GEM_DETAIL_VIEW, ViewConst::VIEW_GEM_MERGE_VIEW,
        ViewConst::BATTLE_MAIN, ViewConst::BATTLE_MENU_POP,
        ViewConst::BATTLE_REVIVAL, ViewConst::BATTLE_VICTORY, ViewConst::BATTLE_FAILED,
        ViewConst::VIEW_BATTLE_EQUIP_DETAIL, ViewConst::VIEW_GETREWARD, ViewConst::VIEW_FIGHTER_TO_PIECES,
        ViewConst::VIEW_CONTINUEBATTLE,
        // the pop-up queue's
        ViewConst::VIEW_COLLECT_IDLE_REWARD, ViewConst::VIEW_SEVEN_DAYS_LOGIN, ViewConst::VIEW_FIGHTER_POSTER,
        ViewConst::VIEW_FIGHTER_UP_VIEW, ViewConst::VIEW_PLAYERUPGRADE, ViewConst::BATTLE_STAGE_REWARD_VIEW,
        ViewConst::VIEW_STAGEREWARD, ViewConst::VIEW_RATEME, ViewConst::VIEW_ACTIVITY_TIPS};
#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD
    // The console window's controller is built into developer builds only.
    windows.push_back(ViewConst::VIEW_BACKDOOR);
#endif
    ASSERT_TRUE(frame->settings);
    const auto& registry = frame->settings->uiRegisterList;
    // Checks one id in three steps: the registry entry, the instantiated template and the kind of
    // its controller. The instance is destroyed at the end, so the screens do not pile up in the
    // scene.
    const auto check = [&](std::string_view id, bool panel) {
        SCOPED_TRACE(std::string(id));
        EXPECT_TRUE(std::any_of(registry.begin(), registry.end(), [&](const ViewData& entry) {
            return entry.name == id;
        })) << "not in the screen registry";
        engine::GameObject* go = UISettings::InstantiateScreen(std::string(id));
        // This assertion leaves just the lambda, so one missing template does not keep the
        // remaining ids from being checked.
        ASSERT_NE(go, nullptr);
        // The casts in the next lines give null for a controller of the wrong kind, so a window
        // listed as a panel fails here before the hub tries to open it.
        IUIScreenController* controller = FindScreenController(go);
        if (panel)
            EXPECT_NE(dynamic_cast<IPanelController*>(controller), nullptr);
        else
            EXPECT_NE(dynamic_cast<IWindowController*>(controller), nullptr);
        engine::Object::DestroyImmediate(go);
    };
    for (std::string_view id : panels) check(id, true);
    for (std::string_view id : windows) check(id, false);
    EXPECT_FALSE(log().Contains(engine::LogType::Error, "No screen template"));
}

// ================= the screen openers through the hub =================

class HubOpenersTest : public HubTest {
protected:
    // Stands in a screen that keeps its last record for the id.
    // The first stand-in for an id stays registered, so later cases of the id read it again.
    template <class Screen>
    Screen* Stand(std::string_view id) {
        static_assert(std::is_base_of_v<engine::Component, Screen>);
        if (auto found = stood.find(std::string(id)); found != stood.end())
            return static_cast<Screen*>(found->second);
        auto* go = engine::GameObject::Create(std::string(id));
        go->AddComponent<engine::RectTransform>();
        auto* screen = go->AddComponent<Screen>();
        // The object is hidden before the frame takes it over, so the screen becomes visible by
        // being opened.
        go->SetActive(false);
        frame->RegisterScreen(std::string(id), go->transform());
        stood[std::string(id)] = screen;
        return screen;
    }
    bool NavigationState(bool info, bool nav) const {
        // Looks through the whole history of states, not just the latest one, so the order in
        // which the states came plays no part.
        return std::find(navigation.begin(), navigation.end(), std::make_pair(info, nav)) != navigation.end();
    }
    void SetUp() override {
        HubTest::SetUp();
        front->onNavigateViewStateChanged.AddListener(
            [this](bool info, bool nav) { navigation.emplace_back(info, nav); });
    }
    std::vector<std::pair<bool, bool>> navigation;
    std::map<std::string, engine::Component*> stood;
};

// Each operation of the hub opens its screen by id with the record the openers make, and hands over the
// hub's own actions (energy, navigation state, settlement, exit) where the record takes them.
TEST_F(HubOpenersTest, EachOperationOpensItsScreenWithItsRecord) {
    using Ombrel::UIFramework::IScreenProperties;
    using Record = std::shared_ptr<IScreenProperties>;
    // Each row names the screen, tells whether it is a panel, performs one hub operation and
    // judges the record that arrived. The check runs after the operation has returned, so a record
    // must not lean on the operation's temporaries.
    struct Case {
        std::string name;
        std::string_view id;
        bool panel;
        std::function<void(GameController&)> open;
        std::function<bool(const Record&)> check;
    };
    // Stands in for the activity controller, so that the purchase action in the attempt window can
    // be followed to its end.
    ActivityDouble activities;
    testsupport::ContextDouble<IActivityController> registered(&activities);
    // Takes the first configured activity instead of a fixed id; the table must not be empty, or
    // begin() could not be dereferenced.
    const int32_t activityId = GameContext::Retrieve<ActivityConfig>()->activityDefDic.begin()->first;
    const auto proxyNow = [] { return ViewConst::userDataProxy(); };
    const std::vector<Case> cases = {
        {"navigation", ViewConst::VIEW_NAVIGATION, true, [](GameController& h) { h.OpenNavigate(); },
         [&](const Record& p) {
             auto r = std::dynamic_pointer_cast<NavigationProperties>(p);
             return r && r->usrData == proxyNow();
         }},
        {"tab 2", ViewConst::VIEW_LEVEL, false, [](GameController& h) { h.HandleNavigateTabValueChanged(2); },
         [](const Record& p) {
             auto r = std::dynamic_pointer_cast<LevelSelectWindowProperties>(p);
             return r && r->EnterBattle;
         }},
        {"energy plus", ViewConst::VIEW_BUY_ENERGY, false,
         [](GameController& h) { h.HandleEnergyPlusBtnClick(); },
         [&](const Record& p) {
             // The countdown is compared by address: the window must be given the hub's own event,
             // since a copy would never receive the hub's ticks.
             auto r = std::dynamic_pointer_cast<BuyEnergyProperties>(p);
             if (!r || r->onEnergyRcvrTimeUpdate != &hub->onEnergyRcvrTimeUpdateEvent ||
                 !r->diamondEnergyFunc || !r->GetEnergyRcvrRemaining || !r->getFreeEnergyFunc)
                 return false;
             // The function is run before the platform's last call is read, because running it is
             // what produces the "video 1" entry.
             r->getFreeEnergyFunc();
             return r->userData == proxyNow() &&
                    r->GetEnergyRcvrRemaining() == hub->GetEnergyRcvrRemaining() &&
                    platform->calls.back() == "video 1";
         }},
        {"settings", ViewConst::VIEW_SETTING, false, [](GameController& h) { h.HandleSettingBtnClick(); },
         [](const Record& p) {
             auto r = std::dynamic_pointer_cast<SettingProperties>(p);
             return r && r->getMusic;
         }},
        {"equipment compose", ViewConst::VIEW_EQUIP_COMPOSE, false,
         [](GameController& h) { h.HandleEquipComposeBtnClick(); },
         [&](const Record& p) {
             // Besides its record, this window asks for a different frame around it: the info bar
             // stays and the navigation bar goes.
             return std::dynamic_pointer_cast<EquipComposeProperties>(p) && NavigationState(true, false);
         }},
        {"fighter upgrade", ViewConst::VIEW_FIGHTER_DETAIL, false,
         [](GameController& h) { h.HandleFighterUpgradeBtnClick(7); },
         [](const Record& p) {
             auto r = std::dynamic_pointer_cast<FighterDetailProperties>(p);
             return r && r->fighterId == 7;
         }},
        {"daily gift", ViewConst::VIEW_DAILYGIFT, false, [](GameController& h) { h.OpenDailyGiftView(); },
         [](const Record& p) { return std::dynamic_pointer_cast<DailyGiftProperties>(p) != nullptr; }},
        {"lucky wheel", ViewConst::VIEW_LUCKY_LOTTERY, false,
         [](GameController& h) { h.OpenLuckyLotteryView(); },
         [](const Record& p) { return std::dynamic_pointer_cast<LuckyLotteryProperties>(p) != nullptr; }},
        {"daily missions", ViewConst::VIEW_DAILY_MISSION, false,
         [](GameController& h) { h.OpenDailyMissionView(); },
         [](const Record& p) { return std::dynamic_pointer_cast<DailyMissionProperties>(p) != nullptr; }},
        {"activity hall", ViewConst::VIEW_ACTIVITY, false, [](GameController& h) { h.ShowActivityView(); },
         [](const Record& p) { return std::dynamic_pointer_cast<ActivityViewProperties>(p) != nullptr; }},
        {"attempt purchase", ViewConst::VIEW_BUY_ACTIVITY_COUNT, false,
         [&](GameController& h) { h.ShowBuyActivityCountView(activityId); },
         [&](const Record& p) {
             auto r = std::dynamic_pointer_cast<BuyActivityCountProperties>(p);
             // The definition in the record must be the requested activity's own. The null checks
             // come first, so a half-filled record fails the row without crashing the test.
             if (!r || !r->buyActivityFunc || !r->activityDef || r->activityDef->id != activityId)
                 return false;
             r->buyActivityFunc(activityId);
             return activities.calls.back() == "buy " + std::to_string(activityId);
         }},
        {"gem group", ViewConst::VIEW_GEM_GROUP_VIEW, false,
         [](GameController& h) { h.ShowGemGroupView(nullptr); },
         [](const Record& p) { return std::dynamic_pointer_cast<GemGroupProperties>(p) != nullptr; }},
        {"gem detail", ViewConst::VIEW_GEM_DETAIL_VIEW, false,
         [](GameController& h) { h.ShowGemDetailView(nullptr, nullptr); },
         [&](const Record& p) {
             auto r = std::dynamic_pointer_cast<GemDetailProperties>(p);
             return r && r->userData == proxyNow();
         }},
        {"gem merge", ViewConst::VIEW_GEM_MERGE_VIEW, false, [](GameController& h) { h.ShowGemMergeView(); },
         [](const Record& p) { return std::dynamic_pointer_cast<GemMergeProperties>(p) != nullptr; }},
#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD
        // The console window is built into developer builds only.
        {"console", ViewConst::VIEW_BACKDOOR, false, [](GameController& h) { h.ShowBackdoorView(); },
         [](const Record& p) {
             auto r = std::dynamic_pointer_cast<BackdoorProperties>(p);
             // Running a command that does not exist proves that the function is connected: it
             // must answer false, and an empty function would throw.
             return r && r->executeCmdFunc && !r->executeCmdFunc("no such command");
         }},
#endif
        {"exit", ViewConst::VIEW_EXIT_GAME_VIEW, true, [](GameController& h) { h.OpenExitGameView(true); },
         [](const Record& p) {
             auto r = std::dynamic_pointer_cast<ExitGameProperties>(p);
             if (!r || !r->isForce || !r->ExitGame) return false;
             r->ExitGame();
             // The quit request is read before the reset and the reset comes before the return, so
             // the request does not linger for the cases that follow.
             const bool quits = engine::Application::quitRequested() && engine::Application::exitCode() == 0;
             engine::Application::Reset();
             return quits;
         }},
        {"chat", ViewConst::VIEW_CHAT_MAIN, false, [](GameController& h) { h.OpenChatView(); },
         // The frame's plain record, none of the openers'.
         [](const Record& p) { return !p || typeid(*p) == typeid(Ombrel::UIFramework::WindowProperties); }},
        {"battle", ViewConst::BATTLE_MAIN, false, [](GameController& h) { h.ShowBattleView(); },
         [](const Record& p) { return std::dynamic_pointer_cast<BattleVCProperties>(p) != nullptr; }},
        {"surprise card", ViewConst::BATTLE_REWARD_SURP_POP, true,
         [](GameController& h) { h.ShowBattleSkillView(RewardSource::Surprise); },
         [](const Record& p) {
             auto r = std::dynamic_pointer_cast<BattleRewardProperties>(p);
             return r && r->source == RewardSource::Surprise;
         }},
        {"double card", ViewConst::BATTLE_REWARD_DOUBLE_POP, true,
         [](GameController& h) { h.ShowBattleSkillDoubleView(3, nullptr); },
         [](const Record& p) {
             auto r = std::dynamic_pointer_cast<BattleRewardMoreProperties>(p);
             return r && r->doubleCardId == 3;
         }},
        {"endless reward", ViewConst::INFINITE_BATTLE_REWARD_POP, true,
         [](GameController& h) { h.ShowBattleEquipView(); },
         [](const Record& p) {
             return std::dynamic_pointer_cast<InfiniteBattleRewardProperties>(p) != nullptr;
         }},
        {"endless shop", ViewConst::INFINITE_BATTLE_SHOP_POP, true,
         [](GameController& h) { h.ShowBattleShopView(); },
         [](const Record& p) {
             return std::dynamic_pointer_cast<InfiniteBattleShopProperties>(p) != nullptr;
         }},
        {"revival offered", ViewConst::BATTLE_REVIVAL, false,
         [](GameController& h) { h.ShowBattleRevivalView(true, 0.5f); },
         [](const Record& p) {
             auto r = std::dynamic_pointer_cast<BattleRevivalProperties>(p);
             // The offer arrives as 1 or 0 and the health share unchanged. Both shares used, 0.5
             // and 0.25, are exact in binary, so comparing them with == is sound.
             return r && r->flag == 1 && r->revivalHpPct == 0.5f;
         }},
        {"revival not offered", ViewConst::BATTLE_REVIVAL, false,
         [](GameController& h) { h.ShowBattleRevivalView(false, 0.25f); },
         [](const Record& p) {
             auto r = std::dynamic_pointer_cast<BattleRevivalProperties>(p);
             return r && r->flag == 0 && r->revivalHpPct == 0.25f;
         }},
        {"victory", ViewConst::BATTLE_VICTORY, false,
         [](GameController& h) { h.ShowBattleVictoryView({QVConfig::ItemDropBundle{}}); },
         [](const Record& p) {
             // A victory carries the rewards and two ways on, return and restart; the failure row
             // below demands just the return.
             auto r = std::dynamic_pointer_cast<BattleSettleProperties>(p);
             return r && r->stageRewardItems && r->stageRewardItems->size() == 1 && r->returnAction &&
                    r->restartAction;
         }},
        {"failure", ViewConst::BATTLE_FAILED, false, [](GameController& h) { h.ShowBattleFailedView(); },
         [](const Record& p) {
             auto r = std::dynamic_pointer_cast<BattleSettleProperties>(p);
             return r && r->returnAction;
         }},
        {"equipment detail", ViewConst::VIEW_BATTLE_EQUIP_DETAIL, false,
         [](GameController& h) {
             // The part is a local that is gone when the check runs, so the record needs its own
             // copy of it.
             QVConfig::EquipData::CompEntity part;
             part.id = 31;
             h.ShowBattleEquipDetailWindow(part);
         },
         [](const Record& p) {
             auto r = std::dynamic_pointer_cast<BattleEquipDetailProperties>(p);
             return r && r->compEntity.id == 31;
         }},
        {"rewards", ViewConst::VIEW_GETREWARD, false,
         [](GameController& h) {
             // The element type of the list picks the overload: drop bundles fill one list of the
             // record and item bundles another, and the rows below check the matching one.
             h.ShowRewardWindow(std::vector<QVConfig::ItemDropBundle>(2), GetRewardSource::LuckLottery);
         },
         [](const Record& p) {
             auto r = std::dynamic_pointer_cast<GetRewardProperties>(p);
             return r && r->getRewardSource == GetRewardSource::LuckLottery && r->itemDropBundles.size() == 2;
         }},
        {"one reward", ViewConst::VIEW_GETREWARD, false,
         [](GameController& h) {
             // A single reward arrives as a list of one, so the window needs no separate path for
             // it.
             h.ShowRewardWindow(QVConfig::ItemDropBundle{}, GetRewardSource::SevenDayLogin);
         },
         [](const Record& p) {
             auto r = std::dynamic_pointer_cast<GetRewardProperties>(p);
             return r && r->getRewardSource == GetRewardSource::SevenDayLogin &&
                    r->itemDropBundles.size() == 1;
         }},
        {"counted rewards", ViewConst::VIEW_GETREWARD, false,
         [](GameController& h) {
             h.ShowRewardWindow(std::vector<QVConfig::ItemBundle>(3), GetRewardSource::DailyMissionComplete);
         },
         [](const Record& p) {
             auto r = std::dynamic_pointer_cast<GetRewardProperties>(p);
             return r && r->getRewardSource == GetRewardSource::DailyMissionComplete &&
                    r->itemBundles.size() == 3;
         }},
        {"rewards by view infos take the source by number", ViewConst::VIEW_GETREWARD, false,
         [](GameController& h) { h.ShowRewardWindowByViewInfos(std::vector<QVConfig::ItemViewInfo>(1), 3); },
         [](const Record& p) {
             // The number 3 passed above must come out as the seven-day login source. Renumbering
             // that enumeration would break callers that pass plain numbers, and this row would
             // show it.
             auto r = std::dynamic_pointer_cast<GetRewardProperties>(p);
             return r && r->getRewardSource == GetRewardSource::SevenDayLogin && r->itemViewInfos.size() == 1;
         }},
    };
    std::vector<std::string> seen;
    frame->viewShow.AddListener([&seen](const std::string& id) { seen.push_back(id); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record record;
        seen.clear();
        if (c.panel) {
            auto* panel = Stand<LastRecordPanel>(c.id);
            c.open(*hub);
            record = panel->last;
            // The screen is put away after each row, so the next operation starts with nothing
            // left open.
            frame->HidePanel(std::string(c.id));
        } else {
            auto* window = Stand<LastRecordWindow>(c.id);
            c.open(*hub);
            record = window->last;
            frame->CloseAllWindows(false);
        }
        // Exactly one screen may appear per operation; an extra one, or the right one shown twice,
        // fails here.
        EXPECT_EQ(seen, (std::vector<std::string>{std::string(c.id)}));
        EXPECT_TRUE(c.check(record));
    }
}

// The plus buttons of stars and diamonds open nothing; tips, dialogs and the loading panel reach the UI
// front.
TEST_F(HubOpenersTest, TheFrontsOwnPartsAreForwarded) {
    TakeScreens();
    hub->HandleStarPlusBtnClick();
    hub->HandleDiamondPlusBtnClick();
    EXPECT_TRUE(TakeScreens().empty());

    hub->ShowTipsText("tips_a");
    // The item type arrives as a plain number, and a shortage of diamonds must lead to the same
    // tip as a failed energy purchase.
    hub->ShowNotEnoughTipsByItemType(static_cast<int32_t>(Veltrane::Data::ItemType::Diamond));
    EXPECT_EQ(tips, (std::vector<std::string>{"tips_a", "diamond_not_enough"}));

    int32_t powerFrom = 0, powerUp = 0;
    front->onCombatPowerChange.AddListener([&](int32_t from, int32_t up) {
        powerFrom = from;
        powerUp = up;
    });
    // The second number is the rise and not the new total: 100 and 20 are passed on as they are,
    // and no 120 is formed on the way.
    hub->ShowCombatPowerView(100, 20);
    EXPECT_EQ(std::make_pair(powerFrom, powerUp), std::make_pair(100, 20));

    hub->ShowLoading(LoadingCloseType::CanNotClose, nullptr);
    hub->HideLoading();
    EXPECT_EQ(TakeScreens(), (std::vector<std::string>{"show LoadingView", "close LoadingView"}));

    bool confirmed = false;
    // The separate arguments have to land in the matching fields of one dialog record, and the
    // confirm action has to stay callable after this call has returned.
    hub->ShowDialogView("content", "title", [&confirmed] { confirmed = true; }, nullptr, true, {});
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->content, "content");
    EXPECT_TRUE(Dialog()->needCancel);
    Dialog()->confirmCallback();
    EXPECT_TRUE(confirmed);
    DialogViewParamDef def;
    def.title = "by record";
    // The overload that takes a whole record leads to the same dialog. It is fetched anew because
    // the first one has been replaced.
    hub->ShowDialogView(def);
    EXPECT_EQ(Dialog()->title, "by record");
}

// The continue-battle offer and the stage-unlock notice wait behind their trigger screen.
TEST_F(BattleEntryTest, TheContinueOfferAndTheUnlockNoticeAreQueuedWithTheirRecords) {
    QueueDouble queue;
    testsupport::ContextDouble<Veltrane::IPopScreenController> registered(&queue);
    PlayedBefore();
    // The unfinished battle is what gives the hub something to offer; the check then queues the
    // window and leaves the battle untouched until the player accepts.
    Unfinished(mainStage->id, 0);
    hub->CheckBattlingStage("LevelView", "LevelView");
    ASSERT_EQ(queue.queued, (std::vector<std::string>{"ContinueBattleView behind LevelView over LevelView"}));
    auto offer = std::dynamic_pointer_cast<ContinueBattleProperties>(queue.records[0]);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->userData, proxy);
    ASSERT_TRUE(offer->ContinueBattle);
    // Running the action as the window would must start the resume, and its first step is
    // selecting the record's stage.
    offer->ContinueBattle();
    EXPECT_EQ(stage->calls.front(), "select " + std::to_string(mainStage->id) + " type 0");

    // The current screen is empty here and must be handed on as it is, which is why the recorded
    // line ends right after "over ".
    hub->ShowStageUnlockView(*mainStage, "LevelView", "");
    ASSERT_EQ(queue.queued.size(), 2u);
    EXPECT_EQ(queue.queued[1], "StageUnlockView behind LevelView over ");
    auto notice = std::dynamic_pointer_cast<StageUnlockProperties>(queue.records[1]);
    ASSERT_NE(notice, nullptr);
    // The stage goes in by reference, yet the notice must hold the very row of the stage table, as
    // the comparison is between pointers and a copied configuration would fail.
    EXPECT_EQ(notice->st, mainStage);
}

}  // namespace
}  // namespace hub_test
