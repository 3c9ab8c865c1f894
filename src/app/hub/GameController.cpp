/*
 * Runs the hub between battles and ties together the player's data, the screens, the stage and the
 * sound. Awake registers the component under its interfaces, InitAsync resolves the models and
 * starts listening, and StartGame then opens the first screens and refuses to run earlier. From
 * there a one-second tick drives energy recovery and timed messages, while data events become
 * badge updates. A battle starts in EnterBattle, loads in LoadStage and comes back through
 * ReturnFromSettleView. Many window calls are handed to an openers object, and queued pop-up
 * screens to a second one built on first use.
 */
#include "app/hub/GameController.h"
#include "app/hub/GameControllerImpl.h"
#include "app/hub/FighterShowControllerHubShow.h"

#include "app/hub/HubSeams.h"
#include "app/hub/StageControllerHubStage.h"
#include "app/hub/TugControllerHubTug.h"
#include "battle/actors/BattleMapData.h"
#include "battle/actors/BattleMapLoader.h"
#include "config/ActivityConfig.h"
#include "config/BaseConfig.h"
#include "config/EquipConfig.h"
#include "config/FighterConfig.h"
#include "config/GameConst.h"
#include "config/GemConfig.h"
#include "config/ItemUtil.h"
#include "config/OpenChestConfig.h"
#include "config/OtherConfig.h"
#include "config/StageConfig.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/GemModel.h"
#include "data/IModelProxy.h"
#include "data/ModelEvents.h"
#include "data/ProductModel.h"
#include "data/RunningPrstData.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "foundation/AudioManager.h"
#include "foundation/CameraCullingFixer.h"
#include "foundation/GameContext.h"
#include "foundation/GlobalEventDetector.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "foundation/TapticEngine.h"
#include "foundation/TransArg.h"
#include "stage/BattleModelSeam.h"
#include "stage/BattlingRecord.h"
#include "stage/StageController.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/PopupProperties.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/framework/widgets/PreviewGenerator.h"

GameController::GameController() : impl_(std::make_unique<Impl>()) {}

// Defined here because Impl is a complete type at this point, which deleting the object behind a
// unique_ptr needs.
GameController::~GameController() = default;

ENGINE_COMPONENT_DEFINE(GameController)

GameController* GameController::Instance() {
    if (GameController* existing = instance_.get()) return existing;
    // A controller already placed in a loaded scene is preferred; a new one is made only when the
    // search finds none, so that there are not two hubs.
    if (GameController* found = engine::FindObjectOfType<GameController>()) {
        instance_ = found;
        return found;
    }
    engine::GameObject* go = engine::GameObject::Create("[GameController]");
    engine::Object::DontDestroyOnLoad(go);
    GameController* added = go->AddComponent<GameController>();
    instance_ = added;
    return added;
}

// Forgets the controller without destroying it. The held pointer is needed for the unregistering,
// so it is cleared last, and the next Instance() searches the scenes again.
void GameController::ResetInstance() {
    if (GameController* held = instance_.get()) {
        GameContext::Unregister<IHubGameController>(held);
        GameContext::Unregister<ILevelWindowHub>(held);
        GameContext::Unregister<IEquipPanelHub>(held);
        GameContext::Unregister<IFighterPanelHub>(held);
        GameContext::Unregister<IGemScreensHub>(held);
    }
    instance_ = nullptr;
}

// Resolve in InitAsync fills these fields. Until then they are empty, so code that may run
// earlier, such as OnDestroy and PlaySound, tests the pointer it needs.
void GameController::DeclareInjection(InjectionTable<GameController>& t) {
    t.Inject<IModelProxy>("userDataProxy", &GameController::userDataProxy);
    t.Inject<BaseConfig>("baseConfig", &GameController::baseConfig);
    t.Inject<Veltrane::Data::EquipConfig>("equipConfig", &GameController::equipConfig);
    t.Inject<StageConfig>("stageConfig", &GameController::stageConfig);
    t.Inject<ActivityConfig>("activityConfig", &GameController::activityConfig);
    t.Inject<QVConfig::GemConfig>("gemConfig", &GameController::gemConfig);
    t.Inject<Veltrane::Data::OpenChestConfig>("openChestConfig", &GameController::openChestConfig);
    t.Inject<OtherConfig>("otherConfig", &GameController::otherConfig);
    t.Inject<FighterModel>("fighterModel", &GameController::fighterModel);
    t.Inject<ProductModel>("productModel", &GameController::productModel);
    t.Inject<BattleModel>("battleModel", &GameController::battleModel);
    t.Inject<CommonModel>("commonModel", &GameController::commonModel);
    t.Inject<EquipModel>("equipModel", &GameController::equipModel);
    t.Inject<GemModel>("gemModel", &GameController::gemModel);
}

void GameController::Awake() {
    if (!instance_) instance_ = this;
    // The openers are filled before the registrations, so whoever finds the hub through the
    // locator finds them ready.
    SetUpOpeners();
    // The screens, the stage and the player data reach the hub through the service locator; the scene owns
    // the component, so the registrations own nothing and go with it. A host that stands in for the hub
    // (a test, the pilot's bridge) registers its own before the boot, and that one stays.
    GameContext::Register<IHubGameController>(GameContext::Unowned<IHubGameController>(this));
    GameContext::Register<ILevelWindowHub>(GameContext::Unowned<ILevelWindowHub>(this));
    GameContext::Register<IEquipPanelHub>(GameContext::Unowned<IEquipPanelHub>(this));
    GameContext::Register<IFighterPanelHub>(GameContext::Unowned<IFighterPanelHub>(this));
    GameContext::Register<IGemScreensHub>(GameContext::Unowned<IGemScreensHub>(this));
    GameContext::Register<IStageGameController>(GameContext::Unowned<IStageGameController>(this));
    // The cast fixes which base the pointer goes through. OnDestroy uses the same path, so it
    // unregisters the very pointer that was registered here.
    GameContext::Register<IGameController>(
        GameContext::Unowned<IGameController>(static_cast<IStageGameController*>(this)));
}

void GameController::OnDestroy() {
    // The hub lives as long as the app; a controller that goes anyway must not be called afterwards.
    if (userDataProxy) SetListening(false);
    // StartGame adds this listener itself, outside SetListening, so it has to be taken off
    // separately.
    if (IHubClock* c = clock()) c->ShowSyncTimeView().RemoveListener<&GameController::ShowSyncTimeView>(this);
    // EnterBattle attaches this listener for one request. If the controller goes while the answer
    // is still pending, the listener would otherwise be called on a destroyed object.
    if (userDataProxy)
        userDataProxy->onEnterBattleResponded().RemoveListener<&GameController::OnEnterBattleResponded>(this);
    if (instance_.get() == this) instance_ = nullptr;
    // Only this controller's own registrations go; a stand-in registered in its place stays.
    GameContext::Unregister<IHubGameController>(this);
    GameContext::Unregister<ILevelWindowHub>(this);
    GameContext::Unregister<IEquipPanelHub>(this);
    GameContext::Unregister<IFighterPanelHub>(this);
    GameContext::Unregister<IGemScreensHub>(this);
    GameContext::Unregister<IStageGameController>(this);
    GameContext::Unregister<IGameController>(static_cast<IStageGameController*>(this));
}

