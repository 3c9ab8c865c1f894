#pragma once

namespace engine {

// Registers AudioSource and AudioListener by type name.
void RegisterAudioTypes();

}  // namespace engine
