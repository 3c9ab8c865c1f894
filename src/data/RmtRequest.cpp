/*
 * Turns cost entries into item bundles, and applies a reply's current items to the common model
 * only when the reply has some.
 */
#include "data/RmtRequest.h"

#include "data/PrstDataUtil.h"
#include "data/RmtUserData.h"
#include "engine/core/Debug.h"

namespace RmtRequest {

std::vector<QVConfig::ItemBundle> CostBundles(const std::vector<RmtUserData::ChangeItem>& cost) {
    std::vector<QVConfig::ItemBundle> bundles;
    bundles.reserve(cost.size());
    // Repeated types are not merged: costs of 5 and 3 of one type stay two bundles, in order.
    for (const RmtUserData::ChangeItem& item : cost) bundles.emplace_back(item.itemType, item.itemCount);
    return bundles;
}

// Pieces are checked separately, so data that reports IsEmpty still counts when it has pieces.
bool Carries(const RmtUserData::ItemData& items) { return !items.IsEmpty() || items.pieceCount() > 0; }

bool SyncCarriedItems(const RmtUserData::ItemData& currentItems, CommonModel& commonModel,
                      std::string_view command) {
    // False tells the caller that nothing was applied.
    if (!Carries(currentItems)) {
        engine::Debug::LogWarning("The answer to \"" + std::string(command) +
                                  "\" carries no current items; the local items are kept.");
        return false;
    }
    PrstDataUtil::SyncItemData(currentItems, commonModel);
    return true;
}

}  // namespace RmtRequest
