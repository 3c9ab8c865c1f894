/*
 * Converts a reward bundle to its face and turns a standard exception from the conversion into an
 * empty optional, logging the item, type and equipment ids so the failing table entry can be
 * found.
 */
#include "ui/screens/common/ItemFaces.h"

#include <exception>
#include <string>

#include "config/ItemUtil.h"
#include "engine/core/Debug.h"

std::optional<QVConfig::ItemViewInfo> TryItemViewInfo(const QVConfig::ItemDropBundle& bundle) {
    try {
        return Veltrane::Data::ItemUtil::ToItemViewInfo(bundle);
    } catch (const std::exception& e) {
        engine::Debug::LogError("[Screens] No item face for a reward (item " + std::to_string(bundle.itemId) +
                                ", type " + std::to_string(bundle.itemType) + ", equipment " +
                                std::to_string(bundle.equipId) + "): " + e.what());
        return std::nullopt;
    }
}
