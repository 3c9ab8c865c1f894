/*
 * Combines the talent levels and the step count of one saved record with the rows of the talent
 * config, yielding battle bonuses, the choice of the next skill and the upgraded record. Reads run
 * from GetTalentSkillLevelValue through GetTalentSkillLevel to the methods that add or return a
 * bonus. An upgrade asked for with a star price goes out to the talent service, and the services
 * shown here come back through UpgradeTalentSkillPrstData. Init has to run first, because the
 * level lookups dereference the record without a check.
 */
#include "data/TalentModel.h"

#include <algorithm>
#include <string>

#include "data/CommonModel.h"
#include "data/DataStorage.h"
#include "data/DomainServices.h"
#include "data/IModelProxy.h"
#include "data/ModelData.h"
#include "engine/core/Random.h"
#include "foundation/GameContext.h"

void TalentModel::DeclareInjection(InjectionTable<TalentModel>& t) {
    t.Inject<IModelProxy>("modelProxy", &TalentModel::modelProxy);
    t.Inject<TalentConfig>("talentConfig", &TalentModel::talentConfig);
    t.Inject<CommonModel>("commonModel", &TalentModel::commonModel);
}

void TalentModel::Init(std::shared_ptr<ModelData> hub) {
    GameContext::Resolve(this);
    talentPrstData = GetRecordPart<PrstData::TalentPrstData>(PrstDataKey::TALENT);
    modelData = std::move(hub);
    // GetAllTalentSkillLevel walks this list, so a type left out here is missing from its result.
    // AddAllToAttrs keeps a list of its own.
    skillTypes = {TalentSkillType::HpMAX,
                  TalentSkillType::Atk,
                  TalentSkillType::HpRecovery,
                  TalentSkillType::EmitSpeed,
                  TalentSkillType::BattleRwdOffer,
                  TalentSkillType::OfflineReward,
                  TalentSkillType::HpRecoveryAddition,
                  TalentSkillType::EquipEnhance};
}

// A skill without a record counts as level 0. Among duplicates the first record wins, the same one
// SetLevel changes, so reads and writes agree.
int32_t TalentModel::GetTalentSkillLevelValue(int32_t skillID) const {
    for (const auto& record : talentPrstData->skillAttrLevels)
        if (record.attrID == skillID) return record.level;
    return 0;
}

TalentModel::LevelPtr TalentModel::GetTalentSkillLevel(int32_t skillID) const {
    return talentConfig->GetTalentSkillAttrLevel(skillID, GetTalentSkillLevelValue(skillID));
}

// Adds to what the attributes already hold, so calling it twice for one skill counts the bonus
// twice. A null emitAttr drops only the EmitSpeed bonus.
void TalentModel::AddToAttrs(TalentSkillType skillType, BattleAttr& battleAttr, EmitAttr* emitAttr) const {
    const LevelPtr row = GetTalentSkillLevel(skillType);
    if (!row) return;
    switch (skillType) {
        case TalentSkillType::HpMAX:
            battleAttr.hpMAX += row->pointHpMAX;
            break;
        case TalentSkillType::Atk:
            battleAttr.atk += row->pointAtk;
            break;
        case TalentSkillType::HpRecovery:
            // The cast drops any fraction of the points.
            battleAttr.levelUpHpRegen += static_cast<int32_t>(row->pointHpRecovery);
            break;
        case TalentSkillType::EmitSpeed:
            if (emitAttr) emitAttr->firingIntRate += row->pointEmitSpeed;
            break;
        case TalentSkillType::BattleRwdOffer:
            // A switch, not a sum: it is turned on here and never off.
            if (row->pointBattleRwdOffer > 0) battleAttr.readyReward = true;
            break;
        case TalentSkillType::HpRecoveryAddition:
            battleAttr.itemHpRegenAdd += row->pointHpRecoveryAddition;
            break;
        case TalentSkillType::OfflineReward:
        case TalentSkillType::EquipEnhance:
            break;
    }
}

// OfflineReward and EquipEnhance are left out because they change no battle attribute;
// GetOffLineRewardValue and GetEquipEnhancedValue serve them.
void TalentModel::AddAllToAttrs(BattleAttr& battleAttr, EmitAttr* emitAttr) const {
    for (TalentSkillType type :
         {TalentSkillType::HpMAX, TalentSkillType::Atk, TalentSkillType::HpRecovery,
          TalentSkillType::BattleRwdOffer, TalentSkillType::EmitSpeed, TalentSkillType::HpRecoveryAddition})
        AddToAttrs(type, battleAttr, emitAttr);
}

// A multiplier: a row value of 0.2 gives 1.2, and no row gives the neutral 1.0.
float TalentModel::GetEquipEnhancedValue() const {
    const LevelPtr row = GetTalentSkillLevel(TalentSkillType::EquipEnhance);
    return row ? 1.0f + row->pointEquipEnhance : 1.0f;
}

float TalentModel::GetOffLineRewardValue() const {
    const LevelPtr row = GetTalentSkillLevel(TalentSkillType::OfflineReward);
    return row ? row->pointOffLineReward : 0.0f;
}

void TalentModel::GetAllTalentSkillLevel(std::vector<std::pair<TalentSkillType, LevelPtr>>& coll) const {
    for (TalentSkillType type : skillTypes) coll.emplace_back(type, GetTalentSkillLevel(type));
}

