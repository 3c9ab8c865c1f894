#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace arclane {

// A developer's demo screen over the running hub (`--demo NAME`), each printing what it showed:
// "widgets", the sample widgets window (a script list whose rows enter one after another, a grid, a
// pager, a counter) with a tip and the reward window opened and closed; "carousel", the sample carousel
// reached from the widgets window by a tap; "library", the sample library screen.
void RunDemo(engine::Engine& engine, std::string_view name, float dt);

}  // namespace arclane