// Hands the openers the actions that only the hub can carry out. The callbacks that need the hub
// hold a checked pointer, so a window that calls one after the controller has gone gets false, 0
// or no effect.
void GameController::SetUpOpeners() {
    engine::Ptr<GameController> self(this);
    impl_->openers.showVideoByFreeEnergy = [self] { return self && self->ShowVideoByFreeEnergy(); };
    impl_->openers.diamondBuyEnergy = [self] {
        if (self) self->DiamondBuyEnergy();
    };
    impl_->openers.getEnergyRcvrRemaining = [self] { return self ? self->GetEnergyRcvrRemaining() : 0; };
    // The openers are part of impl_, so they use the address of this member only while the
    // controller that owns both is alive.
    impl_->openers.onEnergyRcvrTimeUpdate = &onEnergyRcvrTimeUpdateEvent;
    impl_->openers.exitGame = [] { engine::Application::Quit(0); };
    impl_->openers.executeBackdoorCmd = [self](const std::string& cmdStr) {
        return self && self->ExecuteBackdoorCmd(cmdStr);
    };
    impl_->openers.changeNavigationBarState = [self](bool infoVisible, bool navVisible) {
        return self && self->ChangeNavigationBarState(infoVisible, navVisible);
    };
}

PreviewGenerator* GameController::previewGenerator() const { return m_PreviewGenerator.get(); }

// Uses the kept seam, or asks the locator when there is none. Only the hub's own adapter has a
// real show behind it; with another implementation, or before the show's scene is loaded, the
// result is null and callers must test it.
FighterShowController* GameController::fighterShow() {
    std::shared_ptr<IFighterShowController> seam =
        m_FighterShowController ? m_FighterShowController : GameContext::TryRetrieve<IFighterShowController>();
    auto* hubShow = dynamic_cast<FighterShowControllerHubShow*>(seam.get());
    return hubShow != nullptr ? hubShow->show() : nullptr;
}

namespace {

// The two scenes of the start-up: the first one's remains are merged into the main one.
constexpr const char* kFirstSceneName = "Loading";
constexpr const char* kMainSceneName = "Main";
// The sound-table id of the hub's music.
constexpr int32_t kHubMusicSoundId = 70021;
// The ad point of the free energy video.
constexpr int32_t kAdPointFreeEnergy = 1;
// Priority of the hub's registrations with the event detector.
constexpr int32_t kDetectorPriority = 1;

template <class T>
std::shared_ptr<T> Registered() {
    return FindSeam<T>();
}

// The UI front and its frame; none before the UI is set up.
Veltrane::UIManager* Front() { return Veltrane::UIManager::main(); }

Ombrel::UIFramework::UIFrame* Frame() {
    Veltrane::UIManager* front = Front();
    return front == nullptr ? nullptr : front->frame();
}

// Runs the action one frame later: the coroutine gives control back at the co_yield and goes on at
// its next step. The action is taken by value, because it has to outlive the statement that
// started the coroutine.
engine::Routine NextFrame(std::function<void()> action) {
    co_yield nullptr;
    action();
}

}  // namespace

// The data belongs to the stage controller and the result is no share in it, so fetch it anew for
// each use and expect null when there is no stage.
Veltrane::Data::BattleData* GameController::battleData() const {
    StageController* stage = StageController::Instance();
    return stage == nullptr ? nullptr : stage->battleData.get();
}

// The shared pointer ends with this call, so the raw one rests on the registration alone. Callers
// test it, use it at once and do not store it.
IHubClock* GameController::clock() const { return Registered<IHubClock>().get(); }
IHubPlatform* GameController::platform() const { return Registered<IHubPlatform>().get(); }

// A registered stage wins on each call and replaces the one kept so far; the default adapter is
// built only when nothing is registered and nothing is kept. Because stage_ holds a share, the
// returned reference stays valid until a later call swaps it.
IHubStage& GameController::stage() {
    if (auto registered = Registered<IHubStage>()) {
        stage_ = registered;
    } else if (!stage_) {
        stage_ = std::make_shared<StageControllerHubStage>();
    }
    return *stage_;
}

// Chosen in the same way as stage(), with the default adapter made only when a caller first needs
// it.
ITugController& GameController::tug() {
    if (auto registered = Registered<ITugController>()) {
        tug_ = registered;
    } else if (!tug_) {
        tug_ = std::make_shared<TugControllerHubTug>();
    }
    return *tug_;
}

// Energy, ticks and quit times are read through this method, so they can be compared with each
// other. Without a registered clock the app data gives the time.
int32_t GameController::NowUtcSec() const {
    if (IHubClock* c = clock()) return c->NowUtcSec();
    return CurrentAppData().NowUtcSec();
}

// While this is true, OnAppPauseOrQuit and OnAppResume do no more than switch the audio: nothing
// is saved, the session seconds are kept and the tick stays attached. Without a clock it is false
// and both handlers run in full.
bool GameController::PausedByPlatform() const {
    IHubClock* c = clock();
    return c != nullptr && c->pauseFlag() != IHubClock::PauseFlag::None;
}

// ================= life and tick =================

engine::Routine GameController::InitAsync() {
    // The one-frame wait lets registrations made in this same frame arrive before Resolve looks
    // for them.
    co_yield nullptr;
    try {
        GameContext::Resolve(this);
    } catch (const engine::KeyNotFoundException& missing) {
        // A model or table the start-up did not register: the hub cannot run without it.
        engine::Debug::LogError(std::string("[GameController] Cannot start the hub: ") + missing.what());
        // initFinished_ stays false after this, so StartGame will refuse to run as well.
        co_return;
    }

    Veltrane::AudioManager* audio = Veltrane::AudioManager::Instance();
    if (audio != nullptr) {
        // The stored switches are applied before StartGame plays the first music, so a player who
        // turned music off does not hear it start.
        audio->SetMusicIsOn(userDataProxy->MusicOn());
        audio->SetSoundIsOn(userDataProxy->SoundOn());
    }
    // The hangar's preview battle is not part of the hub's scene: the one the start-up registered.
    if (!m_FighterShowController) m_FighterShowController = Registered<IFighterShowController>();
    // The show may already have initialised itself when its scene started, so it is asked before
    // it is told to.
    if (m_FighterShowController && !m_FighterShowController->IsInitialized())
        m_FighterShowController->Initialize();
    // TryRetrieve makes these controllers optional: a hub without activities or combat power still
    // starts, whereas a missing model above ends the start.
    if (auto activities = GameContext::TryRetrieve<IActivityController>()) activities->Init();
    if (auto power = GameContext::TryRetrieve<ICombatPowerController>()) power->Init();

    energyLimit = GameConst::ENERGY_LIMIT;
    energyRcvrInterval = GameConst::ENERGY_RECOVER_INTERVAL;
    lastEnergyRcvrSec = commonModel->LastPowerRcvrSec();
    // With an interval of 600, a last recovery at 1000 and the time at 1250, 350 seconds remain;
    // at 1700 the sum is -100 and is held at 0.
    energyRcvrRemaining = std::max(0, energyRcvrInterval + lastEnergyRcvrSec - NowUtcSec());

    // Called directly because the hub is not listening yet: changes made before this point reached
    // it through no event.
    UpdateForEquipCompose();
    if (auto guide = GameContext::TryRetrieve<IGuideManager>()) guide->ShowGuideView();

    // Has to follow Resolve, since SetListening uses userDataProxy without a test.
    SetListening(true);

    Kestrum::Native::TapticEngine::enable = userDataProxy->ShakeOn();
    if (m_PreviewGenerator) {
        m_PreviewGenerator->Init();
        m_PreviewGenerator->Deactive();
    }
    if (IHubPlatform* p = platform()) p->InitNotifications();
    // Set last, because StartGame takes it as the sign that the models, the settings and the
    // listeners are ready.
    initFinished_ = true;
}

