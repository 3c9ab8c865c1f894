#pragma once

#include "engine/core/Component.h"

namespace engine {

// The ears of the scene. The static values belong to the current engine (defaults for a new one): `volume`
// scales every source (kept for the game to read), `pause` holds every source where it is, except those
// that ignore the listener's pause.
class AudioListener : public Behaviour {
    ENGINE_COMPONENT_DECLARED(AudioListener)
public:
    static float volume();
    static void SetVolume(float v);
    static bool pause();
    static void SetPause(bool paused);

    BOOST_DESCRIBE_CLASS(AudioListener, (Behaviour), (), (), ())
};

}  // namespace engine
