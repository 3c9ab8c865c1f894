#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace arclane {

// Pre-pools the sample battle set (the unit, effect and pick-up asset sets and every template they name)
// the way a battle's loading does, then lists each pool's templates with their counts, so a content
// problem shows without flying a battle. Answers the lines to print; `ok` is false when an asset set or
// a template could not be had.
std::vector<std::string> RunBattlePoolReport(engine::Engine& engine, float dt, bool& ok);

// The start-up's check of the fighters: each sample fighter is built once with its add-ons over the battle
// pools and reported; ok is false when one does not build.
std::vector<std::string> RunFighterCheck(engine::Engine& engine, float dt, bool& ok);

}  // namespace arclane
