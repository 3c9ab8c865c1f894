#pragma once

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace arclane {

// The tour's gem visit, after the hub's other visits: the gem group window is opened as the hangar's gem
// tab opens it, a loose gem is embedded through its detail window and taken out again, then the merge
// window picks three gems of one kind, merges them against the game server and shows the result before
// the tester closes everything. Each step presses buttons by their screen-dump paths and prints a short
// line. False when a window the visit needs did not open or the merge's result never came.
bool VisitGems(engine::Engine& engine, float dt, const std::function<void(const std::string&)>& print);

}  // namespace arclane
