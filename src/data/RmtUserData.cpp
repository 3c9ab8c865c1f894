/*
 * Moves item counts between an ordered map and the named wire fields, and turns them into bundle,
 * drop and view lists. OnBeforeSerialize has to run before the fields are written and
 * OnAfterDeserialize after they are read, or the two sides disagree. ToItemViewInfo builds on
 * ToItemDropBundles and that on ToItemBundles, so the limit to counts above 0 holds for all three,
 * while pieces join only in the last.
 */
#include "data/RmtUserData.h"

#include <type_traits>

#include "config/ItemUtil.h"
#include "data/ItemKeys.h"
#include "engine/core/Debug.h"
#include "engine/json/Fields.h"

namespace RmtUserData {

namespace {

// Calls f(name, count&) for every named item field, in declaration order.
template <class Record, class F>
void ForEachNamedItem(Record& record, F&& f) {
    // The type test passes over item_pieces, which is a vector. Any int32_t member added to the
    // description becomes an item key under its own name.
    engine::json::ForEachField(record, [&](std::string_view name, auto& member) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, int32_t>) f(name, member);
    });
}

}  // namespace

ItemData::ItemData() : items_(32) { item_pieces.reserve(16); }

int32_t ItemData::Item(std::string_view key) const {
    auto it = items_.find(std::string(key));
    return it == items_.end() ? 0 : it->second;
}

void ItemData::SetItem(std::string_view key, int32_t count) {
    items_.insert_or_assign(std::string(key), count);
}

PieceRcd ItemData::GetPiece(int32_t index) const {
    if (index < 0 || index >= pieceCount()) return PieceRcd{};
    return item_pieces[static_cast<size_t>(index)];
}

bool ItemData::IsEmpty() const {
    for (const auto& [key, count] : items_)
        if (count > 0) return false;
    return true;
}

void ItemData::FromItemBundlesOverwrite(std::span<const QVConfig::ItemBundle> bundles) {
    items_.clear();
    for (const QVConfig::ItemBundle& bundle : bundles) {
        // Skipped before the store, so a later zero does not erase: counts 3 then 0 of one type
        // leave 3, while 3 then 5 leave 5, not 8.
        if (bundle.itemCount < 1) continue;
        std::optional<std::string_view> key = ItemKeys::TypeToKey(bundle.itemType);
        if (!key) {
            engine::Debug::LogError("Item type " + std::to_string(bundle.itemType) +
                                    " has no server item key; it is left out of the item data.");
            continue;
        }
        SetItem(*key, bundle.itemCount);
    }
}

std::vector<QVConfig::ItemBundle> ItemData::ToItemBundles() const {
    std::vector<QVConfig::ItemBundle> bundles;
    for (const auto& [key, count] : items_)
        if (count > 0) bundles.emplace_back(ItemKeys::KeyToType(key), count);
    return bundles;
}

std::vector<QVConfig::ItemDropBundle> ItemData::ToItemDropBundles() const {
    std::vector<QVConfig::ItemDropBundle> drops;
    for (const QVConfig::ItemBundle& bundle : ToItemBundles()) drops.push_back(bundle.ToItemDropBundle());
    return drops;
}

std::vector<QVConfig::ItemViewInfo> ItemData::ToItemViewInfo() const {
    using Veltrane::Data::ItemUtil;
    std::vector<QVConfig::ItemViewInfo> views = ItemUtil::ToViewInfos(ToItemDropBundles());
    for (const PieceRcd& piece : item_pieces)
        views.push_back(ItemUtil::ToItemViewInfo(piece.ToPrstPieceRecord()));
    return views;
}

void ItemData::OnBeforeSerialize() {
    ForEachNamedItem(*this, [&](std::string_view name, int32_t& count) { count = Item(name); });
}

void ItemData::OnAfterDeserialize() {
    // Clearing first drops counts under unnamed keys and makes the map order follow the field
    // order.
    items_.clear();
    ForEachNamedItem(*this, [&](std::string_view name, int32_t& count) {
        items_.insert_or_assign(std::string(name), count);
    });
}

}  // namespace RmtUserData
