// The stops of a battle for the player's choices: skill cards, double and multi offers, endless-mode
// equipment and shop, the fighter's revival; and the actions the battle screens are handed: the forced
// failure, the skill releases, the enter-battle action and the end of the guide stage.

#include <algorithm>
#include <utility>
#include <vector>

#include "battle/actors/ActorObject.h"
#include "battle/actors/BackgroundManager.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BattleViewportController.h"
#include "battle/actors/BulletManager.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/UltimateSkillData.h"
#include "battle/core/BattleExtensions.h"
#include "config/GameConst.h"
#include "config/OtherConfig.h"
#include "engine/core/Time.h"
#include "foundation/GameContext.h"
#include "stage/BattleData.h"
#include "stage/BattleViewConst.h"
#include "stage/IGameController.h"
#include "stage/IStageUIFrame.h"
#include "stage/LevelSelectProperties.h"
#include "stage/StageController.h"
#include "stage/StageWeatherHandler.h"

namespace {

// The reward actions below test and close their panels through these two helpers, so a stage
// without a UI frame reads as having no panel open and the reward itself still takes effect.
bool IsPanelOpen(const StageController& controller, std::string_view id) {
    const IStageUIFrame* frame = controller.uiFrame();
    return frame != nullptr && frame->IsPanelOpen(std::string(id));
}

void HidePanel(const StageController& controller, std::string_view id) {
    if (IStageUIFrame* frame = controller.uiFrame()) frame->HidePanel(std::string(id));
}

int32_t SkillIdOf(const IBattleSkillSelector::SkillPtr& skill) { return skill != nullptr ? skill->id : 0; }

// Both the least power a release needs and the amount it takes: 99.5 points are refused, while 130
// pass the test and 100 of them are consumed.
constexpr float kUltimatePowerCost = 100.0f;
constexpr float kMegaBombClearRadius = 1.3f;

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The reward states

void StageController::ApplyPrepareSkillSelectState(RewardSource rwdSource) {
    // Stops the field for a choice, and whoever leaves the choice has to undo it.
    // ApplyNormalState, ApplyWaveEnteringState and the surprise branch of UpdateWaitSkillSelect
    // set isRun and lift the managers' pause again; after a start choice the Ready block of
    // UpdateState does so.
    if (BulletManager* bullets = bulletManager()) bullets->ClearAllBullets(true);
    if (BackgroundManager* bg = bgManager()) bg->isRun = false;
    // The units keep moving behind the choice.
    SetManagersPause(true);
    // Has to come after the general pause; in the reverse order the pause would have the last
    // word.
    if (BattleUnitManager* units = unitManager()) units->SetPause(false);
    SetCurrRewardSource(rwdSource);
    prepareSkillTimer = 0.0f;
}

void StageController::UpdatePrepareSkillSelect() {
    // Runs once a frame while the state lasts. A source other than Normal is marked finished on
    // the first call and moves on to WaitSkillSelect within it; a level-up waits until the timer
    // reaches prepareSkillDur. With a duration of 0.5 and frames of 0.2 the third call passes, its
    // 0.6 cut back to 0.5.
    if (!IsStateFinished(StageState::PrepareSkillSelect)) {
        if (currRewardSource() != RewardSource::Normal) {
            MarkStateFinished(StageState::PrepareSkillSelect);
        } else {
            // A level-up pauses the game first; the pause runs on real time, as the game time may be slowed.
            prepareSkillTimer += engine::Time::unscaledDeltaTime();
            if (prepareSkillTimer >= prepareSkillDur) {
                prepareSkillTimer = prepareSkillDur;
                MarkStateFinished(StageState::PrepareSkillSelect);
            }
        }
    }
    if (!IsStateFinished(StageState::PrepareSkillSelect)) return;
    EnterState(StageState::WaitSkillSelect);
    ApplyWaitSkillSelectState();
}

void StageController::ApplyWaitSkillSelectState() {
    IStageGameController* controller = gameController();
    if (IsNormalStage() || IsTowerStage() || IsWorldBossStage()) {
        if (controller != nullptr) controller->ShowBattleSkillView(currRewardSource());
    } else if (IsInfiniteStage()) {
        // An infinite stage opens the shop for a Store wave and the equipment offer for its other
        // sources, the start choice included. The battle is saved before the shop opens and once
        // more when UpdateWaitSkillSelect leaves it.
        if (currRewardSource() == RewardSource::Store) {
            battleData->SaveBattlingData(true);
            if (controller != nullptr) controller->ShowBattleShopView();
        } else {
            ApplyWaitEquipSelectState();
        }
    } else {
        // Other stage kinds have nothing to offer here, so the state is finished at once.
        // UpdateState tests WaitSkillSelect right after PrepareSkillSelect and passes it in the
        // same frame.
        MarkStateFinished(StageState::WaitSkillSelect);
    }
}

void StageController::ApplyWaitEquipSelectState() {
    if (IStageGameController* controller = gameController()) controller->ShowBattleEquipView();
}

void StageController::UpdateWaitSkillSelect() {
    // Waits for a finish action below to mark the state, then leaves by the source the choice was
    // opened with. The current reward source must therefore stay as ApplyPrepareSkillSelectState
    // set it until this has run.
    if (!IsStateFinished(StageState::WaitSkillSelect)) return;
    switch (currRewardSource()) {
        case RewardSource::Normal:
            battleData->SaveBattlingData(true);
            // Level-ups are paid one choice at a time: while the count is 1 or more the state goes
            // back to PrepareSkillSelect, and the next wave or event comes once it is down to 0.
            if (battleData->waveLevelUpCount >= 1) {
                EnterState(StageState::PrepareSkillSelect);
                ApplyPrepareSkillSelectState(RewardSource::Normal);
            } else if (!battleData->hasNextWaveParkourEvent() || isEnterBattleEvent) {
                EnterState(StageState::WaveEntering);
                ApplyWaveEnteringState();
            } else {
                EnterState(StageState::PrepareEventSelect);
                if (const WaveConf* next = nextWaveConf())
                    ApplyPrepareEventSelectState(*next, currWaveIndex() + 1);
            }
            break;
        case RewardSource::Drop:
            // A picked-up reward item interrupts a running wave, so the stage returns to Normal
            // without CommitWave, and the wave's elapsed time and batches go on from where they
            // stood.
            SetCurrState(StageState::Normal);
            ApplyNormalState();
            break;
        case RewardSource::Ready:
        case RewardSource::ReadyMultiChoose:
            GoToReady();
            break;
        case RewardSource::Surprise:
        case RewardSource::MultiChoose:
        case RewardSource::Store:
            battleData->SaveBattlingData(true);
            // The wave's report and factories are closed first. FinishSurpriseWave then starts the
            // cabin exit and the scroll, and UpdateState waits for both in WaveFinishing before it
            // takes the next step.
            HandleSurpriseWaveFinish();
            EnterState(StageState::WaveFinishing);
            if (BackgroundManager* bg = bgManager()) bg->isRun = true;
            SetManagersPause(false);
            FinishSurpriseWave();
            if (weatherHandler) weatherHandler->SetDisplayWeather(true);
            break;
    }
}

// ---------------------------------------------------------------------------------------------------------
// The panels' finish actions

bool StageController::FinishSkillReward(int32_t cardId, SkillPtr skillDef) {
    // Returns true when a double offer has taken the panel's place; the state then stays
    // unfinished until FinishDoubleSkillReward or SkipDoubleSkillReward marks it. On false the
    // mark is already set. The first card is applied before a second one is looked for.
    battleData->UseBattleSkill(cardId, skillDef, false, true);
    ++battleData->showDoubleBtnCount;
    playerReward.Invoke(currStageId(), SkillIdOf(skillDef));
    if (IsPanelOpen(*this, BattleViewConst::BATTLE_REWARD_POP))
        HidePanel(*this, BattleViewConst::BATTLE_REWARD_POP);
    else if (IsPanelOpen(*this, BattleViewConst::BATTLE_REWARD_SURP_POP))
        HidePanel(*this, BattleViewConst::BATTLE_REWARD_SURP_POP);
    // Taking a double offer sets the count back to 0; skipping it, or finding no second card, does
    // not, so the next pick is over the threshold again and tries once more. A surprise pick
    // raises the count but opens no offer itself.
    if (currRewardSource() != RewardSource::Surprise && skillDef != nullptr &&
        battleData->showDoubleBtnCount >= GameConst::SHOW_DOUBLE_REWARD_BTN_COUNT) {
        int32_t doubleCardId = -1;
        SkillPtr doubleSkill;
        battleData->SelectBattleSkill(skillDef->kindId, doubleCardId, doubleSkill);
        if (doubleCardId >= 0 && doubleSkill != nullptr) {
            if (IStageGameController* controller = gameController())
                controller->ShowBattleSkillDoubleView(doubleCardId, doubleSkill);
            return true;
        }
    }
    MarkStateFinished(StageState::WaitSkillSelect);
    return false;
}

void StageController::FinishDoubleSkillReward(int32_t cardId, SkillPtr skillDef) {
    battleData->UseBattleSkill(cardId, skillDef, false, true);
    battleData->showDoubleBtnCount = 0;
    playerReward.Invoke(currStageId(), SkillIdOf(skillDef));
    HidePanel(*this, BattleViewConst::BATTLE_REWARD_DOUBLE_POP);
    MarkStateFinished(StageState::WaitSkillSelect);
}

void StageController::SkipDoubleSkillReward() {
    HidePanel(*this, BattleViewConst::BATTLE_REWARD_DOUBLE_POP);
    MarkStateFinished(StageState::WaitSkillSelect);
}

void StageController::FinishMultiSkillReward(const SkillDic& skills, const std::string& closeViewName) {
    // The picks are applied by skill id, not by card id, so a set with distinct ids gives the same
    // sequence however it was collected. Card 2 with skill 30 and card 5 with skill 10 are used as
    // 5, then 2. A null skill counts as id 0, and equal ids keep the order of the container.
    std::vector<std::pair<int32_t, SkillPtr>> picks;
    for (const auto& [cardId, skill] : skills) picks.emplace_back(cardId, skill);
    std::stable_sort(picks.begin(), picks.end(),
                     [](const auto& a, const auto& b) { return SkillIdOf(a.second) < SkillIdOf(b.second); });
    for (const auto& [cardId, skill] : picks) {
        battleData->UseBattleSkill(cardId, skill, false, false);
        playerReward.Invoke(currStageId(), SkillIdOf(skill));
    }
    // One save after the loop covers the whole set; a save inside it could record the battle with
    // part of the picks.
    battleData->SaveBattlingData(false);
    HidePanel(*this, closeViewName);
    MarkStateFinished(StageState::WaitSkillSelect);
}

void StageController::FinishEquipReward(const CompEntity& compEntity) {
    if (IsPanelOpen(*this, BattleViewConst::INFINITE_BATTLE_REWARD_POP))
        HidePanel(*this, BattleViewConst::INFINITE_BATTLE_REWARD_POP);
    // An offer of nothing is confirmed empty: the battle goes on without a new piece.
    if (compEntity.id != 0 || compEntity.compId != 0) battleData->UseEquipEntity(compEntity, true);
    MarkStateFinished(StageState::WaitSkillSelect);
}

void StageController::FinishBattleShop() { MarkStateFinished(StageState::WaitSkillSelect); }

void StageController::AcquireSkillRewardItem() {
    TraceReason("reward item picked up");
    EnterState(StageState::PrepareSkillSelect);
    ApplyPrepareSkillSelectState(RewardSource::Drop);
}

// ---------------------------------------------------------------------------------------------------------
// Revival

void StageController::OnBattleUnitRevival(BattleUnit* battleUnit) {
    PlayerAircraft* fighter = battleData->currPlayer.get();
    // The runner's revival ends its course as lost.
    if (battleUnit != nullptr && battleUnit == battleData->currActor.get()) {
        // Outside the running course the runner's revival is ignored, so a late call cannot finish
        // the event a second time.
        if (GetCurrState() != StageState::EventInProgress) return;
        battleUnit->SetState(BattleUnit::State::Ready);
        EnterState(StageState::EventFinished);
        ApplyParkourEventFinishedState(false);
        return;
    }
    if (battleUnit == nullptr || battleUnit != fighter) return;
    const SpecialAttr& special = BattleExtensions::GetSpecialAttr(*fighter);
    const int32_t extra = special.extraRevivalCount;
    const int32_t used = fighter->revivalCount;
    const bool tower = IsTowerStage();
    // Besides the extra revivals every stage but a tower offers one standard revival.
    const int32_t left = tower ? extra - used : extra + 1 - used;
    bool flag = false;
    float revivalHpPct = 1.0f;
    // The extra revivals are used up first and the standard one comes last. With extra 2 on a
    // normal stage, used 0 and 1 give flag true and the extra revival's hp share, used 2 leaves
    // flag false with full hp, and used 3 makes left 0 and destroys the fighter. In a tower used 2
    // already ends it, as left is then 0.
    if (tower || used != extra) {
        if (left <= 0) {
            fighter->SetState(BattleUnit::State::Destroying);
            return;
        }
        flag = true;
        revivalHpPct = special.extraRevivalHpP > 0.0f ? special.extraRevivalHpP : 1.0f;
    }
    // A world-boss battle opens no revival window: the fighter is destroyed whatever count is
    // left.
    if (IsWorldBossStage()) {
        fighter->SetState(BattleUnit::State::Destroying);
        return;
    }
    EnterState(StageState::WaitRevival);
    ApplyWaitRevivalState(flag, revivalHpPct);
}

void StageController::ApplyWaitRevivalState(bool flag, float revivalHpPct) {
    if (BulletManager* bullets = bulletManager()) bullets->ClearAllBullets(true);
    if (BackgroundManager* bg = bgManager()) bg->isRun = false;
    // The pause holds until RevivalPlayer marks WaitRevival finished; UpdateState then goes back
    // to Normal, and ApplyNormalState lifts it.
    SetManagersPause(true);
    // Deliberate: a battle left in the revival window is not resumed.
    if (battleModel) battleModel->ClearBattlingStage(true);
    if (IStageGameController* controller = gameController())
        controller->ShowBattleRevivalView(flag, revivalHpPct);
}

bool StageController::RevivalPlayer(float revivalHpPct) {
    if (PlayerAircraft* fighter = battleData->currPlayer.get()) fighter->Revival(revivalHpPct);
    MarkStateFinished(StageState::WaitRevival);
    // The battle's record was cleared when the window opened, so it is written again here, after
    // the revival and not before it.
    battleData->SaveBattlingData(false);
    if (battleData->analytics) battleData->analytics->TrackRevive(currStageId());
    return true;
}

bool StageController::DiamondRevivalPlayer() {
    const int32_t cost = GameConst::REVIVAL_COST_DIAMOND;
    IStageGameController* controller = gameController();
    // The order of the tests matters: the spend is tried just when the count covers the cost and
    // both models are there. With a cost of 50 and 49 diamonds nothing is taken and the tip is
    // shown; a refused spend ends the same way, before the tracking and the revival.
    const bool enough = commonModel != nullptr && commonModel->DiamondCount() >= cost;
    // The spend is checked too: a revival is never given for diamonds that were not taken.
    if (!enough || battleModel == nullptr || !battleModel->ConsumeDiamondInBattle(cost)) {
        if (controller != nullptr) controller->ShowTipsText("diamond_not_enough");
        return false;
    }
    if (battleData->analytics)
        battleData->analytics->TrackDiamondCost(
            static_cast<int32_t>(GameConst::DiamondCostPoint::DiamondRevivalPlayer), cost, "");
    RevivalPlayer(1.0f);
    return true;
}

bool StageController::SetStageFailed() {
    TraceReason("given up");
    // UpdateState has no block for Failed, so the state machine rests here once the failure has
    // been applied.
    SetCurrState(StageState::Failed);
    ApplyFailedState(FailedReason::ForceExit);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Skills and the start control

void StageController::ReleaseUltimateSkill(UltimateSkillData* skillData) {
    PlayerAircraft* fighter = battleData->currPlayer.get();
    if (skillData == nullptr || fighter == nullptr) return;
    if (skillData->powerPoint < kUltimatePowerCost || fighter->isUltimateSkillReleasing()) return;
    // Asked first, so that a refused release changes neither the time scale, the bullets nor the power.
    if (!fighter->CanReleaseUltimateSkill(*skillData)) return;
    if (BattleViewportController* viewport = vpController()) {
        viewport->ResetTimeScale();
        viewport->SetIsSlow(false);
    }
    if (skillData->def.id == UltimateSkillId::MegaBomb) {
        if (BulletManager* bullets = bulletManager())
            bullets->ClearBullets(fighter->transform()->position(), kMegaBombClearRadius);
        if (BattleViewportController* viewport = vpController())
            viewport->CameraShake(3.0f, CameraShakeLevel::Light);
    }
    battleData->ConsumeUltimateSkillPowerPoint(kUltimatePowerCost);
    // The clip path has to be in the skill data before the fighter receives it below. Without a
    // config or a matching sound the path keeps its earlier value.
    if (otherConfig)
        if (const auto sound = otherConfig->GetSoundTemplate(skillData->def.skillAudioId))
            skillData->soundClipPath = sound->res;
    fighter->ReleaseUltimateSkill(skillData);
}

void StageController::ReleaseActiveSkill(InternalSkillData* skillData) {
    if (PlayerAircraft* fighter = battleData->currPlayer.get()) fighter->ReleaseActiveSkill(skillData);
}

void StageController::HandleEnterBattleAction() {
    // The offset is calculated while the stage is still in Ready; the mark then lets the next
    // UpdateState start the entry.
    if (BattleViewportController* viewport = vpController()) viewport->CalcPlayerOffset();
    MarkStateFinished(StageState::Ready);
}

// ---------------------------------------------------------------------------------------------------------
// The end of the guide stage

void StageController::FinishGuideStage() { StartCoroutine(FinishGuideStageRoutine()); }

engine::Routine StageController::FinishGuideStageRoutine() {
    const int32_t stageId = currStageId();
    if (battleData->analytics) battleData->analytics->TrackGuideStagePassed(stageId);
    // The battle is torn down at the end of the frame, not in the middle of the call that ended
    // the guide, so the frame's remaining updates still find it in place.
    co_yield engine::WaitForEndOfFrame{};
    if (BulletManager* bullets = bulletManager()) {
        bullets->ClearAllBullets(true);
        bullets->SetPause(true);
    }
    battleData->FinishBattle(true);
    if (battleModel) battleModel->ClearBattlingStage(true);
    const int32_t firstStageId = stageConf ? stageConf->GetFirstStageId() : 0;
    if (battleModel) battleModel->SetSelectedStageID(firstStageId);
    ClearStage();
    if (IStageUIFrame* frame = uiFrame())
        frame->OpenWindow(std::string(BattleViewConst::VIEW_LEVEL), LevelSelectProperties{});
    // The level window is already open, so without a conf for the first stage the player stays
    // there. Otherwise SelectStage has to come before EnterBattle, so that the battle entered is
    // the first stage's.
    if (!stageConf) co_return;
    const auto found = stageConf->stageDic.find(firstStageId);
    if (found == stageConf->stageDic.end() || found->second == nullptr) co_return;
    SelectStage(found->second, StageData::StageType::Normal);
    if (IStageGameController* controller = gameController()) controller->EnterBattle();
}
