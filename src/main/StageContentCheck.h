#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace arclane {

// The start-up's check of the sample stages: each stage's triggers are drawn, its resource set is worked
// out and loaded into battle pools (only the difference from the stage before, as a battle's loading
// does), its event and surprise scenes are loaded, and its map is loaded and unloaded once. Answers the
// lines to print; `errors` counts the content errors logged meanwhile (each also printed).
std::vector<std::string> RunStageContentCheck(engine::Engine& engine, float dt, int& errors);

}  // namespace arclane
