#pragma once

#include <memory>

namespace testsupport {

class GameServer;
struct SampleTables;

// "GEM_MERGE": three owned gems of one type and rating become the client's new gem of the next rating.
// Gems not owned, of mixed kinds or at the top rating are refused with result 0 (the gems stay).
void AddGemOperation(GameServer& server, std::shared_ptr<const SampleTables> tables);

}  // namespace testsupport
