/*
 * Lets battle code run against in-memory state: the models answer from plain fields, the two
 * selectors keep a small deck and a set of equipped places, and the recorders turn calls into
 * text. The attribute recorder and both selectors take an optional pointer to a list of lines;
 * handing all three the same list gives one sequence that shows their relative order. Vectors
 * passed in to be filled are appended to and never cleared, so entries a caller already had stay
 * in front.
 */
#pragma once

// Test doubles of the player-data and analytics seams of the battle state. Each answers from public
// fields a test sets and records the calls that change something.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/actors/UltimateSkillData.h"
#include "stage/BattleDataSeams.h"
#include "stage/BattlingRecord.h"
#include "stage/IBattleEquipSelector.h"
#include "stage/IBattleSkillSelector.h"
#include "stage/IUserAttrsData.h"

namespace testsupport {

// Mixes settable answers with traces of what the battle did: saved records, clear calls and a
// settle count grow with each call, while diamonds and the selected stage ids change as the real
// state would.
class FakeBattleStageModel : public IBattleStageModel {
public:
    int32_t diamonds = 0;
    std::vector<BattlingRecord> savedRecords;
    std::vector<bool> clearCalls;  // isAutoSave of each ClearBattlingStage
    int32_t settleCount = 0;
    int32_t selectedStageId = 0;
    int32_t selectedEliteStageId = 0;
    std::map<int32_t, bool> finishedStages;
    std::string battleId = "battle-1";
    std::vector<RmtUserData::DropIdValue> dropIds;
    std::vector<RmtUserData::LandDropWaveData> landDrops;

    // A stage with no entry counts as unfinished, the same as one entered with false.
    bool IsStageFinished(int32_t stageId) const override {
        const auto it = finishedStages.find(stageId);
        return it != finishedStages.end() && it->second;
    }
    // Fixed at 0 and independent of finishedStages, so filling that map does not move it.
    int32_t GetTopFinishedStageId(StageMode) const override { return 0; }
    int32_t SelectedStageID() const override { return selectedStageId; }
    void SetSelectedStageID(int32_t value) override { selectedStageId = value; }
    int32_t SelectedEliteStageID() const override { return selectedEliteStageId; }
    void SetSelectedEliteStageID(int32_t value) override { selectedEliteStageId = value; }
    bool ConsumeDiamondInBattle(int32_t count) override {
        // A refused payment leaves the balance untouched. With 50 diamonds, paying 30 succeeds and
        // leaves 20, and a second 30 fails with 20 still there. Paying the exact balance or 0
        // succeeds; a negative count is refused because subtracting it would add diamonds.
        if (count < 0 || diamonds < count) return false;
        diamonds -= count;
        return true;
    }
    // Stores a copy per call, so a test can compare successive saves.
    void SetBattlingData(const BattlingRecord& record) override { savedRecords.push_back(record); }
    void ClearBattlingStage(bool isAutoSave) override { clearCalls.push_back(isAutoSave); }
    void SettleBattle(IBattleData&, bool, int32_t) override { ++settleCount; }
    const std::vector<int32_t>* GetWaveDropIds(int32_t waveIndex) const override {
        // Indexes start at 0, and one outside the list gives null rather than an empty list. The
        // negative test comes first because the later cast to size_t would turn -1 into a huge
        // index.
        if (waveIndex < 0 || waveIndex >= static_cast<int32_t>(dropIds.size())) return nullptr;
        // Points into dropIds, so changing that vector's size can leave an earlier result
        // dangling.
        return &dropIds[static_cast<size_t>(waveIndex)].v;
    }
    const std::vector<RmtUserData::LandDropItemData>* GetWaveLandDropItemsData(
        int32_t waveIndex) const override {
        // Same bounds rule as for drop ids, but against landDrops; the two lists are separate and
        // may differ in length.
        if (waveIndex < 0 || waveIndex >= static_cast<int32_t>(landDrops.size())) return nullptr;
        return &landDrops[static_cast<size_t>(waveIndex)].w;
    }
    const std::string& stageBattleId() const override { return battleId; }
    const std::vector<RmtUserData::DropIdValue>& stageDropIds() const override { return dropIds; }
    const std::vector<RmtUserData::LandDropWaveData>& stageLandDropData() const override { return landDrops; }
};

// Shares its name with the double in the attribute-layer tests but lives in another namespace.
// This one adds whole attribute sets taken from fields and logs nothing.
class FakeFighterModel : public IBattleFighterModel {
public:
    int32_t usedFighterId = 0;
    std::string unitName;
    std::vector<int32_t> skillSetIds;
    BattleAttr unitBattleAttr;
    SpecialAttr unitSpecialAttr;
    ExtraSkillPtr inherentSkill;
    std::vector<ExtraSkillPtr> extraSkills;
    std::vector<int32_t> unitBuffs;

