// The start-up to the hub as the program boots it: the settings and the preference store in a data folder,
// the game's types and the hub's services, the asset layer, the script host, and the game server and the
// content server of the tests on loopback; then, timed, from the first scene's load ("Loading") until the
// hub's StartGame has opened the level window and the navigation bar. Frames are stepped as the program
// steps them (its frame step, its answers a fixed number of frames after their requests), the headless
// player answering the start-up's dialogs as the program's does.
//
// Two kinds of player: a new one (a fresh data folder and a server that has never seen the device, so
// the login makes the player) and a returning one (the data folder and the server's players an earlier,
// unmeasured boot left, which also flew the battle its hub entered and came back to the hub).
//
// The game's singletons (the service locator, the models, the scene manager, the asset layer) make a second
// boot in one process unsound, so every boot runs in a forked child that writes its figures back over a
// pipe; the servers run in a child process of their own, which outlives the boots of one player. The
// benchmark process itself never touches the game.
//
// The steps, in milliseconds of wall time (their sum is the total):
//   setup           the load of "Loading" until the main scene's bootstrap starts (its "framework" step):
//                   the first scene's chain, i.e. the data set-up's first half, the real-name gate, the
//                   platform login, the system query, the version check, the asset update and the
//                   additive load of the main scene
//   framework       "framework" until "resources", without the tables: the clock, the script host and the
//                   scripts' models, the remaining records, the game-server client, the models, the
//                   stage's framework wiring
//   tables          the data set-up's table load: its step "Init: configuration tables" until its next
//                   step "Init: remaining records and ModelData" (both heard on the console)
//   ui              "resources" until the bootstrap logs the UI's elapsed time: the UI front's InitAsync
//   base_resources  that log line until "login": the battle's item pools, audio pools and shader warm-up
//   login           "login" until "hub": the login request and its answer
//   hub             "hub" until "started": the game controller's InitAsync and StartGame
// Each counter is the mean over the repetitions; total_max_ms is the slowest boot, frames the frames
// stepped in the timed stretch, over_goal the mean total against the goal of one second (below 1 is
// within it).
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/AAResources.h"
#include "app/startup/AppMain.h"
#include "app/startup/AppPreloader.h"
#include "app/startup/GameBoot.h"
#include "app/startup/MVCInitializer.h"
#include "app/startup/ServiceSetting.h"
#include "data/CommonServiceRmt.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/web/WebRequest.h"
#include "foundation/BattleLayers.h"
#include "foundation/CoroutineStarter.h"
#include "foundation/GameContext.h"
#include "foundation/GamePreset.h"
#include "foundation/GlobalEventDetector.h"
#include "foundation/IHostEvents.h"
#include "foundation/Settings.h"
#include "lua/LuaClient.h"
#include "lua/lib/ScriptLibraries.h"
#include "main/Host.h"
#include "main/HubFlight.h"
#include "main/StartupPilot.h"
#include "net/ServiceRequest.h"
#include "server/ContentServer.h"
#include "server/GameServer.h"
#include "server/TalentOperation.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int32_t kSeed = 7;
constexpr std::chrono::seconds kBootBudget{20};  // a boot still running then has failed
constexpr double kGoalMs = 1000.0;               // the first scene's start to the hub
constexpr const char* kContent = ARCLANE_BENCH_SOURCE_DIR "/content";

using Clock = std::chrono::steady_clock;

enum Step { SetUp, Framework, Tables, UI, BaseResources, Login, Hub, Total, Steps };
constexpr std::array<const char*, Steps> kStepNames = {"setup",          "framework", "tables", "ui",
                                                       "base_resources", "login",     "hub",    "total"};

// What a boot writes back to the benchmark: plain data, so it crosses the pipe as bytes.
struct BootFigures {
    bool ok = false;
    bool newPlayer = false;
    int64_t frames = 0;
    double ms[Steps] = {};
    char error[480] = {};
};

void SetError(BootFigures& f, std::string_view text) {
    const size_t n = std::min(text.size(), sizeof f.error - 1);
    std::memcpy(f.error, text.data(), n);
    f.error[n] = '\0';
}

// The moments the boot's hooks and console lines mark.
enum Mark {
    Start,
    FrameworkBegin,
    TablesBegin,
    TablesEnd,
    Resources,
    UIDone,
    LoginBegin,
    HubBegin,
    Started,
    Marks
};

struct BootPlan {
    std::filesystem::path dataFolder;
    std::string gameUrl;
    // The earlier boot of a returning player: after the hub it flies the battle the hub entered, comes back
    // to the hub and saves, as the program's run does.
    bool flyAndSave = false;
};

