/*
 * Runs one local BattleData through the opening of a battle with no scene behind it: bind the
 * models, choose a stage, prepare and start it, set up the player, collect items, take a skill and
 * save. Each step builds on the state the earlier ones left in that object, so the order matters.
 * The printed line reads the battle from the object but the record from the model.
 */
#include "main/SampleBattleState.h"

#include <cstdio>
#include <string>

#include "config/StageConfig.h"
#include "data/BattleModel.h"
#include "foundation/GameContext.h"
#include "stage/BattleData.h"

namespace arclane {

using Veltrane::Data::ItemType;

void PrepareSampleBattleState() {
    BattleData data;
    data.ResolveInjectedMembers();
    // The table must hold an entry, because begin() is dereferenced below to pick the stage.
    if (!data.stageConfig || data.stageConfig->stageDic.empty() || !data.battleModel) {
        std::printf("arclane: battle state: no sample stage or battle model to prepare it over\n");
        return;
    }
    data.currStageType = StageData::StageType::Normal;
    data.currStageConf = data.stageConfig->stageDic.begin()->second;
    data.PrepareStageData();
    data.InitStage(nullptr);
    // The fighter comes with the battle scene; the set-up without one makes the selectors and layers.
    data.InitPlayer(nullptr);
    data.AcquireItem(ItemType::Exp, 40, nullptr);
    data.AcquireItem(ItemType::BattleStar, 5, nullptr);

    BattleData::SkillDic offer;
    data.SelectBattleSkills(3, 0, offer);
    std::string taken = "none";
    if (!offer.empty()) {
        const auto [cardId, skill] = *offer.begin();
        data.UseBattleSkill(cardId, skill, false, false);
        taken = "card " + std::to_string(cardId) + " (skill " + std::to_string(skill->id) + ")";
    }
    data.SaveBattlingData(true);

    const auto model =
        GameContext::Main().Contains<BattleModel>() ? GameContext::Retrieve<BattleModel>() : nullptr;
    // The record counts as saved only when it names this stage, so one left by another stage does
    // not pass.
    const bool saved =
        model && model->HasBattlingStage() && model->GetBattlingData().stageId == data.currStageId;
    // The wave index counts from zero, so index 0 prints as wave 1.
    std::printf(
        "arclane: battle state: stage %d, %d waves, wave %d, level %d, exp %d, battle stars %d, skill offer "
        "of "
        "%zu cards, took %s, %zu used; battling record %s\n",
        data.currStageId, data.waveTotals, data.currWaveIndex + 1, data.currLevel(),
        data.ItemCount(ItemType::Exp), data.ItemCount(ItemType::BattleStar), offer.size(), taken.c_str(),
        data.GetUsedSkills().size(), saved ? "saved" : "not saved");
}

}  // namespace arclane
