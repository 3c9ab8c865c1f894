#pragma once

namespace engine {

// Registers the UI component types by name (templates, scenes and scripts add and find them so).
void RegisterUITypes();

}  // namespace engine
