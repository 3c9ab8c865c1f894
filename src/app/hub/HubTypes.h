#pragma once

// Registers the hub's components for scenes and templates (the main scene names its GameController and
// carries the inactive auto-play bot).
void RegisterHubTypes();