    int32_t UsedFighterId() const override { return usedFighterId; }
    void GetOwnedFighterIds(std::vector<int32_t>& list) const override { list.push_back(usedFighterId); }
    std::string GetUnitName(int32_t) const override { return unitName; }
    void GetUsedSkillSetIds(int32_t, std::vector<int32_t>& coll) override {
        coll.insert(coll.end(), skillSetIds.begin(), skillSetIds.end());
    }
    void AddToUnitSpecialAttr(int32_t, const UserEquippedData&, SpecialAttr& attr) override {
        attr.Add(&unitSpecialAttr);
    }
    void AddToUnitBattleAttr(int32_t, const UserEquippedData&, BattleAttr& attr) override {
        attr.Add(&unitBattleAttr);
    }
    // Parts get nothing from this fighter; only the unit-level sets and buffs have an effect.
    void AddToESAttrs(int32_t, EmittingPartType, const UserEquippedData&, BattleAttr&, EmitAttr*) override {}
    ExtraSkillPtr GetInherentExtraSkill(int32_t) const override { return inherentSkill; }
    void OverrideEmittingPresets(int32_t, const UserEquippedData&, EmittingPresetMap&) override {}
    void GetUsedExtraSkills(int32_t, SkillTrigger trigger, std::span<const BattleSkillType> types,
                            const UserEquippedData&, std::vector<ExtraSkillPtr>& coll) override {
        // Null entries are skipped, so the list may hold gaps. The rest must match the trigger and
        // at least one of the types.
        for (const ExtraSkillPtr& skill : extraSkills)
            if (skill && skill->trigger == static_cast<int32_t>(trigger) && skill->ContainsOneOfTypes(types))
                coll.push_back(skill);
    }
    std::shared_ptr<UnitData::FighterEntity> GetFighterEntity(int32_t) const override { return nullptr; }
    // Only the unit's list is filled; part and pet buffs stay as they came.
    void AddToUnitBuff(int32_t, std::vector<int32_t>& buffs,
                       std::map<EmittingPartType, std::vector<int32_t>>&, std::vector<int32_t>&) override {
        buffs.insert(buffs.end(), unitBuffs.begin(), unitBuffs.end());
    }
};

// Comp ids, the comps by part and the used entities are independent fields. Nothing derives one
// from another, so a test that needs them to agree has to set each.
class FakeEquipModel : public IBattleEquipModel {
public:
    std::vector<int32_t> usedCompIds;
    std::map<EmittingPartType, int32_t> partComps;
    std::vector<int32_t> skillSetIds;
    std::map<int32_t, CompEntity> usedEntities;  // by place id
    std::vector<CompEntity> suitEntities;

