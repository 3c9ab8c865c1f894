/*
 * Answers each server-backed operation with a warning that names it, leaving the arguments unread.
 * Every override hands its own name to NotAvailable, which writes the line; all other behaviour is
 * inherited from AbstractModelProxy.
 */
#include "app/startup/StartupModelProxy.h"

#include "engine/core/Debug.h"

// Returns normally after logging, so a caller sees neither an exception nor a result and must not
// read the return as success. The operation name is text only: keep it in step when renaming an
// override.
void StartupModelProxy::NotAvailable(const std::string& operation) {
    engine::Debug::LogWarning("StartupModelProxy: " + operation +
                              " needs the server-backed model proxy; nothing changed");
}

void StartupModelProxy::CollectStageReward(int32_t, bool) { NotAvailable("CollectStageReward"); }
void StartupModelProxy::GetEnergy(EnergyAcquireWay) { NotAvailable("GetEnergy"); }
void StartupModelProxy::CollectReward(RewardType, bool, const std::vector<QVConfig::ItemBundle>&,
                                      const std::vector<QVConfig::EquipData::CompEntity>&,
                                      const std::vector<int32_t>&) {
    NotAvailable("CollectReward");
}
void StartupModelProxy::PurchaseActivityCount(int32_t) { NotAvailable("PurchaseActivityCount"); }
void StartupModelProxy::GetAllActivitiesInfo() { NotAvailable("GetAllActivitiesInfo"); }
void StartupModelProxy::EnterActivity(int32_t, int32_t, bool) { NotAvailable("EnterActivity"); }
void StartupModelProxy::SubmitUserFeedback(const std::string&, const std::string&) {
    NotAvailable("SubmitUserFeedback");
}
void StartupModelProxy::ClaimSevenDaysLoginReward(int32_t, bool) {
    NotAvailable("ClaimSevenDaysLoginReward");
}
void StartupModelProxy::GetSevenDaysLoginInfo() { NotAvailable("GetSevenDaysLoginInfo"); }
