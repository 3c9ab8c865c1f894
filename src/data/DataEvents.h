#pragma once

#include "data/GemData.h"
#include "data/RmtResults.h"
#include "engine/core/Event.h"

// The typed notification events whose arguments are player or server records.
namespace Veltrane::BattleCore {

class RankListReceived : public engine::Event<const RmtUserData::RankListResult&> {};
class GemMergeEndEvent : public engine::Event<const GemData::GemEntity&> {};

}  // namespace Veltrane::BattleCore
