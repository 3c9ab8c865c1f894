#pragma once

// The component types of the level window, its maps and hidden stages, for their templates.
void RegisterLevelScreenTypes();
