#pragma once

// The component types of the game-server client, for templates, scenes and scripts.
void RegisterNetTypes();
