#pragma once

#include <array>
#include <string_view>

// The program's exit codes, one per reason a run ends. `kExitCodes` is the one list of them: --help prints
// it and the README's exit-code table is checked against it, so a new exit path adds its code here.
namespace arclane::exitcode {

constexpr int kOk = 0;
// The game ended itself with an error: a broken table, content or start-up step, or a battle that cannot
// start.
constexpr int kStartupFailed = 1;
// A bad command line.
constexpr int kUsage = 2;
// The bot's stages, or the stage flight, did not end within the frame budget.
constexpr int kBudget = 3;
// The stage asked for is not in the tables or was not loaded.
constexpr int kStageNotLoaded = 4;
// The bot could not start its next stage: the player lacks the energy it costs.
constexpr int kNoEnergy = 5;
// The game server refused the login (or answered it so that the game ends) and the login was given up.
constexpr int kLoginRefused = 6;
// The game server does not know the folder's player: it refused the login as no player, or answered it
// as for a new player although this folder logged that player in before.
constexpr int kUnknownPlayer = 7;
// A game-server error view ended the run once the hub had started.
constexpr int kServerError = 8;
// A settlement never reached the server (it is still queued for a resend).
constexpr int kUnacknowledged = 9;

struct ExitCode {
    int code;
    std::string_view name;
    std::string_view meaning;
};

constexpr std::array<ExitCode, 10> kExitCodes = {{
    {kOk, "ok", "the run did what it was asked"},
    {kStartupFailed, "failed",
     "the game ended itself with an error: a broken table, content or start-up step, a server that cannot be "
     "reached, the clock check, or a battle that cannot start"},
    {kUsage, "usage", "a bad command line"},
    {kBudget, "budget", "the bot's stages, or the --stage flight, did not end within the frame budget"},
    {kStageNotLoaded, "stage-not-loaded", "the stage asked for is not in the stage tables or was not loaded"},
    {kNoEnergy, "no-energy",
     "the bot, or the --stage flight, could not start its stage: the player lacks the energy it costs"},
    {kLoginRefused, "login-refused",
     "the game server refused the login (after the login dialog's retries, or with an answer that ends the "
     "game)"},
    {kUnknownPlayer, "unknown-player", "the game server does not know the data folder's player"},
    {kServerError, "server-error", "a game-server error view ended the run after the hub had started"},
    {kUnacknowledged, "unacknowledged",
     "a settlement was never acknowledged by the server (it stays queued for the next run)"},
}};

}  // namespace arclane::exitcode
