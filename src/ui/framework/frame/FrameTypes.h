#pragma once

namespace Ombrel::UIFramework {

// Registers the frame's component and asset types for templates (with the list's, the localised label's
// and the script libraries' that screen templates use), and its script-facing types with the Lua host. Safe to call more than once.
void InstallFrameTypes();

}  // namespace Ombrel::UIFramework
