/*
 * Runs the equipment side of an endless battle on two pools of shared pieces, built once in the
 * constructor from the configuration or from a resumed record. An offer is drawn by weight from a
 * pool and remembered, so that wearing a piece afterwards can flag the offered pieces of the same
 * type. Callers hold copies, so wearing looks the real piece up by id and changes that one. The
 * attribute, preset and loadout queries then read only the place map, which has to be filled after
 * the pools because it points into them.
 */
#include "stage/BattleEquipSelector.h"

#include <algorithm>
#include <exception>

#include "config/ConfigExceptions.h"
#include "config/ConfigSeams.h"
#include "config/EquipConfig.h"
#include "config/EquipExtensions.h"
#include "config/TableText.h"
#include "data/UserEquippedData.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "foundation/MathUtil.h"
#include "stage/BattleData.h"
#include "stage/BattleDataSeams.h"
#include "stage/BattleSkillSelector.h"

using QVConfig::EquipData;
using Veltrane::Data::EquipExtensions;

namespace {

// Parts are walked as the values 0 up to TransformedPlugin, so a part with a higher value would
// get no entry in the preset map and its presets would be skipped.
constexpr int32_t kEmittingPartCount = static_cast<int32_t>(EmittingPartType::TransformedPlugin) + 1;

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void LogRed(const std::string& text) { engine::Debug::LogError("<color=red>" + text + "</color>"); }

}  // namespace

// Only UndefinedException becomes a null result, so callers have to handle a battle without a
// selector; other exceptions pass through.
std::shared_ptr<IBattleEquipSelector> BattleEquipSelector::Create(BattleData& owner,
                                                                  const InitPools* initPools) {
    // A stage naming a pool the tables lack plays on without equipment offers.
    try {
        return std::make_shared<BattleEquipSelector>(owner, initPools);
    } catch (const UndefinedException& e) {
        LogRed(e.what());
        return nullptr;
    }
}

// The owner is read only during construction and is not kept. The tables and the talent model are
// held through shared pointers, so they stay alive as long as the selector does.
BattleEquipSelector::BattleEquipSelector(BattleData& owner, const InitPools* initPools)
    : battleConfig(owner.battleConfig),
      equipConfig(owner.equipConfig),
      suitConfig(owner.suitConfig),
      talentModel(owner.talentModel) {
    if (!battleConfig || !equipConfig)
        throw UndefinedException("Not found the battle and equipment tables for the battle equipment.");
    entryEquipConfItems.reserve(8);
    equipConfItems.reserve(16);
    entryEquipEntities.reserve(8);
    equipEntities.reserve(16);
    selectableEntities.reserve(16);
    selectedEntities.reserve(8);
    tmpList.reserve(8);
    tmpTypeList.reserve(8);

    infStageTmpl = owner.currInfStageConf;
    if (!infStageTmpl)
        throw UndefinedException("Not found the infinite stage template for the battle equipment.");
    // Later code uses equipPool without a null check, in BuildPool's log line and in the reselect
    // costs, so a missing row has to stop construction here.
    equipPool = FindRow(battleConfig->equipPoolDic, infStageTmpl->equipPool);
    if (!equipPool)
        throw UndefinedException(
            engine::Format("Not found battle equip pool, id={0}.", infStageTmpl->equipPool));
    // No operation reads the upgrade pool, so a stage without one still plays.
    equipUpdPool = FindRow(battleConfig->equipUpdPoolDic, infStageTmpl->equipUpdPool);
    if (!equipUpdPool)
        LogRed(engine::Format("Not found battle equip upgrade pool, id={0}.", infStageTmpl->equipUpdPool));

    // Every place gets an empty entry first. The restore loop below looks places up with find and
    // rejects the ones it doesn't know, so without this seeding it would refuse every recorded
    // place.
    for (int32_t place = static_cast<int32_t>(PlaceId::Unknown);
         place <= static_cast<int32_t>(PlaceId::UltimateSkill); ++place)
        equipPlaceDic[static_cast<PlaceId>(place)] = nullptr;

    battleConfig->GetEquipConfItems(equipPool->id, equipPool->entryGroup, entryEquipConfItems);
    battleConfig->GetEquipConfItems(equipPool->id, equipPool->normalGroup, equipConfItems);
    // The owned pieces are needed only for the two FilterOwned calls. Without an equipment model
    // the list stays empty, and every item that needs owning drops out of the pools.
    tmpEquipList.clear();
    if (owner.equipModel) owner.equipModel->GetOwnedSuitEquipEntities(tmpEquipList);
    FilterOwned(entryEquipConfItems);
    FilterOwned(equipConfItems);
    tmpEquipList.clear();

    // A null list means a new battle and generates the pool from the configuration. A resumed
    // battle passes its recorded list even when that is empty, which gives an empty pool rather
    // than a new one.
    BuildPool(initPools ? &initPools->entryEquips : nullptr, entryEquipConfItems, entryEquipEntities);
    BuildPool(initPools ? &initPools->equips : nullptr, equipConfItems, equipEntities);

    if (initPools != nullptr) {
        for (const auto& [placeId, entityId] : initPools->placeDic) {
            auto slot = equipPlaceDic.find(static_cast<PlaceId>(placeId));
            if (slot == equipPlaceDic.end()) {
                LogRed(engine::Format("Battle equipment record names no place {0}.", placeId));
                continue;
            }
            // Stays null when neither pool has the id, for example because BuildPool left the
            // piece out; the place is then simply empty.
            slot->second = FindPoolEntity(entityId);
        }
    }
}

