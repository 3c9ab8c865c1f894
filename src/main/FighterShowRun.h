#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Engine;
}
class FighterShowController;

namespace arclane {

// The hangar's preview beside the battle: the preview scene is loaded additively and its fighter show
// initialised, as the game controller does at start-up. None, after a printed line, when the scene or its
// show is missing or the initialisation does not end within the frames.
FighterShowController* LoadFighterShow(engine::Engine& engine, float dt,
                                       const std::function<void(const std::string&)>& print);

// One showing of the fighter in use in the fighter show window: the window opened through the UI frame
// for the frames, then closed (it clears the preview battle as it hides). Prints what the preview battle
// held and what was left after clearing. False when the fighter has no show setting or the window started
// no show.
bool RunFighterShowing(engine::Engine& engine, FighterShowController& show, float dt, int32_t frames,
                       const std::function<void(const std::string&)>& print);

}  // namespace arclane
