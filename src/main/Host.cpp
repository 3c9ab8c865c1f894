#include "main/Host.h"

#include <algorithm>
#include <array>
#include <boost/json.hpp>
#include <chrono>
#include <cstdarg>
#include <cstdio>

#include "app/AAResources.h"
#include "app/hub/GameController.h"
#include "app/startup/AAHotUpdateManager.h"
#include "app/startup/AppMain.h"
#include "app/startup/AppPreloader.h"
#include "app/startup/GameBoot.h"
#include "app/startup/MVCInitializer.h"
#include "app/startup/ServiceSetting.h"
#include "config/DataInitializer.h"
#include "config/GemConfig.h"
#include "config/ItemUtil.h"
#include "data/AbstractModelProxy.h"
#include "data/CombatPowerModel.h"
#include "data/CommonModel.h"
#include "data/CommonServiceRmt.h"
#include "data/DataStorage.h"
#include "data/GemModel.h"
#include "data/IModelProxy.h"
#include "data/ModelData.h"
#include "data/ServiceSet.h"
#include "data/UserAttribute.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/CatalogIndex.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/web/WebRequest.h"
#include "foundation/BattleLayers.h"
#include "foundation/CoroutineStarter.h"
#include "foundation/GameContext.h"
#include "foundation/GamePreset.h"
#include "foundation/GlobalEventDetector.h"
#include "foundation/IHostEvents.h"
#include "foundation/LogIds.h"
#include "foundation/ProgressCollection.h"
#include "foundation/Settings.h"
#include "lua/ILuaListItemView.h"
#include "lua/LuaScriptModels.h"
#include "main/ExitCodes.h"
#include "main/StageContentCheck.h"
#include "main/StartupPilot.h"
#include "net/RemoteService.h"
#include "net/ServiceSeams.h"
#include "platform/AnalyticsProxy.h"
#include "platform/PackageManagerStandIn.h"
#include "platform/WeChatPluginStandIn.h"
#include "server/ContentServer.h"
#include "server/GameServer.h"
#include "server/PlayerStore.h"
#include "server/TalentOperation.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/framework/list/LuaListItemView.h"

