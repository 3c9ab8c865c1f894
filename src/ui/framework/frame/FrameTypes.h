#pragma once

namespace Ombrel::UIFramework {

// Registers the frame's component and asset types for templates, and its script-facing types with the
// Lua host. Safe to call more than once.
void InstallFrameTypes();

}  // namespace Ombrel::UIFramework
