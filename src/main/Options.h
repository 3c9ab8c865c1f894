#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace arclane {

// The frame budgets when --frames is not given: the hub tour's frame loop after the bot's battles, and
// the stage flight (long enough for every sample stage to settle at 60 frames a second).
constexpr int32_t kDefaultHubFrames = 600;
constexpr int32_t kDefaultStageFrames = 20000;

// The command line of the headless game.
struct Options {
    // Unset: the default budget of the run mode (kDefaultHubFrames, or kDefaultStageFrames with --stage).
    std::optional<int32_t> frames;
    float dt = 1.0f / 60.0f;
    std::optional<int32_t> seed;
    std::string content = "content";
    std::string data;      // empty: the per-user default
    std::string settings;  // empty: settings.json in the data folder
    std::string server;    // empty: the reference servers, started in this process
    // The log level ("error", "warn", "info" or "debug"); empty: the setting "log_level".
    std::string log;
    // The offline services in place of a server: no server is started or asked.
    bool offline = false;
    // Enters a stage from the hub, flies it for --frames, prints the stage's battle pools and stops.
    bool battlePools = false;
    bool dumpScreens = false;  // print each screen's tree once, when it first shows
    // Without --stage: the developer's demo screens opened after the hub's battles, in the order given.
    std::vector<std::string> demos;
    // The wall clock and the uptime start at the machine's and then move with the frames' time only, so
    // a run's dates do not depend on how fast the machine runs it.
    bool frameClock = false;
    // Flies this stage headless after the start-up; --frames is then the budget in which it must settle.
    std::optional<int32_t> stage;
    // The pilot declines a parkour event's offer (the wave is then played as a wave).
    bool declineEvents = false;
    // Stages the auto-play bot plays from the hub before the default run ends; unset: two online, and
    // offline the battle the start-up entered, if any (the offline services answer no stage entry).
    std::optional<int32_t> stages;
    // Developer console lines run once the hub has started (developer builds only).
    std::vector<std::string> console;
    bool help = false;

    int32_t HubFrames() const { return frames.value_or(kDefaultHubFrames); }
    int32_t StageFrames() const { return frames.value_or(kDefaultStageFrames); }
};

// One flag of the command line, declared once: the parser reads its value with `apply`, and --help
// prints its line from `value`, `choices` and `help`.
struct Flag {
    std::string_view name;     // "--frames"
    std::string_view alias;    // another spelling ("-h"), or empty
    std::string_view value;    // the value's placeholder ("N"); empty for a switch
    std::string_view choices;  // the values it takes, "a|b|c", when they are a fixed few
    std::string_view help;     // its help text; '\n' starts a continuation line
    // Sets the flag (a switch gets an empty value); false with the reason in `error`.
    bool (*apply)(std::string_view value, Options& out, std::string& error);
};

// Every flag the parser knows, in the order --help lists them.
const std::vector<Flag>& Flags();

// Whether this build takes developer console lines (--console).
bool ConsoleInThisBuild();

// Parses argv; on a bad argument returns false with the reason in `error`.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
// The --help text: the flags of Flags(), then the exit codes.
std::string Usage();

}  // namespace arclane