namespace arclane {

namespace {

// The build's scenes by index: the first scene, then the main scene it loads.
constexpr std::array<const char*, 2> kStartupScenes = {"Loading", "Main"};
// Where the reference game server this process starts keeps its players, in the data folder.
constexpr const char* kServerPlayersFile = "refserver_players.json";

// The code the server gave a failure reply: the client counts every code below 100 as one, so the
// server's own (no such player, say) is read from the reply kept with the error.
int32_t ServerCodeOf(const Service::ServiceError& error) {
    boost::system::error_code ec;
    const boost::json::value reply = boost::json::parse(error.resultStr, ec);
    if (ec || !reply.is_object()) return error.code;
    const boost::json::value* result = reply.as_object().if_contains("result");
    const boost::json::value* code =
        result != nullptr && result->is_object() ? result->as_object().if_contains("code") : nullptr;
    return code != nullptr && code->is_int64() ? static_cast<int32_t>(code->as_int64()) : error.code;
}

float StartupProgress() {
    AppPreloader* preloader = AppPreloader::inst();
    return preloader != nullptr ? preloader->progressCollection().GetTotalProgress() : 0.0f;
}

// The player as the hub holds them: level, items and fighter.
void PrintPlayer(const ModelData& hub) {
    const PrstData::CorePrstData& core = hub.core();
    std::string items;
    for (const auto& item : core.itemBundles) {
        const std::string& key = Veltrane::Data::ItemUtil::TypeToKey(item.itemType);
        items += (items.empty() ? "" : ", ") + key + " " + std::to_string(item.itemCount);
    }
    Host::Printf("arclane: player %s, level %d, experience %s, items: %s\n",
                 hub.IsLocalNewUser() ? "new" : "returning", core.currLevel,
                 std::to_string(core.expInLevel).c_str(), items.empty() ? "none" : items.c_str());
    for (const auto& fighter : core.fighterRecords) {
        Host::PrintfDebug("arclane: fighter %d level %d star %d%s\n", fighter.id, fighter.level, fighter.star,
                          fighter.id == core.fighterId ? " (in use)" : "");
    }
    Host::PrintfDebug("arclane: equipment owned %zu, worn %zu\n", hub.equip().ownedComps.size(),
                      hub.equip().usedComps.size());
}

// The player once logged in: level, items, fighters, equipment, gems, combat power, hot updates.
void PrintPlayerSummary(MVCInitializer& mvc) {
    PrintPlayer(*mvc.modelData);
    Host::PrintfDebug("arclane: owned gems %zu\n", mvc.modelData->gem().ownedGems.size());
    Host::Printf("arclane: combat power %lld (gem system %lld)\n",
                 static_cast<long long>(mvc.combatPowerModel->GetTotalPower()),
                 static_cast<long long>(mvc.combatPowerModel->GetGemSystemPower()));
    Host::PrintfDebug("arclane: hot update history: %zu record(s)\n",
                      AAHotUpdateManager::updateHistory.records.size());
}

// What the data set-up made: the scripts' models, the tables, the language, the suits, the records read
// and the player's pseudo id.
void PrintDataSetUp(MVCInitializer& mvc, bool idStoredAtBoot) {
    std::string models;
    for (const std::string& key : mvc.scriptModels) models += (models.empty() ? "" : ", ") + key;
    Host::PrintfDebug("arclane: Lua host started; script models registered: %s\n", models.c_str());
    // The first line sums the tables up; the table-by-table lines follow it.
    bool first = true;
    for (const std::string& line : mvc.dataInitializer->Describe()) {
        (first ? Host::Print : Host::PrintDebug)(line);
        first = false;
    }
    Host::PrintfDebug("arclane: %s\n", QVLua::LuaScriptModels::DescribeActorModel().c_str());
    Host::PrintfDebug("arclane: language %s\n", mvc.commonModel->CurrLanguage().c_str());

    if (GameContext::Main().Contains<IEquipSuitConfig>()) {
        auto suits = GameContext::Retrieve<IEquipSuitConfig>();
        Host::PrintfDebug("arclane: \"EquipSuitConfig\" registered as the equipment-suit table\n");
        if (auto suit = suits->GetBelongedSuitByEquipComp(101))
            Host::PrintfDebug("arclane: suit of equipment component 101: %d (%s)\n", suit->id,
                              suit->nameKey.c_str());
        Host::PrintfDebug("arclane: suit completed by fighter 1 with components 101, 201: %d\n",
                          suits->GetBelongedSuit(1, {101, 201}, 3));
    }
    std::string keys;
    for (const std::string& key : DataStorage::Keys()) keys += (keys.empty() ? "" : ", ") + key;
    Host::PrintfDebug("arclane: player records read from the preference store: %s\n", keys.c_str());
    // The player's pseudo id is made once and stored at once: a later run finds the same one. Whether it
    // was there is asked before the boot, for the analytics log the player in before the data set-up.
    Host::Printf("arclane: player pseudo id %s (%s)\n", LogIds::Shown(UserAttribute::Get()).c_str(),
                 idStoredAtBoot ? "stored" : "new");
}

// The player's state after the offline login: energy, offline reward, the day's counters, missions, gems.
void PrintOfflineState(MVCInitializer& mvc, int32_t dayBefore, int32_t energyBefore) {
    CommonModel& common = *mvc.commonModel;
    IModelProxy& proxy = *mvc.modelProxy;
    Host::Printf("arclane: offline energy %d -> %d (last recovery at %d)\n", energyBefore,
                 common.EnergyCount(), common.LastPowerRcvrSec());
    Host::Printf("arclane: offline reward: %d s offline, %d stars to collect\n", common.offlineTime,
                 common.offlineRewardStars);
    Host::Printf("arclane: offline day: %s (day stamp %d), free energy left %d, hidden levels left %d\n",
                 common.LatestDayTime() != dayBefore ? "a new day, daily counters reset" : "the same day",
                 common.LatestDayTime(), common.RemainFreeEnergyCount(), proxy.RemainHiddenLevelCount());
    std::string missions;
    for (const auto& record : proxy.GetDailyMissionRecords())
        missions += (missions.empty() ? "" : ", ") + std::to_string(record.dailyMissionId) + " x" +
                    std::to_string(record.curCount);
    Host::Printf("arclane: offline daily missions: %s\n", missions.empty() ? "none" : missions.c_str());
    std::vector<const GemData::GemGroupEntity*> groups;
    mvc.gemModel->GetGemGroupEntities(groups);
    size_t slots = 0;
    for (const auto* group : groups) slots += group->gemSlotEntities.size();
    Host::Printf("arclane: offline gem slots built: %zu in %zu groups\n", slots, groups.size());
}

// The UI front once built: the start-up progress it moved, the screens it preloaded and the permanent
// panels it prepared.
void DescribeUIFront(Veltrane::UIManager& front, float before, float after) {
    using namespace Ombrel::UIFramework;
    std::string preloaded, later;
    for (const ViewData& view : front.defaultUISettings->uiRegisterList) {
        std::string& list = front.frame()->IsScreenRegistered(view.name) ? preloaded : later;
        list += (list.empty() ? "" : ", ") + view.name;
    }
    Host::PrintfDebug(
        "arclane: UI frame built; start-up progress %.0f%% -> %.0f%%; screens preloaded: %s; created on "
        "first "
        "opening: %s\n",
        static_cast<double>(before * 100.0f), static_cast<double>(after * 100.0f), preloaded.c_str(),
        later.empty() ? "none" : later.c_str());
    std::string panels;
    for (std::string_view id :
         {ViewConst::VIEW_TIPSTEXT, ViewConst::VIEW_COMBAT_POWER_CHANGE, ViewConst::VIEW_FLY_ANIM})
        panels += (panels.empty() ? "" : ", ") + std::string(id) +
                  (front.frame()->IsPanelOpen(std::string(id)) ? " (shown)" : " (no panel)");
    Host::PrintfDebug("arclane: permanent panels: %s\n", panels.c_str());
}

// The start-up's dialogs are the preloader's, which the headless player answers; once the login is under
// way (online), a game-server error view ends the run with a non-zero exit instead of waiting for an
// answer: before the hub has started it ends a login the server refused, later a run the server failed.
class HostErrorViews : public IStartupViews, public IExitGameView {
public:
    bool armed = false;
    bool hubStarted = false;

