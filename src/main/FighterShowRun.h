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

// One showing of the fighter in use, as the hangar's fighter show window runs it: the render texture,
// Active and Show with the fighter's show setting, the frames, then Clear and Deactive. Prints what the
// preview battle held and what was left after clearing. False when the fighter has no show setting.
bool RunFighterShowing(engine::Engine& engine, FighterShowController& show, float dt, int32_t frames,
                       const std::function<void(const std::string&)>& print);

}  // namespace arclane
