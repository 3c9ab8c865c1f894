#pragma once

// The stand-ins' registration in groups, each in its own file so no one file instantiates the field
// readers of every stand-in; RegisterStandIns runs them in this order.
namespace standins_detail {
void RegisterHubWindowStandIns();
}  // namespace standins_detail