    void ShowCheckClientVerView() override {
        if (armed) return End("the version prompt: client_version_low");
        preloader_.ShowCheckClientVerView();
    }
    void ShowCheatingErrorView(const std::string& content) override {
        if (armed) return End("the closed-account view: " + content);
        preloader_.ShowCheatingErrorView(content);
    }
    void ShowNetErrorView(const std::string& descKey, std::function<void(int32_t)> closeAction,
                          bool notShowRetryBtn) override {
        if (armed) return End("the error view: " + descKey);
        preloader_.ShowNetErrorView(descKey, std::move(closeAction), notShowRetryBtn);
    }
    void QuitApp() override {
        if (armed) return End("quit");
        preloader_.QuitApp();
    }
    void OpenExitGameView(bool isForce) override {
        End(std::string("the exit-game panel") + (isForce ? " (forced): token_error" : ""));
    }

private:
    void End(const std::string& what) {
        Host::Print(what + "; the run ends");
        if (!hubStarted)
            std::fprintf(stderr, "arclane: the game server refused the login: %s\n", what.c_str());
        engine::Application::Quit(hubStarted ? exitcode::kServerError : exitcode::kLoginRefused);
    }
    PreloaderStartupViews preloader_;
};

// Prints the tree of the open screens at the end of every frame in which it changed: the first scene's
// start-up views from the start, the screen frame's once it is built.
class ScreenDumpPrinter : public engine::MonoBehaviour {
public:
    engine::Ptr<Ombrel::UIFramework::UIFrame> frame;
    engine::Ptr<engine::GameObject> views;

protected:
    // Each screen's tree is printed once, the first time it shows: a run's dump names every screen met
    // without repeating the ones that stay open.
    void LateUpdate() override {
        if (!frame && !views) return;
        std::string tree;
        if (views) tree += Ombrel::UIFramework::ScreenDump::Text(*views);
        if (frame) tree += Ombrel::UIFramework::ScreenDump::Text(*frame);
        std::string fresh;
        std::string section;
        bool keep = false;
        auto flush = [&] {
            if (keep) fresh += section;
            section.clear();
        };
        size_t start = 0;
        while (start < tree.size()) {
            size_t end = tree.find('\n', start);
            if (end == std::string::npos) end = tree.size();
            const std::string line = tree.substr(start, end - start);
            start = end + 1;
            if (!line.empty() && line[0] != ' ') {
                flush();
                // "window LevelView (current)": the kind, then the screen id.
                const size_t idStart = line.find(' ');
                std::string id = idStart == std::string::npos ? line : line.substr(idStart + 1);
                id = id.substr(0, id.find(' '));
                keep = printed_.insert(id).second;
            }
            section += line + "\n";
        }
        flush();
        if (!fresh.empty()) Host::Printf("arclane: screens shown for the first time:\n%s", fresh.c_str());
    }

private:
    std::set<std::string> printed_;
};

}  // namespace

// What the host hears of the boot: each step printed, the main scene's steps reported as they start
// (and what each step made printed), the clock check's answer kept, the server's address named.
class HostEvents : public IHostEvents {
public:
    HostEvents(const Options& options, std::shared_ptr<HostErrorViews> views)
        : options_(options),
          views_(std::move(views)),
          idStoredAtBoot_(engine::PlayerPrefs::HasKey(UserAttribute::kPseudoUniqueIdKey)) {}

