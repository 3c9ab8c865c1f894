#pragma once

#include <array>
#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/BattleAttr.h"
#include "config/CombineAttr.h"
#include "config/EmitAttr.h"
#include "config/GemConfig.h"
#include "foundation/MathUtil.h"

// The gem rows (GemDef, GemGroupDef) come with the gem table; these are the owned gems and the slots and
// groups they sit in.
namespace GemData {

// One owned gem. Its identity is uniqueId: a new GUID as 32 lower-case hex digits, or the id the server
// gave. Only slotId, uniqueId, type and level are stored; the definition is resolved by SetDef, and the
// weight of weighted picks is never set.
class GemEntity : public QVConfig::IWeightable {
public:
    int32_t slotId = 0;  // 0: in no slot
    std::string uniqueId;
    int32_t type = 0;   // the gem kind
    int32_t level = 0;  // the rating, 1 upward
    std::shared_ptr<const GemDef> ownDef;
    int32_t weight = 0;

    GemEntity() = default;
    GemEntity(std::string gemUniqueId, int32_t gemSlotId, int32_t gemType, int32_t gemLevel)
        : slotId(gemSlotId), uniqueId(std::move(gemUniqueId)), type(gemType), level(gemLevel) {}
    GemEntity(const GemEntity&) = default;
    GemEntity& operator=(const GemEntity&) = default;

    // The definition of (type, level); null, with the table's error line, when the table has none.
    void SetDef(const QVConfig::GemConfig& gemConfig);

    bool IsUsed() const { return slotId != 0; }
    int32_t GetWeight() const override { return weight; }
    // Shares the definition.
    GemEntity Clone() const { return *this; }

    // The definition's values. A gem whose definition is missing still knows its own kind and rating; it
    // has no icon, no group type and no attributes.
    std::string GetIconRes() const { return ownDef ? ownDef->iconRes : std::string(); }
    int32_t GetRating() const { return ownDef ? ownDef->level : level; }
    int32_t GetGemType() const { return ownDef ? ownDef->type : type; }
    int32_t GetGroupType() const { return ownDef ? ownDef->groupType : 0; }
    bool IsMaxLevel() const { return level >= QVConfig::GemConfig::maxRating; }
    int32_t GetExtraCombatPower() const;

    // Every attribute row offered to the unit set (only rows of component type 0 change it).
    void AddToBattleAttr(BattleAttr& attr) const;
    // The rows of the part's component type added to the part's set.
    void AddToESBattleAttr(EmittingPartType shooterType, BattleAttr& esBattleAttr) const;
    // The same for every part of a map from EmittingPartType to BattleAttr.
    template <class ShooterMap>
    void AddToESBattleAttr(ShooterMap& shooterBuffDic) const {
        for (auto& [shooterType, esBattleAttr] : shooterBuffDic) AddToESBattleAttr(shooterType, esBattleAttr);
    }
    // Every row appended for display, stacked onto an entry of the same attribute.
    void ExtractAttrDefToAttrs(std::vector<CombineAttr>& combineAttrs) const;
    // Those attributes as display text, values in white.
    std::string GetAttrDescString() const;

    // A fresh unique id for a gem made on this device.
    static std::string NewUniqueId();

    BOOST_DESCRIBE_CLASS(GemEntity, (), (slotId, uniqueId, type, level), (), ())
};

// The owned gems a slot finds its gem in: the gem record's list, shared with the record that holds it
// (GemPrstData::SharedOwnedGems), so a slot can never point into a list that is gone.
using OwnedGems = std::shared_ptr<std::vector<GemEntity>>;

// One slot of a group. It names the gem it holds by its unique id and finds it in the owned gems each
// time, so a change of that list (an insertion that moves every gem, a removal) never leaves the slot
// pointing at a moved or destroyed gem: a gem that is no longer owned leaves the slot empty.
class GemSlotEntity {
public:
    int32_t slotId = 0;
    int32_t groupId = 0;  // the id of the group definition

    bool hasGem() const { return gemEntity() != nullptr; }
    // The held gem (valid until the owned gems next change), or null.
    GemEntity* gemEntity() const;
    const std::string& gemUniqueId() const { return gemUniqueId_; }
    // The slot holds the owned gem with that id and the gem takes the slot's id. False, and the slot
    // unchanged, when no owned gem has the id.
    bool EmbedGem(const OwnedGems& ownedGems, std::string_view uniqueId);
    // The held gem leaves the slot (its slot id becomes 0).
    void DetachGem();

private:
    std::weak_ptr<std::vector<GemEntity>> ownedGems_;
    std::string gemUniqueId_;
};

// A group of two slots and the bonus its gems unlock together.
class GemGroupEntity {
public:
    std::shared_ptr<const GemGroupDef> def;
    std::array<GemSlotEntity, QVConfig::GemConfig::GROUP_SLOT_COUNT> gemSlotEntities;  // as def->slotIds

    GemSlotEntity* GetOneEmptySlot();
    int32_t GetOneEmptySlotId();
    bool HasEmptySlot() const;
    // The sum of the ratings of the gems in the slots.
    int32_t GetGroupGemsTotalLevel() const;
    // The leading reward levels the total reaches; counting stops at the first one above it.
    int32_t GetActiveRewardAttrCount() const;

    // The active group rows added to the unit set.
    void AddBattleAttr(BattleAttr& attr) const;
    // The active rows of the part's component type added to the part's set.
    void AddToESBattleAttr(EmittingPartType shooterType, BattleAttr& esBattleAttr) const;
    template <class ShooterMap>
    void AddToESBattleAttr(ShooterMap& shooterDic) const {
        for (auto& [shooterType, esBattleAttr] : shooterDic) AddToESBattleAttr(shooterType, esBattleAttr);
    }
    // The active rows appended for display.
    void ExtractAttrDefToAttrs(std::vector<CombineAttr>& combineAttrs, bool needStackAttr) const;
    // The rows not active yet, each with the reward level that unlocks it.
    void ExtarctNotActiveDefToAttrs(std::vector<CombineAttr>& combineAttrs, bool needStackAttr) const;
    int32_t GetActiveExtraCombatPower() const;

private:
    // The number of group rows that apply: the active count, never past the rows the table gave.
    size_t ActiveRowCount() const;
};

}  // namespace GemData
