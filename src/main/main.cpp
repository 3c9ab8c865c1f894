// arclane: the headless game. It runs whatever the system can do so far and says what it ran.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "app/AAResources.h"
#include "app/hub/GameController.h"
#include "app/startup/AAHotUpdateManager.h"
#include "app/startup/AppData.h"
#include "app/startup/AppMain.h"
#include "app/startup/AppPreloader.h"
#include "app/startup/GameBoot.h"
#include "app/startup/MVCInitializer.h"
#include "app/startup/ServiceSetting.h"
#include "config/DataInitializer.h"
#include "config/GemConfig.h"
#include "config/ItemUtil.h"
#include "config/UnitData.h"
#include "data/AbstractModelProxy.h"
#include "data/BattleModel.h"
#include "data/CombatPowerModel.h"
#include "data/CommonModel.h"
#include "data/CommonServiceRmt.h"
#include "data/DataStorage.h"
#include "data/GemModel.h"
#include "data/Heartbeat.h"
#include "data/ModelData.h"
#include "data/ServiceSet.h"
#include "data/UserAttribute.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "foundation/BattleLayers.h"
#include "foundation/CoroutineStarter.h"
#include "foundation/GameContext.h"
#include "foundation/GamePreset.h"
#include "foundation/GlobalEventDetector.h"
#include "foundation/ProgressCollection.h"
#include "foundation/Settings.h"
#include "lua/ILuaListItemView.h"
#include "lua/LuaScriptModels.h"
#include "main/BattlePoolReport.h"
#include "main/GameControllerStandIn.h"
#include "main/HubFlight.h"
#include "main/Options.h"
#include "main/SampleCarousel.h"
#include "main/SampleLibraryScreen.h"
#include "main/StageContentCheck.h"
#include "main/StageFlight.h"
#include "main/StartupPilot.h"
#include "net/RemoteService.h"
#include "net/ServiceRequest.h"
#include "server/ContentServer.h"
#include "server/GameServer.h"
#include "server/PlayerStore.h"
#include "server/TalentOperation.h"
#include "stage/StageController.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/CommonPanels.h"
#include "ui/framework/frame/FrontPanels.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UILayers.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/list/LuaListItemView.h"
#include "ui/framework/list/UIListView.h"
#include "ui/framework/widgets/CountingNumber.h"
#include "ui/framework/widgets/GridView.h"

