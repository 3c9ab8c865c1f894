#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioSource;

namespace detail {

// The audio side of one engine: its sources (advanced at the start of every frame) and the listener's
// values. Made on first use and gone with the engine.
struct AudioWorld {
    AudioWorld();
    AudioWorld(const AudioWorld&) = delete;
    AudioWorld& operator=(const AudioWorld&) = delete;

    // The current engine's, or nullptr without an engine.
    static AudioWorld* Current();

    void Step();

    std::vector<Ptr<AudioSource>> sources;
    float listenerVolume = 1.0f;
    bool listenerPause = false;
};

}  // namespace detail
}  // namespace engine
