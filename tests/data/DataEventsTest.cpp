#include "data/DataEvents.h"
#include "support/EventArgs.h"

// Each event's argument list, pinned: a handler written against it must go on compiling.
namespace Veltrane::BattleCore {
namespace {

using testsupport::kEventOf;

static_assert(kEventOf<RankListReceived, const RmtUserData::RankListResult&>);
static_assert(kEventOf<GemMergeEndEvent, const GemData::GemEntity&>);

}  // namespace
}  // namespace Veltrane::BattleCore
