#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "config/BattleConfig.h"
#include "engine/core/OrderedMap.h"
#include "foundation/MathUtil.h"
#include "stage/BattleSkillSelectorBase.h"

// The stage's deck of skill cards: built from the skill pool when the battle sets up, drawn from by
// weight with the filters of the moment, and the swap of taken and offered cards for the versions that
// fit the equipment after an endless-mode equipment change. Cards change only their state once built.
class BattleSkillSelector : public BattleSkillSelectorBase {
public:
    using CostItems = std::vector<QVConfig::ItemBundle>;

    enum CardFlag : int32_t {
        Normal = 1,   // drawn on a first draw
        AfterAd = 2,  // drawn on a reselect
        All = 255,
    };

    // One deck entry: one use of a kind.
    struct Card : public QVConfig::IWeightable {
        int32_t id = 0;  // unique in the deck, from 1
        int32_t kindId = 0;
        int32_t state = UNUSED;
        int32_t waveMaxQuantity = 0;
        // Those of the kind's first definition; -1 means any.
        std::vector<int32_t> canUseEquipIds;
        std::vector<int32_t> canUseFighterIds;
        int32_t flag = 0;
        int32_t weight = 0;   // first-draw weight
        int32_t weight2 = 0;  // reselect weight

        int32_t GetWeight() const override { return weight; }
    };

    // Builds the deck of the owner's skill pool; a missing pool throws UndefinedException.
    explicit BattleSkillSelector(Veltrane::Data::BattleData& owner);
    // The factory the battle data makes its skill selectors with; none (after a red line) for a missing pool.
    static std::shared_ptr<IBattleSkillSelector> Create(Veltrane::Data::BattleData& owner);

    void SelectSkills(int32_t count, int32_t reselectCount, const std::vector<int32_t>& excludes,
                      SkillDic& coll) override;
    void SelectSkills(int32_t count, int32_t reselectCount, SkillDic& coll) override;
    void SelectSkill(int32_t kindId, int32_t& cardId, SkillPtr& skillDef) override;
    void UseSkill(int32_t skillCardId, SkillPtr skill) override;
    int32_t GetUnusedCardId(int32_t kindId, const std::vector<int32_t>* excludes) override;
    int32_t GetCardState(int32_t cardId) override;
    std::optional<CostItems> GetReselectCost(int32_t reselectCount) override;
    int32_t GetReselectMaxCount() override;
    void OnUsedEquipChanged() override;
    void ReplaceToEquivalentSkills(SkillDic& skills) override;

    // The price of reselect number `reselectCount` (from 1) over a pool's reselect rows; none outside them.
    static std::optional<CostItems> ReselectCostOf(const std::vector<Veltrane::Data::ReselectConfItem>& rows,
                                                   int32_t reselectCount);

    const std::vector<Card>& deck() const { return stageSkillCards; }

private:
    // The weight a candidate carries into one draw: its first-draw or its reselect weight.
    struct DrawWeight : public QVConfig::IWeightable {
        int32_t weight = 0;
        explicit DrawWeight(int32_t w) : weight(w) {}
        int32_t GetWeight() const override { return weight; }
    };

    void Draw(int32_t count, int32_t reselectCount, const std::vector<int32_t>* excludes, SkillDic& coll);
    bool IsCandidate(const Card& card, bool reselect, const std::vector<int32_t>* excludes) const;
    int32_t FirstUnusedCardId(int32_t kindId, const std::vector<int32_t>* excludes) const;
    // The definition the kind's next card gives; the ids about to be taken count as taken.
    SkillPtr ResolveSkillDef(int32_t kindId, const std::vector<int32_t>* toBeUsed, int32_t& usedCount);
    int32_t UsedCardCount(int32_t kindId) const;
    // Writes the cost of the kind's next use on the definition (none when the kind has no cost rows).
    void SetNextCost(const BattlingSkill& skill, int32_t useCount) const;
    Card* FindCard(int32_t cardId);
    void SetCardState(int32_t cardId, int32_t state);
    // The skill fits the loadout's equipment: -1 or one of the equipped components among its own.
    bool FitsEquipment(const BattlingSkill& skill) const;
    // The version of the skill's group for the last equipped component any version accepts, and an
    // untaken card of its kind outside `excludes` (0 when none); none when no version fits.
    SkillPtr FindEquivalent(const BattlingSkill& skill, const std::vector<int32_t>& excludes,
                            int32_t& cardId);

    std::shared_ptr<const BattleSkillData::StagePool> stagePool;
    int32_t currCardId = 0;
    std::vector<size_t> selCards;  // deck positions of the current draw
    std::vector<SkillPtr> skillDefs;
    std::vector<Card> stageSkillCards;
    std::vector<size_t> selectableSkillCards;  // deck positions of the current candidates
    std::vector<int32_t> waveCardRestraint;
    std::vector<DrawWeight> drawWeights;
    engine::OrderedMap<int32_t, SkillRecord> lastReplacedSkillDic;
    std::vector<std::pair<int32_t, SkillPtr>> tmpSkillPairList;
    std::vector<int32_t> tmpIntList;
};