    BootListener* listener = nullptr;
    bool clockAnswered = false;
    bool clockOk = false;
    Service::ServiceError clockError;
    bool loginFailed = false;
    Service::ServiceError loginError;
    // The server answered the login as for a new player although this folder's records were that
    // player's: it no longer knows them.
    bool playerUnknown = false;

    void OnStartupStep(Stage stage, const std::string& step) override {
        if (stage == Stage::Preloader) {
            Host::Print("start-up: " + step);
            return;
        }
        if (stage != Stage::Bootstrap) return;
        Host::Print("main scene: " + step);
        OnBootstrapStep(step);
        if (listener != nullptr) listener->OnBootStep(step);
    }
    void OnStartupFailed(Stage stage, const std::string& step, const std::string& reason) override {
        const char* where = stage == Stage::UIFront ? "the UI start-up" : "the data set-up";
        std::fprintf(stderr, "arclane: %s failed at %s: %s\n", where, step.c_str(), reason.c_str());
    }
    void OnClockChecked(bool ok, const Service::ServiceError& error) override {
        clockAnswered = true;
        clockOk = ok;
        clockError = error;
    }
    std::optional<std::string> ServerUrl() override {
        if (options_.offline) return std::nullopt;
        return ServiceSetting::GetUrl();
    }

    void Detach() {
        if (MVCInitializer* mvc = MVCInitializer::impl(); mvc != nullptr && mvc->modelProxy)
            mvc->modelProxy->onLoginResponsed().RemoveListener(loginListener_);
    }

private:
    void OnBootstrapStep(const std::string& step) {
        MVCInitializer* mvc = MVCInitializer::impl();
        if (step == "framework" && !options_.offline) {
            Host::Printf(
                "arclane: start-up reached the main scene; progress %.0f%%; hot resources %s (config %s)\n",
                static_cast<double>(StartupProgress() * 100.0f),
                UserAttribute::validHotResVersion.empty() ? "none"
                                                          : UserAttribute::validHotResVersion.c_str(),
                UserAttribute::validConfigCode.c_str());
        } else if (step == "resources" && mvc != nullptr) {
            PrintDataSetUp(*mvc, idStoredAtBoot_);
            // The scripts' list-item factory, read by the data set-up, goes to the Lua-backed list views.
            if (GameContext::Main().Contains<ILuaListItemViewFactory>())
                Veltrane::UI::LuaListItemView::luaFactory = GameContext::Retrieve<ILuaListItemViewFactory>();
            uiBefore_ = StartupProgress();
        } else if (step == "login" && mvc != nullptr) {
            if (Veltrane::UIManager* front = Veltrane::UIManager::main())
                DescribeUIFront(*front, uiBefore_, StartupProgress());
            dayBefore_ = mvc->commonModel->LatestDayTime();
            energyBefore_ = mvc->commonModel->EnergyCount();
            loginListener_ = engine::Delegate<void(int32_t, bool, const Service::ServiceError&)>::FromLambda(
                &loginToken_, [this](int32_t result, bool success, const Service::ServiceError& error) {
                    loginAnswer_ = result;
                    if (success) return;
                    loginFailed = true;
                    loginError = error;
                    std::fprintf(stderr, "arclane: the login failed: code %d (%s)\n", error.code,
                                 RemoteService::ErrorLangkey(error).c_str());
                });
            mvc->modelProxy->onLoginResponsed().RemoveListener(loginListener_);
            mvc->modelProxy->onLoginResponsed().AddListener(loginListener_);
            storedLoginId_ = mvc->commonModel->LoginUserId();
            // A game-server error during play ends the run on its dialog rather than waiting there.
            if (!options_.offline) views_->armed = true;
        } else if (step == "hub" && mvc != nullptr) {
            mvc->modelProxy->onLoginResponsed().RemoveListener(loginListener_);
            if (options_.offline) {
                Host::Printf("arclane: offline login answered %d (%s player)\n", loginAnswer_,
                             mvc->modelProxy->IsLocalNewUser() ? "a new" : "the stored");
                PrintOfflineState(*mvc, dayBefore_, energyBefore_);
            } else {
                auto* service = dynamic_cast<CommonServiceRmt*>(&CommonService::GetInstance());
                const bool isNew = service != nullptr && service->lastLoginWasNewPlayer();
                Host::Printf("arclane: logged in as %s player; player id %s\n", isNew ? "a new" : "a known",
                             LogIds::Shown(UserAttribute::GetPlayerId()).c_str());
                playerUnknown = isNew && !mvc->modelProxy->IsLocalNewUser() && !storedLoginId_.empty() &&
                                storedLoginId_ == UserAttribute::GetPlayerId();
                views_->hubStarted = true;
            }
            PrintPlayerSummary(*mvc);
        }
    }

