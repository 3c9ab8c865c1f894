/*
 * Stands between the stage and its game controller and passes each call along, adding a callback
 * at three of them: the battle view, the victory view and the failed view. The controller behind
 * it is fetched through a function on each call, so it may appear, change or go away between
 * calls. When there is none, the call is dropped but the callbacks still run. A method added to
 * the interface needs its own forward here to reach the controller behind.
 */
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "stage/IGameController.h"

namespace arclane {

// In front of the stage's game controller (the hub, or the headless pilot): every call goes on to it
// unchanged, resolved each time; the battle window's opening counts a battle and a settlement window's
// opening is told before the window opens, while the stage still holds the settled battle's data.
// Registered before the boot, so the stage finds it from its first battle on.
class BattleWatch : public IStageGameController {
public:
    using Inner = std::function<IStageGameController*()>;
    // The inner function is called without a check, so it must hold a callable, although that
    // callable may answer null. Either callback may be left empty.
    BattleWatch(Inner inner, std::function<void()> onBattleShown, std::function<void(bool)> onSettled)
        : inner_(std::move(inner)),
          onBattleShown_(std::move(onBattleShown)),
          onSettled_(std::move(onSettled)) {}

    // This is the pattern of the plain forwards: one lookup, whose answer is tested and used at
    // once. Nothing is queued for a controller that turns up later.
    void OnViewBadgeStageChanged(int32_t stage) override {
        if (auto* gc = inner_()) gc->OnViewBadgeStageChanged(stage);
    }
    void ShowTipsText(const std::string& key) override {
        if (auto* gc = inner_()) gc->ShowTipsText(key);
    }
    void ShowRewardWindowByViewInfos(const std::vector<QVConfig::ItemViewInfo>& infos,
                                     int32_t source) override {
        if (auto* gc = inner_()) gc->ShowRewardWindowByViewInfos(infos, source);
    }
    // The battle data goes on by reference, so changes the inner controller makes to it reach the
    // stage.
    void HandleGuideForSettleBattle(IBattleData& data) override {
        if (auto* gc = inner_()) gc->HandleGuideForSettleBattle(data);
    }
    void EnterBattle() override {
        if (auto* gc = inner_()) gc->EnterBattle();
    }
    void ShowBattleEquipView() override {
        if (auto* gc = inner_()) gc->ShowBattleEquipView();
    }
    void ShowBattleShopView() override {
        if (auto* gc = inner_()) gc->ShowBattleShopView();
    }
    void ShowBattleRevivalView(bool flag, float revivalHpPct) override {
        if (auto* gc = inner_()) gc->ShowBattleRevivalView(flag, revivalHpPct);
    }
    // The skill pointer arrives by value, so this method owns its copy and can move it on.
    void ShowBattleSkillDoubleView(int32_t doubleCardId, SkillPtr doubleSkill) override {
        if (auto* gc = inner_()) gc->ShowBattleSkillDoubleView(doubleCardId, std::move(doubleSkill));
    }
    void ShowBattleSkillView(RewardSource source) override {
        if (auto* gc = inner_()) gc->ShowBattleSkillView(source);
    }
    // True stands for a won battle. The callback runs before the lookup, so if it replaces the
    // controller, this same call already goes to the new one.
    void ShowBattleVictoryView(const std::vector<QVConfig::ItemDropBundle>& stageRewardItems) override {
        if (onSettled_) onSettled_(true);
        if (auto* gc = inner_()) gc->ShowBattleVictoryView(stageRewardItems);
    }
    // False stands for a lost battle; the order is the same as for a victory.
    void ShowBattleFailedView() override {
        if (onSettled_) onSettled_(false);
        if (auto* gc = inner_()) gc->ShowBattleFailedView();
    }
    // The callback runs once per call with no check for repeats, so showing the view twice for one
    // battle reports it twice.
    void ShowBattleView() override {
        if (onBattleShown_) onBattleShown_();
        if (auto* gc = inner_()) gc->ShowBattleView();
    }
    void ShowRateWindow(int32_t battleWinStageId, int32_t newUnlockStageID,
                        const std::string& triggerScreenId, const std::string& curScreenId) override {
        if (auto* gc = inner_())
            gc->ShowRateWindow(battleWinStageId, newUnlockStageID, triggerScreenId, curScreenId);
    }
    void ShowStageUnlockView(const StageData::Conf& stage, const std::string& triggerScreenId,
                             const std::string& curScreenId) override {
        if (auto* gc = inner_()) gc->ShowStageUnlockView(stage, triggerScreenId, curScreenId);
    }
    void ShowSweepView(int32_t activityId) override {
        if (auto* gc = inner_()) gc->ShowSweepView(activityId);
    }
    void PlaySound(int32_t id) override {
        if (auto* gc = inner_()) gc->PlaySound(id);
    }
    void PreLoadSound(int32_t id) override {
        if (auto* gc = inner_()) gc->PreLoadSound(id);
    }
    void ActiveCameraCulling(bool isOn) override {
        if (auto* gc = inner_()) gc->ActiveCameraCulling(isOn);
    }
    void EnterTugScene() override {
        if (auto* gc = inner_()) gc->EnterTugScene();
    }
    void ExitTugScene() override {
        if (auto* gc = inner_()) gc->ExitTugScene();
    }

private:
    // Kept as a function and not as a pointer, so no controller address is held from one call to
    // the next.
    Inner inner_;
    std::function<void()> onBattleShown_;
    std::function<void(bool)> onSettled_;
};

}  // namespace arclane
