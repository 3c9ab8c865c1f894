/*
 * Stands in for the stage's game controller and opens no view: its overrides append a line to
 * calls, and some also keep an argument or raise a counter. A test lets stage code call it, then
 * reads the lists or asks Count; Reset starts a new phase. The side lists fill in step with calls,
 * so the n-th entry of victoryRewards belongs to the n-th ShowBattleVictoryView line.
 */
#pragma once

// A game controller for the stage side's tests: every call is recorded as one line of text in call order
// ("PlaySound 7", "ShowBattleRevivalView 1 0.5"), with the arguments a test may want to inspect kept
// whole beside it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/text/Format.h"
#include "stage/IGameController.h"

namespace testsupport {

class RecordingStageGameController : public IStageGameController {
public:
    std::vector<std::string> calls;
    std::vector<std::vector<QVConfig::ItemDropBundle>> victoryRewards;
    std::vector<SkillPtr> doubleSkills;
    std::vector<int32_t> badges;
    int32_t guideSettles = 0;

    // How many recorded calls start with the text (an operation name, or a name and its arguments).
    int32_t Count(const std::string& prefix) const {
        // The match is by characters, not by words: with "PlaySound 7" and "PlaySound 70"
        // recorded, the text "PlaySound 7" counts 2. An empty text matches each line and gives
        // calls.size().
        int32_t n = 0;
        for (const std::string& call : calls)
            if (call.compare(0, prefix.size(), prefix) == 0) ++n;
        return n;
    }
    // Clears what was recorded but leaves onFailedView in place, so a hook set before Reset still
    // runs after it.
    void Reset() {
        calls.clear();
        victoryRewards.clear();
        doubleSkills.clear();
        badges.clear();
        guideSettles = 0;
    }

    // IGameController
    void OnViewBadgeStageChanged(int32_t viewBadgeFlags) override {
        badges.push_back(viewBadgeFlags);
        calls.push_back(engine::Format("OnViewBadgeStageChanged {0}", viewBadgeFlags));
    }
    void ShowTipsText(const std::string& key) override { calls.push_back("ShowTipsText " + key); }
    void ShowRewardWindowByViewInfos(const std::vector<QVConfig::ItemViewInfo>& infos,
                                     int32_t source) override {
        // The line holds the number of infos, not their contents: three infos from source 2 give
        // "ShowRewardWindowByViewInfos 3 2".
        calls.push_back(engine::Format("ShowRewardWindowByViewInfos {0} {1}", infos.size(), source));
    }
    void HandleGuideForSettleBattle(IBattleData&) override {
        ++guideSettles;
        calls.push_back("HandleGuideForSettleBattle");
    }

    // IStageGameController
    void EnterBattle() override { calls.push_back("EnterBattle"); }
    void ShowBattleEquipView() override { calls.push_back("ShowBattleEquipView"); }
    void ShowBattleShopView() override { calls.push_back("ShowBattleShopView"); }
    void ShowBattleRevivalView(bool flag, float revivalHpPct) override {
        // The flag is turned into 1 or 0 here, so the line does not depend on how Format would
        // write a bool.
        calls.push_back(engine::Format("ShowBattleRevivalView {0} {1}", flag ? 1 : 0, revivalHpPct));
    }
    void ShowBattleSkillDoubleView(int32_t doubleCardId, SkillPtr doubleSkill) override {
        doubleSkills.push_back(doubleSkill);
        calls.push_back(engine::Format("ShowBattleSkillDoubleView {0}", doubleCardId));
    }
    void ShowBattleSkillView(RewardSource source) override {
        calls.push_back(engine::Format("ShowBattleSkillView {0}", static_cast<int32_t>(source)));
    }
    void ShowBattleVictoryView(const std::vector<QVConfig::ItemDropBundle>& stageRewardItems) override {
        // The list is copied, since the caller's may be gone by the time the test looks; the line
        // has just its size, so an empty reward reads "ShowBattleVictoryView 0".
        victoryRewards.push_back(stageRewardItems);
        calls.push_back(engine::Format("ShowBattleVictoryView {0}", stageRewardItems.size()));
    }
    // Called as the failed view opens, while the stage holds the lost battle.
    std::function<void()> onFailedView;
    void ShowBattleFailedView() override {
        // The line goes in before the hook runs, so a hook that looks at calls already finds it;
        // an unset hook is skipped.
        calls.push_back("ShowBattleFailedView");
        if (onFailedView) onFailedView();
    }
    void ShowBattleView() override { calls.push_back("ShowBattleView"); }
    void ShowRateWindow(int32_t battleWinStageId, int32_t newUnlockStageID,
                        const std::string& triggerScreenId, const std::string& curScreenId) override {
        calls.push_back(engine::Format("ShowRateWindow {0} {1} {2} {3}", battleWinStageId, newUnlockStageID,
                                       triggerScreenId, curScreenId));
    }
    void ShowStageUnlockView(const StageData::Conf& stage, const std::string& triggerScreenId,
                             const std::string& curScreenId) override {
        // Of the stage only the id goes into the line; the rest of the conf is not kept.
        calls.push_back(
            engine::Format("ShowStageUnlockView {0} {1} {2}", stage.id, triggerScreenId, curScreenId));
    }
    void ShowSweepView(int32_t activityId) override {
        calls.push_back(engine::Format("ShowSweepView {0}", activityId));
    }
    void PlaySound(int32_t id) override { calls.push_back(engine::Format("PlaySound {0}", id)); }
    void PreLoadSound(int32_t id) override { calls.push_back(engine::Format("PreLoadSound {0}", id)); }
    void ActiveCameraCulling(bool isOn) override {
        calls.push_back(engine::Format("ActiveCameraCulling {0}", isOn ? 1 : 0));
    }
    void EnterTugScene() override { calls.push_back("EnterTugScene"); }
    void ExitTugScene() override { calls.push_back("ExitTugScene"); }
};

}  // namespace testsupport