    void GetOwnedSuitEquipEntities(std::vector<CompEntity>& coll) const override {
        coll.insert(coll.end(), suitEntities.begin(), suitEntities.end());
    }
    void GetUsedEquipCompIds(std::vector<int32_t>& coll,
                             std::map<EmittingPartType, int32_t>* collDic) const override {
        coll.insert(coll.end(), usedCompIds.begin(), usedCompIds.end());
        // The map is optional. When given, it gains or overwrites just the parts listed in
        // partComps.
        if (collDic)
            for (const auto& [part, comp] : partComps) (*collDic)[part] = comp;
    }
    void GetUsedSkillSetIds(std::vector<int32_t>& coll) const override {
        coll.insert(coll.end(), skillSetIds.begin(), skillSetIds.end());
    }
    void AddToUnitBattleAttr(PlaceId, const UserEquippedData&, BattleAttr&) override {}
    void AddToESAttrs(EmittingPartType, const UserEquippedData&, BattleAttr&, EmitAttr*) override {}
    void GetUsedEmittingPresets(const UserEquippedData&, EmittingPresetMap& coll) const override {
        // Creates an empty entry for every part value from 0 up to and including
        // TransformedPlugin, so the map has those keys even if it came in empty. Presets already
        // there are blanked.
        for (int32_t part = 0; part <= static_cast<int32_t>(EmittingPartType::TransformedPlugin); ++part)
            coll[static_cast<EmittingPartType>(part)] = std::nullopt;
    }
    // Null means the place is empty. A non-null result points into usedEntities and lasts until
    // that entry is erased.
    const CompEntity* GetUsedEquipEntity(int32_t placeId) const override {
        const auto it = usedEntities.find(placeId);
        return it == usedEntities.end() ? nullptr : &it->second;
    }
    float GetUsedEntityAPS(EmittingPartType) override { return 0.0f; }
    void GetEntityAttackValue(const CompEntity*, int32_t, float& atkFreq, float& atkAddition) const override {
        atkFreq = atkAddition = 0.0f;
    }
    void AddToEquipEmitterBuffIds(EmittingPartType, std::vector<int32_t>&,
                                  std::map<EmittingPartType, std::vector<int32_t>>&) override {}
};

class FakeGemModel : public IBattleGemModel {
public:
    BattleAttr unitAttr;
    // Adds the whole set, so a test can raise any attribute it holds, not just attack.
    void AddGemSystemToBattleAttr(BattleAttr& attr) override { attr.Add(&unitAttr); }
    void AddGemSystemToESBattleAttr(EmittingPartType, BattleAttr&) override {}
    float GetAllUsedGemsExtraCombatPower() override { return 0.0f; }
    int32_t GetAllGroupExtraCombatPower() override { return 0; }
};

class FakeTalentModel : public IBattleTalentModel {
public:
    BattleAttr battleAttr;
    float equipEnhancedValue = 1.0f;
    // The emitter attributes are ignored, so passing null or a real object makes no difference.
    void AddAllToAttrs(BattleAttr& attr, EmitAttr*) const override { attr.Add(&battleAttr); }
    float GetEquipEnhancedValue() const override { return equipEnhancedValue; }
};

// This balance is separate from the stage model's diamonds: a payment made there does not lower
// the count here, and a test that needs both must set both.
class FakeCommonModel : public IBattleCommonModel {
public:
    int32_t diamonds = 0;
    int32_t DiamondCount() const override { return diamonds; }
};

// Supplies an id and a name only; its attribute and skill calls leave their arguments unchanged.
class FakeActorModel : public IBattleActorModel {
public:
    int32_t usedActorId = 0;
    std::string unitName;
    int32_t GetUsedActorId() override { return usedActorId; }
    void AddToUnitBattleAttr(int32_t, const UserEquippedData&, BattleAttr&) override {}
    void AddToESAttrs(int32_t, EmittingPartType, const UserEquippedData&, BattleAttr&, EmitAttr&) override {}
    void GetActivatedExtraSkill(int32_t, std::vector<BattleExtraSkill>&) override {}
    void AddToUnitSpecialAttr(int32_t, const UserEquippedData&, SpecialAttr&) override {}
    std::string GetUnitName(int32_t) override { return unitName; }
};

class FakeSuitModel : public IBattleSuitModel {
public:
    int32_t suitId = 0;
    int32_t compCount = 0;
    std::vector<ExtraSkillPtr> extraSkills;
    // Reports the two fields as they are, with no check that the count fits the suit.
    int32_t GetUsedSuitId(const UserEquippedData&, int32_t& count) override {
        count = compCount;
        return suitId;
    }
    void AddToUnitBattleAttr(const UserEquippedData&, BattleAttr&) override {}
    void OverrideUsedEmittingPresets(const UserEquippedData&, EmittingPresetMap&) override {}
    void GetUsedExtraSkills(SkillTrigger trigger, std::span<const BattleSkillType> types,
                            const UserEquippedData&, std::vector<ExtraSkillPtr>& coll) override {
        for (const ExtraSkillPtr& skill : extraSkills)
            if (skill && skill->trigger == static_cast<int32_t>(trigger) && skill->ContainsOneOfTypes(types))
                coll.push_back(skill);
    }
};

// Holds the stage mode and a counter that battle code can read and write back; the counter changes
// only when it is set, not by itself.
class FakeModelProxySide : public IBattleModelProxySide {
public:
    StageMode mode = StageMode::Normal;
    int32_t enterNormalStageCount = 0;
    StageMode levelMode() const override { return mode; }
    int32_t EnterNormalStageCount() const override { return enterNormalStageCount; }
    void SetEnterNormalStageCount(int32_t value) override { enterNormalStageCount = value; }
};

// Every call as a line: "Name(arg,arg)".
class RecordingBattleAnalytics : public IBattleAnalytics {
public:
    // Lines stand in call order, so comparing the whole vector checks order, arguments and the
    // absence of extra events together.
    std::vector<std::string> calls;
    std::vector<int32_t> passedWaves;

