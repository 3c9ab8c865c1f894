#pragma once

namespace engine {
class Engine;
}

namespace arclane {

// The sample library screen: its template instantiated, its script module (run through the script host)
// builds and drives it; a player's pick of the dropdown follows. Prints one line of what the script did.
void OpenSampleLibraryScreen(engine::Engine& engine, float dt);

}  // namespace arclane
