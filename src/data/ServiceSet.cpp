#include "data/ServiceSet.h"

#include "data/DomainServices.h"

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
