#pragma once

// Registers the settlement windows' component types (the victory and failure windows and their summary);
// once per process, before templates load.
void InstallBattleSettleTypes();