    const Options& options_;
    std::shared_ptr<HostErrorViews> views_;
    bool idStoredAtBoot_ = false;
    float uiBefore_ = 0.0f;
    int32_t dayBefore_ = 0;
    int32_t energyBefore_ = 0;
    int32_t loginAnswer_ = 0;
    std::string storedLoginId_;
    int loginToken_ = 0;
    engine::Delegate<void(int32_t, bool, const Service::ServiceError&)> loginListener_;
};

Host::Host(const Options& options, int32_t seed) : options_(options), seed_(seed) {}

Host::~Host() {
    if (!finished_) Finish(0);
}

namespace {
// The host's own lines follow the run's log level, as the engine's console does.
void VPrintAt(engine::LogType level, const char* format, std::va_list args) {
    if (engine::Debug::Shows(level)) std::vprintf(format, args);
}
}  // namespace

void Host::Print(const std::string& line) { Printf("arclane: %s\n", line.c_str()); }
void Host::PrintDebug(const std::string& line) { PrintfDebug("arclane: %s\n", line.c_str()); }
void Host::Printf(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    VPrintAt(engine::LogType::Log, format, args);
    va_end(args);
}
void Host::PrintfDebug(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    VPrintAt(engine::LogType::Debug, format, args);
    va_end(args);
}

bool Host::Prepare() {
    dataFolder_ = options_.data.empty() ? engine::PlayerPrefs::DefaultDataFolder()
                                        : std::filesystem::path(options_.data);
    engine::Application::SetPersistentDataPath(dataFolder_.string());
    engine::Application::SetStreamingAssetsPath(options_.content);
    engine::Application::SetDataPath(options_.content);
    Settings::Load(options_.settings.empty() ? (dataFolder_ / std::string(Settings::kFileName)).string()
                                             : options_.settings);
    // --log wins over the setting "log_level" (which the id shortening reads too).
    const std::string named = options_.log.empty() ? Settings::Get(LogIds::LogLevelSetting) : options_.log;
    if (!options_.log.empty()) Settings::Set(LogIds::LogLevelSetting.name, options_.log);
    engine::LogType level = engine::LogType::Log;
    if (!engine::Debug::LevelByName(named, level))
        engine::Debug::LogWarning("Settings: log_level \"" + named +
                                  "\" is none of error, warn, info, debug; the run logs at info");
    engine::Debug::SetEchoLevel(level);
    if (options_.seed)
        Printf("arclane: random seed %d (given)\n", seed_);
    else
        Printf("arclane: random seed %d (drawn; --seed %d replays this run)\n", seed_, seed_);
    if (options_.frameClock) {
        engine::SystemClock machine;
        const int64_t now = machine.UtcNowMilliseconds();
        auto clock = std::make_shared<engine::ManualClock>(now, machine.LocalOffsetMinutes(now),
                                                           machine.UptimeMilliseconds());
        clock->SetStandardOffsetMinutes(machine.StandardOffsetMinutes(now));
        engine::Clock::Set(clock);
        Print("the clock moves with the frames");
    }
    engine_ = std::make_unique<engine::Engine>();
    // Every answer of the servers comes a fixed number of frames after its request, as on a steady
    // network, so a run is the same frame by frame whatever the machine's load: the seed replays it.
    engine::WebRequest::SetFixedFrameDelivery(kAnswerFrames);
    RegisterGameTypes();
    engine::PlayerPrefs::Open(dataFolder_);
    GlobalEventDetector::Init();

    // The asset layer reads the content catalog and its settings, then the resource locations.
    engine::Coroutine init = CoroutineStarter::StartCoroutine(AAResources::InitAsync());
    RunUntil(30.0, [&] { return !init.IsRunning(); });
    if (init.IsRunning() || !engine::AssetCatalog::IsInitialized()) {
        std::fprintf(stderr, "arclane: cannot read the content catalog of %s\n", options_.content.c_str());
        return false;
    }
    engine::Coroutine locations = CoroutineStarter::StartCoroutine(AAResources::CalcResourceLocations());
    RunUntil(30.0, [&] { return !locations.IsRunning(); });
    Print(engine::AssetCatalog::Describe());
    const std::vector<std::string> broken = engine::AssetCatalog::CheckContent();
    if (!broken.empty())
        Host::Printf("arclane: %zu assets of the content failed to load (see the error lines)\n",
                     broken.size());
    // The start-up's own scenes must build whole: a loading or main scene that lost an object, a component
    // or a field would leave the start-up without its preloader or bootstrap, waiting for nothing.
    for (const char* scene : kStartupScenes) {
        if (std::find(broken.begin(), broken.end(), scene) == broken.end()) continue;
        const engine::CatalogEntry* entry = engine::AssetCatalog::FindEntry(scene);
        std::fprintf(stderr, "arclane: the start-up's scene \"%s\" (%s) does not load whole; see its errors above\n",
                     scene, entry != nullptr && !entry->file.empty() ? entry->file.c_str() : "inline");
        return false;
    }
    return true;
}

bool Host::StartServers() {
    engine().SendApplicationFocus(true);
    engine().SendApplicationPause(false);
    std::string serverUrl = options_.server;
    if (options_.offline) {
        ServiceSet::Select(ServiceSetKind::Offline);
        Print("offline: the offline services stand in for the game server; no server started");
        return true;
    }
    if (serverUrl.empty()) {
        // The reference game server prices and seeds from the same tables the game loads.
        testsupport::SetSampleContentFolder(options_.content);
        contentServer_ = std::make_unique<testsupport::ContentServer>(
            (std::filesystem::path(options_.content) / "remote").string());
        gameServer_ = std::make_unique<testsupport::GameServer>();
        try {
            contentServer_->Start();
            gameServer_->Start();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "arclane: the reference servers could not start: %s\n", e.what());
            return false;
        }
        gameServer_->ServeSampleContentFrom(contentServer_->url());
        serverUrl = gameServer_->url();
        // The exception reports go to the same reference server unless a report server is named.
        if (!Settings::Has(Veltrane::Data::AnalyticsProxy::ReportServerSetting.name))
            Settings::Set(Veltrane::Data::AnalyticsProxy::ReportServerSetting.name, gameServer_->baseUrl());
        Host::Printf("arclane: reference game server at %s, content server at %s\n", serverUrl.c_str(),
                     contentServer_->url().c_str());
        // The server's players live beside the player's records, so the next run over this data folder
        // meets a server that knows this player.
        std::string storeError;
        if (!testsupport::PlayerStore::Load(*gameServer_, dataFolder_ / kServerPlayersFile, storeError))
            std::fprintf(stderr, "arclane: the reference server's players: %s\n", storeError.c_str());
        else
            Host::Printf("arclane: reference game server knows %zu player(s) of this data folder\n",
                         gameServer_->Snapshot().players.size());
    }
    Settings::Set(GamePreset::ReleaseServerUrlSetting.name, serverUrl);
    return true;
}

