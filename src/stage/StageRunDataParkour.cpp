// The parkour course's pick-up layout over a tile's item places, the rewards of the waves it skips, and
// the drops of a swept stage.

#include <algorithm>
#include <exception>

#include "battle/actors/BattleModelProxy.h"
#include "config/ItemType.h"
#include "config/ItemUtil.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"
#include "foundation/MathUtil.h"
#include "stage/BattleData.h"
#include "stage/BattleDataSeams.h"
#include "stage/StageRunData.h"

using Veltrane::MathUtil;
using Veltrane::Data::ItemType;

namespace {

// The item type of a reward as the pick-up rules read it; none (logged) for an item without a
// definition. Equipment and gem rewards are no items: they have no type and are laid as they are.
std::optional<int32_t> RewardItemType(const QVConfig::ItemDropBundle& bundle) {
    // An item whose type cannot be read counts neither as a star nor as directly gained, and
    // CanLayReward then refuses it, so it disappears from the layout.
    if (!bundle.isItem()) return std::nullopt;
    try {
        return bundle.safeItemType();
    } catch (const std::exception& e) {
        engine::Debug::LogError(
            engine::Format("<color=red>Reward item {0} skipped: {1}</color>", bundle.itemId, e.what()));
        return std::nullopt;
    }
}

// Whether a reward can lie on the course as a pick-up.
bool CanLayReward(const QVConfig::ItemDropBundle& bundle, std::optional<int32_t> itemType) {
    // Equipment and gems must be let through first, since they have no item type and the next test
    // would refuse them.
    if (bundle.isEquip() || bundle.isGem()) return true;
    if (!itemType) return false;
    try {
        // A bundle that names only a type is judged by the item id belonging to that type.
        const int32_t itemId =
            bundle.itemId > 0 ? bundle.itemId : Veltrane::Data::ItemUtil::ToItemId(*itemType);
        return Veltrane::Data::ItemUtil::IsCanDropItem(itemId);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// ---- parkour pick-ups ----

void StageRunData::DistributeParkourItems(std::span<const ItemPlacePtr> itemPlaces) {
    parkourItemPlaces.clear();
    for (const ItemPlacePtr& place : itemPlaces) {
        if (!place) continue;
        // If several places carry the tag, the last one wins. The reward place is kept apart so
        // that it takes no share of the stars.
        if (place->m_Tag == kRewardPlaceTag) {
            parkourRewardItemPlace = place;
        } else {
            parkourItemPlaces.push_back(place);
        }
    }

    const StageData::BattleEventConf eventConf =
        battleData ? battleData->currEventConf() : StageData::BattleEventConf{};
    const DropConfPtr starConf = PickDropConf(eventConf.star_drop_id);
    const int32_t starTotal = starConf ? RandomCount(starConf->countMin, starConf->countMax) : 0;

    // A negative count is read as 0; cast to size_t below, it would ask for an enormous slot list.
    tmpDropWeights.clear();
    for (const ItemPlacePtr& place : parkourItemPlaces)
        tmpDropWeights.push_back(std::max(0, place->m_ArrangementParam.count));
    // The total is split twice, first over the places by their slot counts and then evenly over
    // each place's slots. In an exactly proportional split, 30 over places of 2 and 4 slots gives
    // 10 and 20, so 5 in each slot.
    const std::vector<int32_t> shares = MathUtil::DistributeToInt(starTotal, tmpDropWeights);
    for (size_t i = 0; i < parkourItemPlaces.size(); ++i) {
        std::vector<ItemDropBundle> slots;
        if (starConf) {
            const std::vector<int32_t> slotWeights(static_cast<size_t>(tmpDropWeights[i]), 1);
            for (const int32_t count : MathUtil::DistributeToInt(shares[i], slotWeights))
                slots.push_back(starConf->ToItemDropBundle(count));
        }
        // A list is added even when it is empty, so that parkourIdbs[i] belongs to
        // parkourItemPlaces[i]. The lists are appended, not replaced, so ClearParkourData has to
        // run before another layout for the indexes to match.
        parkourIdbs.push_back(std::move(slots));
    }

    parkourRewardIdbs.clear();
    parkourRewardIdbs2.clear();
    const int32_t waveIndex = currWaveIndex();
    // The current wave is left out: at index 4 with 3 waves to skip, the rewards are those of
    // waves 5, 6 and 7. With nothing to skip the end lies before the beginning and nothing is
    // added.
    GetWaveSweepDrops(waveIndex + 1, waveIndex + eventConf.skip_wave_count, parkourRewardIdbs);

    // Star rewards are merged into piles; only item rewards carry stars.
    std::vector<ItemDropBundle> starRewards;
    // The types are read once, before anything is erased, and types[n] goes with reward n.
    std::vector<std::optional<int32_t>> types(parkourRewardIdbs.size());
    for (size_t i = 0; i < parkourRewardIdbs.size(); ++i) {
        types[i] = RewardItemType(parkourRewardIdbs[i]);
        if (types[i] == static_cast<int32_t>(ItemType::Star)) starRewards.push_back(parkourRewardIdbs[i]);
    }
    int32_t starValue = 0;
    try {
        starValue = Veltrane::Data::ItemUtil::MergeStarDropBundles(starRewards).itemCount;
    } catch (const std::exception& e) {
        engine::Debug::LogError(engine::Format("<color=red>Star rewards not counted: {0}</color>", e.what()));
    }

    // Walking backwards keeps the indexes still to be visited valid while entries are erased. The
    // second list therefore comes out in reverse order.
    for (size_t n = parkourRewardIdbs.size(); n-- > 0;) {
        const ItemDropBundle& bundle = parkourRewardIdbs[n];
        const std::optional<int32_t> type = types[n];
        // The copy must be made before the erase below, as bundle refers into the list being
        // changed. A directly gained reward enters the second list whether or not it stays in the
        // first.
        if (type && Veltrane::Data::ItemUtil::IsGainDirectlyItem(*type)) parkourRewardIdbs2.push_back(bundle);
        const bool removed = (type && (*type == static_cast<int32_t>(ItemType::RecoverHp) ||
                                       *type == static_cast<int32_t>(ItemType::Star))) ||
                             !CanLayReward(bundle, type);
        if (removed) parkourRewardIdbs.erase(parkourRewardIdbs.begin() + static_cast<std::ptrdiff_t>(n));
    }

    const std::vector<int32_t> pileWeights(kStarPileCount, 1);
    int32_t starItemId = 0;
    try {
        starItemId = Veltrane::Data::ItemUtil::ToItemId(ItemType::Star);
    } catch (const std::exception& e) {
        engine::Debug::LogError(engine::Format("<color=red>No star item: {0}</color>", e.what()));
    }
    // The piles go in front of the other rewards, each one before the last. A star value of 10
    // split evenly over five piles puts 2 in each.
    for (const int32_t pile : MathUtil::DistributeToInt(starValue, pileWeights)) {
        ItemDropBundle bundle;
        bundle.itemId = starItemId;
        bundle.itemCount = pile;
        parkourRewardIdbs.insert(parkourRewardIdbs.begin(), bundle);
    }
}

// ---- skipped and swept waves ----

int32_t StageRunData::CountSuccesses(int32_t mt, float p) {
    // Certain and impossible entries need no draw; the rest draw 0 to 100, both included.
    if (mt < 1 || p <= 0.0f) return 0;
    if (p >= 1.0f) return mt;
    int32_t successes = 0;
    // With p at 0.25 the draws 0 to 25 succeed, which is 26 of the 101 possible values.
    for (int32_t t = 0; t < mt; ++t)
        if (p * 100.0f >= static_cast<float>(engine::Random::Range(0, 101))) ++successes;
    return successes;
}

// Both ends of the range are included and coll is added to, never emptied. Land drops of the whole
// range come first, then each wave's own drops followed by its reward groups. Neither the
// land-drop counters of the running wave nor the battle's group counts are touched.
void StageRunData::GetWaveSweepDrops(int32_t beginWave, int32_t endWave, std::vector<ItemDropBundle>& coll) {
    if (endWave < beginWave) return;
    if (battleModel) {
        for (int32_t w = beginWave; w <= endWave; ++w) {
            const auto* entries = battleModel->GetWaveLandDropItemsData(w);
            if (!entries) continue;
            for (const RmtUserData::LandDropItemData& entry : *entries) {
                // One count is drawn for the entry and multiplied by its successes, not drawn anew
                // for each: 3 successes and a count of 4 give 12. An entry without a success still
                // adds a bundle, with count 0.
                const int32_t successes = CountSuccesses(entry.mt, entry.p);
                if (const DropConfPtr conf = FindDropConf(entry.v))
                    coll.push_back(
                        conf->ToItemDropBundle(successes * RandomCount(conf->countMin, conf->countMax)));
            }
        }
    }
    const std::vector<StageData::WaveConf>& waves = currWaves();
    for (int32_t w = beginWave; w <= endWave; ++w) {
        if (battleModel) {
            if (const std::vector<int32_t>* ids = battleModel->GetWaveDropIds(w))
                for (const int32_t id : *ids)
                    if (const DropConfPtr conf = FindDropConf(id))
                        coll.push_back(conf->ToItemDropBundle(RandomCount(conf->countMin, conf->countMax)));
        }
        // This guards only the index into the wave rows. The model is asked before it, so a range
        // running past the last row can still bring the model's drops.
        if (w < 0 || w >= static_cast<int32_t>(waves.size())) continue;
        for (const int32_t groupId : waves[static_cast<size_t>(w)].waveRewardIds) {
            if (const DropConfPtr conf = PickDropConf(groupId))
                coll.push_back(conf->ToItemDropBundle(RandomCount(conf->countMin, conf->countMax)));
        }
    }
}

// Covers the whole stage and books straight into the battle data instead of collecting bundles.
// Land drops are booked by their number of successes, the waves' own drops once each.
void StageRunData::SetStageSweepDrops() {
    if (!battleModel) return;
    for (const RmtUserData::LandDropWaveData& wave : battleModel->stageLandDropData())
        for (const RmtUserData::LandDropItemData& entry : wave.w)
            AddDropsIntoBattleData(entry.v, CountSuccesses(entry.mt, entry.p));
    for (const RmtUserData::DropIdValue& wave : battleModel->stageDropIds())
        for (const int32_t id : wave.v) AddDropsIntoBattleData(id, 1);
}

void StageRunData::AddDropsIntoBattleData(int32_t dropId, int32_t dropCount) {
    const DropConfPtr conf = FindDropConf(dropId);
    if (!conf || !battleData) return;
    // One draw serves all successes: 2 successes and a draw of 3 book 6.
    const int32_t n = dropCount * RandomCount(conf->countMin, conf->countMax);
    // An entry without a success would only leave an empty line in the sweep's result.
    if (n == 0) return;
    // Equipment takes precedence over a gem and a gem over an item, so a configuration is booked
    // as one kind only.
    if (conf->equipId > 0) {
        battleData->AddEquip(conf->equipId, n, conf->equipLv, conf->equipGr);
        engine::Debug::Log(engine::Format("battleData equipId:{0}, equipLv:{1}, count:{2}", conf->equipId,
                                          conf->equipLv, n));
    } else if (conf->gemId > 0) {
        battleData->AddGem(conf->gemId, n);
        engine::Debug::Log(engine::Format("battleData gemId:{0}, count:{1}", conf->gemId, n));
    } else {
        // An item id that has no type throws here; catching it skips this drop and lets the rest
        // of the sweep go on.
        try {
            battleData->AddItem(Veltrane::Data::ItemUtil::ToItemType(conf->itemId), n);
            engine::Debug::Log(engine::Format("battleData itemId:{0}, count:{1}", conf->itemId, n));
        } catch (const std::exception& e) {
            engine::Debug::LogError(
                engine::Format("<color=red>Sweep drop {0} skipped: {1}</color>", dropId, e.what()));
        }
    }
}

// ---- clearing ----

void StageRunData::ClearParkourData() {
    // Slot lists and places are emptied together because they are matched by index.
    for (auto& list : parkourIdbs) list.clear();
    parkourIdbs.clear();
    parkourRewardIdbs.clear();
    parkourRewardIdbs2.clear();
    parkourItemPlaces.clear();
    parkourRewardItemPlace = nullptr;
}

// The drops already shared out to parts stay in waveItemDropDic, so GetItemDropBundles still finds
// them afterwards. The land-drop counters and the wave's batches are left alone too.
void StageRunData::Clear() {
    waveDropGroupIds.clear();
    waveDropConfList.clear();
    ClearParkourData();
}