// Walks from the back so that an erase moves only items already checked: removing index 2 of 4
// shifts the old index 3 down, and the walk goes on at 1. The test decrements after comparing, so
// an empty list ends at once without the unsigned index wrapping.
void BattleEquipSelector::FilterOwned(std::vector<ConfItem>& items) {
    for (size_t i = items.size(); i-- > 0;) {
        if (!items[i].needOwned) continue;
        const int32_t equipId = items[i].equipId;
        const bool owned = std::any_of(tmpEquipList.begin(), tmpEquipList.end(),
                                       [&](const CompEntity& entity) { return entity.compId == equipId; });
        if (!owned) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Fills a pool in one of two ways: from recorded pieces, which keep their ids and levels, or from
// configuration rows, which become new pieces. Either way a piece whose component can't be
// resolved is logged and left out, so a pool can be smaller than its source.
void BattleEquipSelector::BuildPool(const std::vector<CompEntity>* initEntities,
                                    const std::vector<ConfItem>& confItems, std::vector<EntityPtr>& pool) {
    if (initEntities != nullptr) {
        for (const CompEntity& stored : *initEntities) {
            auto entity = std::make_shared<CompEntity>(stored);
            try {
                EquipExtensions::SetCompDef(*entity, *equipConfig, suitConfig.get());
            } catch (const std::exception&) {
                LogRed(engine::Format("Battle equipment {0} has an unknown component {1}; it is left out.",
                                      stored.id, stored.compId));
                continue;
            }
            try {
                // The battle level is worked out again instead of being taken from the record. A
                // piece for which that fails stays in the pool at level 1, since a place may still
                // refer to its id.
                entity->battleLevel = EquipExtensions::RawLevelToBattleLevel(*entity);
            } catch (const std::exception&) {
                LogRed(engine::Format("Battle equipment {0}: component {1} has no battle levels.", stored.id,
                                      stored.compId));
                entity->battleLevel = 1;
            }
            // Weight and cost come from the current configuration, not from the record. A
            // component missing from the filtered rows, including one that needs owning and is no
            // longer owned, gets weight 0 and no cost but remains in the pool, so a worn piece can
            // still be found.
            const auto conf = std::find_if(confItems.begin(), confItems.end(), [&](const ConfItem& item) {
                return item.equipId == entity->compId;
            });
            entity->weight = conf != confItems.end() ? conf->weight : 0;
            entity->battleCostItems = conf != confItems.end() ? conf->costItems : CostItems{};
            pool.push_back(std::move(entity));
        }
        // A restored pool is not topped up with configuration rows it lacks.
        return;
    }
    for (const ConfItem& item : confItems) {
        auto entity = std::make_shared<CompEntity>();
        entity->compId = item.equipId;
        entity->SetDLv(item.equipLv);
        entity->SetDGr(item.equipGr);
        entity->battleLevel = 1;
        try {
            EquipExtensions::SetCompDef(*entity, *equipConfig, suitConfig.get());
        } catch (const std::exception&) {
            LogRed(engine::Format("Battle equip pool {0} names an unknown component {1}.", equipPool->id,
                                  item.equipId));
            continue;
        }
        // Generated ids count down from -1 over both pools, so no two generated pieces share one:
        // three entry pieces take -1, -2 and -3, and the normal pool starts at -4. The id is taken
        // after the component is resolved, so a skipped row uses none up.
        entity->id = lastEquipEntityId--;
        entity->weight = item.weight;
        entity->battleCostItems = item.costItems;
        pool.push_back(std::move(entity));
    }
}

// Searches the entry pool first, so an id present in both pools means the entry piece.
BattleEquipSelector::EntityPtr BattleEquipSelector::FindPoolEntity(int32_t entityId) const {
    for (const auto* pool : {&entryEquipEntities, &equipEntities})
        for (const EntityPtr& entity : *pool)
            if (entity->id == entityId) return entity;
    return nullptr;
}

// Matches on levelValue rather than on position, so the rows need neither be sorted nor start at
// level 1; null rows are passed over.
std::shared_ptr<const EquipData::BattleAttrLevel> BattleEquipSelector::BattleLevelRow(
    const CompEntity& entity, int32_t battleLevel) {
    if (!entity.ownerDef || !entity.ownerDef->battleAttrLevels) return nullptr;
    for (const auto& row : *entity.ownerDef->battleAttrLevels)
        if (row && row->levelValue == battleLevel) return row;
    return nullptr;
}

int32_t BattleEquipSelector::TypeOf(const CompEntity& entity) {
    return entity.ownerDef ? entity.ownerDef->compType : 0;
}

void BattleEquipSelector::SelectEntryEquipEntities(std::vector<CompEntity>& coll) {
    SelectEntities(entryEquipEntities, infStageTmpl->entryEquipMaxCount, coll);
}

void BattleEquipSelector::SelectEquipEntities(int32_t /*reselectCount*/, std::vector<CompEntity>& coll) {
    SelectEntities(equipEntities, infStageTmpl->equipMaxCount, coll);
}

// Draws without replacement from a working copy of the pool's pointers, so the pool itself keeps
// all its pieces. The result is appended to coll, while selectedEntities is replaced; entry and
// normal offers share that list, so it knows only the latest offer.
void BattleEquipSelector::SelectEntities(const std::vector<EntityPtr>& pool, int32_t count,
                                         std::vector<CompEntity>& coll) {
    selectableEntities.assign(pool.begin(), pool.end());
    tmpList.clear();
    tmpTypeList.clear();
    // Worn components and their types are collected once, before the draw. Offered pieces are not
    // added to them, so two pool pieces with the same component can appear in one offer.
    for (const auto& [place, entity] : equipPlaceDic) {
        if (!entity) continue;
        tmpList.push_back(entity->compId);
        tmpTypeList.push_back(TypeOf(*entity));
    }
    selectedEntities.clear();
    // Only pieces actually offered count towards n. With a count of 3 and five candidates of which
    // one is worn, drawing the worn one costs no slot and the other four can still fill all three.
    // Each pass removes a candidate, so the loop ends even when the count can't be reached.
    for (int32_t n = 0; n < count && !selectableEntities.empty();) {
        const int32_t at = Veltrane::MathUtil::RandomWithWeight(selectableEntities);
        // Candidates that all weigh 0 leave nothing to draw: the offer ends with what it has.
        if (at < 0) break;
        // Copied out before the erase; a reference into the vector would no longer mean this piece
        // afterwards.
        const EntityPtr entity = selectableEntities[static_cast<size_t>(at)];
        selectableEntities.erase(selectableEntities.begin() + at);
        // A worn component is never offered again; the piece passed over keeps its flags (the worn one
        // among them stays bought).
        if (Contains(tmpList, entity->compId)) continue;
        // Clears what an earlier offer or purchase left behind, so a piece that was bought and
        // later replaced is offered as not bought. The flags must be final before the copy below,
        // because the caller sees only that copy.
        entity->flag = 0;
        if (Contains(tmpTypeList, TypeOf(*entity))) entity->flag |= CompEntity::kFlagSameEquip;
        coll.push_back(*entity);
        selectedEntities.push_back(entity);
        ++n;
    }
}

// Only the id of the caller's copy matters; type, level and flags come from the pool piece. An
// unknown id or a type without a place changes nothing but the log.
void BattleEquipSelector::UseEquipEntity(const CompEntity& equipEntity) {
    const EntityPtr entity = FindPoolEntity(equipEntity.id);
    if (!entity) {
        LogRed(engine::Format("Battle equipment {0} is in no pool of the battle.", equipEntity.id));
        return;
    }
    const int32_t type = TypeOf(*entity);
    const auto place = equipConfig->GetCanEquippedPlace(type);
    if (!place) {
        LogRed(engine::Format("No equipment place takes component {0}.", entity->compId));
        return;
    }
    // The piece that held the place stays in its pool and can be offered again, because only
    // components on a place are excluded from the draw.
    equipPlaceDic[static_cast<PlaceId>(place->id)] = entity;
    entity->flag |= CompEntity::kFlagBought;
    // This includes the piece just worn if it came from the latest offer, so it carries both
    // flags. Copies already handed out don't change; callers have to fetch the pieces again to see
    // them.
    for (const EntityPtr& offered : selectedEntities)
        if (TypeOf(*offered) == type) offered->flag |= CompEntity::kFlagSameEquip;
}

// Takes the type from the pool piece, or from the caller's copy when its id is in no pool. Worn
// pieces rise too, since the places share the pool's pieces, and later offers of the type come at
// the new level.
void BattleEquipSelector::UpgradeEquipEntity(const CompEntity& equipEntity) {
    const EntityPtr known = FindPoolEntity(equipEntity.id);
    const int32_t type = TypeOf(known ? *known : equipEntity);
    for (const auto* pool : {&entryEquipEntities, &equipEntities}) {
        for (const EntityPtr& entity : *pool) {
            if (TypeOf(*entity) != type) continue;
            // Past the type's last battle level there is no row to take the raw values from: the piece
            // stays as it is.
            const auto row = BattleLevelRow(*entity, entity->battleLevel + 1);
            if (!row) continue;
            // Each piece climbs from its own level: one at 2 takes the row for 3 while another of
            // the type at 1 takes the row for 2. Raw level and grade move along with it, because a
            // restored pool derives the battle level again from the piece.
            entity->battleLevel = row->levelValue;
            entity->SetDLv(row->rawLevelValue);
            entity->SetDGr(row->rawGradeValue);
        }
    }
}

// Pieces already at their last battle level are listed as well; upgrading one of those leaves it
// unchanged.
void BattleEquipSelector::GetUpgradeableEquipEntities(std::vector<CompEntity>& coll) {
    GetUsedEquipEntities(coll);
}

void BattleEquipSelector::GetUsedEquipEntities(std::vector<CompEntity>& coll) {
    for (const auto& [place, entity] : equipPlaceDic)
        if (entity) coll.push_back(*entity);
}

// Gives the same place-to-id form the constructor reads back from placeDic. Empty places are left
// out, and entries already in coll for them are not removed.
void BattleEquipSelector::GetUsedEquipEntities(PlaceDic& coll) {
    for (const auto& [place, entity] : equipPlaceDic)
        if (entity) coll[static_cast<int32_t>(place)] = entity->id;
}

BattleEquipSelector::EntityPtr BattleEquipSelector::WornEntity(int32_t placeId) const {
    const auto it = equipPlaceDic.find(static_cast<PlaceId>(placeId));
    return it == equipPlaceDic.end() ? nullptr : it->second;
}

// Points at the pool's own piece, not a copy, so later flag and level changes show through it. It
// is null for an empty or unknown place and must not be used after the selector is gone.
const BattleEquipSelector::CompEntity* BattleEquipSelector::GetUsedEquipEntity(int32_t placeId) {
    return WornEntity(placeId).get();
}

void BattleEquipSelector::GetUsedEquipCompIds(std::vector<int32_t>& coll,
                                              std::map<EmittingPartType, int32_t>* collDic) {
    for (const auto& [place, entity] : equipPlaceDic) {
        if (!entity) continue;
        coll.push_back(entity->compId);
        if (collDic == nullptr) continue;
        // When two worn places list the same part, the later place in map order wins.
        if (const auto def = equipConfig->GetPlaceDef(static_cast<int32_t>(place)))
            for (int32_t part : def->affectedShooters)
                (*collDic)[static_cast<EmittingPartType>(part)] = entity->compId;
    }
}

void BattleEquipSelector::GetUsedEmittingPresets(const UserEquippedData& /*usedEquipData*/,
                                                 EmittingPresetMap& coll) {
    // Every part is reset first, so entries the caller already had are overwritten and a part fed
    // by no worn piece reads as having no preset.
    for (int32_t part = 0; part < kEmittingPartCount; ++part)
        coll[static_cast<EmittingPartType>(part)] = std::nullopt;
    for (const auto& [place, entity] : equipPlaceDic) {
        if (!entity || !entity->ownerDef) continue;
        const auto def = equipConfig->GetPlaceDef(static_cast<int32_t>(place));
        if (!def) continue;
        const std::vector<std::string>& presets = entity->ownerDef->defaultEmittingPresets;
        // The preset at index i belongs to the part at index i of the place's list. With parts {2,
        // 5} and a single preset, part 2 gets it and part 5 stays empty. The range test keeps a
        // bad part number from adding a key outside the reset ones.
        for (size_t i = 0; i < def->affectedShooters.size(); ++i) {
            const int32_t part = def->affectedShooters[i];
            if (part < 0 || part >= kEmittingPartCount || i >= presets.size()) continue;
            coll[static_cast<EmittingPartType>(part)] = presets[i];
        }
    }
}

float BattleEquipSelector::EquipEnhance() const {
    return talentModel ? talentModel->GetEquipEnhancedValue() : 1.0f;
}

// Counts what is worn in this battle, not the loadout passed in; an empty place adds nothing.
void BattleEquipSelector::AddToUnitBattleAttr(int32_t placeId, const UserEquippedData& /*usedEquipData*/,
                                              BattleAttr& attr) {
    if (const EntityPtr entity = WornEntity(placeId))
        EquipExtensions::AddToUnitBattleAttr(entity.get(), EquipEnhance(), attr);
}

void BattleEquipSelector::AddToESAttrs(EmittingPartType part, const UserEquippedData& /*usedEquipData*/,
                                       BattleAttr& battleAttr, EmitAttr* emitAttr) {
    int32_t affectedIndex = -1;
    // The part is first mapped to the place that feeds it. If that is no known place, WornEntity
    // gives null and the attributes stay untouched.
    const int32_t placeId = equipConfig->GetPlaceId(static_cast<int32_t>(part), affectedIndex);
    if (const EntityPtr entity = WornEntity(placeId))
        EquipExtensions::AddToESAttrs(entity.get(), EquipEnhance(), battleAttr, emitAttr);
}

std::optional<BattleEquipSelector::CostItems> BattleEquipSelector::GetEquipReselectCost(
    int32_t reselectCount) {
    return BattleSkillSelector::ReselectCostOf(equipPool->reselectConf, reselectCount);
}

// The cost list doubles as the limit: one reselect for each configured entry, and none when the
// list is empty.
int32_t BattleEquipSelector::GetEquipReselectMaxCount() {
    return static_cast<int32_t>(equipPool->reselectConf.size());
}

// The copies carry the current levels, flags and ids. The ids have to survive saving, because the
// recorded places name their pieces by them.
void BattleEquipSelector::GetEntryEquipEntities(std::vector<CompEntity>& coll) {
    for (const EntityPtr& entity : entryEquipEntities) coll.push_back(*entity);
}

void BattleEquipSelector::GetEquipEntities(std::vector<CompEntity>& coll) {
    for (const EntityPtr& entity : equipEntities) coll.push_back(*entity);
}