// Built anew for each use. Adding and removing therefore rely on two actions being equal when they
// bind the same method and object, not on a stored handle.
GlobalEventDetector::Action GameController::UpdateAction() {
    return GlobalEventDetector::Action::Bind<&GameController::OnUpdate>(this);
}

// Needs a resolved userDataProxy. InitAsync calls it after Resolve, and OnDestroy tests the
// pointer first, because the controller may go before it was ever initialised.
void GameController::SetListening(bool on) {
    using Action = GlobalEventDetector::Action;
    const Action resume = Action::Bind<&GameController::OnAppResume>(this);
    const Action pauseOrQuit = Action::Bind<&GameController::OnAppPauseOrQuit>(this);
    if (on) {
        GlobalEventDetector::AddOnUpdate(UpdateAction(), kDetectorPriority);
        GlobalEventDetector::AddOnAppResume(resume, kDetectorPriority);
        GlobalEventDetector::AddOnAppPause(pauseOrQuit, kDetectorPriority);
        GlobalEventDetector::AddOnAppQuit(pauseOrQuit, kDetectorPriority);
    } else {
        GlobalEventDetector::RemoveOnUpdate(UpdateAction());
        GlobalEventDetector::RemoveOnAppResume(resume);
        GlobalEventDetector::RemoveOnAppPause(pauseOrQuit);
        GlobalEventDetector::RemoveOnAppQuit(pauseOrQuit);
    }
    // The same list of events serves both directions, so what is attached when on is what is
    // released when off. A new data event needs just one entry below.
    const auto listen = [on](auto& event, auto listener) {
        if (on)
            event.AddListener(listener);
        else
            event.RemoveListener(listener);
    };
    using namespace Veltrane::BattleCore;
    // Without a registered clock there is no day-change event to follow, and the rest of the list
    // is handled all the same.
    if (IHubClock* c = clock())
        listen(c->onDayChanged(),
               engine::Event<int32_t>::Listener::Bind<&GameController::LocalDayChanged>(this));
    IModelProxy& proxy = *userDataProxy;
    listen(proxy.onEnergyGot(), GetEnergyEvent::Listener::Bind<&GameController::OnEnergyGot>(this));
    listen(proxy.onCoreDataChanged(),
           CoreDataEvent::Listener::Bind<&GameController::OnCoreDataChanged>(this));
    listen(proxy.onItemDataChanged(),
           ItemDataEvent::Listener::Bind<&GameController::OnItemDataChanged>(this));
    listen(proxy.onEquipDataChanged(),
           EquipDataEvent::Listener::Bind<&GameController::OnEquipDataChanged>(this));
    listen(proxy.onTalentDataChanged(),
           TalentDataEvent::Listener::Bind<&GameController::OnTalentDataChanged>(this));
    listen(proxy.onActorDataChanged(),
           ActorDataEvent::Listener::Bind<&GameController::OnActorDataChanged>(this));
    listen(proxy.onUserDataVerifyNotCorrect(),
           UserDataVerifyNotCorrectEvent::Listener::Bind<&GameController::OnUserDataVerifyNotCorrect>(this));
}

void GameController::StartGame() {
    if (!initFinished_) {
        engine::Debug::LogError("[GameController] StartGame before the hub was initialised");
        return;
    }
    // The object is the sign that the first scene is still present. When it is not found, both the
    // deletion and the merge are skipped, so a start straight from the main scene works too.
    if (engine::GameObject* leftovers = engine::GameObject::Find("PreloadObjects")) {
        // The first scene's loading leftovers go; the rest of it (the preloader with its dialogs, which
        // the game-server client still shows) becomes part of the main scene.
        engine::Object::Destroy(leftovers);
        engine::SceneManager::MergeScenes(engine::SceneManager::GetSceneByName(kFirstSceneName),
                                          engine::SceneManager::GetSceneByName(kMainSceneName));
    }
    OpenLevelWindow();
    PlaySound(kHubMusicSoundId);
    OpenNavigate();
    stage().EnableStageCamera();
    StartGameProgress();
    if (IHubClock* c = clock()) {
        // Taken off before it is added, so a second StartGame does not make one failed time sync
        // show two dialogs.
        c->ShowSyncTimeView().RemoveListener<&GameController::ShowSyncTimeView>(this);
        c->ShowSyncTimeView().AddListener<&GameController::ShowSyncTimeView>(this);
    }
    if (IHubPlatform* p = platform()) p->TrackUserName(commonModel->PlayerName());
}

void GameController::StartGameProgress() { popOpeners().StartGameProgress(); }

// Builds the pop-up side on first use and keeps it, so the callbacks are set once. They hold a
// checked pointer to the hub, because a queued screen may call them much later.
PopScreenOpeners& GameController::popOpeners() {
    if (!impl_->popOpeners) {
        impl_->popOpeners = std::make_unique<PopScreenOpeners>();
        engine::Ptr<GameController> self(this);
        impl_->popOpeners->enterTutorialBattle = [self](const StageConfig::ConfPtr& tutorial) {
            if (!self) return;
            // EnterBattle reads the stage id from the stage seam, so the selection has to be made
            // first.
            self->stage().SelectStage(tutorial, StageData::StageType::Normal);
            self->EnterBattle();
        };
        impl_->popOpeners->checkBattlingStage = [self](const std::string& trigger, const std::string& current) {
            if (self) self->CheckBattlingStage(trigger, current);
        };
        // A caller needs a time even when the hub is gone, so this one falls back to the app data
        // instead of doing nothing.
        impl_->popOpeners->nowUtcSec = [self] { return self ? self->NowUtcSec() : CurrentAppData().NowUtcSec(); };
    }
    return *impl_->popOpeners;
}

void GameController::OpenSevenDaysLoginView(const std::string& triggerScreenId,
                                            const std::string& curScreenId) {
    popOpeners().OpenSevenDaysLoginView(triggerScreenId, curScreenId);
}

