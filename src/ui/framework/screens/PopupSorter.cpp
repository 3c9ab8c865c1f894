/*
 * Keeps records of a container's children, grouped by layer value, and turns them into sibling
 * indices. Registering, unregistering and changing an order or index edit the records, looking the
 * target up with Find; Sort then orders the layers and their items, drops stale records and writes
 * the indices. Registering also moves the target into the container at once, without waiting for
 * Sort.
 */
#include "ui/framework/screens/PopupSorter.h"

#include <algorithm>

namespace Kestrum::UI {

// Gives the layer and item positions, or -1 for both. The null test matters because a record whose
// transform is gone also yields null and would otherwise match a null target.
std::pair<int32_t, int32_t> PopupSorter::Find(const engine::RectTransform* target) const {
    for (size_t l = 0; l < _layers.size(); ++l)
        for (size_t i = 0; i < _layers[l].items.size(); ++i)
            if (_layers[l].items[i].transform.get() == target && target != nullptr)
                return {static_cast<int32_t>(l), static_cast<int32_t>(i)};
    return {-1, -1};
}

void PopupSorter::RegisterChild(engine::RectTransform* target, int32_t sortingLayer, int32_t order) {
    if (target == nullptr) return;
    auto layerIt = std::find_if(_layers.begin(), _layers.end(),
                                [&](const PopupLayer& l) { return l.value == sortingLayer; });
    if (layerIt == _layers.end()) {
        _layers.push_back(PopupLayer{sortingLayer, {}});
        layerIt = _layers.end() - 1;
    }
    const size_t layerIndex = static_cast<size_t>(layerIt - _layers.begin());
    const auto [l, i] = Find(target);
    // A known target gets no second record. In another layer it moves to the end there and keeps
    // its oldParent; in the same layer it keeps its place and just takes the new order.
    if (l >= 0) {
        if (static_cast<size_t>(l) != layerIndex) {
            PopupItem moved = _layers[static_cast<size_t>(l)].items[static_cast<size_t>(i)];
            _layers[static_cast<size_t>(l)].items.erase(_layers[static_cast<size_t>(l)].items.begin() + i);
            moved.order = order;
            _layers[layerIndex].items.push_back(std::move(moved));
        } else {
            _layers[layerIndex].items[static_cast<size_t>(i)].order = order;
        }
    } else {
        // The parent is read here, before SetParent below replaces it with the container.
        _layers[layerIndex].items.push_back(
            PopupItem{engine::Ptr<engine::RectTransform>(target), order, engine::Ptr<engine::Transform>(target->parent())});
    }
    target->SetParent(_container.get(), true);
}

// Drops the record only; the transform stays in the container and counts as an unregistered child
// at the next Sort.
void PopupSorter::UnregisterChild(engine::RectTransform* target) {
    const auto [l, i] = Find(target);
    if (l < 0) return;
    auto& items = _layers[static_cast<size_t>(l)].items;
    items.erase(items.begin() + i);
}

void PopupSorter::SetSortingOrder(engine::RectTransform* target, int32_t order) {
    const auto [l, i] = Find(target);
    if (l >= 0) _layers[static_cast<size_t>(l)].items[static_cast<size_t>(i)].order = order;
}

void PopupSorter::SetSortingOrders(const std::vector<engine::RectTransform*>& targets,
                                   const std::vector<int32_t>& orders) {
    for (size_t k = 0; k < targets.size() && k < orders.size(); ++k) SetSortingOrder(targets[k], orders[k]);
}

int32_t PopupSorter::LayerNaturalIndexOf(engine::RectTransform* target) const { return Find(target).second; }

// The index counts positions after the record is taken out: moving A to 2 in A, B, C leaves B, C
// and then gives B, C, A. Sort still goes by order first, so the position lasts only among equal
// orders.
void PopupSorter::SetLayerNaturalIndex(engine::RectTransform* target, int32_t newIndex) {
    const auto [l, i] = Find(target);
    if (l < 0 || i == newIndex) return;
    auto& items = _layers[static_cast<size_t>(l)].items;
    PopupItem item = items[static_cast<size_t>(i)];
    items.erase(items.begin() + i);
    const auto at = static_cast<size_t>(std::clamp<int32_t>(newIndex, 0, static_cast<int32_t>(items.size())));
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
}

void PopupSorter::Sort() {
    engine::RectTransform* container = _container.get();
    if (container == nullptr) return;
    std::stable_sort(_layers.begin(), _layers.end(),
                     [](const PopupLayer& a, const PopupLayer& b) { return a.value < b.value; });
    int32_t kept = 0;
    for (PopupLayer& layer : _layers) {
        std::stable_sort(layer.items.begin(), layer.items.end(),
                         [](const PopupItem& a, const PopupItem& b) { return a.order < b.order; });
        // Records of destroyed transforms, or of ones moved out of the container, must go before
        // counting, or the base index below would be too low.
        std::erase_if(layer.items, [container](const PopupItem& it) {
            engine::RectTransform* t = it.transform.get();
            return t == nullptr || !t->IsChildOf(container);
        });
        kept += static_cast<int32_t>(layer.items.size());
    }
    // With 5 children and 3 kept records, k is 2 and the records are given the indices 2, 3 and 4.
    // One counter runs across the layers, so a higher layer continues where the lower one ended.
    const int32_t k = container->childCount() - kept;
    int32_t n = 0;
    for (PopupLayer& layer : _layers)
        for (PopupItem& it : layer.items) it.transform->SetSiblingIndex(k + n++);
}

}  // namespace Kestrum::UI
