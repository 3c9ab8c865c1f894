#pragma once

namespace Kestrum::UI {

// Registers the list's component types for templates and its script-facing operations with the Lua host.
// Safe to call more than once.
void InstallListTypes();

}  // namespace Kestrum::UI
