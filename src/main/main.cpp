// arclane: the headless game. The host boots the game through its real start-up; the flags pick what it
// then does (the hub tour by default, a stage flight, the battle pool report) and the run says what it did.
#include <cstdio>
#include <random>
#include <string>

#include "engine/core/CountAllocations.h"
#include "engine/core/Random.h"
#include "main/BattlePoolReport.h"
#include "main/ExitCodes.h"
#include "main/Host.h"
#include "main/HubTour.h"
#include "main/Options.h"
#include "main/StageFlight.h"

namespace {

int RunStage(arclane::Host& host, const arclane::Options& options) {
    arclane::StageFlightOptions flight;
    flight.stageId = *options.stage;
    flight.frames = options.StageFrames();
    flight.dt = options.dt;
    flight.seed = host.seed();
    flight.declineEvents = options.declineEvents;
    arclane::StageFlight stage(flight);
    stage.Register();
    if (const int booted = host.Boot(&stage); booted != 0) return booted;
    return static_cast<int>(stage.Fly(host));
}

int RunHubTour(arclane::Host& host, const arclane::Options& options) {
    arclane::HubTour tour(options);
    tour.Register();
    if (const int booted = host.Boot(&tour); booted != 0) return booted;
    return tour.Run(host);
}

}  // namespace

int main(int argc, char** argv) {
    // Whole lines even when both streams share one pipe: a block-buffered stdout would be cut mid-line by
    // the console's stderr lines.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    arclane::Options options;
    std::string error;
    if (!arclane::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "arclane: %s\n\n%s", error.c_str(), arclane::Usage().c_str());
        return arclane::exitcode::kUsage;
    }
    if (options.help) {
        std::fputs(arclane::Usage().c_str(), stdout);
        return 0;
    }
    // Every run is seeded once (the host says with what, so any run can be replayed with --seed).
    const int32_t seed = options.seed ? *options.seed : static_cast<int32_t>(std::random_device{}());
    engine::Random::InitRun(seed);

    arclane::Host host(options, seed);
    if (!host.Prepare()) return host.Finish(arclane::exitcode::kStartupFailed);
    if (!host.StartServers()) return host.Finish(arclane::exitcode::kStartupFailed);
    if (options.battlePools) return host.Finish(arclane::RunBattlePoolReport(host, options));
    const int code = options.stage ? RunStage(host, options) : RunHubTour(host, options);
    return host.Finish(code);
}
