#pragma once

// Sets the battle state's default parts: the skill-card selector, the endless equipment selector and the
// player attribute layers every new battle record takes. Called once at start-up; calling it again sets
// the same parts.
void InstallBattleStateParts();
