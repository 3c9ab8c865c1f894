#pragma once

#include <array>
#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>

#include "config/ItemType.h"

namespace QVConfig {

struct ItemDropBundle;

// A counted bundle: what the persisted item, equipment and gem records and ItemBundle have in common.
class IBundle {
public:
    virtual ~IBundle() = default;
    virtual int32_t GetId() const = 0;
    virtual int32_t GetCount() const = 0;
    // The SuperiorItemType number of the bundle's kind.
    virtual int32_t GetBundleType() const = 0;

protected:
    IBundle() = default;
    IBundle(const IBundle&) = default;
    IBundle& operator=(const IBundle&) = default;
};

// A counted item: the narrow bundle used where only counted items occur (costs, consumptions).
struct ItemBundle : public IBundle {
    int32_t itemType = 0;  // an ItemType
    int32_t itemCount = 0;

    ItemBundle() = default;
    ItemBundle(Veltrane::Data::ItemType type, int32_t count)
        : itemType(static_cast<int32_t>(type)), itemCount(count) {}
    ItemBundle(int32_t type, int32_t count) : itemType(type), itemCount(count) {}
    ItemBundle(const ItemBundle&) = default;
    ItemBundle& operator=(const ItemBundle&) = default;

    int32_t GetId() const override { return itemType; }
    int32_t GetCount() const override { return itemCount; }
    int32_t GetBundleType() const override {
        return static_cast<int32_t>(Veltrane::Data::SuperiorItemType::Item);
    }

    std::array<ItemBundle, 1> ToArray() const { return {*this}; }
    // itemId is the first item definition of this type in the base table (-1 when there is none); the
    // base table must be registered in the service locator.
    ItemDropBundle ToItemDropBundle() const;
    std::string ToString() const;

    friend bool operator==(const ItemBundle& a, const ItemBundle& b) {
        return a.itemType == b.itemType && a.itemCount == b.itemCount;
    }
};
BOOST_DESCRIBE_STRUCT(ItemBundle, (), (itemType, itemCount))

}  // namespace QVConfig
