#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace arclane {

// The command line of the headless game.
struct Options {
    int32_t frames = 600;
    float dt = 1.0f / 60.0f;
    std::optional<int32_t> seed;
    std::string content = "content";
    std::string data;      // empty: the per-user default
    std::string settings;  // empty: settings.json in the data folder
    std::string server;    // empty: the reference servers, started in this process
    // The offline services in place of a server: no server is started or asked.
    bool offline = false;
    // Enters a stage from the hub, flies it for --frames, prints the stage's battle pools and stops.
    bool battlePools = false;
    bool dumpScreens = false;  // print the open screens' tree whenever it changes
    // Without --stage: the developer's sample screens are opened after the hub's battles.
    bool samples = false;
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
};

// Whether this build takes developer console lines (--console).
bool ConsoleInThisBuild();

// Parses argv; on a bad argument returns false with the reason in `error`.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
std::string Usage();

}  // namespace arclane
