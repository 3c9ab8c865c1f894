#pragma once

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace arclane {

// The hangar, after the activity hall: the tester presses the navigation bar's second tab by its path,
// sees the hangar on top, presses each of its tabs (an open one shows its panel; a locked one answers with
// the stage that opens it), goes back to the equipment tab, presses a part there to open its detail
// window, closes that and leaves the hangar for the level window. The equipment tutorial, when the player
// stands in it, moves on as a player's presses move it. False only when the hangar did not open.
bool VisitHangarWindow(engine::Engine& engine, float dt,
                       const std::function<void(const std::string&)>& print);

}  // namespace arclane
