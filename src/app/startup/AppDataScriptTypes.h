#pragma once

// Registers AppData with every new script state: the game clock's seconds (read when asked), its
// validity and the device facts the scripts post with. Once per process.
void InstallAppDataScriptTypes();