void Host::StopServers() {
    if (gameServer_) {
        gameServer_->Stop();
        std::string storeError;
        if (!testsupport::PlayerStore::Save(*gameServer_, dataFolder_ / kServerPlayersFile, storeError))
            std::fprintf(stderr, "arclane: the reference server's players were not kept: %s\n",
                         storeError.c_str());
        else
            Printf("arclane: reference game server kept %zu player(s) in %s\n",
                   gameServer_->Snapshot().players.size(),
                   (dataFolder_ / kServerPlayersFile).string().c_str());
        gameServer_.reset();
    }
    if (contentServer_) contentServer_->Stop();
    contentServer_.reset();
}

// Back to back, with no pause: every answer of the servers is due a fixed number of frames after its
// request, and the frame it is due in waits for it, so a frame has nothing to leave time for.
void StepRunFrame(engine::Engine& engine, float dt) { engine.Step(dt); }

void Host::StepFrame() { StepRunFrame(engine(), dt()); }

bool Host::RunUntil(double seconds, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        StepFrame();
    }
    return done();
}

int Host::Boot(BootListener* listener) {
    const int code = BootChain(listener);
    // The listener is the scenario's, which may end before the run does.
    if (events_) events_->listener = nullptr;
    if (code != 0) return code;
    if (options_.dumpScreens)
        if (Veltrane::UIManager* ui = Veltrane::UIManager::main(); ui != nullptr && ui->frame() != nullptr) {
            ScreenDumpPrinter* printer = engine::FindObjectOfType<ScreenDumpPrinter>(true);
            if (printer == nullptr)
                printer =
                    engine::GameObject::Create("[ScreenDumpPrinter]")->AddComponent<ScreenDumpPrinter>();
            printer->frame = ui->frame();
        }
    return 0;
}