void GameController::ShowFighterPosterView() { popOpeners().ShowFighterPosterView(); }

void GameController::OpenFighterUpView(const std::string& triggerScreenId, const std::string& curScreenId,
                                       const Veltrane::Data::FighterUpRecord& record) {
    popOpeners().OpenFighterUpView(triggerScreenId, curScreenId, record);
}

void GameController::ShowPlayerUpgradeView(int32_t oldLv, int32_t newLv, const std::string& triggerScreenId,
                                           const std::string& curScreenId) {
    popOpeners().ShowPlayerUpgradeView(oldLv, newLv, triggerScreenId, curScreenId);
}

void GameController::ShowAchieveRewardView(const std::string& triggerScreenId, const std::string& curScreenId,
                                           int32_t displayScene) {
    popOpeners().ShowAchieveRewardView(triggerScreenId, curScreenId, displayScene);
}

void GameController::CreateRateView(const std::string& triggerScreenId, const std::string& curScreenId) {
    popOpeners().CreateRateView(triggerScreenId, curScreenId);
}

void GameController::ShowActivityTipsView(const std::string& triggerScreenId,
                                          const std::string& curScreenId) {
    popOpeners().ShowActivityTipsView(triggerScreenId, curScreenId);
}

// The general way into the pop-up queue, for a screen without an opener of its own here, such as
// the continue-battle question. The properties are passed on and not kept.
void GameController::QueuePopScreen(const std::string& screenId,
                                    std::shared_ptr<Ombrel::UIFramework::IScreenProperties> properties,
                                    const std::string& triggerScreenId, const std::string& curScreenId) {
    popOpeners().Queue(screenId, std::move(properties), triggerScreenId, curScreenId);
}

void GameController::OnUpdate() {
    // Unscaled time keeps the tick going while the game's own time is slowed or stopped.
    deltaTime += engine::Time::unscaledDeltaTime();
    // With frames of 0.4 seconds the sums are 0.4, 0.8 and 1.2, so the third frame ticks.
    if (deltaTime < 1.0f) return;
    // The excess is dropped: a long frame gives one tick, never a burst of them.
    deltaTime = 0.0f;
    OnTick();
}

void GameController::OnTick() {
    // One tick counts as one second of play; a pause or quit adds the sum to the stored playing
    // times.
    ++sessionSec;
    const int32_t now = NowUtcSec();
    if (commonModel->EnergyCount() < energyLimit) {
        UpdatePowerRcvrTimeDisplay();
        // With an interval of 600 and a last recovery at 1000, the tick at 1600 shows 0 seconds
        // left and asks for the energy; the tick at 1601 then shows 599.
        if (now - lastEnergyRcvrSec >= energyRcvrInterval) {
            userDataProxy->GetEnergy(EnergyAcquireWay::AutoRecover);
            // Moved on at once, so the next tick does not ask again while the answer is still on
            // its way. OnEnergyGot puts in the model's own time when the answer comes later.
            lastEnergyRcvrSec = now;
        }
    } else {
        // At the limit the start of the wait moves along with the clock. The display therefore
        // shows a whole interval, and the first energy spent begins a full wait instead of one
        // that is partly or wholly over.
        lastEnergyRcvrSec = now;
        UpdatePowerRcvrTimeDisplay();
    }
    // One reading of the time goes to the broadcast, the product controller and the activities, so
    // they all judge this second alike.
    MessageDispatcher::Broadcast(QVMessage::Common::OnTick, TransArg(now));
    MessageDispatcher::SendWithChannel(std::string(QVMessage::Receiver::ProductController),
                                       QVMessage::ProductController::OnTick, std::any(now));
    if (auto activities = GameContext::TryRetrieve<IActivityController>()) activities->OnTick(now);
}

void GameController::UpdatePowerRcvrTimeDisplay() {
    energyRcvrRemaining = std::max(0, energyRcvrInterval + lastEnergyRcvrSec - NowUtcSec());
    // The openers were given the address of this event in SetUpOpeners, so their screens can
    // follow the countdown without asking for it.
    onEnergyRcvrTimeUpdateEvent.Invoke(energyRcvrRemaining);
}

void GameController::LocalDayChanged(int32_t days) {
    // A count below 1 fetches nothing for a new day, but the product controller and the activities
    // are told of the change either way.
    if (days >= 1) commonModel->GetInfosForNewDay();
    MessageDispatcher::SendWithChannel(std::string(QVMessage::Receiver::ProductController),
                                       QVMessage::ProductController::OnLocalDayChanged, std::any(true));
    if (auto activities = GameContext::TryRetrieve<IActivityController>())
        activities->OnLocalDayChanged(days);
}

void GameController::OnAppResume() {
    // The sound comes back before the platform check, because the pause handler mutes it before
    // the same check; the other order could leave the game silent.
    engine::AudioListener::SetPause(false);
    if (PausedByPlatform()) return;
    engine::Debug::Log("!--OnAppResume--");
    sessionSec = 0;
    if (IHubPlatform* p = platform()) {
        // What was scheduled for the time away is cleared first, so it does not stand beside the
        // notifications registered next.
        p->ClearAllNotifications();
        p->RegisterLocalNotifications();
    }
    // Removed first: a resume without a pause before it must not run the tick twice a frame.
    GlobalEventDetector::RemoveOnUpdate(UpdateAction());
    GlobalEventDetector::AddOnUpdate(UpdateAction(), kDetectorPriority);
    if (IHubPlatform* p = platform()) p->ReportAppStart();
}

void GameController::OnAppPauseOrQuit() {
    engine::AudioListener::SetPause(true);
    if (PausedByPlatform()) return;
    commonModel->SetLastQuitGameTime(NowUtcSec());
    // If 120 ticks ran since the resume, a stored total of 1000 becomes 1120. The product of the
    // session goes into both totals before the counter is reset below.
    commonModel->SetPlayingTimeForOfflineReward(commonModel->PlayingTimeForOfflineReward() + sessionSec);
    commonModel->SetTotalGameTime(commonModel->TotalGameTime() + sessionSec);
    // A quit right after a pause runs this again: the seconds were counted once already.
    sessionSec = 0;
    // The tick stops while the app is away. OnTick later compares the clock with the last
    // recovery, so the time away still counts towards energy.
    GlobalEventDetector::RemoveOnUpdate(UpdateAction());
    if (IHubPlatform* p = platform()) {
        // Clearing before scheduling means that a quit right after a pause plans the notifications
        // anew instead of adding a second set.
        p->ClearAllNotifications();
        p->ScheduleAllNotifications();
    }
}

// ================= energy =================

void GameController::OnEnergyGot(EnergyAcquireWay way) {
    // Energy that was bought or earned by a video closes the buying window, while automatic
    // recovery only moves the start of the next wait. Other ways need nothing from the hub.
    switch (way) {
        case EnergyAcquireWay::Diamond:
        case EnergyAcquireWay::RewardedVideo:
            // The spend of diamonds is reported by the model proxy from the server's charge; a second
            // report here would count every purchase twice.
            if (auto* frame = Frame()) frame->CloseWindow(std::string(ViewConst::VIEW_BUY_ENERGY));
            break;
        case EnergyAcquireWay::AutoRecover:
            // The model's stored time replaces the one the hub assumed in OnTick, so the countdown
            // follows what was saved.
            lastEnergyRcvrSec = commonModel->LastPowerRcvrSec();
            break;
    }
}

