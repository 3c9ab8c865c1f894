#pragma once

namespace engine {
class Engine;
}

namespace arclane {

// The tour's visit of the equipment compose window, opened as the equipment panel's compose button opens
// it: one part merged into the next grade, a quick grade upgrade, a transfer between two parts of one type,
// then back. False when the window never opened; every other refusal is printed and the visit goes on.
bool VisitCompose(engine::Engine& engine, float dt);

}  // namespace arclane