// Runs a routine to its end, frame after frame as the program steps them; false when it still runs after
// the budget.
bool RunToEnd(engine::Engine& engine, engine::Routine routine, Clock::time_point deadline) {
    engine::Coroutine c = CoroutineStarter::StartCoroutine(std::move(routine));
    while (c.IsRunning() && Clock::now() < deadline) arclane::StepRunFrame(engine, kDt);
    return !c.IsRunning();
}

// One boot, in the child process: the program's preparation, then the timed start-up.
BootFigures Boot(const BootPlan& plan) {
    BootFigures f;
    const Clock::time_point deadline = Clock::now() + kBootBudget;
    std::array<std::optional<Clock::time_point>, Marks> at;
    auto mark = [&at](Mark m) {
        if (!at[m]) at[m] = Clock::now();
    };
    std::string firstError;
    engine::Debug::SetEcho(false);
    const int sink = engine::Debug::AddSink([&](const engine::LogEntry& e) {
        if ((e.type == engine::LogType::Error || e.type == engine::LogType::Exception) && firstError.empty())
            firstError = e.message;
        if (e.message == "[mvc] Init: configuration tables")
            mark(TablesBegin);
        else if (e.message == "[mvc] Init: remaining records and ModelData")
            mark(TablesEnd);
        else if (e.message.starts_with("^^Init UI elapsed ms:"))
            mark(UIDone);
    });
    auto fail = [&](const std::string& why) {
        engine::Debug::RemoveSink(sink);
        SetError(f, why + (firstError.empty() ? "" : " (first error: " + firstError + ")"));
        return f;
    };

    engine::Random::InitState(kSeed);
    engine::Application::SetPersistentDataPath(plan.dataFolder.string());
    engine::Application::SetStreamingAssetsPath(kContent);
    engine::Application::SetDataPath(kContent);
    Settings::Load((plan.dataFolder / std::string(Settings::kFileName)).string());
    engine::Engine engine;
    engine::WebRequest::SetFixedFrameDelivery(arclane::kAnswerFrames);
    RegisterGameTypes();
    engine::PlayerPrefs::Open(plan.dataFolder);
    GlobalEventDetector::Init();
    if (!RunToEnd(engine, AAResources::InitAsync(), deadline) || !engine::AssetCatalog::IsInitialized())
        return fail("cannot read the content catalog of " + std::string(kContent));
    RunToEnd(engine, AAResources::CalcResourceLocations(), deadline);
    engine.SendApplicationFocus(true);
    engine.SendApplicationPause(false);
    Settings::Set(GamePreset::ReleaseServerUrlSetting.name, plan.gameUrl);

    std::string failedAt;
    const BattleLayers layers;
    // The watch stands behind the hub before the boot, as in the program's run; the bot plays the
    // tutorial battle only.
    arclane::HubFlightOptions flightOptions;
    flightOptions.dt = kDt;
    flightOptions.stages = 1;
    std::optional<arclane::HubFlight> hubFlight;
    hubFlight.emplace(flightOptions, [](const std::string&) {});
    hubFlight->Register();
    // What the boot tells the program, heard here: the marks, the failures, the server's address.
    class BenchEvents : public IHostEvents {
    public:
        std::function<void(Stage, const std::string&)> onStep;
        std::string* failedAt = nullptr;
        void OnStartupStep(Stage stage, const std::string& step) override { onStep(stage, step); }
        void OnStartupFailed(Stage, const std::string& step, const std::string& reason) override {
            *failedAt = "the data set-up failed at " + step + ": " + reason;
        }
        std::optional<std::string> ServerUrl() override { return ServiceSetting::GetUrl(); }
    };
    auto events = std::make_shared<BenchEvents>();
    events->failedAt = &failedAt;
    events->onStep = [&](IHostEvents::Stage stage, const std::string& step) {
        if (stage == IHostEvents::Stage::Preloader) {
            if (step == "quit") failedAt = "the first scene quit";
            return;
        }
        if (step == "framework") {
            mark(FrameworkBegin);
        } else if (step == "resources") {
            mark(Resources);
        } else if (step == "login") {
            mark(LoginBegin);
        } else if (step == "hub") {
            mark(HubBegin);
            if (!hubFlight->Attach()) hubFlight.reset();
        } else if (step == "started") {
            mark(Started);
        } else if (step.starts_with("failed")) {
            failedAt = "the main scene's bootstrap " + step;
        }
    };
    GameContext::Register<IHostEvents>(std::static_pointer_cast<IHostEvents>(events));
    // The events hear this boot only: they refer to its locals.
    struct EventsGo {
        ~EventsGo() { GameContext::Unregister<IHostEvents>(); }
    } eventsGo;
    StartScriptHost();
    InstallHubServices();
    arclane::StartupPilot pilot;

    engine::SceneManager::SetBuildScenes({"Loading", "Main"});
    mark(Start);
    if (!engine::SceneManager::LoadScene("Loading"))
        return fail("the first scene \"Loading\" cannot be loaded");
    const int64_t firstFrame = engine.frame();
    auto settled = [] {
        AppMain* main = AppMain::inst();
        return (main != nullptr && (main->gameStarted() || !main->failedStep().empty())) ||
               engine::Application::quitRequested();
    };
    while (Clock::now() < deadline) {
        if (AppPreloader* p = AppPreloader::inst()) pilot.Step(*p, [](const std::string&) {});
        if (settled()) break;
        arclane::StepRunFrame(engine, kDt);
    }
    f.frames = engine.frame() - firstFrame;
    AppMain* main = AppMain::inst();
    if (main == nullptr || !main->gameStarted())
        return fail(!failedAt.empty() ? failedAt
                    : main == nullptr ? std::string("the main scene's bootstrap never started")
                                      : std::string("the hub did not start within the budget"));
    for (int m = 0; m < Marks; ++m)
        if (!at[m]) return fail("a step of the start-up was not seen (mark " + std::to_string(m) + ")");
    auto ms = [&](Mark from, Mark to) {
        return std::chrono::duration<double, std::milli>(*at[to] - *at[from]).count();
    };
    f.ms[SetUp] = ms(Start, FrameworkBegin);
    f.ms[Tables] = ms(TablesBegin, TablesEnd);
    f.ms[Framework] = ms(FrameworkBegin, Resources) - f.ms[Tables];
    f.ms[UI] = ms(Resources, UIDone);
    f.ms[BaseResources] = ms(UIDone, LoginBegin);
    f.ms[Login] = ms(LoginBegin, HubBegin);
    f.ms[Hub] = ms(HubBegin, Started);
    f.ms[Total] = ms(Start, Started);
    auto* service = dynamic_cast<CommonServiceRmt*>(&CommonService::GetInstance());
    f.newPlayer = service != nullptr && service->lastLoginWasNewPlayer();

    if (plan.flyAndSave) {
        if (hubFlight && (!hubFlight->StartBot() || !hubFlight->Run(engine).backAtHub))
            return fail("the hub did not come back from its battle");
        engine.SendApplicationQuit();
        engine::PlayerPrefs::Save();
    }
    engine::Debug::RemoveSink(sink);
    f.ok = true;
    return f;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Reads up to `size` bytes, waiting at most until the deadline; the count read.
size_t ReadAll(int fd, void* data, size_t size, Clock::time_point deadline) {
    char* p = static_cast<char*>(data);
    size_t got = 0;
    while (got < size) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd pfd{fd, POLLIN, 0};
        if (left <= 0 || poll(&pfd, 1, static_cast<int>(left)) <= 0) break;
        const ssize_t n = read(fd, p + got, size - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    return got;
}

// Waits for a child of ours, killing it when it has not ended by the deadline.
void Reap(pid_t pid, Clock::time_point deadline) {
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        usleep(1000);
    }
}

// The game server and the content server of the tests, in a child process that serves until its control
// pipe closes; the players it keeps last as long as it does.
class ServerProcess {
public:
    ServerProcess() = default;
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess() { Stop(); }

    bool Start(std::string& error) {
        int urls[2], control[2];
        if (pipe(urls) != 0 || pipe(control) != 0) {
            error = "no pipe for the server process";
            return false;
        }
        std::fflush(nullptr);
        pid_ = fork();
        if (pid_ < 0) {
            error = "the server process could not be forked";
            return false;
        }
        if (pid_ == 0) {
            close(urls[0]);
            close(control[1]);
            Serve(urls[1], control[0]);
        }
        close(urls[1]);
        close(control[0]);
        control_ = control[1];
        char text[256] = {};
        const size_t n = ReadAll(urls[0], text, sizeof text - 1, Clock::now() + std::chrono::seconds(10));
        close(urls[0]);
        const std::string line(text, n);
        if (line.empty() || line.rfind('\n') == std::string::npos) {
            error = "the servers did not start";
            Stop();
            return false;
        }
        gameUrl_ = line.substr(0, line.find('\n'));
        return true;
    }

    void Stop() {
        if (pid_ <= 0) return;
        close(control_);
        Reap(pid_, Clock::now() + std::chrono::seconds(5));
        pid_ = -1;
    }

    const std::string& gameUrl() const { return gameUrl_; }
    // Closed in a boot's child, so the servers hear the benchmark's close alone.
    int controlFd() const { return control_; }

private:
    [[noreturn]] static void Serve(int urlsFd, int controlFd) {
        engine::Debug::SetEcho(false);
        int code = 0;
        try {
            // The game server prices and seeds from the same tables the game loads.
            testsupport::SetSampleContentFolder(kContent);
            testsupport::ContentServer content((std::filesystem::path(kContent) / "remote").string());
            testsupport::GameServer game;
            content.Start();
            game.Start();
            game.ServeSampleContentFrom(content.url());
            const std::string line = game.url() + "\n";
            WriteAll(urlsFd, line.data(), line.size());
            close(urlsFd);
            char byte;
            while (read(controlFd, &byte, 1) > 0) {
            }
            game.Stop();
            content.Stop();
        } catch (const std::exception&) {
            code = 1;
        }
        _exit(code);
    }

    pid_t pid_ = -1;
    int control_ = -1;
    std::string gameUrl_;
};

// One boot in a forked child; its figures, or the reason it gave none.
BootFigures RunBoot(const BootPlan& plan, const ServerProcess& server) {
    BootFigures f;
    int out[2];
    if (pipe(out) != 0) {
        SetError(f, "no pipe for the boot");
        return f;
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        SetError(f, "the boot could not be forked");
        return f;
    }
    if (pid == 0) {
        close(out[0]);
        close(server.controlFd());
        const BootFigures figures = Boot(plan);
        WriteAll(out[1], &figures, sizeof figures);
        close(out[1]);
        // The game's objects are left to the process's end: tearing them down is no part of the boot.
        _exit(0);
    }
    close(out[1]);
    // The earlier boot of a returning player flies a battle after the hub.
    const Clock::time_point deadline = Clock::now() + kBootBudget + std::chrono::seconds(40);
    const size_t got = ReadAll(out[0], &f, sizeof f, deadline);
    close(out[0]);
    Reap(pid, deadline);
    if (got != sizeof f) {
        f = BootFigures{};
        SetError(f, "the boot's process ended without its figures");
    }
    return f;
}

struct DataFolder {
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "arclane-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~DataFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void BM_StartupHub(benchmark::State& state, bool returning) {
    std::unique_ptr<ServerProcess> server;
    std::unique_ptr<DataFolder> data;
    std::string error;
    auto fresh = [&] {
        server = std::make_unique<ServerProcess>();
        data = std::make_unique<DataFolder>();
        if (data->path.empty()) error = "no data folder";
        return error.empty() && server->Start(error);
    };
    if (returning) {
        if (!fresh()) {
            state.SkipWithError(error.c_str());
            return;
        }
        const BootFigures earlier = RunBoot({data->path, server->gameUrl(), true}, *server);
        if (!earlier.ok || !earlier.newPlayer) {
            state.SkipWithError(earlier.ok ? "the earlier boot did not make a new player"
                                           : (std::string("the earlier boot: ") + earlier.error).c_str());
            return;
        }
    }
    double sum[Steps] = {};
    double frames = 0;
    double worst = 0;
    for (auto _ : state) {
        // A new player each time: no folder and no server that has seen the device before.
        if (!returning && !fresh()) {
            state.SkipWithError(error.c_str());
            break;
        }
        const BootFigures f = RunBoot({data->path, server->gameUrl(), false}, *server);
        if (!f.ok) {
            state.SkipWithError(f.error);
            break;
        }
        if (f.newPlayer == returning) {
            state.SkipWithError(returning ? "the returning player logged in as a new one"
                                          : "the new player logged in as a known one");
            break;
        }
        state.SetIterationTime(f.ms[Total] / 1000.0);
        for (int s = 0; s < Steps; ++s) sum[s] += f.ms[s];
        frames += static_cast<double>(f.frames);
        worst = std::max(worst, f.ms[Total]);
    }
    const double n = static_cast<double>(state.iterations());
    if (n == 0) return;
    for (int s = 0; s < Steps; ++s) state.counters[std::string(kStepNames[s]) + "_ms"] = sum[s] / n;
    state.counters["total_max_ms"] = worst;
    state.counters["frames"] = frames / n;
    // Below 1 is within the goal of one second from the first scene's start to the hub.
    state.counters["over_goal"] = sum[Total] / n / kGoalMs;
}
BENCHMARK_CAPTURE(BM_StartupHub, new_player, false)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartupHub, returning_player, true)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