    void TrackBattlePassWave(int32_t wave) override {
        // Kept as a number beside the text line, so tests on waves alone need not parse strings.
        passedWaves.push_back(wave);
        Record("TrackBattlePassWave(" + std::to_string(wave) + ")");
    }
    void TrackStageBegin(int32_t stageId) override {
        Record("TrackStageBegin(" + std::to_string(stageId) + ")");
    }
    void TrackStageFinish(int32_t stageId, bool isCompleted, int32_t reason) override {
        // The parentheses around the conditional are needed because + binds tighter than ?:. Stage
        // 7, completed, reason 0 becomes "TrackStageFinish(7,true,0)".
        Record("TrackStageFinish(" + std::to_string(stageId) + "," + (isCompleted ? "true" : "false") + "," +
               std::to_string(reason) + ")");
    }
    void TrackStageHeightestWave() override { Record("TrackStageHeightestWave()"); }
    void TrackWaveComplete(int32_t stageId, int32_t waveNum) override {
        Record("TrackWaveComplete(" + std::to_string(stageId) + "," + std::to_string(waveNum) + ")");
    }
    void TrackBattleEventSelect(int32_t stageId, int32_t waveIndex, bool isEnter) override {
        Record("TrackBattleEventSelect(" + std::to_string(stageId) + "," + std::to_string(waveIndex) + "," +
               (isEnter ? "true" : "false") + ")");
    }
    void TrackRevive(int32_t stageId) override { Record("TrackRevive(" + std::to_string(stageId) + ")"); }
    void TrackDiamondCost(int32_t point, int32_t count, const std::string& extraData) override {
        // The text goes in as it is, without quotes or escapes, so a comma inside extraData looks
        // like one more argument in the line.
        Record("TrackDiamondCost(" + std::to_string(point) + "," + std::to_string(count) + "," + extraData +
               ")");
    }
    void TrackGuideStagePassed(int32_t stageId) override {
        Record("TrackGuideStagePassed(" + std::to_string(stageId) + ")");
    }
    void TrackSweepActivity(int32_t activityId, int32_t levelId) override {
        Record("TrackSweepActivity(" + std::to_string(activityId) + "," + std::to_string(levelId) + ")");
    }
    void TrackStageLoading(int32_t stageId, const std::string& step, int64_t time) override {
        Record("TrackStageLoading(" + std::to_string(stageId) + "," + step + "," + std::to_string(time) +
               ")");
    }
    void TrackWithTime(const std::string& key, int64_t time) override {
        Record("TrackWithTime(" + key + "," + std::to_string(time) + ")");
    }

private:
    void Record(std::string line) { calls.push_back(std::move(line)); }
};

// The attribute layers as a log of calls: "SetUnitAttrs(16)", "SetupEmittingPresets()", ...
class RecordingUserAttrsData : public IUserAttrsData {
public:
    // The list is borrowed and must outlive this object; null turns logging off while the hook and
    // the ultimate skill keep working.
    explicit RecordingUserAttrsData(std::vector<std::string>* log) : log_(log) {}
    // Set to give the battle an ultimate skill.
    std::unique_ptr<UltimateSkillData> ultimate;

