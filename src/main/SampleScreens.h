#pragma once

namespace engine {
class Engine;
}

namespace arclane {

// The developer's sample screens over the running hub (`--samples`): the sample widgets window (a script
// list whose rows enter one after another, a grid, a pager, a counter), a tip and the reward window
// opened and closed, the sample carousel reached by a tap, and the sample library screen. Each prints what
// it showed.
void OpenSampleScreens(engine::Engine& engine, float dt);

}  // namespace arclane