void GameController::DiamondBuyEnergy() {
    // A player who has exactly the price can buy: at a cost of 50, 50 diamonds pass and 49 only
    // show the tip. The check saves a request that could not be paid.
    if (commonModel->DiamondCount() < GameConst::ENERGY_DIAMOND_COST) {
        ShowTipsText("diamond_not_enough");
        return;
    }
    userDataProxy->GetEnergy(EnergyAcquireWay::Diamond);
}

bool GameController::ShowVideoByFreeEnergy() {
    if (IHubPlatform* p = platform()) {
        engine::Ptr<GameController> self(this);
        // The video may end long after this method has returned, so the callback checks that the
        // hub is still there. The energy is given from it alone, and only on success.
        p->ShowRewardedVideo(kAdPointFreeEnergy, [self](bool isSuccess) {
            if (self) self->AddFreeEnergy(isSuccess);
        });
    }
    // The result says that the hub took the call, not that a video ran or that energy was given.
    return true;
}

void GameController::AddFreeEnergy(bool isSuccess) {
    if (isSuccess) userDataProxy->GetEnergy(EnergyAcquireWay::RewardedVideo);
}

// ================= badges =================

void GameController::OnCoreDataChanged(int32_t) {
    // The kind of change is not looked at: any core change asks for a fresh look at both badges.
    OnViewBadgeStageChanged(Veltrane::BattleCore::ViewBadgeFlag::StageAchieve |
                            Veltrane::BattleCore::ViewBadgeFlag::TalentSkillUpgrade);
}

void GameController::OnTalentDataChanged(int32_t) {
    OnViewBadgeStageChanged(Veltrane::BattleCore::ViewBadgeFlag::TalentSkillUpgrade);
}

void GameController::OnActorDataChanged(int32_t) {
    OnViewBadgeStageChanged(Veltrane::BattleCore::ViewBadgeFlag::Actor);
}

void GameController::OnEquipDataChanged(int32_t) {
    // Comes before the badge event, so a listener that asks the model about composable parts gets
    // the refreshed answer.
    UpdateForEquipCompose();
    OnViewBadgeStageChanged(Veltrane::BattleCore::ViewBadgeFlag::EquipUpgrade |
                            Veltrane::BattleCore::ViewBadgeFlag::EquipCompose);
}

void GameController::OnItemDataChanged(int32_t) {
    engine::Ptr<GameController> self(this);
    // The badges wait one frame, so they are worked out after the code that is changing the items
    // has finished. The hub may go in between, hence the checked pointer.
    StartCoroutine(NextFrame([self] {
        if (self) self->OnViewBadgeStageChanged(Veltrane::BattleCore::ViewBadgeFlag::All);
    }));
}

void GameController::UpdateForEquipCompose() {
    // The question below reads the result of this refresh, so the order matters.
    equipModel->RefreshCanMergeComp();
    // The button is only ever switched on here: once it shows, using up the last composable parts
    // does not hide it, and the stored flag is not written again.
    if (!userDataProxy->IsComposeBtnShow() && equipModel->HaveCanMergeEquipComp())
        userDataProxy->SetIsComposeBtnShow(true);
}

void GameController::OnViewBadgeStageChanged(int32_t viewBadgeFlags) {
    onViewBadgeStageChangedEvent.Invoke(viewBadgeFlags);
}

// ================= settings =================

void GameController::SetMusicState(bool on) {
    // The choice is saved first and then applied. Without an audio manager it is still stored, and
    // InitAsync applies it at the next start.
    userDataProxy->SetMusicOn(on);
    if (Veltrane::AudioManager* audio = Veltrane::AudioManager::Instance()) audio->SetMusicIsOn(on);
}
bool GameController::GetMusicState() { return userDataProxy->MusicOn(); }

void GameController::SetSoundState(bool on) {
    userDataProxy->SetSoundOn(on);
    if (Veltrane::AudioManager* audio = Veltrane::AudioManager::Instance()) audio->SetSoundIsOn(on);
}
bool GameController::GetSoundState() { return userDataProxy->SoundOn(); }

void GameController::SetShakeState(bool on) {
    userDataProxy->SetShakeOn(on);
    Kestrum::Native::TapticEngine::enable = on;
}
bool GameController::GetShakeState() { return userDataProxy->ShakeOn(); }

void GameController::SetShowDmgState(bool on) { userDataProxy->SetShowDmgOn(on); }
bool GameController::GetShowDmgState() { return userDataProxy->ShowDmgOn(); }

void GameController::SetLanguage(const std::string& code) { commonModel->SetCurrLanguage(code); }
std::string GameController::GetLanguage() { return commonModel->CurrLanguage(); }

// ================= sounds =================

void GameController::PlaySound(int32_t id) {
    // A table that is not resolved yet, or an id it does not know, gives silence and no error, so
    // callers need no check of their own.
    const auto sound = otherConfig ? otherConfig->GetSoundTemplate(id) : nullptr;
    if (!sound) return;
    Veltrane::AudioManager* audio = Veltrane::AudioManager::Instance();
    if (audio == nullptr) return;
    // Type 0 plays as music. Types 1 and 2 are both single sounds and differ in the last argument
    // alone, which is true for 1. Any other type stays silent.
    switch (sound->type) {
        case 0:
            audio->PlayMusic(sound->res, true);
            break;
        case 1:
            audio->PlaySingleSound(sound->res, true);
            break;
        case 2:
            audio->PlaySingleSound(sound->res, false);
            break;
        default:
            break;
    }
}

void GameController::PreLoadSound(int32_t id) {
    const auto sound = otherConfig ? otherConfig->GetSoundTemplate(id) : nullptr;
    if (!sound) return;
    // The returned clip is dropped, because the call is made for its loading alone.
    if (Veltrane::AudioManager* audio = Veltrane::AudioManager::Instance()) audio->GetAudioClip(sound->res);
}

// ================= notices =================

void GameController::ShowSyncTimeView() {
    // There are no callbacks and no cancel button, so the dialog informs the player and leads to
    // no action.
    ShowDialogView(TextLocalization::GetLocalization("timesync_failed"), "", nullptr, nullptr, false, {});
}

void GameController::OnUserDataVerifyNotCorrect() {
    if (auto* frame = Frame()) frame->CloseAllVisibleWindows(true);
    OpenNavigate();
    ChangeNavigationBarState(true, true);
    engine::Ptr<GameController> self(this);
    // The dialog opens a frame later, after the windows above were closed and the navigation was
    // opened again, so it is not closed along with them.
    StartCoroutine(NextFrame([self] {
        if (self)
            self->ShowDialogView(TextLocalization::GetLocalization("tips_sync_error"), "", nullptr, nullptr,
                                 false, {});
    }));
}