    void ResolveInjectedMembers() override { Record("ResolveInjectedMembers()"); }
    void SetUnitSpecialAttr(int32_t flag) override {
        Record("SetUnitSpecialAttr(" + std::to_string(flag) + ")");
    }
    // Set to put a layer on the fighter as the real rebuild would (the flag is the rebuild's).
    std::function<void(int32_t flag)> onSetUnitAttrs;
    void SetUnitAttrs(int32_t flag) override {
        Record("SetUnitAttrs(" + std::to_string(flag) + ")");
        // Runs after the line is logged, so anything the hook itself logs follows it. An unset
        // hook is skipped, since calling an empty std::function throws.
        if (onSetUnitAttrs) onSetUnitAttrs(flag);
    }
    void SetESAttrs(int32_t flag) override { Record("SetESAttrs(" + std::to_string(flag) + ")"); }
    void SetupEmittingPresets() override { Record("SetupEmittingPresets()"); }
    void SetupActiveSkills() override { Record("SetupActiveSkills()"); }
    void SetupAssistSkills() override { Record("SetupAssistSkills()"); }
    // Logs only: it neither creates nor replaces the ultimate skill, which a test must place in
    // the field beforehand.
    void SetUltimateSkillData() override { Record("SetUltimateSkillData()"); }
    void SetBuffs() override { Record("SetBuffs()"); }
    void OnPlayerInit() override { Record("OnPlayerInit()"); }
    // Leaves the ultimate skill in place, so it can still be read after a clear.
    void Clear() override { Record("Clear()"); }
    // Ownership stays with this object. The result is null until a test sets the field, and an
    // earlier pointer dangles once the field is replaced.
    UltimateSkillData* ultimateSkillData() override { return ultimate.get(); }

private:
    void Record(std::string line) {
        if (log_) log_->push_back(std::move(line));
    }
    std::vector<std::string>* log_;
};

// A deck of (card id, skill) in order; SelectSkill hands out the first unused card of a kind.
class FakeSkillSelector : public IBattleSkillSelector {
public:
    struct Card {
        int32_t id = 0;
        SkillPtr skill;
        // UseSkill moves a card to USED; merely being offered by a select call does not change it.
        int32_t state = UNUSED;
    };
    explicit FakeSkillSelector(std::vector<std::string>* log = nullptr) : log_(log) {}
    std::vector<Card> deck;
    std::vector<std::pair<int32_t, SkillPtr>> used;
    int32_t equipChanges = 0;

