#pragma once

namespace arclane {

class Host;
struct Options;

// `arclane --battle-pools`: the hub starts as for a player, a stage (--stage, else the stage table's
// first) is entered through the hub's battle entry and flown for --frames, and then the stage's own battle
// pools are listed: each template its asset set names, with how many objects the pool holds and how many
// are out in the battle. Answers the exit code: non-zero when the stage did not load or a pool lacks its
// asset set.
int RunBattlePoolReport(Host& host, const Options& options);

}  // namespace arclane