void GameController::ShowTipsText(const std::string& key) { impl_->openers.ShowTipsText(key); }

void GameController::ShowTipsText(const std::string& key, const std::vector<std::any>& args) {
    impl_->openers.ShowTipsText(key, args);
}

// ================= battle entry and return =================

void GameController::EnterBattle() {
    IHubStage& hubStage = stage();
    // The id comes from the current selection, so callers have to select a stage before they call
    // EnterBattle.
    const int32_t stageId = hubStage.CurrStageDefId();
    // Stages that are neither main nor tower load at once. A main or tower stage does so only for
    // a stored, first or guide battle; otherwise the data service is asked, and the load waits for
    // OnEnterBattleResponded.
    if (!StageConfig::IsMainStage(stageId) && !StageConfig::IsTowerStage(stageId)) {
        LoadStage();
        // Equipment is reported here for the stages that need no request; a main or tower stage
        // that asked first reports it when the answer comes.
        if (!StageConfig::IsInfiniteStage(stageId)) TrackUsedEquip();
    } else if (battleModel->HasBattlingStage() || battleModel->IsFirstStage() ||
               battleModel->IsGuideBattle()) {
        LoadStage();
    } else {
        // Listening first: the offline services answer within the call.
        auto& responded = userDataProxy->onEnterBattleResponded();
        // All listeners go, not just one, so a single answer cannot load the stage twice when an
        // earlier request was left unanswered.
        responded.RemoveAllListeners();
        responded.AddListener<&GameController::OnEnterBattleResponded>(this);
        battleModel->EnterBattle(stageId);
    }
    // Runs on each path, so after a request it may start before the answer has come.
    LoadPiggyBankInfo();
}

void GameController::OnEnterBattleResponded(int32_t stageId, bool success) {
    // The listener serves one request and is removed before the result is looked at, so a refusal
    // leaves nothing attached. After a refusal no stage is loaded and the player stays in the hub.
    userDataProxy->onEnterBattleResponded().RemoveListener<&GameController::OnEnterBattleResponded>(this);
    if (!success) return;
    LoadStage();
    if (!StageConfig::IsInfiniteStage(stageId)) TrackUsedEquip();
}

void GameController::TrackUsedEquip() {
    if (IHubPlatform* p = platform()) p->TrackUsedEquip(equipModel->GetUsedEquipRecord());
}

void GameController::LoadPiggyBankInfo() {
    // A locked piggy bank needs no request. The empty callback means that the hub itself does not
    // wait for the result.
    if (userDataProxy->PiggyBankLocked()) return;
    if (auto piggyBank = Registered<IPiggyBankModel>()) piggyBank->GetPiggyBankInfo([](bool) {});
}

void GameController::LoadStage() {
    // The player cannot close this screen, so each way out of the loading has to end in
    // HideLoading; here that is OnStageResourceLoadFinished.
    ShowLoading(LoadingCloseType::CanNotClose, nullptr);
    IHubStage& hubStage = stage();
    if (const auto conf = hubStage.currStageConf(); conf && conf->isNeedResetCameraCulling)
        ActiveCameraCulling(true);
    engine::Ptr<GameController> self(this);
    // Set before either LoadStage call below, since the loading could finish within the call and
    // the loading screen would then stay up.
    hubStage.SetStageResourceLoadFinished([self] {
        if (self) self->OnStageResourceLoadFinished();
    });
    if (battleModel->HasBattlingStage()) {
        const PrstData::BattlingPrstData& stored = battleModel->GetBattlingData();
        // The set-up the battle was begun with is put back before the stage loads, so the resumed
        // battle does not take the player's present one.
        battleModel->SetPrebattleData(stored.prebattleInfo);
        const BattlingRecord record = BattleModelSeam::ToRecord(stored);
        // The record is a local variable, so the pointer is valid only while this call runs.
        hubStage.LoadStage(&record);
        return;
    }
    // The first stage is played with the guide's set-up. In other new battles the set-up already
    // chosen is left as it is, and the null record means there is nothing to resume.
    if (battleModel->IsFirstStage())
        battleModel->SetPrebattleData(battleModel->GetGuidePrebattleInfoPrstData());
    hubStage.LoadStage(nullptr);
}

void GameController::OnStageResourceLoadFinished() {
    // The navigation goes while the loading screen still covers it, so the player does not see it
    // vanish.
    if (auto* frame = Frame()) frame->HidePanel(std::string(ViewConst::VIEW_NAVIGATION));
    HideLoading();
}

void GameController::ActiveCameraCulling(bool isOn) {
    if (cullingFixer) cullingFixer->gameObject()->SetActive(isOn);
}

void GameController::ReturnFromSettleView() {
    IHubStage& hubStage = stage();
    // The id and the culling answer are read before ClearStage, because they describe the stage
    // that is about to be cleared.
    const int32_t stageId = hubStage.CurrStageDefId();
    const bool resetCulling = hubStage.MapAsksCullingReset();
    hubStage.ClearStage();
    OpenLevelWindow();
    // These stages return to the activity window on top of the level window, and a tower stage
    // opens the tower window above both. After a main stage the level window is the only one
    // opened.
    if (StageConfig::IsDailyStage(stageId) || StageConfig::IsInfiniteStage(stageId) ||
        StageConfig::IsTowerStage(stageId)) {
        OpenActivityWindow();
        if (StageConfig::IsTowerStage(stageId))
            if (auto* frame = Frame()) frame->OpenWindowOnLua(std::string(ViewConst::VIEW_TOWER), {});
    }
    // Takes back the culling switch that LoadStage made, using the answer saved before the stage
    // was cleared.
    if (resetCulling) ActiveCameraCulling(false);
    ApplyDefaultLightingSetting();
    PlaySound(kHubMusicSoundId);
    OpenNavigate();
}

void GameController::RestartFromSettleView() {
    IHubStage& hubStage = stage();
    // The ended run is cleared before the stage starts again. EnterBattle is not involved, so no
    // new request is sent and no equipment is reported.
    hubStage.ClearStage();
    hubStage.RestartStage();
}

void GameController::ApplyDefaultLightingSetting() {
    // Puts the hub's own light back in place of the battle map's. Without default data the present
    // light stays and only the fog changes.
    if (defaultMapData) BattleMapLoader::UpdateRenderSettings(*defaultMapData);
    // Comes after the map settings, so the fog is off whatever they asked for.
    engine::RenderSettings::SetFog(false);
}

void GameController::EnterWorldBossBattle() {
    // The world boss is looked up among the daily stages but selected under a type of its own,
    // which keeps it apart from an ordinary daily battle.
    const auto conf = stageConfig->GetDailyStageTemplate(GameConst::WORLD_BOSS_STAGE_ID);
    stage().SelectStage(conf, StageData::StageType::WorldBoss);
    EnterBattle();
}