namespace {

bool RunToEnd(engine::Engine& engine, engine::Routine routine, float dt, double seconds);

// Prints the tree of the open screens at the end of every frame in which it changed.
class ScreenDumpPrinter : public engine::MonoBehaviour {
public:
    engine::Ptr<Ombrel::UIFramework::UIFrame> frame;

protected:
    void LateUpdate() override {
        if (!frame) return;
        std::string tree = Ombrel::UIFramework::ScreenDump::Text(*frame);
        if (printed_ && tree == last_) return;
        printed_ = true;
        last_ = tree;
        std::printf("arclane: open screens:\n%s", tree.empty() ? "  (none)\n" : tree.c_str());
    }

private:
    std::string last_;
    bool printed_ = false;
};

void DescribeUIFront(Veltrane::UIManager& front, float before, float after);

// The UI front on the main scene: its InitAsync builds the frame from "UIPrefabs/UISettings", preloads the
// screens one a frame while progress segment 2 of the start-up loading bar moves, lets the script window
// manager initialise and prepares the permanent panels. Null when a step failed.
Veltrane::UIManager* StartUIFront(engine::Engine& engine, float dt) {
    using namespace Ombrel::UIFramework;
    AppPreloader* preloader = AppPreloader::inst();
    const float before = preloader != nullptr ? preloader->progressCollection().GetTotalProgress() : 0.0f;
    auto* front = engine::GameObject::Create("UIManager")->AddComponent<Veltrane::UIManager>();
    RunToEnd(engine, front->InitAsync(), dt, 30.0);
    if (!front->initFinished()) {
        std::fprintf(stderr, "arclane: the UI start-up failed at %s\n",
                     front->failedStep().empty() ? "an unknown step" : front->failedStep().c_str());
        return nullptr;
    }
    const float after = preloader != nullptr ? preloader->progressCollection().GetTotalProgress() : 0.0f;
    DescribeUIFront(*front, before, after);
    return front;
}

// The UI front once built: the start-up progress it moved, the screens it preloaded and the permanent
// panels it prepared.
void DescribeUIFront(Veltrane::UIManager& frontRef, float before, float after) {
    using namespace Ombrel::UIFramework;
    Veltrane::UIManager* front = &frontRef;
    std::string preloaded, later;
    for (const ViewData& view : front->defaultUISettings->uiRegisterList) {
        std::string& list = front->frame()->IsScreenRegistered(view.name) ? preloaded : later;
        list += (list.empty() ? "" : ", ") + view.name;
    }
    std::printf(
        "arclane: UI frame built; start-up progress %.0f%% -> %.0f%%; screens preloaded: %s; created on "
        "first "
        "opening: %s\n",
        static_cast<double>(before * 100.0f), static_cast<double>(after * 100.0f), preloaded.c_str(),
        later.empty() ? "none" : later.c_str());
    std::string panels;
    for (std::string_view id :
         {ViewConst::VIEW_TIPSTEXT, ViewConst::VIEW_COMBAT_POWER_CHANGE, ViewConst::VIEW_FLY_ANIM})
        panels += (panels.empty() ? "" : ", ") + std::string(id) +
                  (front->frame()->IsPanelOpen(std::string(id)) ? " (shown)" : " (no panel)");
    std::printf("arclane: permanent panels: %s\n", panels.c_str());
}

// The UI front's short operations on the sample screens: a tip, the reward window opened and closed.
void ShowFrontScreens(engine::Engine& engine, Veltrane::UIManager& front, float dt) {
    using Ombrel::UIFramework::IWindowController;
    front.ShowTipsText("service_error");
    std::string toast = "no toast";
    if (auto* tips = dynamic_cast<Ombrel::UIFramework::TipsTextVC*>(
            front.frame()->PanelLayer()->Find(std::string(ViewConst::VIEW_TIPSTEXT)));
        tips != nullptr && tips->m_TipsText)
        toast = "the toast shows \"" + tips->m_TipsText->text() + "\"";
    std::printf("arclane: tip \"service_error\" raised to %zu listener(s); %s\n", front.onShowTips.Count(),
                toast.c_str());
    QVConfig::ItemDropBundle stars;
    stars.itemType = 1;
    stars.itemCount = 50;
    bool closed = false;
    front.ShowRewardWindowSingle(stars, [&closed] { closed = true; });
    engine.Step(dt);
    auto* reward = dynamic_cast<GetRewardView*>(front.frame()->CurrentWindows());
    if (reward == nullptr) {
        std::printf("arclane: the reward window did not open\n");
        return;
    }
    std::string banner = "none";
    if (engine::Transform* t = reward->transform()->Find("Banner"))
        if (auto* raw = t->GetComponent<engine::RawImage>(); raw != nullptr && raw->texture() != nullptr)
            banner = std::to_string(raw->texture()->width()) + "x" + std::to_string(raw->texture()->height());
    std::printf("arclane: reward window %s open with %zu reward(s), banner %s\n", reward->ScreenId().c_str(),
                reward->Properties()->itemDropBundles.size(), banner.c_str());
    reward->Close();
    engine.Step(dt);
    IWindowController* current = front.frame()->CurrentWindows();
    std::printf("arclane: reward window closed (%s); its close action %s\n",
                current == nullptr ? "no window open" : current->ScreenId().c_str(),
                closed ? "ran" : "did not run");
}

// The sample widgets screen, opened over the frame: its script list rows enter one after another, its
// grid shows the cells of its window, its counter counts up to the player's combat power.
void OpenSampleWidgets(Ombrel::UIFramework::UIFrame& frame) {
    using namespace Ombrel::UIFramework;
    frame.OpenWindow("SampleWidgetsWindow");
    IWindowController* window = frame.WindowLayer()->Find("SampleWidgetsWindow");
    if (window == nullptr || window->ScreenObject() == nullptr) return;
    engine::Transform* root = window->ScreenObject()->transform();
    if (engine::Transform* t = root->Find("LuaList"))
        if (auto* list = t->GetComponent<Kestrum::UI::UIListView>(); list != nullptr && list->Init())
            for (int i = 0; i < 4; ++i) list->AddItem("script row " + std::to_string(i), {});
    if (engine::Transform* t = root->Find("Grid")) {
        auto* grid = t->GetComponent<GridView>();
        engine::Transform* cell = t->Find("Cell");
        if (grid != nullptr && cell != nullptr) {
            engine::Ptr<engine::GameObject> cellTemplate = cell->gameObject();
            grid->onCreateItem = [cellTemplate]() -> engine::GameObject* {
                if (!cellTemplate) return nullptr;
                engine::GameObject* copy = engine::Instantiate(cellTemplate.get());
                copy->SetActive(true);
                return copy;
            };
            grid->onUpdateItem = [](engine::GameObject*, int32_t) {};
            grid->Init(20);
        }
    }
    if (engine::Transform* t = root->Find("Pager"))
        if (auto* pager = t->GetComponent<Kestrum::UI::UIListView>(); pager != nullptr && pager->Init())
            for (int i = 0; i < 3; ++i) pager->AddItem("page " + std::to_string(i + 1), {});
    if (engine::Transform* t = root->Find("GradientLabel"))
        if (auto* label = t->GetComponent<engine::Text>()) label->SetText("Rare");
    if (engine::Transform* t = root->Find("Power"))
        if (auto* counter = t->GetComponent<CountingNumber>()) counter->ChangeTo(1000, 1.0f, false, nullptr);
}

// Runs a start-up routine to its end, a frame at a time. Requests and file reads finish in real time, so
// a frame that leaves the routine waiting gives them a moment; false when it is still running after
// `seconds` of real time.
bool RunToEnd(engine::Engine& engine, engine::Routine routine, float dt, double seconds) {
    engine::Coroutine c = CoroutineStarter::StartCoroutine(std::move(routine));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (c.IsRunning() && std::chrono::steady_clock::now() < deadline) {
        engine.Step(dt);
        if (c.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !c.IsRunning();
}

// Steps frames until `done` answers true, at most `seconds` of real time; a frame that leaves it false
// gives requests and downloads on their threads a moment.
template <class Done>
bool RunUntil(engine::Engine& engine, float dt, double seconds, Done&& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        engine.Step(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// Where the reference game server this process starts keeps its players, in the data folder.
constexpr const char* kServerPlayersFile = "refserver_players.json";

// The player as the hub holds them: level, items and fighter.
void PrintPlayer(const ModelData& hub) {
    const PrstData::CorePrstData& core = hub.core();
    std::string items;
    for (const auto& item : core.itemBundles) {
        const std::string& key = Veltrane::Data::ItemUtil::TypeToKey(item.itemType);
        items += (items.empty() ? "" : ", ") + key + " " + std::to_string(item.itemCount);
    }
    std::printf("arclane: player %s, level %d, experience %s, items: %s\n",
                hub.IsLocalNewUser() ? "new" : "returning", core.currLevel,
                std::to_string(core.expInLevel).c_str(), items.empty() ? "none" : items.c_str());
    for (const auto& fighter : core.fighterRecords) {
        std::printf("arclane: fighter %d level %d star %d%s\n", fighter.id, fighter.level, fighter.star,
                    fighter.id == core.fighterId ? " (in use)" : "");
    }
    std::printf("arclane: equipment owned %zu, worn %zu\n", hub.equip().ownedComps.size(),
                hub.equip().usedComps.size());
}

// The player once logged in: level, items, fighters, equipment, gems, combat power, hot updates.
void PrintPlayerSummary(MVCInitializer& mvc) {
    PrintPlayer(*mvc.modelData);
    std::printf("arclane: owned gems %zu\n", mvc.modelData->gem().ownedGems.size());
    std::printf("arclane: combat power %lld (gem system %lld)\n",
                static_cast<long long>(mvc.combatPowerModel->GetTotalPower()),
                static_cast<long long>(mvc.combatPowerModel->GetGemSystemPower()));
    std::printf("arclane: hot update history: %zu record(s)\n",
                AAHotUpdateManager::updateHistory.records.size());
}

// Where the player stands after the hub's battles: the tutorial step, the stages finished and selected,
// the level and the stored unfinished battle.
void PrintBattleProgress(MVCInitializer& mvc) {
    std::printf(
        "arclane: hub: after the battles: guide step %d, top finished stage %d, selected stage %d, "
        "level %d, experience %s, unfinished battle %s\n",
        mvc.commonModel->GuideId(), mvc.battleModel->GetTopFinishedStageId(StageMode::Normal),
        mvc.battleModel->SelectedStageID(), mvc.modelData->core().currLevel,
        std::to_string(mvc.modelData->core().expInLevel).c_str(),
        mvc.battleModel->HasBattlingStage() ? "stored" : "none");
}

// What the data set-up made: the scripts' models, the tables, the language, the suits, the records read
// and the player's pseudo id.
void PrintDataSetUp(MVCInitializer& mvcRef) {
    MVCInitializer* mvc = &mvcRef;
    std::string models;
    for (const std::string& key : mvc->scriptModels) models += (models.empty() ? "" : ", ") + key;
    std::printf("arclane: Lua host started; script models registered: %s\n", models.c_str());
    for (const std::string& line : mvc->dataInitializer->Describe())
        std::printf("arclane: %s\n", line.c_str());
    std::printf("arclane: %s\n", QVLua::LuaScriptModels::DescribeActorModel().c_str());
    std::printf("arclane: language %s\n", mvc->commonModel->CurrLanguage().c_str());

    if (GameContext::Main().Contains<IEquipSuitConfig>()) {
        auto suits = GameContext::Retrieve<IEquipSuitConfig>();
        std::printf("arclane: \"EquipSuitConfig\" registered as the equipment-suit table\n");
        if (auto suit = suits->GetBelongedSuitByEquipComp(101))
            std::printf("arclane: suit of equipment component 101: %d (%s)\n", suit->id,
                        suit->nameKey.c_str());
        std::printf("arclane: suit completed by fighter 1 with components 101, 201: %d\n",
                    suits->GetBelongedSuit(1, {101, 201}, 3));
    }
    std::string keys;
    for (const std::string& key : DataStorage::Keys()) keys += (keys.empty() ? "" : ", ") + key;
    std::printf("arclane: player records read from the preference store: %s\n", keys.c_str());
    // The player's pseudo id is made once and stored at once: a later run finds the same one.
    const bool storedId = engine::PlayerPrefs::HasKey(UserAttribute::kPseudoUniqueIdKey);
    std::printf("arclane: player pseudo id %s (%s)\n", UserAttribute::Get().c_str(),
                storedId ? "stored" : "new");
}

// The player's state after the offline login: energy, offline reward, the day's counters, missions, gems.
void PrintOfflineState(MVCInitializer& mvc, int32_t dayBefore, int32_t energyBefore) {
    CommonModel& common = *mvc.commonModel;
    IModelProxy& proxy = *mvc.modelProxy;
    std::printf("arclane: offline energy %d -> %d (last recovery at %d)\n", energyBefore,
                common.EnergyCount(), common.LastPowerRcvrSec());
    std::printf("arclane: offline reward: %d s offline, %d stars to collect\n", common.offlineTime,
                common.offlineRewardStars);
    std::printf("arclane: offline day: %s (day stamp %d), free energy left %d, hidden levels left %d\n",
                common.LatestDayTime() != dayBefore ? "a new day, daily counters reset" : "the same day",
                common.LatestDayTime(), common.RemainFreeEnergyCount(), proxy.RemainHiddenLevelCount());
    std::string missions;
    for (const auto& record : proxy.GetDailyMissionRecords())
        missions += (missions.empty() ? "" : ", ") + std::to_string(record.dailyMissionId) + " x" +
                    std::to_string(record.curCount);
    std::printf("arclane: offline daily missions: %s\n", missions.empty() ? "none" : missions.c_str());
    std::vector<const GemData::GemGroupEntity*> groups;
    mvc.gemModel->GetGemGroupEntities(groups);
    size_t slots = 0;
    for (const auto* group : groups) slots += group->gemSlotEntities.size();
    std::printf("arclane: offline gem slots built: %zu in %zu groups\n", slots, groups.size());
}

// The offline login: the offline common service answers at once. Prints what it did to the stored
// player; false when it did not answer.
bool LoginOffline(MVCInitializer& mvc) {
    CommonModel& common = *mvc.commonModel;
    IModelProxy& proxy = *mvc.modelProxy;
    const int32_t dayBefore = common.LatestDayTime();
    const int32_t energyBefore = common.EnergyCount();
    int32_t answer = 0;
    bool answered = false;
    int token = 0;
    auto listener = engine::Delegate<void(int32_t, bool, const Service::ServiceError&)>::FromLambda(
        &token, [&](int32_t result, bool, const Service::ServiceError&) {
            answered = true;
            answer = result;
        });
    proxy.onLoginResponsed().AddListener(listener);
    common.UserLogin(false);
    proxy.onLoginResponsed().RemoveListener(listener);
    if (!answered) {
        std::fprintf(stderr, "arclane: the offline login did not answer\n");
        return false;
    }
    std::printf("arclane: offline login answered %d (%s player)\n", answer,
                proxy.IsLocalNewUser() ? "a new" : "the stored");
    PrintOfflineState(mvc, dayBefore, energyBefore);
    return true;
}

// The default run: the real start-up. Online the first scene's preloader runs its chain and loads the main
// scene; offline the data set-up's first half runs here and the main scene is loaded at once. The main
// scene's bootstrap then sets up the framework and the data, the UI and the battle's base resources, logs
// the player in and starts the hub; the headless player answers the start-up's dialogs on the way.
int RunThroughHub(engine::Engine& engine, const arclane::Options& options,
                  const std::function<void()>& stopServers) {
    auto finish = [&](int code) {
        engine.SendApplicationQuit();
        stopServers();
        MVCInitializer::Reset();
        return code;
    };
    AppPreloader::onStep = [](const std::string& step) {
        std::printf("arclane: start-up: %s\n", step.c_str());
    };
    MVCInitializer::onInitFailed = [](const std::string& step, const std::string& reason) {
        std::fprintf(stderr, "arclane: the data set-up failed at %s: %s\n", step.c_str(), reason.c_str());
    };
    arclane::StartupPilot pilot;
    auto answerViews = [&pilot] {
        if (AppPreloader* p = AppPreloader::inst())
            pilot.Step(*p,
                       [](const std::string& line) { std::printf("arclane: start-up: %s\n", line.c_str()); });
    };
    // What the login changes, printed once the hub takes over.
    int32_t dayBefore = 0, energyBefore = 0, loginAnswer = 0;
    int loginToken = 0;
    bool loginFailed = false;
    auto loginListener = engine::Delegate<void(int32_t, bool, const Service::ServiceError&)>::FromLambda(
        &loginToken, [&](int32_t result, bool success, const Service::ServiceError& error) {
            loginAnswer = result;
            if (success) return;
            loginFailed = true;
            std::fprintf(stderr, "arclane: the login failed: code %d (%s)\n", error.code,
                         RemoteService::ErrorLangkey(error).c_str());
        });
    // The battle layers are the game's physics settings: every battle the hub enters needs them.
    const BattleLayers layers;
    arclane::HubFlightOptions flightOptions;
    flightOptions.dt = options.dt;
    std::optional<arclane::HubFlight> hubFlight;
    struct ClockCheck {
        bool answered = false;
        bool ok = false;
        Service::ServiceError error;
    };
    auto clock = std::make_shared<ClockCheck>();
    float uiBefore = 0.0f;
    auto progress = [] {
        AppPreloader* preloader = AppPreloader::inst();
        return preloader != nullptr ? preloader->progressCollection().GetTotalProgress() : 0.0f;
    };
    AppMain::onStep = [&](const std::string& step) {
        std::printf("arclane: main scene: %s\n", step.c_str());
        MVCInitializer* mvc = MVCInitializer::impl();
        if (step == "clock") {
            // The clock check is a direct send: no event reports it, so its answer is heard here.
            AppData::verifyTimeCallback = [clock](bool ok, const Service::ServiceError& error) {
                clock->answered = true;
                clock->ok = ok;
                clock->error = error;
            };
        } else if (step == "framework" && !options.offline) {
            std::printf(
                "arclane: start-up reached the main scene; progress %.0f%%; hot resources %s (config %s)\n",
                static_cast<double>(progress() * 100.0f),
                UserAttribute::validHotResVersion.empty() ? "none"
                                                          : UserAttribute::validHotResVersion.c_str(),
                UserAttribute::validConfigCode.c_str());
        } else if (step == "resources" && mvc != nullptr) {
            PrintDataSetUp(*mvc);
            // The scripts' list-item factory, read by the data set-up, goes to the Lua-backed list views.
            if (GameContext::Main().Contains<ILuaListItemViewFactory>())
                Veltrane::UI::LuaListItemView::luaFactory = GameContext::Retrieve<ILuaListItemViewFactory>();
            uiBefore = progress();
        } else if (step == "login" && mvc != nullptr) {
            if (Veltrane::UIManager* front = Veltrane::UIManager::main())
                DescribeUIFront(*front, uiBefore, progress());
            dayBefore = mvc->commonModel->LatestDayTime();
            energyBefore = mvc->commonModel->EnergyCount();
            mvc->modelProxy->onLoginResponsed().RemoveListener(loginListener);
            mvc->modelProxy->onLoginResponsed().AddListener(loginListener);
            // A game-server error during play ends the run on its dialog rather than waiting there.
            if (!options.offline)
                arclane::InstallHeadlessErrorViews(
                    [](const std::string& line) { std::printf("arclane: %s\n", line.c_str()); });
        } else if (step == "hub" && mvc != nullptr) {
            mvc->modelProxy->onLoginResponsed().RemoveListener(loginListener);
            // The watch stands behind the hub before it starts, so the battle the start-up progress enters
            // is counted.
            hubFlight.emplace(flightOptions,
                              [](const std::string& line) { std::printf("arclane: %s\n", line.c_str()); });
            if (!hubFlight->Install()) hubFlight.reset();
            if (options.offline) {
                std::printf("arclane: offline login answered %d (%s player)\n", loginAnswer,
                            mvc->modelProxy->IsLocalNewUser() ? "a new" : "the stored");
                PrintOfflineState(*mvc, dayBefore, energyBefore);
            } else {
                auto* service = dynamic_cast<CommonServiceRmt*>(&CommonService::GetInstance());
                const bool isNew = service != nullptr && service->lastLoginWasNewPlayer();
                std::printf("arclane: logged in as %s player; player id %s\n", isNew ? "a new" : "a known",
                            UserAttribute::GetPlayerId().c_str());
                // This opening of the game is counted (a minor-data change the next save carries).
                mvc->commonModel->SetOpenGameCount(mvc->commonModel->OpenGameCount() + 1);
            }
            PrintPlayerSummary(*mvc);
        }
    };

    InstallHubServices();

    // The build's scenes by index: the first scene, then the main scene it loads.
    engine::SceneManager::SetBuildScenes({"Loading", "Main"});
    if (options.offline) {
        // Every step of the first scene asks a server or the platform (system query, version check, hot
        // update): offline the data set-up's first half runs here and the main scene comes at once.
        std::printf("arclane: start-up: offline: the first scene's server steps are left out\n");
        MVCInitializer::Setup();
        if (!engine::SceneManager::LoadScene("Main")) {
            std::fprintf(stderr, "arclane: the main scene \"Main\" cannot be loaded\n");
            return finish(1);
        }
    } else if (!engine::SceneManager::LoadScene("Loading")) {
        std::fprintf(stderr, "arclane: the first scene \"Loading\" cannot be loaded\n");
        return finish(1);
    }
    auto settled = [] {
        AppMain* main = AppMain::inst();
        return (main != nullptr && (main->gameStarted() || !main->failedStep().empty())) ||
               engine::Application::quitRequested();
    };
    RunUntil(engine, options.dt, 120.0, [&] {
        answerViews();
        return settled();
    });
    AppMain* main = AppMain::inst();
    if (main == nullptr || !main->gameStarted()) {
        // A failed step leaves its exit-only dialog: the headless player takes the exit.
        RunUntil(engine, options.dt, 5.0, [&] {
            answerViews();
            return engine::Application::quitRequested();
        });
        if (loginFailed)
            std::fprintf(stderr, "arclane: the start-up ended at the login's error dialog\n");
        else if (main == nullptr)
            std::fprintf(stderr, "arclane: the start-up did not reach the main scene's bootstrap\n");
        else if (!main->failedStep().empty())
            std::fprintf(stderr, "arclane: the start-up stopped at the main scene's %s step\n",
                         main->failedStep().c_str());
        else
            std::fprintf(stderr, "arclane: the start-up did not reach the hub\n");
        if (MVCInitializer* mvc = MVCInitializer::impl();
            mvc != nullptr && mvc->dataInitializer && !mvc->initFinished)
            for (const std::string& line : mvc->dataInitializer->Describe())
                std::printf("arclane: %s\n", line.c_str());
        const int32_t code =
            engine::Application::quitRequested() ? std::max(engine::Application::exitCode(), 1) : 1;
        return finish(code);
    }
    if (!options.offline) RunUntil(engine, options.dt, 60.0, [&] { return clock->answered; });
    if (!options.offline && !(clock->answered && clock->ok)) {
        std::fprintf(stderr, "arclane: the clock check failed: code %d (%s)\n",
                     clock->answered ? clock->error.code : 0,
                     clock->answered ? RemoteService::ErrorLangkey(clock->error).c_str() : "no answer");
        return finish(1);
    }
    GameController* hub = GameController::Instance();
    {
        Veltrane::UIManager* ui = Veltrane::UIManager::main();
        Ombrel::UIFramework::UIFrame* frame = ui != nullptr ? ui->frame() : nullptr;
        const auto* window = frame != nullptr ? frame->CurrentWindows() : nullptr;
        std::printf("arclane: hub started: window %s, navigation bar %s\n",
                    window != nullptr ? window->ScreenId().c_str() : "none",
                    frame != nullptr && frame->IsPanelOpen(std::string(ViewConst::VIEW_NAVIGATION))
                        ? "shown"
                        : "not shown");
    }
    MVCInitializer* mvc = MVCInitializer::impl();
    // The auto-play bot plays from the hub: it presses through the start-up pop-ups, plays the battle the
    // start-up progress entered (for a new player the tutorial battle) and starts the next stages from the
    // level window, each to its settlement and back to the hub.
    const int32_t stages = options.stages
                               ? *options.stages
                               : (options.offline ? (arclane::HubFlight::BattleUnderWay() ? 1 : 0) : 2);
    if (hubFlight && stages > 0 && !hubFlight->StartBot()) {
        std::fprintf(stderr, "arclane: the main scene has no auto-play bot (\"AutoPlay\")\n");
        return finish(1);
    }
    if (hubFlight && stages == 0) std::printf("arclane: auto-play: no stage to play; the bot stays off\n");
    for (const std::string& line : options.console)
        std::printf("arclane: console: \"%s\": %s\n", line.c_str(),
                    hub->ExecuteBackdoorCmd(line) ? "done" : "not done");
    if (hubFlight && stages > 0) {
        const arclane::HubFlightReport flown = hubFlight->Run(engine, stages);
        std::printf("arclane: hub: %d battles entered, %d settled, %d back at the hub, in %lld frames\n",
                    flown.battlesEntered, flown.settlements, flown.returns,
                    static_cast<long long>(flown.frames));
        std::string played;
        for (const arclane::PlayedStage& stage : flown.played)
            played += (played.empty() ? "" : ", ") + std::to_string(stage.stageId) +
                      (stage.victory ? " (won)" : " (lost)");
        std::printf("arclane: auto-play: played %zu of %d stages: %s\n", flown.played.size(), stages,
                    played.empty() ? "none" : played.c_str());
        PrintBattleProgress(*mvc);
        if (!flown.backAtHub) {
            std::fprintf(stderr,
                         "arclane: the bot did not play its stages back to the hub within the budget\n");
            return finish(3);
        }
    }
    hubFlight.reset();
    // Offline there is no server to beat to.
    Heartbeat* heartbeat = nullptr;
    if (!options.offline) {
        engine::GameObject* beat = engine::GameObject::Create("[Heartbeat]");
        engine::Object::DontDestroyOnLoad(beat);
        heartbeat = beat->AddComponent<Heartbeat>();
    }

    Veltrane::UIManager* front = Veltrane::UIManager::main();
    if (front != nullptr && front->frame() != nullptr) {
        OpenSampleWidgets(*front->frame());
        if (options.dumpScreens) {
            auto* printer =
                engine::GameObject::Create("[ScreenDumpPrinter]")->AddComponent<ScreenDumpPrinter>();
            printer->frame = front->frame();
        }
        ShowFrontScreens(engine, *front, options.dt);
        arclane::OpenSampleCarousel(engine, *front->frame(), mvc->fighterModel, options.dt);
    }
    arclane::OpenSampleLibraryScreen(engine, options.dt);
    // Each sample stage's map and resource set are loaded once, so a content error shows on every run.
    {
        int contentErrors = 0;
        for (const std::string& line : arclane::RunStageContentCheck(engine, options.dt, contentErrors))
            std::printf("arclane: stage content: %s\n", line.c_str());
    }

    // The start-up's frames (as many as its reads and requests take) are counted apart, so --frames
    // always runs that many frames of the loop.
    const int64_t startupFrames = engine.frame();
    const double startupTime = engine.time().time;
    const int32_t sessionBefore = hub->SessionSec();
    engine.Run(options.frames, options.dt);
    std::printf(
        "arclane: ran the frame loop headless: %lld frames of %.6f s (%.3f s of game time) after %lld "
        "start-up frames\n",
        static_cast<long long>(engine.frame() - startupFrames), static_cast<double>(options.dt),
        engine.time().time - startupTime, static_cast<long long>(startupFrames));
    // The immediate-mode labels of the last frame (the frame-rate overlay, when the console showed it).
    {
        const std::string onScreen = engine::GUI::FrameText();
        size_t start = 0;
        while (start < onScreen.size()) {
            size_t end = onScreen.find('\n', start);
            if (end == std::string::npos) end = onScreen.size();
            std::printf("arclane: on screen: %s\n", onScreen.substr(start, end - start).c_str());
            start = end + 1;
        }
    }
    std::printf("arclane: objects %zu, components with callbacks %zu\n", engine.ObjectCount(),
                engine.BehaviourCount());
    std::printf("arclane: hub seconds %d, heartbeats queued %d, minor data waiting %d\n",
                hub->SessionSec() - sessionBefore, heartbeat != nullptr ? heartbeat->sentCount() : 0,
                mvc->commonModel->MinorDataChangedFlag());
    const int code = engine::Application::exitCode();
    return finish(code);
}
}  // namespace

int stageRunToken = 0;

int main(int argc, char** argv) {
    // Whole lines even when both streams share one pipe: a block-buffered stdout would be cut mid-line by
    // the console's stderr lines.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    arclane::Options options;
    std::string error;
    if (!arclane::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "arclane: %s\n\n%s", error.c_str(), arclane::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(arclane::Usage().c_str(), stdout);
        return 0;
    }
    // Every run is seeded, and says with what, so any run can be replayed with --seed.
    const int32_t seed = options.seed ? *options.seed : static_cast<int32_t>(std::random_device{}());
    engine::Random::InitRun(seed);
    if (options.seed)
        std::printf("arclane: random seed %d (given)\n", seed);
    else
        std::printf("arclane: random seed %d (drawn; --seed %d replays this run)\n", seed, seed);

    std::filesystem::path dataFolder =
        options.data.empty() ? engine::PlayerPrefs::DefaultDataFolder() : std::filesystem::path(options.data);
    engine::Application::SetPersistentDataPath(dataFolder.string());
    engine::Application::SetStreamingAssetsPath(options.content);
    engine::Application::SetDataPath(options.content);
    std::string settingsFile = options.settings.empty()
                                   ? (dataFolder / std::string(Settings::kFileName)).string()
                                   : options.settings;
    Settings::Load(settingsFile);

    if (options.frameClock) {
        engine::SystemClock machine;
        const int64_t now = machine.UtcNowMilliseconds();
        auto clock = std::make_shared<engine::ManualClock>(now, machine.LocalOffsetMinutes(now),
                                                           machine.UptimeMilliseconds());
        clock->SetStandardOffsetMinutes(machine.StandardOffsetMinutes(now));
        engine::Clock::Set(clock);
        std::printf("arclane: the clock moves with the frames\n");
    }
    engine::Engine engine;
    RegisterGameTypes();
    engine::PlayerPrefs::Open(dataFolder);
    GlobalEventDetector::Init();

    // The asset layer reads the content catalog and its settings, then the resource locations.
    if (!RunToEnd(engine, AAResources::InitAsync(), options.dt, 30.0) ||
        !engine::AssetCatalog::IsInitialized()) {
        std::fprintf(stderr, "arclane: cannot read the content catalog of %s\n", options.content.c_str());
        return 1;
    }
    RunToEnd(engine, AAResources::CalcResourceLocations(), options.dt, 30.0);
    std::printf("arclane: %s\n", engine::AssetCatalog::Describe().c_str());
    int32_t broken = engine::AssetCatalog::CheckContent();
    if (broken > 0)
        std::printf("arclane: %d assets of the content failed to load (see the error lines)\n", broken);

    if (options.battlePools) {
        bool ok = false;
        for (const std::string& line : arclane::RunBattlePoolReport(engine, options.dt, ok))
            std::printf("arclane: %s\n", line.c_str());
        return ok ? 0 : 1;
    }
    // Each sample fighter is built once, so a broken fighter template shows on the first run.
    {
        bool ok = false;
        for (const std::string& line : arclane::RunFighterCheck(engine, options.dt, ok))
            std::printf("arclane: %s\n", line.c_str());
        if (!ok) std::printf("arclane: a sample fighter does not build (see the lines above)\n");
    }

    engine.SendApplicationFocus(true);
    engine.SendApplicationPause(false);

    // The servers: none offline, the one named, or the reference game and content servers in this process.
    std::unique_ptr<testsupport::GameServer> gameServer;
    std::unique_ptr<testsupport::ContentServer> contentServer;
    std::string serverUrl = options.server;
    if (options.offline) {
        ServiceSet::Select(ServiceSetKind::Offline);
        std::printf(
            "arclane: offline: the offline services stand in for the game server; no server started\n");
    } else if (serverUrl.empty()) {
        // The reference game server prices and seeds from the same tables the game loads.
        testsupport::SetSampleContentFolder(options.content);
        contentServer = std::make_unique<testsupport::ContentServer>(
            (std::filesystem::path(options.content) / "remote").string());
        gameServer = std::make_unique<testsupport::GameServer>();
        try {
            contentServer->Start();
            gameServer->Start();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "arclane: the reference servers could not start: %s\n", e.what());
            return 1;
        }
        gameServer->ServeSampleContentFrom(contentServer->url());
        serverUrl = gameServer->url();
        std::printf("arclane: reference game server at %s, content server at %s\n", serverUrl.c_str(),
                    contentServer->url().c_str());
        // The server's players live beside the player's records, so the next run over this data folder
        // meets a server that knows this player.
        std::string storeError;
        if (!testsupport::PlayerStore::Load(*gameServer, dataFolder / kServerPlayersFile, storeError))
            std::fprintf(stderr, "arclane: the reference server's players: %s\n", storeError.c_str());
        else
            std::printf("arclane: reference game server knows %zu player(s) of this data folder\n",
                        gameServer->Snapshot().players.size());
    }
    // Stops the servers of this process; the game server's players are kept for the next run.
    auto stopServers = [&] {
        if (gameServer) {
            gameServer->Stop();
            std::string storeError;
            if (!testsupport::PlayerStore::Save(*gameServer, dataFolder / kServerPlayersFile, storeError))
                std::fprintf(stderr, "arclane: the reference server's players were not kept: %s\n",
                             storeError.c_str());
            gameServer.reset();
        }
        if (contentServer) contentServer->Stop();
    };
    if (!options.offline) {
        Settings::Set(GamePreset::ReleaseServerUrlSetting.name, serverUrl);
        ServiceRequest::SetUrlProvider(&ServiceSetting::GetUrl);
    }

    // The script host: its object lives for the run; the data set-up starts it.
    StartScriptHost();

    if (!options.stage) return RunThroughHub(engine, options, stopServers);

    // Under --stage the program runs the start-up itself and the pilot flies the stage: the main scene's
    // bootstrap stays idle and goes with the hub, taken away as the main scene loads.
    AppMain::runsBootstrap = false;
    engine::SceneManager::sceneLoaded().AddListener(
        engine::Delegate<void(engine::Scene, engine::LoadSceneMode)>::FromLambda(
            &stageRunToken, [](engine::Scene scene, engine::LoadSceneMode) {
                if (scene.name() != "Main") return;
                // The bootstrap keeps itself across scene loads, so it is no root of the main scene.
                if (AppMain* bootstrap = AppMain::inst())
                    engine::Object::DestroyImmediate(bootstrap->gameObject());
                for (engine::GameObject* root : scene.GetRootGameObjects())
                    if (root->GetComponent<AppMain>() != nullptr ||
                        root->GetComponent<GameController>() != nullptr ||
                        root->GetComponent<Veltrane::UIManager>() != nullptr)
                        engine::Object::DestroyImmediate(root);
            }));

    // The first scene: the preloader runs the start-up chain; the headless player answers its views.
    bool setupFailed = false;
    AppPreloader::onStep = [](const std::string& step) {
        std::printf("arclane: start-up: %s\n", step.c_str());
    };
    MVCInitializer::onInitFailed = [&setupFailed](const std::string& step, const std::string& reason) {
        setupFailed = true;
        std::fprintf(stderr, "arclane: the data set-up failed at %s: %s\n", step.c_str(), reason.c_str());
        if (AppPreloader* p = AppPreloader::inst()) p->ShowCheatingErrorView("data set-up failed: " + step);
    };
    arclane::StartupPilot pilot;
    auto answerViews = [&pilot] {
        if (AppPreloader* p = AppPreloader::inst())
            pilot.Step(*p,
                       [](const std::string& line) { std::printf("arclane: start-up: %s\n", line.c_str()); });
    };
    if (options.offline) {
        // Every step of the first scene asks a server or the platform (system query, version check, hot
        // update): offline the data set-up's first half runs without it, and the clock keeps the device's
        // time.
        std::printf("arclane: start-up: offline: the first scene's server steps are left out\n");
        MVCInitializer::Setup();
        AppData::Init(false);
    } else {
        // The build's scenes by index: the first scene, then the main scene it loads.
        engine::SceneManager::SetBuildScenes({"Loading", "Main"});
        if (!engine::SceneManager::LoadScene("Loading")) {
            std::fprintf(stderr, "arclane: the first scene \"Loading\" cannot be loaded\n");
            return 1;
        }
        auto started = [] {
            return AppPreloader::inst() != nullptr && AppPreloader::inst()->mainSceneLoaded();
        };
        RunUntil(engine, options.dt, 60.0, [&] {
            answerViews();
            return started() || engine::Application::quitRequested();
        });
        if (!started()) {
            std::fprintf(stderr, "arclane: the start-up did not reach the main scene\n");
            return engine::Application::quitRequested() ? std::max(engine::Application::exitCode(), 1) : 1;
        }
        AppPreloader* preloader = AppPreloader::inst();
        std::printf(
            "arclane: start-up reached the main scene; progress %.0f%%; hot resources %s (config %s)\n",
            static_cast<double>(preloader->progressCollection().GetTotalProgress() * 100.0f),
            UserAttribute::validHotResVersion.empty() ? "none" : UserAttribute::validHotResVersion.c_str(),
            UserAttribute::validConfigCode.c_str());

        // Until the main scene has its bootstrap, its first steps run here: the clock, then the second half
        // of the data set-up.
        AppData::Init();
    }
    // The clock check is a direct send: no event reports it, so its answer is heard here.
    struct ClockCheck {
        bool answered = false;
        bool ok = false;
        Service::ServiceError error;
    };
    auto clock = std::make_shared<ClockCheck>();
    AppData::verifyTimeCallback = [clock](bool ok, const Service::ServiceError& error) {
        clock->answered = true;
        clock->ok = ok;
        clock->error = error;
    };
    engine::Coroutine init = CoroutineStarter::StartCoroutine(MVCInitializer::Init());
    RunUntil(engine, options.dt, 60.0, [&] {
        answerViews();
        return !init.IsRunning() || engine::Application::quitRequested();
    });
    MVCInitializer* mvc = MVCInitializer::impl();
    if (setupFailed || mvc == nullptr || !mvc->initFinished) {
        RunUntil(engine, options.dt, options.offline ? 0.0 : 5.0, [&] {
            answerViews();
            return engine::Application::quitRequested();
        });
        if (mvc != nullptr && mvc->dataInitializer)
            for (const std::string& line : mvc->dataInitializer->Describe())
                std::printf("arclane: %s\n", line.c_str());
        std::fprintf(stderr, "arclane: the data set-up did not finish; stopping\n");
        return 1;
    }
    PrintDataSetUp(*mvc);
    if (options.offline && !LoginOffline(*mvc)) return 1;
    PrintPlayerSummary(*mvc);

    if (!options.offline) {
        RunUntil(engine, options.dt, 60.0, [&] { return clock->answered; });
        if (!clock->ok) {
            std::fprintf(stderr, "arclane: the clock check failed: code %d (%s)\n",
                         clock->answered ? clock->error.code : 0,
                         clock->answered ? RemoteService::ErrorLangkey(clock->error).c_str() : "no answer");
            stopServers();
            MVCInitializer::Reset();
            return 1;
        }
        // The game controller's part until it exists: views that end the run on a server error, the first
        // login, then the one-second tick and the heartbeat for the rest of the run.
        arclane::InstallHeadlessErrorViews(
            [](const std::string& line) { std::printf("arclane: %s\n", line.c_str()); });
        const arclane::LoginReport login = arclane::RunFirstLogin(
            *mvc->commonModel,
            [&] {
                engine.Step(options.dt);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return true;
            },
            60.0);
        if (!login.success) {
            if (login.answered)
                std::fprintf(stderr, "arclane: the login failed: code %d (%s)\n", login.code,
                             login.key.c_str());
            else if (engine::Application::quitRequested())
                std::fprintf(stderr, "arclane: the login ended at the game server's error view\n");
            else
                std::fprintf(stderr, "arclane: the login got no answer\n");
            const int32_t code =
                engine::Application::quitRequested() ? std::max(engine::Application::exitCode(), 1) : 1;
            stopServers();
            MVCInitializer::Reset();
            return code;
        }
        {
            auto* service = dynamic_cast<CommonServiceRmt*>(&CommonService::GetInstance());
            const bool isNew = service != nullptr && service->lastLoginWasNewPlayer();
            std::printf("arclane: logged in as %s player; player id %s\n", isNew ? "a new" : "a known",
                        UserAttribute::GetPlayerId().c_str());
            PrintPlayer(*mvc->modelData);
            std::printf("arclane: combat power after login %lld\n",
                        static_cast<long long>(mvc->combatPowerModel->GetTotalPower()));
        }
        // This opening of the game is counted (a minor-data change the next save carries).
        mvc->commonModel->SetOpenGameCount(mvc->commonModel->OpenGameCount() + 1);
    }
    engine::GameObject* controller = engine::GameObject::Create("[GameController]");
    engine::Object::DontDestroyOnLoad(controller);
    controller->AddComponent<arclane::OneSecondTick>();
    // Offline there is no server to beat to.
    if (!options.offline) controller->AddComponent<Heartbeat>();

    // The scripts' list-item factory, read by the data set-up, goes to the Lua-backed list views.
    if (GameContext::Main().Contains<ILuaListItemViewFactory>())
        Veltrane::UI::LuaListItemView::luaFactory = GameContext::Retrieve<ILuaListItemViewFactory>();
    Veltrane::UIManager* front = StartUIFront(engine, options.dt);
    if (front == nullptr) {
        MVCInitializer::Reset();
        return 1;
    }
    OpenSampleWidgets(*front->frame());
    if (options.dumpScreens) {
        auto* printer = engine::GameObject::Create("[ScreenDumpPrinter]")->AddComponent<ScreenDumpPrinter>();
        printer->frame = front->frame();
    }
    ShowFrontScreens(engine, *front, options.dt);
    arclane::OpenSampleCarousel(engine, *front->frame(), mvc->fighterModel, options.dt);
    arclane::OpenSampleLibraryScreen(engine, options.dt);
    // Each sample stage's map and resource set are loaded once, so a content error shows on every run.
    {
        int contentErrors = 0;
        for (const std::string& line : arclane::RunStageContentCheck(engine, options.dt, contentErrors))
            std::printf("arclane: stage content: %s\n", line.c_str());
    }

    arclane::StageFlightOptions flight;
    flight.stageId = *options.stage;
    flight.frames = options.frames;
    flight.dt = options.dt;
    flight.seed = seed;
    flight.declineEvents = options.declineEvents;
    const arclane::StageFlightEnd end = arclane::RunStageFlight(
        engine, flight, [](const std::string& line) { std::printf("arclane: %s\n", line.c_str()); });
    engine.SendApplicationQuit();
    stopServers();
    // The models hold one another; letting them go leaves a clean end for the leak checks.
    MVCInitializer::Reset();
    return static_cast<int>(end);
}
