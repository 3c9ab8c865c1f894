#include "data/ServiceSet.h"

#include "data/DomainServices.h"
#include "engine/core/RunScope.h"

namespace {
// A run chooses its set at start-up; the next starts on the server-backed one, its services made afresh.
const engine::RunScope::Entry setEntry(
    "ServiceSet", [] { ServiceSet::Select(ServiceSetKind::ServerBacked); },
    [] { return ServiceSet::Current() != ServiceSetKind::ServerBacked; });
}  // namespace

void ServiceSet::Select(ServiceSetKind kind) {
    current_ = kind;
    CommonService::SetInstance(nullptr);
    TalentService::SetInstance(nullptr);
    RankListService::SetInstance(nullptr);
    EquipService::SetInstance(nullptr);
    FighterService::SetInstance(nullptr);
    GemService::SetInstance(nullptr);
    ProductService::SetInstance(nullptr);
    BattleService::SetInstance(nullptr);
}
