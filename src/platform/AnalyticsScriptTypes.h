#pragma once

namespace platform {

// Offers the analytics facade and the second outlet to every new script state, at
// "Veltrane.Data.AnalyticsProxy" and "Veltrane.Data.FirebaseProxy" (with its two flags, which the
// scripts may write). Once per process.
void InstallAnalyticsScriptTypes();

}  // namespace platform
