/*
 * Expands the pool's item rows into one vector of cards, then answers each offer by filtering that
 * vector, drawing positions by weight and resolving every drawn card to a skill definition. Card
 * state ties the calls together: UseSkill marks a card USED, and the number of USED cards of a
 * kind picks both its next definition and its next cost. After an equipment change,
 * OnUsedEquipChanged has to run before ReplaceToEquivalentSkills, because the first fills
 * lastReplacedSkillDic and the second reads it and then clears it. The draw and tmp vectors are
 * members reused between calls, so no method may count on what an earlier call left in them.
 */
#include "stage/BattleSkillSelector.h"

#include <algorithm>

#include "config/ConfigExceptions.h"
#include "config/TableText.h"
#include "data/UserEquippedData.h"
#include "engine/core/Debug.h"
#include "engine/math/Math.h"
#include "engine/text/Format.h"
#include "stage/BattleData.h"

using BattleSkillData::ConfItem;

namespace {

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// An empty `wanted` matches nothing, so a loadout without components gets through OpenToAny only
// by an empty list or a -1.
bool ContainsAny(const std::vector<int32_t>& ids, const std::vector<int32_t>& wanted) {
    return std::any_of(wanted.begin(), wanted.end(), [&](int32_t id) { return Contains(ids, id); });
}

// A list of -1 or no list at all lets every fighter or component pass the offer filter.
bool OpenTo(const std::vector<int32_t>& ids, int32_t wanted) {
    return ids.empty() || Contains(ids, -1) || Contains(ids, wanted);
}
bool OpenToAny(const std::vector<int32_t>& ids, const std::vector<int32_t>& wanted) {
    return ids.empty() || Contains(ids, -1) || ContainsAny(ids, wanted);
}

// The item's weight shared out over its cards, to the nearest integer with halves to the even neighbour.
int32_t PerCardWeight(const ConfItem& item) {
    // Avoids dividing by zero; such an item makes no cards anyway, since the loops over its
    // quantity do not run.
    if (item.quantity <= 0) return 0;
    // Weight 10 over 4 cards is 2.5 and gives 2 per card, so the shares need not add up to the
    // item's weight. Weight 1 over 3 cards gives 0, and IsCandidate then keeps those cards out of
    // that kind of draw.
    return engine::Math::ConvertToInt32(static_cast<double>(item.weight) /
                                        static_cast<double>(item.quantity));
}

void LogConfigException(int32_t kindId) {
    engine::Debug::LogError(
        engine::Format("<color=red>Battle skill config exception, kindId={0}.</color>", kindId));
}

}  // namespace

std::shared_ptr<IBattleSkillSelector> BattleSkillSelector::Create(BattleData& owner) {
    // A stage naming a pool the tables lack plays on without skill cards.
    try {
        // The base constructor throws the same exception when there is no battle config, so that
        // case also ends in a null selector.
        return std::make_shared<BattleSkillSelector>(owner);
    } catch (const UndefinedException& e) {
        engine::Debug::LogError(engine::Format("<color=red>{0}</color>", e.what()));
        return nullptr;
    }
}