    void SelectSkills(int32_t count, int32_t reselectCount, const std::vector<int32_t>&,
                      SkillDic& coll) override {
        // The id list is ignored, so both forms offer the same cards.
        SelectSkills(count, reselectCount, coll);
    }
    // The limit applies to the collection's total size, not to the cards added here: with a count
    // of 3 and one entry already present, at most two more go in. Cards are taken from the front
    // of the deck and stay unused, so repeating the call with an empty collection offers the same
    // ones.
    void SelectSkills(int32_t count, int32_t, SkillDic& coll) override {
        for (const Card& card : deck)
            if (card.state == UNUSED && static_cast<int32_t>(coll.size()) < count)
                coll.TryAdd(card.id, card.skill);
    }
    void SelectSkill(int32_t kindId, int32_t& cardId, SkillPtr& skillDef) override {
        // Both outputs are reset first, so a search without a match ends with -1 and null instead
        // of stale values.
        cardId = -1;
        skillDef = nullptr;
        for (const Card& card : deck)
            if (card.state == UNUSED && card.skill && card.skill->kindId == kindId) {
                cardId = card.id;
                skillDef = card.skill;
                return;
            }
    }
    void UseSkill(int32_t skillCardId, SkillPtr skill) override {
        if (log_) log_->push_back("UseSkill(" + std::to_string(skillCardId) + ")");
        // Recorded even when the id is not in the deck, and the skill is stored as passed, not
        // looked up. Using the same card twice gives two entries.
        used.emplace_back(skillCardId, skill);
        for (Card& card : deck)
            if (card.id == skillCardId) card.state = USED;
    }
    // Applies the same match as SelectSkill but answers 0, not -1, when nothing is left, so a deck
    // card with id 0 could not be told from no card.
    int32_t GetUnusedCardId(int32_t kindId, const std::vector<int32_t>*) override {
        for (const Card& card : deck)
            if (card.state == UNUSED && card.skill && card.skill->kindId == kindId) return card.id;
        return 0;
    }
    int32_t GetCardState(int32_t cardId) override {
        for (const Card& card : deck)
            if (card.id == cardId) return card.state;
        // An id that is not in the deck reads as unused.
        return UNUSED;
    }
    // Returns skills in the order they were used, repeats included.
    std::vector<SkillPtr> GetUsedSkills() override {
        std::vector<SkillPtr> skills;
        for (const auto& entry : used) skills.push_back(entry.second);
        return skills;
    }
    std::optional<std::vector<QVConfig::ItemBundle>> GetReselectCost(int32_t) override {
        return std::nullopt;
    }
    int32_t GetReselectMaxCount() override { return 0; }
    void OverrideUsedEmittingPresets(EmittingPresetMap&) override {}
    void AddToUnitBattleAttr(BattleAttr&) override {}
    void AddToUnitSpecialAttr(SpecialAttr&) override {}
    void AddToESAttrs(BattleAttrDic&, EmitAttrDic&) override {}
    void GetAssistConfIds(std::vector<int32_t>&) override {}
    void OnUsedEquipChanged() override {
        // Counted even without a log, so a test can check the notification either way.
        ++equipChanges;
        if (log_) log_->push_back("OnUsedEquipChanged()");
    }
    void ReplaceToEquivalentSkills(SkillDic&) override {}

private:
    std::vector<std::string>* log_;
};

// Pools and places of an endless battle; each draw of the normal pool hands out the next entry of
// `draws` (the last one again once they run out).
class FakeEquipSelector : public IBattleEquipSelector {
public:
    explicit FakeEquipSelector(std::vector<std::string>* log = nullptr) : log_(log) {}
    std::vector<CompEntity> entryPool;
    std::vector<CompEntity> pool;
    std::map<int32_t, CompEntity> usedByPlace;
    std::vector<std::vector<CompEntity>> draws;
    int32_t drawCount = 0;
    std::vector<int32_t> upgraded;

