#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/ActorPieceDef.h"
#include "config/EquipMaterialDef.h"
#include "config/ItemBundle.h"
#include "config/ItemDef.h"
#include "config/ItemDropBundle.h"
#include "engine/core/OrderedMap.h"

// A custom analytics event ("firebase_custom_event").
struct FirebaseCustomEventDefs {
    int32_t id = 0;
    std::string name;
    int32_t event_type = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
};
BOOST_DESCRIBE_STRUCT(FirebaseCustomEventDefs, (), (id, name, event_type, param1, param2))

// An object preview ("obj_preview").
struct ObjPreviewDef {
    int32_t id = 0;
    std::string atlas_path;
    std::string file_name;
    int32_t rarity = 0;
};
BOOST_DESCRIBE_STRUCT(ObjPreviewDef, (), (id, atlas_path, file_name, rarity))

struct ItemDefArray {
    std::vector<QVConfig::ItemDef> array;
};
BOOST_DESCRIBE_STRUCT(ItemDefArray, (), (array))
struct ItemDropConfArray {
    std::vector<QVConfig::ItemDropConf> array;
};
BOOST_DESCRIBE_STRUCT(ItemDropConfArray, (), (array))
struct ItemDropConfGroupArray {
    std::vector<QVConfig::ItemDropConfGroup> array;
};
BOOST_DESCRIBE_STRUCT(ItemDropConfGroupArray, (), (array))
struct FirebaseCustomEventDefsArray {
    std::vector<FirebaseCustomEventDefs> array;
};
BOOST_DESCRIBE_STRUCT(FirebaseCustomEventDefsArray, (), (array))
struct ObjPreviewDefArray {
    std::vector<ObjPreviewDef> array;
};
BOOST_DESCRIBE_STRUCT(ObjPreviewDefArray, (), (array))
struct ActorPieceDefArray {
    std::vector<ActorPieceDef> array;
};
BOOST_DESCRIBE_STRUCT(ActorPieceDefArray, (), (array))
struct EquipMaterialDefArray {
    std::vector<EquipMaterialDef> array;
};
BOOST_DESCRIBE_STRUCT(EquipMaterialDefArray, (), (array))

// The item catalogue and what hangs off it: items, battle drops and drop groups, object previews, pilot
// pieces, equipment materials and the custom analytics events. Main thread only: the weighted pick
// shares one scratch list.
class BaseConfig {
public:
    using ItemDefPtr = std::shared_ptr<const QVConfig::ItemDef>;
    using ActorPiecePtr = std::shared_ptr<const ActorPieceDef>;
    using ItemDropPtr = std::shared_ptr<const QVConfig::ItemDropConf>;
    using ItemDropGroupPtr = std::shared_ptr<const QVConfig::ItemDropConfGroup>;
    using FirebaseEventPtr = std::shared_ptr<const FirebaseCustomEventDefs>;
    using ObjPreviewPtr = std::shared_ptr<const ObjPreviewDef>;
    using EquipMaterialPtr = std::shared_ptr<const EquipMaterialDef>;
    // The integer draw of the weighted pick: a value in [minInclusive, maxExclusive), minInclusive when
    // the range is empty (engine::Random::Range by default).
    using RandomRange = std::function<int32_t(int32_t minInclusive, int32_t maxExclusive)>;

    BaseConfig();

    void FromJson(std::string_view itemJson, std::string_view itemDropJson,
                  std::string_view itemDropGroupJson, std::string_view firebaseEventJson,
                  std::string_view objPreviewJson, std::string_view actorPieceJson,
                  std::string_view equipMaterialJson);

    // Throwing lookups (UndefinedException naming the table and the id).
    ItemDefPtr GetItemDef(int32_t id) const;
    ItemDefPtr GetItemDef(Veltrane::Data::ItemType type) const { return GetItemDef(ToItemId(type)); }
    ActorPiecePtr GetActorPieceDef(int32_t id) const;
    EquipMaterialPtr GetEquipMaterialDef(int32_t id) const;
    ItemDropPtr GetItemDropConf(int32_t id) const;

    // One drop row of the group, drawn by weight when the group lists several. A missing group, or a
    // missing drop id among several, throws engine::KeyNotFoundException; a chosen id without a row
    // throws UndefinedException with the group id. No row for an absent or empty id list and for a
    // chosen id of 0 or less.
    ItemDropPtr GetItemDropConfByGroup(int32_t groupId);
    // Logging lookups: a red line and no row.
    ItemDropGroupPtr GetItemDropGroup(int32_t id) const;
    FirebaseEventPtr GetFirebaseCustomEventDef(int32_t id) const;
    // Quiet lookup.
    ObjPreviewPtr GetObjPreviewDef(int32_t id) const;

    // Cost bundles as reward records of the first item definition of each bundle's type.
    std::vector<QVConfig::ItemDropBundle> GetItemDropDefFromItemBundle(
        std::span<const QVConfig::ItemBundle> itemBundles) const;
    std::vector<QVConfig::ItemDropBundle> GetItemDropDefFromItemBundle(
        const QVConfig::ItemBundle& itemBundle) const {
        return GetItemDropDefFromItemBundle(std::span<const QVConfig::ItemBundle>(&itemBundle, 1));
    }

    // The id of the ids' drop row chosen by the rows' weights.
    int32_t GetIdFromWeight(std::span<const int32_t> ids);
    // Draws r in 1 ... total and answers the first index whose running weight sum exceeds r, else 0. So
    // entry 0 also wins for r = total, and an entry 0 of weight 0 still wins once in total draws.
    int32_t rand(std::span<const int32_t> weight, int32_t total) const;

    // The id of the first item definition, in load order, of that type; -1 when there is none.
    int32_t ToItemId(int32_t itemType) const;
    int32_t ToItemId(Veltrane::Data::ItemType itemType) const {
        return ToItemId(static_cast<int32_t>(itemType));
    }

    // An empty function puts the engine's generator back.
    void SetRandomRange(RandomRange range);

    engine::OrderedMap<int32_t, ItemDefPtr> itemDic;
    engine::OrderedMap<int32_t, ActorPiecePtr> actorPieceDic;
    engine::OrderedMap<int32_t, ItemDropPtr> itemDropDic;
    engine::OrderedMap<int32_t, ItemDropGroupPtr> itemDropGroupDic;
    engine::OrderedMap<int32_t, FirebaseEventPtr> firebaseCustomEventDic;
    engine::OrderedMap<int32_t, ObjPreviewPtr> objPreviewDic;
    engine::OrderedMap<int32_t, EquipMaterialPtr> equipMaterialDic;

private:
    std::vector<ItemDropPtr> weightItemDropList;
    RandomRange randomRange_;
};
