#pragma once

#include <memory>

class FighterModel;

namespace engine {
class Engine;
}
namespace Ombrel::UIFramework {
class UIFrame;
}

namespace arclane {

// The sample carousel, reached from the sample widgets window the way a player reaches it: a tap on the
// window's carousel button, through the event system, opens the carousel window; the centre item shows
// the preview of its fighter, and a tap on the right button turns the carousel on. Prints what it showed.
// The fighter model answers the preview names (through the preview generator's interface).
void OpenSampleCarousel(engine::Engine& engine, Ombrel::UIFramework::UIFrame& frame,
                        std::shared_ptr<FighterModel> fighters, float dt);

}  // namespace arclane
