#pragma once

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
void OpenSampleCarousel(engine::Engine& engine, Ombrel::UIFramework::UIFrame& frame, float dt);

}  // namespace arclane
