#pragma once

#include <optional>

#include "config/ItemDropBundle.h"
#include "config/ItemViewInfo.h"

// The item face of a reward bundle for a screen; none, with the reason logged, when the tables do not
// describe what the bundle holds (a reward of a newer server, a table row missing), so one bad bundle
// hides its cell instead of stopping the screen.
std::optional<QVConfig::ItemViewInfo> TryItemViewInfo(const QVConfig::ItemDropBundle& bundle);