BattleSkillSelector::BattleSkillSelector(BattleData& owner)
    : BattleSkillSelectorBase(owner), lastReplacedSkillDic(8) {
    stageSkillCards.reserve(128);
    selectableSkillCards.reserve(128);
    selCards.reserve(8);
    drawWeights.reserve(128);
    skillDefs.reserve(8);
    waveCardRestraint.reserve(32);
    tmpSkillPairList.reserve(8);
    tmpIntList.reserve(8);

    const int32_t poolId = owner.currSkillPoolId;
    stagePool = FindRow(battleConfig->skillPoolDic, poolId);
    if (!stagePool) throw UndefinedException(engine::Format("Not found battle skill pool, id={0}.", poolId));

    // The kinds' card lists, in the order the kinds first appear; the deck is their concatenation.
    engine::OrderedMap<int32_t, std::vector<Card>> kindCards(16);
    // Ids follow the order of creation, not the place in the deck. With two normal cards of kind
    // A, one of kind B and a third A card from the second group, the deck reads 1, 2, 4, 3.
    auto newCard = [&](const ConfItem& item, int32_t flag, int32_t weight, int32_t weight2) {
        const SkillPtr first = battleConfig->GetFirstSkillDefByKind(item.kindId);
        Card card;
        card.id = ++currCardId;
        card.kindId = item.kindId;
        card.state = UNUSED;
        card.waveMaxQuantity = item.waveMaxQuantity;
        // A kind without a first definition keeps both lists empty, which the offer filter reads
        // as open to all.
        if (first) {
            card.canUseEquipIds = first->canUseEquipIds;
            card.canUseFighterIds = first->canUseFighterIds;
        }
        card.flag = flag;
        card.weight = weight;
        card.weight2 = weight2;
        return card;
    };

    std::vector<ConfItem> items;
    battleConfig->GetSkillConfItems(poolId, stagePool->normalGroup, items);
    for (const ConfItem& item : items) {
        const int32_t w = PerCardWeight(item);
        // A kind listed twice in one group adds to its cards rather than dropping the first listing's.
        std::vector<Card>& cards = kindCards[item.kindId];
        for (int32_t q = 0; q < item.quantity; ++q) cards.push_back(newCard(item, Normal, w, 0));
    }

    items.clear();
    battleConfig->GetSkillConfItems(poolId, stagePool->afterAdsGroup, items);
    for (const ConfItem& item : items) {
        const int32_t w = PerCardWeight(item);
        std::vector<Card>& cards = kindCards[item.kindId];
        for (int32_t p = 0; p < item.quantity; ++p) {
            // Copies are matched by position within the kind. With 2 normal cards and a quantity
            // of 3 here, the first two gain the AfterAd flag and a reselect weight, and the third
            // becomes a new card with first-draw weight 0, which only a reselect can offer.
            if (static_cast<size_t>(p) < cards.size()) {
                Card& card = cards[static_cast<size_t>(p)];
                card.waveMaxQuantity = std::max(card.waveMaxQuantity, item.waveMaxQuantity);
                card.flag |= AfterAd;
                card.weight2 = w;
            } else {
                cards.push_back(newCard(item, AfterAd, 0, w));
            }
        }
    }

    for (auto& [kindId, cards] : kindCards)
        stageSkillCards.insert(stageSkillCards.end(), cards.begin(), cards.end());
}

// The excluded ids act twice: they are barred from the draw, and they count as taken when the
// level of each drawn kind is resolved.
void BattleSkillSelector::SelectSkills(int32_t count, int32_t reselectCount,
                                       const std::vector<int32_t>& excludes, SkillDic& coll) {
    Draw(count, reselectCount, &excludes, coll);
}

void BattleSkillSelector::SelectSkills(int32_t count, int32_t reselectCount, SkillDic& coll) {
    Draw(count, reselectCount, nullptr, coll);
}

bool BattleSkillSelector::IsCandidate(const Card& card, bool reselect,
                                      const std::vector<int32_t>* excludes) const {
    if (card.state != UNUSED) return false;
    // The list holds card ids, not kinds, so other cards of the same kind can still be drawn.
    if (excludes != nullptr && Contains(*excludes, card.id)) return false;
    if ((reselect ? card.weight2 : card.weight) < 1) return false;
    const UserEquippedData& loadout = usedEquipData();
    if (!OpenTo(card.canUseFighterIds, loadout.fighterId)) return false;
    if (!OpenToAny(card.canUseEquipIds, loadout.equipCompIds)) return false;
    if ((card.flag & (reselect ? AfterAd : Normal)) == 0) return false;
    // The restraint is a list of permitted kinds; when it is empty, every kind is permitted.
    return waveCardRestraint.empty() || Contains(waveCardRestraint, card.kindId);
}

