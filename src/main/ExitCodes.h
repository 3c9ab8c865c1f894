#pragma once

// The program's exit codes, one per reason a run ends; the README's table lists them.
namespace arclane::exitcode {

constexpr int kOk = 0;
// The start-up failed (content, tables, scenes, the clock check) or a battle could not start.
constexpr int kStartupFailed = 1;
// A bad command line; for --stage, a stage the tables lack.
constexpr int kUsage = 2;
// The bot's stages, or the stage flight, did not end within the frame budget.
constexpr int kBudget = 3;
// A settlement never reached the server (it is still queued for a resend).
constexpr int kUnacknowledged = 4;
// The bot could not start its next stage: the player lacks the energy it costs.
constexpr int kNoEnergy = 5;
// The game server refused the login (or answered it so that the game ends) and the login was given up.
constexpr int kLoginRefused = 6;
// The game server does not know the folder's player: it refused the login as no player, or answered it
// as for a new player although this folder logged that player in before.
constexpr int kUnknownPlayer = 7;
// A game-server error view ended the run once the hub had started.
constexpr int kServerError = 8;

}  // namespace arclane::exitcode
