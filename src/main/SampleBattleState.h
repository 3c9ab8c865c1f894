#pragma once

namespace arclane {

// The battle state of the first sample stage over the player's models: the stage prepared and started,
// the player set up with no fighter in the scene yet, two pick-ups, a skill offer with one card taken and
// the battling record saved through the battle model. Prints one line of what it did.
void PrepareSampleBattleState();

}  // namespace arclane
