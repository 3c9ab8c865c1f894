#include "data/RequestTimestamp.h"

#include <limits>

#include "engine/core/RunScope.h"
#include "foundation/TimeUtil.h"

namespace {
const engine::RunScope::Entry sharedEntry(
    "RequestTimestamp", [] { RequestTimestamp::Shared().Reset(); },
    [] { return RequestTimestamp::Shared().last() != 0; });
}  // namespace

int32_t RequestTimestamp::Next() {
    int32_t now = TimeUtil::GetUtcDtSec();
    // At the end of the 32-bit range the stamp can no longer grow; it stays there rather than wrap.
    if (handedOut_ && now <= last_ && last_ < std::numeric_limits<int32_t>::max()) now = last_ + 1;
    if (handedOut_ && now < last_) now = last_;
    last_ = now;
    handedOut_ = true;
    return now;
}

void RequestTimestamp::Reset() {
    last_ = 0;
    handedOut_ = false;
}

RequestTimestamp& RequestTimestamp::Shared() {
    static RequestTimestamp shared;
    return shared;
}
