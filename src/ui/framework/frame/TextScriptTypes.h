#pragma once

namespace Ombrel::UIFramework {

// Registers TextLocalization with every new script state: the class-wide translation and the label's own
// key and refresh. Once per process.
void InstallTextScriptTypes();

}  // namespace Ombrel::UIFramework
