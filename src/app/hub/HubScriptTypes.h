#pragma once

// Registers the game controller with every new script state: GameController.Instance() and the hub's
// operations the scripts call (battle and box-transport entry, sounds, settings, tips). Once per process.
void InstallHubScriptTypes();
