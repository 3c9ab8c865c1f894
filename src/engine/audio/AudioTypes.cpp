/*
 * Adds the audio components to the type registry, and holds AudioListener's component definition,
 * whose static methods are in AudioSource.cpp.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentTypes.h"

namespace engine {

void RegisterAudioTypes() {
    ComponentTypes::Register<AudioSource>();
    ComponentTypes::Register<AudioListener>();
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::AudioListener)