void GameController::ContinueUnfinishedBattle() {
    const int32_t stageId = battleModel->GetBattlingData().stageId;
    IHubStage& hubStage = stage();
    // The stored battle has only an id, so the kind of the id decides which table holds the stage;
    // an id of no special kind is looked up as a main stage. EnterBattle then loads without a
    // request, because a stored battle exists.
    if (StageConfig::IsInfiniteStage(stageId)) {
        hubStage.SelectStage(stageConfig->GetInfiniteStageTemplate(stageId));
    } else if (StageConfig::IsDailyStage(stageId)) {
        hubStage.SelectStage(stageConfig->GetDailyStageTemplate(stageId), StageData::StageType::Normal);
    } else if (StageConfig::IsTowerStage(stageId)) {
        hubStage.SelectStage(stageConfig->GetTowerStageTemplate(stageId), StageData::StageType::Tower);
    } else {
        hubStage.SelectStage(stageConfig->GetStageTemplate(stageId), StageData::StageType::Normal);
    }
    EnterBattle();
}

void GameController::CheckBattlingStage(const std::string& triggerScreenId, const std::string& curScreenId) {
    // Runs first, so that HasBattlingStage answers for the state after this check.
    battleModel->CheckBattlingPrstData();
    if (!battleModel->HasBattlingStage()) return;
    QueueContinueBattle(triggerScreenId, curScreenId);
}

void GameController::ShowSweepView(int32_t activityId) {
    int32_t remaining = 0;
    if (activityConfig)
        if (const auto def = activityConfig->GetActivityDef(activityId)) {
            // With a free limit of 3, 4 entries and 2 of them purchased, 3 - (4 - 2) = 1 remains.
            // Without a record the whole limit is left, and without a definition the dialog shows
            // 0.
            remaining = def->countFreeLimit;
            if (const auto record = userDataProxy->GetActivityRecord(activityId))
                remaining -= record->enterCount - record->purchasedCount;
        }
    DialogViewParamDef def;
    def.title = TextLocalization::GetLocalization("sweep_complete");
    def.confirmBtnText = TextLocalization::GetLocalization("sweep_continue");
    def.confirmBtnUpperText =
        engine::Format(TextLocalization::GetLocalization("activity_remain_count"), remaining);
    // The button may be pressed long after this call, so the callback carries only the id and
    // looks up the activity controller at that moment.
    def.confirmCallback = [activityId] {
        if (auto activities = GameContext::TryRetrieve<IActivityController>())
            activities->HandleActivityEnterButtonClick(activityId, true);
    };
    def.needCancel = true;
    for (const QVConfig::ItemDropBundle& drop : stage().BattleDrops()) {
        // Abstract items get no cell in the dialog; the other drops are turned into the form its
        // list takes.
        if (Veltrane::Data::ItemUtil::IsAbstractItem(drop.itemType)) continue;
        def.cellList.push_back(Veltrane::Data::ItemUtil::ToItemViewInfo(drop));
    }
    ShowDialogView(def);
}

void GameController::CheckAndShowMaxItemWarning(std::function<void()> processAction) {
    // With room in the bag the action runs at once. With a full bag it is tied to the confirm
    // button and may never run, so whatever depends on it belongs inside the action and not after
    // this call.
    if (!commonModel->CheckIfReachMaxItemCount()) {
        if (processAction) processAction();
        return;
    }
    ShowDialogView(TextLocalization::GetLocalization("equip_bag_is_full"), "", std::move(processAction),
                   nullptr, true, {});
}

void GameController::EnterTugScene() {
    ShowLoading(LoadingCloseType::CanNotClose, nullptr);
    engine::Ptr<GameController> self(this);
    tug().LoadMainScene([self](bool success) {
        if (self) self->OnTugSceneLoadFinished(success);
    });
}

void GameController::OnTugSceneLoadFinished(bool success) {
    tug().SetMainCameraEnabled(false);
    // Done after a failed load as well, because the player cannot close the loading screen. A
    // failure then leaves the player in the hub with no new window.
    HideLoading();
    if (success)
        if (auto* frame = Frame())
            frame->OpenWindowOnLua(std::string(ViewConst::VIEW_GATHER_CENTER_MAIN), {});
}

void GameController::ExitTugScene() {
    tug().UnloadMainScene();
    ChangeNavigationBarState(true, true);
    OpenLevelWindow();
}

// ================= the hub's own screens =================

void GameController::OpenLevelWindow() {
    Ombrel::UIFramework::UIFrame* frame = Frame();
    if (frame == nullptr) return;
    auto record = std::make_shared<LevelSelectWindowProperties>();
    // Bound before OpenWindow, so the list of current windows does not yet hold the window being
    // opened.
    ViewConst::Bind(frame->CurrentWindows(), *record);
    frame->OpenWindow(std::string(ViewConst::VIEW_LEVEL), record);
}

void GameController::OpenActivityWindow() { impl_->openers.ShowActivityView(); }

void GameController::QueueContinueBattle(const std::string& triggerScreenId, const std::string& curScreenId) {
    auto properties = std::make_shared<ContinueBattleProperties>();
    engine::Ptr<GameController> self(this);
    // The screen waits in the pop-up queue and the player answers later still, so the hub is
    // checked again when the button is pressed.
    properties->ContinueBattle = [self] {
        if (self) self->ContinueUnfinishedBattle();
    };
    properties->userData = userDataProxy;
    QueuePopScreen(std::string(ViewConst::VIEW_CONTINUEBATTLE), properties, triggerScreenId, curScreenId);
}

void GameController::ShowStageUnlockView(const StageData::Conf& stage, const std::string& triggerScreenId,
                                         const std::string& curScreenId) {
    // The table's own definition when it has it, so the panel sees the same record as the level window.
    StageConfig::ConfPtr st;
    if (stageConfig)
        if (const auto found = stageConfig->stageDic.find(stage.id); found != stageConfig->stageDic.end())
            st = found->second;
    // A copy is made because the caller's definition is only a reference and may be gone by the
    // time the queued panel shows.
    if (!st) st = std::make_shared<const StageData::Conf>(stage);
    popOpeners().ShowStageUnlockView(st, triggerScreenId, curScreenId);
}

// The rate window is not offered after a victory: the scripts queue it themselves when they want it.
void GameController::ShowRateWindow(int32_t, int32_t, const std::string&, const std::string&) {}

void GameController::HandleGuideForSettleBattle(IBattleData& data) {
    if (auto guide = GameContext::TryRetrieve<IGuideManager>()) guide->HandleGuideForSettleBattle(data);
}

bool GameController::ChangeNavigationBarState(bool infoVisible, bool navVisible) {
    if (auto* event = onNavigateViewStateChanged()) event->Invoke(infoVisible, navVisible);
    // Stays true when there is no UI front and no event was sent, so it is no proof that the bars
    // changed.
    return true;
}

Veltrane::BattleCore::ChangeNavigationByEvent& GameController::changeNavigationByEvent() {
    return impl_->changeNavigationByEvent;
}