// Steps are numbered from the count of upgrades done: after 4 upgrades step 5 is looked up, and
// past the last step the answer is false. Only player level and stars are tested here; room left
// in the skills is the concern of GetNextUpgradeableTalentSkillId.
bool TalentModel::HaveUpgradeableTalent() const {
    const auto step = talentConfig->GetTalentDefTemplate(talentPrstData->upgradeCount + 1);
    return step && commonModel->CurrLevel() >= step->levelNeed && commonModel->StarCount() >= step->costStars;
}

// Moves the step but leaves the skill levels alone, while ReplaceAllTalentSkills does the reverse.
// A caller replacing both needs both calls, and each one saves.
void TalentModel::SetTalentSkillUpgradeCount(int32_t v) {
    talentPrstData->upgradeCount = v;
    talentPrstData->Save();
}

// Appends, in random order and without repeats, the skills below their top level. Unlike the
// weighted draw it ignores which skills the next step offers.
void TalentModel::GetUpgradeableTalentSkillIds(std::vector<int32_t>& coll) const {
    std::vector<int32_t> ids;
    for (const auto& [id, skill] : talentConfig->talentSkillDic)
        if (GetTalentSkillLevelValue(id) < skill->levelMax()) ids.push_back(id);
    while (!ids.empty()) {
        // The result indexes ids directly, so this relies on the upper bound being exclusive.
        const int32_t index = engine::Random::Range(0, static_cast<int32_t>(ids.size()));
        coll.push_back(ids[static_cast<size_t>(index)]);
        ids.erase(ids.begin() + index);
    }
}

int32_t TalentModel::GetNextUpgradeableTalentSkillId() const {
    const auto step = talentConfig->GetTalentDefTemplate(talentPrstData->upgradeCount + 1);
    if (!step) return 0;
    struct Candidate {
        int32_t id;
        float weight;
    };
    std::vector<Candidate> candidates;
    float total = 0.0f;
    for (const auto& entry : step->pointLvAttr) {
        const auto skill = talentConfig->GetTalentSkillTemplate(entry.talentId);
        if (!skill) continue;
        const int32_t level = GetTalentSkillLevelValue(entry.talentId);
        // Two caps apply, the step's own and the skill's: at level 3 with lvLimit 3 a skill is out
        // even if levelMax is 5.
        if (level >= entry.lvLimit || level >= skill->levelMax()) continue;
        // A weight of 0 or below would give an empty or reversed interval: such a skill is never drawn.
        const int32_t weight = 44 - 10 * skill->starRating - skill->skillValue;
        if (weight <= 0) continue;
        candidates.push_back({entry.talentId, static_cast<float>(weight)});
        total += static_cast<float>(weight);
    }
    if (candidates.empty()) return 0;
    // Each candidate owns the part of (0, 1] that its weight earns. Star rating 1 with skill value
    // 4 weighs 30, rating 3 with value 4 weighs 10, so the intervals are (0, 0.75] and (0.75, 1],
    // and r = 0.8 picks the second. The low end is exclusive, hence a draw that starts just above
    // 0.
    const float r = engine::Random::Range(1e-8f, 1.0f);
    float sum = 0.0f;
    float low = 0.0f;
    for (size_t i = 0; i < candidates.size(); ++i) {
        sum += candidates[i].weight;
        // The last interval ends at exactly 1, so rounding in sum / total can't leave a gap that r
        // falls into.
        const float high = i + 1 == candidates.size() ? 1.0f : sum / total;
        if (const auto skill = talentConfig->GetTalentSkillTemplate(candidates[i].id))
            skill->valueRange = {low, high};
        if (low < r && r <= high) return candidates[i].id;
        low = high;
    }
    return 0;
}

void TalentModel::ReplaceAllTalentSkills(const std::vector<PrstData::AttrLevelRecord>& records) {
    talentPrstData->skillAttrLevels = records;
    talentPrstData->Save();
}

// Changes memory only; the callers save once they have updated the step count too.
void TalentModel::SetLevel(int32_t skillID, int32_t level) {
    for (auto& record : talentPrstData->skillAttrLevels) {
        if (record.attrID != skillID) continue;
        record.level = level;
        return;
    }
    talentPrstData->skillAttrLevels.emplace_back(skillID, level);
}

// Takes no stars and checks no cap; the calling service deals with payment. A skill without a
// record goes from 0 to 1.
void TalentModel::UpgradeTalentSkillPrstData(int32_t skillID) {
    SetLevel(skillID, GetTalentSkillLevelValue(skillID) + 1);
    ++talentPrstData->upgradeCount;
    talentPrstData->Save();
}

void TalentModel::UpgradeTalentSkill(int32_t skillID, int32_t levelValue, const TalentDefTemplate& def) {
    SetLevel(skillID, levelValue);
    ++talentPrstData->upgradeCount;
    // The balance stops at 0: 3 stars against a cost of 5 leave 0, not -2.
    commonModel->SetStarCount(std::max(0, commonModel->StarCount() - def.costStars));
    talentPrstData->Save();
}

void TalentModel::UpgradeTalentSkill(int32_t skillId, int32_t costStars) {
    TalentService::GetInstance().UpgradeTalentSkill(skillId, costStars);
}
