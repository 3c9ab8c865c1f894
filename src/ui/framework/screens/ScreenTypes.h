#pragma once

namespace Kestrum::UI {

// Registers the screen system's components for templates. Safe to call more than once. The screen
// system has no script-facing types.
void InstallScreenTypes();

}  // namespace Kestrum::UI