Veltrane::BattleCore::NavigateViewStateEvent* GameController::onNavigateViewStateChanged() {
    Veltrane::UIManager* front = Front();
    // The event is a member of the UI front, so the pointer lasts only as long as the front does
    // and should be fetched for each use.
    return front ? &front->onNavigateViewStateChanged : nullptr;
}

// ================= forwards to the openers =================

void GameController::OpenNavigate() { impl_->openers.OpenNavigate(); }
void GameController::HandleNavigateTabValueChanged(int32_t index) {
    impl_->openers.HandleNavigateTabValueChanged(index);
}
void GameController::HandleStarPlusBtnClick() { impl_->openers.HandleStarPlusBtnClick(); }
void GameController::HandleDiamondPlusBtnClick() { impl_->openers.HandleDiamondPlusBtnClick(); }
void GameController::HandleEnergyPlusBtnClick() { impl_->openers.HandleEnergyPlusBtnClick(); }
void GameController::HandleSettingBtnClick() { impl_->openers.HandleSettingBtnClick(); }
void GameController::HandleMailBtnClick() { impl_->openers.HandleMailBtnClick(); }
void GameController::HandleEquipComposeBtnClick() { impl_->openers.HandleEquipComposeBtnClick(); }
void GameController::HandleFighterUpgradeBtnClick(int32_t selectedFid) {
    impl_->openers.HandleFighterUpgradeBtnClick(selectedFid);
}
void GameController::OpenDailyGiftView() { impl_->openers.OpenDailyGiftView(); }
void GameController::OpenLuckyLotteryView() { impl_->openers.OpenLuckyLotteryView(); }
void GameController::OpenDailyMissionView() { impl_->openers.OpenDailyMissionView(); }
void GameController::ShowActivityView() { impl_->openers.ShowActivityView(); }
void GameController::ShowBuyActivityCountView(int32_t activityId) {
    impl_->openers.ShowBuyActivityCountView(activityId);
}
void GameController::OpenResetFighterWindow(const std::shared_ptr<UnitData::FighterEntity>& fighterEntity,
                                            std::function<void()> confirmAction) {
    impl_->openers.OpenResetFighterWindow(fighterEntity, std::move(confirmAction));
}
void GameController::OpenChatView() { impl_->openers.OpenChatView(); }
void GameController::ShowRankingListView() { impl_->openers.ShowRankingListView(); }
void GameController::ShowGemGroupView(std::shared_ptr<GemData::GemGroupEntity> gemGroupEntity) {
    impl_->openers.ShowGemGroupView(std::move(gemGroupEntity));
}
void GameController::ShowGemDetailView(std::shared_ptr<GemData::GemEntity> gemEntity,
                                       std::shared_ptr<GemData::GemGroupEntity> groupEntity) {
    impl_->openers.ShowGemDetailView(std::move(gemEntity), std::move(groupEntity));
}
void GameController::ShowGemMergeView() { impl_->openers.ShowGemMergeView(); }
void GameController::OpenExitGameView(bool isForce) { impl_->openers.OpenExitGameView(isForce); }

void GameController::ShowBattleView() { impl_->openers.ShowBattleView(); }
void GameController::ShowBattleSkillView(RewardSource source) { impl_->openers.ShowBattleSkillView(source); }
void GameController::ShowBattleSkillDoubleView(int32_t doubleCardId, SkillPtr doubleSkill) {
    impl_->openers.ShowBattleSkillDoubleView(doubleCardId, std::move(doubleSkill));
}
void GameController::ShowBattleEquipView() { impl_->openers.ShowBattleEquipView(); }
void GameController::ShowBattleShopView() { impl_->openers.ShowBattleShopView(); }
void GameController::ShowBattleRevivalView(bool flag, float revivalHpPct) {
    // This opener takes a number where the hub's interface has a flag, so true is passed as 1 and
    // false as 0.
    impl_->openers.ShowBattleRevivalView(flag ? 1 : 0, revivalHpPct);
}
void GameController::ShowBattleVictoryView(const std::vector<QVConfig::ItemDropBundle>& stageRewardItems) {
    impl_->openers.ShowBattleVictoryView(stageRewardItems);
}
void GameController::ShowBattleFailedView() { impl_->openers.ShowBattleFailedView(); }
void GameController::ShowBattleEquipDetailWindow(const QVConfig::EquipData::CompEntity& compEntity) {
    impl_->openers.ShowBattleEquipDetailWindow(compEntity);
}

void GameController::ShowRewardWindow(const std::vector<QVConfig::ItemDropBundle>& itemDropBundles,
                                      GetRewardSource getRewardSource) {
    impl_->openers.ShowRewardWindow(itemDropBundles, getRewardSource);
}
void GameController::ShowRewardWindow(const QVConfig::ItemDropBundle& itemDropBundle,
                                      GetRewardSource getRewardSource) {
    impl_->openers.ShowRewardWindow(itemDropBundle, getRewardSource);
}
void GameController::ShowRewardWindow(const std::vector<QVConfig::ItemBundle>& itemBundles,
                                      GetRewardSource getRewardSource) {
    impl_->openers.ShowRewardWindow(itemBundles, getRewardSource);
}
void GameController::ShowRewardWindowByViewInfos(const std::vector<QVConfig::ItemViewInfo>& infos,
                                                 int32_t source) {
    // The source arrives as a plain number and the cast does not check it, so callers must pass
    // the value of a GetRewardSource entry.
    impl_->openers.ShowRewardWindowByViewInfos(infos, static_cast<GetRewardSource>(source));
}

void GameController::ShowNotEnoughTipsByItemType(int32_t itemType) {
    impl_->openers.ShowNotEnoughTipsByItemType(itemType);
}
void GameController::ShowCombatPowerView(int32_t startPower, int32_t increasePower) {
    impl_->openers.ShowCombatPowerView(startPower, increasePower);
}
void GameController::ShowDialogView(const DialogViewParamDef& def) { impl_->openers.ShowDialogView(def); }
// Either callback may be null: the sync notices above pass none, and the full-bag warning passes
// only the one for confirming.
void GameController::ShowDialogView(const std::string& content, const std::string& title,
                                    std::function<void()> confirmCallback,
                                    std::function<void()> cancelCallback, bool needCancel,
                                    std::vector<QVConfig::ItemViewInfo> cellList) {
    impl_->openers.ShowDialogView(content, title, std::move(confirmCallback), std::move(cancelCallback), needCancel,
                            std::move(cellList));
}
void GameController::ShowLoading(LoadingCloseType closeType, std::function<void()> closeAction) {
    impl_->openers.ShowLoading(closeType, std::move(closeAction));
}
void GameController::HideLoading() { impl_->openers.HideLoading(); }

namespace {
// Tests switch the console for one run.
const engine::RunScope::Entry consoleEntry = engine::RunScope::Value(
    "GameController::developerConsole", GameController::developerConsole, ARCLANE_DEVELOPER_BUILD != 0);
}  // namespace
// The hub's controller is the run's.
const engine::RunScope::Entry GameController::runScope_ =
    engine::RunScope::Value("GameController::instance_", GameController::instance_);
