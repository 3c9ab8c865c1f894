#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace Kestrum::UI {

enum class PopupSortingLayer { MaskLow = 0, Dialog = 100, Widget = 200, Mask = 300, Effect = 400, Loading = 500, Message = 600 };

// Keeps the registered children of one container in drawing order: lower layers first, inside a layer by
// ascending order, all after the container's unregistered children. Changes take effect at Sort().
class PopupSorter {
public:
    struct PopupItem {
        engine::Ptr<engine::RectTransform> transform;
        int32_t order = 0;
        engine::Ptr<engine::Transform> oldParent;
    };
    struct PopupLayer {
        int32_t value = 0;
        std::vector<PopupItem> items;
    };

    explicit PopupSorter(engine::RectTransform* container) : _container(container) {}

    void RegisterChild(engine::RectTransform* target, int32_t sortingLayer, int32_t order);
    void RegisterChild(engine::RectTransform* target, PopupSortingLayer layer, int32_t order) {
        RegisterChild(target, static_cast<int32_t>(layer), order);
    }
    void UnregisterChild(engine::RectTransform* target);
    void SetSortingOrder(engine::RectTransform* target, int32_t order);
    // Orders past the end of `orders` leave their targets as they are.
    void SetSortingOrders(const std::vector<engine::RectTransform*>& targets, const std::vector<int32_t>& orders);
    // An index past the layer's end puts the record last.
    void SetLayerNaturalIndex(engine::RectTransform* target, int32_t newIndex);
    int32_t LayerNaturalIndexOf(engine::RectTransform* target) const;
    void Sort();

    const std::vector<PopupLayer>& layers() const { return _layers; }

private:
    std::pair<int32_t, int32_t> Find(const engine::RectTransform* target) const;

    engine::Ptr<engine::RectTransform> _container;
    std::vector<PopupLayer> _layers;
};

}  // namespace Kestrum::UI