    void SelectEntryEquipEntities(std::vector<CompEntity>& coll) override {
        coll.insert(coll.end(), entryPool.begin(), entryPool.end());
    }
    void SelectEquipEntities(int32_t, std::vector<CompEntity>& coll) override {
        // Counts every call, even when no draws are prepared, so it also serves to check how often
        // the battle asked.
        ++drawCount;
        // Must come before the index is worked out: with an empty list, size() - 1 would wrap to a
        // huge value and the access would be out of range.
        if (draws.empty()) return;
        // With two prepared draws, calls one to four use indexes 0, 1, 1 and 1. Setting drawCount
        // back to 0 starts over from the first draw.
        const size_t i = std::min(static_cast<size_t>(drawCount - 1), draws.size() - 1);
        coll.insert(coll.end(), draws[i].begin(), draws[i].end());
    }
    void UseEquipEntity(const CompEntity& entity) override {
        if (log_) log_->push_back("UseEquipEntity(" + std::to_string(entity.id) + ")");
        // An entity without an owner definition goes to place 1. A place holds one entity, so the
        // new one replaces whatever was there.
        const int32_t place = entity.ownerDef ? entity.ownerDef->compType : 1;
        usedByPlace[place] = entity;
    }
    // Notes the id only; the entity stored for its place is not altered.
    void UpgradeEquipEntity(const CompEntity& entity) override { upgraded.push_back(entity.id); }
    // Everything currently equipped counts as upgradeable, with no level check.
    void GetUpgradeableEquipEntities(std::vector<CompEntity>& coll) override { GetUsedEquipEntities(coll); }
    void GetUsedEquipEntities(std::vector<CompEntity>& coll) override {
        // The map is sorted by key, so entities come out by ascending place, whatever order they
        // were equipped in.
        for (const auto& entry : usedByPlace) coll.push_back(entry.second);
    }
    void GetUsedEquipEntities(PlaceDic& coll) override {
        // Maps each occupied place to the entity's own id, whereas the comp id query below reports
        // compId.
        for (const auto& [place, entity] : usedByPlace) coll[place] = entity.id;
    }
    const CompEntity* GetUsedEquipEntity(int32_t placeId) override {
        const auto it = usedByPlace.find(placeId);
        return it == usedByPlace.end() ? nullptr : &it->second;
    }
    void GetUsedEquipCompIds(std::vector<int32_t>& coll,
                             std::map<EmittingPartType, int32_t>* collDic) override {
        for (const auto& entry : usedByPlace) {
            coll.push_back(entry.second.compId);
            // Every place writes to the main part, so the highest place decides the value. With
            // comp 10 at place 1 and comp 20 at place 2, the vector gains 10 and 20 and the main
            // part ends at 20.
            if (collDic) (*collDic)[EmittingPartType::Main] = entry.second.compId;
        }
    }
    void GetUsedEmittingPresets(const UserEquippedData&, EmittingPresetMap&) override {}
    void AddToUnitBattleAttr(int32_t, const UserEquippedData&, BattleAttr&) override {}
    void AddToESAttrs(EmittingPartType, const UserEquippedData&, BattleAttr&, EmitAttr*) override {}
    std::optional<std::vector<QVConfig::ItemBundle>> GetEquipReselectCost(int32_t) override {
        return std::nullopt;
    }
    int32_t GetEquipReselectMaxCount() override { return 0; }
    // Gives the same full entryPool as SelectEntryEquipEntities, so what can be offered and what
    // is offered at entry are identical here.
    void GetEntryEquipEntities(std::vector<CompEntity>& coll) override {
        coll.insert(coll.end(), entryPool.begin(), entryPool.end());
    }
    void GetEquipEntities(std::vector<CompEntity>& coll) override {
        // Lists the whole pool, which is independent of draws: an entity in a draw need not appear
        // here.
        coll.insert(coll.end(), pool.begin(), pool.end());
    }

private:
    // Borrowed and possibly null, which is why each write to it is guarded.
    std::vector<std::string>* log_;
};

}  // namespace testsupport
