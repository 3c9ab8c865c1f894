#pragma once

namespace engine {
class Engine;
}

namespace arclane {

// The talent window, after the hub's other visits: opened by pressing the navigation bar's talent tab by
// its path, its upgrade button pressed; the roulette runs, the server's answer opens the result panel,
// which the tester reads and closes before the level window is chosen again. A refused upgrade (too few
// stars, too low a level, every step done) is printed with its reason. False when the window did not open.
bool VisitTalent(engine::Engine& engine, float dt);

}  // namespace arclane
