#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "main/Options.h"

class BattleLayers;

namespace testsupport {
class GameServer;
class ContentServer;
}  // namespace testsupport

namespace arclane {

class HostEvents;

// Frames from a request to the servers to its answer (a round trip of some 30 ms at 60 frames a
// second): the program delivers every answer that many frames after its request.
inline constexpr int32_t kAnswerFrames = 2;

// One frame of the program's run, as Host::StepFrame steps it; the start-up benchmark steps the same.
void StepRunFrame(engine::Engine& engine, float dt);

// What a scenario hears of the boot, beside what the host prints: each step of the main scene's
// bootstrap as it starts.
class BootListener {
public:
    virtual ~BootListener() = default;
    virtual void OnBootStep(const std::string& /*step*/) {}
};

// The program around the game: the engine, the settings, the preference store, the clock, the asset
// layer, the loopback reference and content servers (none offline or with --server) and the host's
// events, registered before the boot. Boot runs the real start-up chain: the first scene's preloader
// (offline: the data set-up's first half and the main scene at once), the main scene's bootstrap, the
// game controller's hub; the headless player answers the start-up's dialogs on the way. Main thread only.
class Host {
public:
    Host(const Options& options, int32_t seed);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Paths, settings, clock, engine, store and asset layer; false (after a printed reason) when the
    // content catalog cannot be read.
    bool Prepare();
    // Starts the servers of this process and points the game at them; false when they cannot start.
    bool StartServers();
    // The real boot up to the hub's start; 0 once the hub has started, else the run's exit code.
    int Boot(BootListener* listener);
    // Steps one frame (StepRunFrame).
    void StepFrame();
    // Steps frames until `done` answers true, at most `seconds` of real time.
    bool RunUntil(double seconds, const std::function<bool()>& done);
    // Ends the run: quit sent, servers stopped (the game server's players kept), the models let go.
    int Finish(int code);

    engine::Engine& engine() { return *engine_; }
    const Options& options() const { return options_; }
    int32_t seed() const { return seed_; }
    float dt() const { return options_.dt; }

    // The run's report on stdout, as "arclane: <line>", at the run's log level (the level of the one
    // console the engine and the game log through): Print at info, PrintDebug at debug, Printf and
    // PrintfDebug formatted likewise.
    static void Print(const std::string& line);
    static void PrintDebug(const std::string& line);
    [[gnu::format(printf, 1, 2)]] static void Printf(const char* format, ...);
    [[gnu::format(printf, 1, 2)]] static void PrintfDebug(const char* format, ...);

private:
    int BootChain(BootListener* listener);
    void StopServers();

    Options options_;
    int32_t seed_;
    std::filesystem::path dataFolder_;
    // Made once the settings and the clock are in place: it reads them as it starts.
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<HostEvents> events_;
    // The game's physics settings: every battle needs them.
    std::unique_ptr<BattleLayers> layers_;
    std::unique_ptr<testsupport::GameServer> gameServer_;
    std::unique_ptr<testsupport::ContentServer> contentServer_;
    bool finished_ = false;
};

}  // namespace arclane