int Host::BootChain(BootListener* listener) {
    // Everything the host listens to and answers is in place before the first scene loads.
    auto views = std::make_shared<HostErrorViews>();
    GameContext::RegisterAhead<IStartupViews>(std::static_pointer_cast<IStartupViews>(views));
    GameContext::Register<IExitGameView>(std::static_pointer_cast<IExitGameView>(views));
    events_ = std::make_shared<HostEvents>(options_, views);
    events_->listener = listener;
    GameContext::Register<IHostEvents>(std::static_pointer_cast<IHostEvents>(events_));

    layers_ = std::make_unique<BattleLayers>();
    // The phone's WeChat plug-in and package manager, on the Java bridge.
    platform::WeChatPluginStandIn::InstallFromSettings();
    platform::PackageManagerStandIn::Install();
    // The script host: its object lives for the run; the data set-up starts it.
    StartScriptHost();
    InstallHubServices();

    StartupPilot pilot;
    auto answerViews = [&pilot] {
        if (AppPreloader* p = AppPreloader::inst())
            pilot.Step(*p, [](const std::string& line) { Print("start-up: " + line); });
    };
    engine::SceneManager::SetBuildScenes({kStartupScenes.begin(), kStartupScenes.end()});
    if (options_.offline) {
        // Every step of the first scene asks a server or the platform (system query, version check, hot
        // update): offline the data set-up's first half runs here and the main scene comes at once.
        Print("start-up: offline: the first scene's server steps are left out");
        MVCInitializer::Setup();
        if (!engine::SceneManager::LoadScene("Main")) {
            std::fprintf(stderr, "arclane: the main scene \"Main\" cannot be loaded\n");
            return 1;
        }
    } else if (!engine::SceneManager::LoadScene("Loading")) {
        std::fprintf(stderr, "arclane: the first scene \"Loading\" cannot be loaded\n");
        return 1;
    } else if (options_.dumpScreens) {
        if (AppPreloader* p = AppPreloader::inst()) {
            // The start-up views show before the screen frame exists.
            auto* printer =
                engine::GameObject::Create("[ScreenDumpPrinter]")->AddComponent<ScreenDumpPrinter>();
            printer->views = p->gameObject();
        }
    }
    auto settled = [] {
        AppMain* main = AppMain::inst();
        return (main != nullptr && (main->gameStarted() || !main->failedStep().empty())) ||
               engine::Application::quitRequested();
    };
    RunUntil(120.0, [&] {
        answerViews();
        return settled();
    });
    AppMain* main = AppMain::inst();
    if (main == nullptr || !main->gameStarted()) {
        // A failed step leaves its exit-only dialog: the headless player takes the exit.
        RunUntil(5.0, [&] {
            answerViews();
            return engine::Application::quitRequested();
        });
        if (events_->loginFailed) {
            std::fprintf(stderr, "arclane: the start-up ended at the login's error dialog\n");
            // The login was given up: the server does not know the player, or it refused the login.
            if (ServerCodeOf(events_->loginError) ==
                static_cast<int32_t>(Service::ServiceError::Type::NoPlayer)) {
                std::fprintf(
                    stderr, "arclane: the game server does not know the player %s (its code %d: no player)\n",
                    LogIds::Shown(UserAttribute::GetPlayerId()).c_str(), ServerCodeOf(events_->loginError));
                return exitcode::kUnknownPlayer;
            }
            std::fprintf(stderr, "arclane: the game server refused the login: code %d (%s)\n",
                         events_->loginError.code, RemoteService::ErrorLangkey(events_->loginError).c_str());
            return exitcode::kLoginRefused;
        } else if (main == nullptr)
            std::fprintf(stderr, "arclane: the start-up did not reach the main scene's bootstrap\n");
        else if (!main->failedStep().empty())
            std::fprintf(stderr, "arclane: the start-up stopped at the main scene's %s step\n",
                         main->failedStep().c_str());
        else
            std::fprintf(stderr, "arclane: the start-up did not reach the hub\n");
        if (const std::string waiting = engine::AssetCatalog::RemoteContent().TransferInFlight();
            !waiting.empty())
            std::fprintf(stderr, "arclane: the start-up was still waiting on %s\n", waiting.c_str());
        if (MVCInitializer* mvc = MVCInitializer::impl();
            mvc != nullptr && mvc->dataInitializer && !mvc->initFinished)
            for (const std::string& line : mvc->dataInitializer->Describe()) Print(line);
        return engine::Application::quitRequested() ? std::max(engine::Application::exitCode(), 1) : 1;
    }
    events_->Detach();
    if (events_->playerUnknown) {
        // The login has already taken the server's new records; a bot playing on would play a new player
        // under this folder's name, so the run stops and says so.
        std::fprintf(stderr,
                     "arclane: the game server does not know the player %s of this data folder: it answered "
                     "the login as for a new player; the run ends\n",
                     LogIds::Shown(UserAttribute::GetPlayerId()).c_str());
        return exitcode::kUnknownPlayer;
    }
    if (!options_.offline) RunUntil(60.0, [&] { return events_->clockAnswered; });
    if (!options_.offline && !(events_->clockAnswered && events_->clockOk)) {
        std::fprintf(
            stderr, "arclane: the clock check failed: code %d (%s)\n",
            events_->clockAnswered ? events_->clockError.code : 0,
            events_->clockAnswered ? RemoteService::ErrorLangkey(events_->clockError).c_str() : "no answer");
        return 1;
    }
    Veltrane::UIManager* ui = Veltrane::UIManager::main();
    Ombrel::UIFramework::UIFrame* frame = ui != nullptr ? ui->frame() : nullptr;
    const auto* window = frame != nullptr ? frame->CurrentWindows() : nullptr;
    Host::Printf("arclane: hub started: window %s, navigation bar %s\n",
                 window != nullptr ? window->ScreenId().c_str() : "none",
                 frame != nullptr && frame->IsPanelOpen(std::string(ViewConst::VIEW_NAVIGATION))
                     ? "shown"
                     : "not shown");
    // A stage naming a template the content lacks is reported now, not when a battle loads that stage.
    RunStageContentCheck([](const std::string& line) { Host::Print(line); });
    return 0;
}

int Host::Finish(int code) {
    if (finished_) return code;
    finished_ = true;
    if (events_) events_->listener = nullptr;
    if (engine_) engine_->SendApplicationQuit();
    StopServers();
    // The models hold one another; letting them go leaves a clean end for the leak checks.
    MVCInitializer::Reset();
    return code;
}

}  // namespace arclane
