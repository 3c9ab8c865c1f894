#pragma once

// The pilot's answers on the endless stage's own windows: the battle shop and the equipment pick, each
// pressed by its controls' paths as a player's finger would, from the pilot's own generator.

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}
class PilotRandom;

struct PilotWindowAnswer {
    // A control was pressed this call; the window may take a frame or more to go.
    bool pressed = false;
    // What the pilot did, for its screen log; empty when it did nothing.
    std::string line;
};

// What the pilot remembers of one opening of a window it answers: its decision and the calls still to wait
// for a press to land. The caller keeps one per opening (a fresh one when the window shows again).
struct PilotEndlessMemory {
    bool decided = false;
    int32_t wait = 0;
};

// `view` is the shown window's object ("InfiniteBattleShopView(Clone)"). Called each frame while the
// window shows, until it has gone, with the same memory.
PilotWindowAnswer AnswerEndlessShop(engine::GameObject& view, PilotRandom& random, PilotEndlessMemory& memory);
// `view` is the shown equipment pick ("InfinityBattleRewardView(Clone)").
PilotWindowAnswer AnswerEndlessPick(engine::GameObject& view, PilotRandom& random, PilotEndlessMemory& memory);