// Draws without replacement and adds the results to `coll`, which is not cleared here. No card
// changes state, so an offer that is not taken costs the deck nothing.
void BattleSkillSelector::Draw(int32_t count, int32_t reselectCount, const std::vector<int32_t>* excludes,
                               SkillDic& coll) {
    // Only the sign matters here: any positive count switches to the reselect weights and the
    // AfterAd flag.
    const bool reselect = reselectCount > 0;
    // Depends on the current level and components, so it is fetched anew for each draw, and before
    // the filter loop because IsCandidate reads it.
    waveCardRestraint.clear();
    battleConfig->GetWaveSkillRestraint(stagePool->id, owner.currLevel(), usedEquipData().equipCompIds,
                                        waveCardRestraint);

    // Candidates and the draw are positions in the deck, which keeps its size once built.
    selectableSkillCards.clear();
    for (size_t i = 0; i < stageSkillCards.size(); ++i)
        if (IsCandidate(stageSkillCards[i], reselect, excludes)) selectableSkillCards.push_back(i);
    if (selectableSkillCards.empty()) return;

    selCards.clear();
    // The candidates can run out first, so an offer may hold fewer than `count` cards; a count of
    // 0 or less draws nothing.
    while (static_cast<int32_t>(selCards.size()) < count && !selectableSkillCards.empty()) {
        // Rebuilt on each round so that entry i is always the weight of candidate i, even after
        // erasures have shifted the candidates.
        drawWeights.clear();
        for (size_t index : selectableSkillCards) {
            const Card& card = stageSkillCards[index];
            drawWeights.emplace_back(reselect ? card.weight2 : card.weight);
        }
        const int32_t at = Veltrane::MathUtil::RandomWithWeight(drawWeights);
        // Every candidate weighs at least 1, so the draw always lands; the guard keeps a bad index out.
        if (at < 0 || static_cast<size_t>(at) >= selectableSkillCards.size()) break;
        // The deck position has to be read before the erase, after which `at` refers to the next
        // candidate.
        const size_t drawnIndex = selectableSkillCards[static_cast<size_t>(at)];
        selectableSkillCards.erase(selectableSkillCards.begin() + at);
        selCards.push_back(drawnIndex);
        const Card& drawn = stageSkillCards[drawnIndex];
        // The card just drawn is already in selCards and counts itself. With a waveMaxQuantity of
        // 1 the first card of a kind therefore removes all its other candidates, and a cap of 0 or
        // less works the same way.
        const auto ofKind = std::count_if(selCards.begin(), selCards.end(), [&](size_t index) {
            return stageSkillCards[index].kindId == drawn.kindId;
        });
        if (ofKind >= drawn.waveMaxQuantity) {
            // Runs backwards so that an erase shifts only entries already looked at; a forward
            // loop would skip the one after each removal.
            for (size_t i = selectableSkillCards.size(); i-- > 0;)
                if (stageSkillCards[selectableSkillCards[i]].kindId == drawn.kindId)
                    selectableSkillCards.erase(selectableSkillCards.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    for (size_t index : selCards) {
        const Card& card = stageSkillCards[index];
        int32_t usedCount = 0;
        // Nothing drawn is marked USED yet, so two cards of one kind in the same offer get the
        // same use count, and with it the same level and cost.
        const SkillPtr skill = ResolveSkillDef(card.kindId, excludes, usedCount);
        if (!skill) {
            LogConfigException(card.kindId);
            // No other card is drawn in its place, so the offer is one card short.
            continue;
        }
        SetNextCost(*skill, usedCount + 1);
        coll.insert_or_assign(card.id, skill);
    }
}

int32_t BattleSkillSelector::UsedCardCount(int32_t kindId) const {
    return static_cast<int32_t>(
        std::count_if(stageSkillCards.begin(), stageSkillCards.end(),
                      [&](const Card& card) { return card.kindId == kindId && card.state == USED; }));
}

// The use count is the index into the kind's definitions. With 2 USED cards and 1 id of the kind
// in `toBeUsed` the count is 3, which gives the fourth definition, or null when the kind has only
// three. Callers log the null.
IBattleSkillSelector::SkillPtr BattleSkillSelector::ResolveSkillDef(int32_t kindId,
                                                                    const std::vector<int32_t>* toBeUsed,
                                                                    int32_t& usedCount) {
    usedCount = UsedCardCount(kindId);
    if (toBeUsed != nullptr) {
        // Adds one for each listed card of the kind without looking at its state, so the list
        // should hold cards not yet USED; a USED one would count twice.
        for (int32_t id : *toBeUsed) {
            const Card* card = FindCard(id);
            if (card != nullptr && card->kindId == kindId) ++usedCount;
        }
    }
    skillDefs.clear();
    const std::vector<int32_t>& skillSetIds = usedEquipData().skillSetIds;
    if (skillSetIds.empty())
        battleConfig->GetSkillDefByKind(kindId, skillDefs);
    else
        battleConfig->GetSkillDefByKind(kindId, skillSetIds, skillDefs);
    // A kind of one definition gives it at every use; otherwise each use gives the next level.
    if (skillDefs.size() == 1) return skillDefs.front();
    if (usedCount >= 0 && static_cast<size_t>(usedCount) < skillDefs.size())
        return skillDefs[static_cast<size_t>(usedCount)];
    return nullptr;
}

// Use numbers start at 1, so callers pass the used count plus one. The cost is written on the
// definition object itself, and every holder of that object sees the change. A missing row empties
// the cost, so an earlier price does not linger.
void BattleSkillSelector::SetNextCost(const BattlingSkill& skill, int32_t useCount) const {
    const CostItems* cost = battleConfig->GetSkillCost(skill.kindId, useCount);
    skill.battleCostItems = cost != nullptr ? *cost : CostItems{};
}

// Picks the first untaken card of the kind in deck order, without the weight, fighter, equipment
// or restraint checks of a draw. The card is not marked as taken; that is left to UseSkill.
void BattleSkillSelector::SelectSkill(int32_t kindId, int32_t& cardId, SkillPtr& skillDef) {
    cardId = -1;
    skillDef = nullptr;
    const auto first = std::find_if(stageSkillCards.begin(), stageSkillCards.end(), [&](const Card& card) {
        return card.kindId == kindId && card.state == UNUSED;
    });
    if (first == stageSkillCards.end()) return;
    // Set before the definition is resolved, so a failed lookup returns a real card id with a null
    // skill. Callers have to check the skill and not just the id.
    cardId = first->id;
    int32_t usedCount = 0;
    const SkillPtr skill = ResolveSkillDef(kindId, nullptr, usedCount);
    if (!skill) {
        LogConfigException(kindId);
        return;
    }
    SetNextCost(*skill, usedCount + 1);
    skillDef = skill;
}

// The record is added even when the id is not in the deck; in that case no card changes state.
void BattleSkillSelector::UseSkill(int32_t skillCardId, SkillPtr skill) {
    BattleSkillSelectorBase::UseSkill(skillCardId, std::move(skill));
    SetCardState(skillCardId, USED);
}

// The pointer leads into the deck vector and holds because the deck does not grow after
// construction. Id 0 finds nothing, since ids start at 1.
BattleSkillSelector::Card* BattleSkillSelector::FindCard(int32_t cardId) {
    const auto it = std::find_if(stageSkillCards.begin(), stageSkillCards.end(),
                                 [&](const Card& card) { return card.id == cardId; });
    return it == stageSkillCards.end() ? nullptr : &*it;
}

// An unknown id is ignored. OnUsedEquipChanged relies on this when the replacement has no card and
// its id is 0.
void BattleSkillSelector::SetCardState(int32_t cardId, int32_t state) {
    if (Card* card = FindCard(cardId)) card->state = state;
}

int32_t BattleSkillSelector::GetUnusedCardId(int32_t kindId, const std::vector<int32_t>* excludes) {
    return FirstUnusedCardId(kindId, excludes);
}

// Returns 0 for none, which cannot clash with a card because ids start at 1.
int32_t BattleSkillSelector::FirstUnusedCardId(int32_t kindId, const std::vector<int32_t>* excludes) const {
    for (const Card& card : stageSkillCards) {
        if (excludes != nullptr && Contains(*excludes, card.id)) continue;
        if (card.kindId == kindId && card.state == UNUSED) return card.id;
    }
    return 0;
}

// An id outside the deck also reports UNUSED, so this cannot tell whether a card exists.
int32_t BattleSkillSelector::GetCardState(int32_t cardId) {
    for (const Card& card : stageSkillCards)
        if (card.id == cardId) return card.state;
    return UNUSED;
}

std::optional<BattleSkillSelector::CostItems> BattleSkillSelector::ReselectCostOf(
    const std::vector<Veltrane::Data::ReselectConfItem>& rows, int32_t reselectCount) {
    // Past the rows there is no price rather than a read beyond them.
    if (reselectCount < 1 || static_cast<size_t>(reselectCount) > rows.size()) return std::nullopt;
    // Reselect numbers start at 1 and rows at 0: with three rows, number 1 reads row 0, number 3
    // reads row 2, and number 4 has no price.
    return rows[static_cast<size_t>(reselectCount - 1)].costItems;
}

std::optional<BattleSkillSelector::CostItems> BattleSkillSelector::GetReselectCost(int32_t reselectCount) {
    return ReselectCostOf(stagePool->reselectConf, reselectCount);
}

// This is also the highest number for which GetReselectCost returns a price.
int32_t BattleSkillSelector::GetReselectMaxCount() {
    return static_cast<int32_t>(stagePool->reselectConf.size());
}

bool BattleSkillSelector::FitsEquipment(const BattlingSkill& skill) const {
    // Unlike the offer filter, an empty list fits nothing here.
    return Contains(skill.canUseEquipIds, -1) ||
           ContainsAny(skill.canUseEquipIds, usedEquipData().equipCompIds);
}

IBattleSkillSelector::SkillPtr BattleSkillSelector::FindEquivalent(const BattlingSkill& skill,
                                                                   const std::vector<int32_t>& excludes,
                                                                   int32_t& cardId) {
    cardId = 0;
    SkillPtr result;
    const UserEquippedData& loadout = usedEquipData();
    tmpSkillList.clear();
    battleConfig->GetSkillDefsByGroup(skill.skillGroup, loadout.skillSetIds, tmpSkillList);
    // Every equipped component in loadout order gets its say: the last one some version accepts decides.
    for (int32_t compId : loadout.equipCompIds) {
        const auto version = std::find_if(
            tmpSkillList.begin(), tmpSkillList.end(),
            [&](const SkillPtr& candidate) { return Contains(candidate->canUseEquipIds, compId); });
        if (version == tmpSkillList.end()) continue;
        // Skill and card are overwritten together, so the id belongs to the kind of the returned
        // skill. If versions exist for components 7 and 9 in that order, the one for 9 wins, and
        // the id is 0 when its kind has no free card, even if the kind for 7 had one.
        result = *version;
        cardId = FirstUnusedCardId(result->kindId, &excludes);
    }
    return result;
}

// Expects the loadout to hold the new equipment already, since both the fit test and the search
// read it. Records are swapped in place, so the order of use is kept.
void BattleSkillSelector::OnUsedEquipChanged() {
    lastReplacedSkillDic.clear();
    tmpIntList.clear();
    for (SkillRecord& record : usedSkills) {
        if (!record.skill || FitsEquipment(*record.skill)) continue;
        int32_t newCardId = 0;
        SkillPtr newSkill = FindEquivalent(*record.skill, tmpIntList, newCardId);
        // Without a version for the new equipment the card stays as it was: a record without a skill
        // would break the next attribute rebuild.
        if (!newSkill) continue;
        // Freed only after the search, so a card still marked USED cannot be chosen as its own
        // replacement. Once freed, it may serve a later record.
        SetCardState(record.cardId, UNUSED);
        SetCardState(newCardId, USED);
        // Saved before the record is overwritten, because the old id is the key by which an offer
        // finds the replacement.
        const int32_t oldCardId = record.cardId;
        record = SkillRecord{newCardId, std::move(newSkill)};
        lastReplacedSkillDic.insert_or_assign(oldCardId, record);
        tmpIntList.push_back(newCardId);
    }
    tmpIntList.clear();
}

// Card ids are the keys of the offer and may change, so the work is done on a list of pairs from
// which the offer is then rebuilt in the same sequence.
void BattleSkillSelector::ReplaceToEquivalentSkills(SkillDic& skills) {
    tmpIntList.clear();
    tmpSkillPairList.clear();
    for (const auto& [cardId, skill] : skills) {
        // All offered ids are collected first, so that FindEquivalent does not pick a card the
        // offer already shows.
        tmpIntList.push_back(cardId);
        tmpSkillPairList.emplace_back(cardId, skill);
    }
    for (auto& pair : tmpSkillPairList) {
        if (!pair.second || FitsEquipment(*pair.second)) continue;
        // A card bought in this shop follows its taken record.
        const auto replaced = lastReplacedSkillDic.find(pair.first);
        if (replaced != lastReplacedSkillDic.end()) {
            pair = {replaced->second.cardId, replaced->second.skill};
            continue;
        }
        int32_t newCardId = 0;
        SkillPtr newSkill = FindEquivalent(*pair.second, tmpIntList, newCardId);
        if (!newSkill) continue;
        // The new version can be of another kind, so the uses are counted for its own kind and not
        // for the replaced one.
        SetNextCost(*newSkill, UsedCardCount(newSkill->kindId) + 1);
        pair = {newCardId, std::move(newSkill)};
        tmpIntList.push_back(newCardId);
    }
    skills.clear();
    for (const auto& [cardId, skill] : tmpSkillPairList) {
        // Two offers can end on one card id (0 when their kinds have no untaken card left); the offer keeps
        // the first.
        if (!skills.TryAdd(cardId, skill))
            engine::Debug::LogError(engine::Format(
                "<color=red>Battle skill offer already holds card {0}; skill {1} is dropped.</color>", cardId,
                skill ? skill->id : 0));
    }
    tmpIntList.clear();
    tmpSkillPairList.clear();
    // The replacements serve one pass only; a later call finds none until OnUsedEquipChanged has
    // run again.
    lastReplacedSkillDic.clear();
}
