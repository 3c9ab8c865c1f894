#pragma once

// The hub as the screens reach it, recorded: its game controller (IHubGameController) with the tips it was
// asked for, and the pop-up queue (IPopScreenController). Both stand in for the hub's controller wherever a
// screen test needs one; register them for a test's body with ContextDouble, or Register() for a fixture.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GameContext.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/IPopScreenController.h"
#include "ui/framework/frame/NavigationBar.h"

namespace testsupport {

// The hub's game controller: each call is a line in `calls`; each tip also in `tips` as TipLine has it.
class HubRecorder : public IHubGameController {
public:
    std::vector<std::string> calls;
    std::vector<std::string> tips;
    bool music = true, sound = true, shake = true, showDmg = true;
    std::string language = "en";
    Veltrane::BattleCore::EnergyEvent energyTime;
    Veltrane::BattleCore::NavigateViewStateEvent navState;
    Veltrane::BattleCore::ViewBadgeStateEvent badge;
    Veltrane::BattleCore::ChangeNavigationByEvent changeNav;

    // A tip as one line: its key, then each argument the tips format ("Main_StartgameLimited 3").
    static std::string TipLine(const std::string& key, const std::vector<std::any>& args) {
        std::string line = key;
        for (const std::any& a : args) {
            if (const auto* i = std::any_cast<int32_t>(&a)) line += " " + std::to_string(*i);
            if (const auto* l = std::any_cast<int64_t>(&a)) line += " " + std::to_string(*l);
            if (const auto* s = std::any_cast<std::string>(&a)) line += " " + *s;
        }
        return line;
    }

    void Register() { GameContext::Register<IHubGameController>(GameContext::Unowned<IHubGameController>(this)); }
    static void Unregister() { GameContext::Unregister<IHubGameController>(); }

    void SetMusicState(bool v) override { Note("SetMusicState", v); }
    bool GetMusicState() override { return music; }
    void SetSoundState(bool v) override { Note("SetSoundState", v); }
    bool GetSoundState() override { return sound; }
    void SetShakeState(bool v) override { Note("SetShakeState", v); }
    bool GetShakeState() override { return shake; }
    void SetShowDmgState(bool v) override { Note("SetShowDmgState", v); }
    bool GetShowDmgState() override { return showDmg; }
    void SetLanguage(const std::string& code) override { calls.push_back("SetLanguage " + code); }
    std::string GetLanguage() override { return language; }
    void EnterBattle() override { calls.push_back("EnterBattle"); }
    void ReturnFromSettleView() override { calls.push_back("ReturnFromSettleView"); }
    void RestartFromSettleView() override { calls.push_back("RestartFromSettleView"); }
    void HandleStarPlusBtnClick() override { calls.push_back("HandleStarPlusBtnClick"); }
    void HandleDiamondPlusBtnClick() override { calls.push_back("HandleDiamondPlusBtnClick"); }
    void HandleEnergyPlusBtnClick() override { calls.push_back("HandleEnergyPlusBtnClick"); }
    void HandleSettingBtnClick() override { calls.push_back("HandleSettingBtnClick"); }
    void HandleMailBtnClick() override { calls.push_back("HandleMailBtnClick"); }
    void HandleNavigateTabValueChanged(int32_t index) override {
        calls.push_back("HandleNavigateTabValueChanged " + std::to_string(index));
    }
    bool ChangeNavigationBarState(bool info, bool nav) override {
        calls.push_back("ChangeNavigationBarState " + std::to_string(info) + " " + std::to_string(nav));
        return true;
    }
    void ShowBackdoorView() override { calls.push_back("ShowBackdoorView"); }
    void ShowRewardWindow(const std::vector<QVConfig::ItemDropBundle>& bundles, GetRewardSource) override {
        calls.push_back("ShowRewardWindow " + std::to_string(bundles.size()));
    }
    void ShowTipsText(const std::string& key, const std::vector<std::any>& args) override {
        calls.push_back("ShowTipsText " + key);
        tips.push_back(TipLine(key, args));
    }
    void ShowPlayerUpgradeView(int32_t oldLv, int32_t newLv, const std::string& triggerScreenId,
                               const std::string& curScreenId) override {
        calls.push_back("ShowPlayerUpgradeView " + std::to_string(oldLv) + " " + std::to_string(newLv) + " " +
                        triggerScreenId + " " + curScreenId);
    }
    void ShowAchieveRewardView(const std::string& triggerScreenId, const std::string& curScreenId,
                               int32_t displayScene) override {
        calls.push_back("ShowAchieveRewardView " + triggerScreenId + " " + curScreenId + " " +
                        std::to_string(displayScene));
    }
    Veltrane::BattleCore::ViewBadgeStateEvent& onViewBadgeStageChanged() override { return badge; }
    Veltrane::BattleCore::EnergyEvent& onEnergyRcvrTimeUpdate() override { return energyTime; }
    Veltrane::BattleCore::NavigateViewStateEvent* onNavigateViewStateChanged() override { return &navState; }
    Veltrane::BattleCore::ChangeNavigationByEvent& changeNavigationByEvent() override { return changeNav; }

private:
    void Note(const std::string& op, bool v) { calls.push_back(op + " " + std::to_string(v)); }
};

// The pop-up queue: every request, queued or opened at once, in order; `pending` is what it answers when
// asked whether the current screen has a window waiting.
class PopQueueRecorder : public Veltrane::IPopScreenController {
public:
    struct Request {
        std::string screenId;
        std::shared_ptr<Ombrel::UIFramework::IScreenProperties> properties;
        std::string triggerScreenId;
        std::string curScreenId;
    };
    std::vector<Request> requests;
    bool pending = false;

    void Init() override {}
    void ShowPopScreenFromQueue(const std::string& screenId,
                                std::shared_ptr<Ombrel::UIFramework::IScreenProperties> screenProperties,
                                const std::string& triggerScreenId, const std::string& curScreenId) override {
        requests.push_back({screenId, std::move(screenProperties), triggerScreenId, curScreenId});
    }
    bool CurScreenHasWindowToShow() const override { return pending; }
};

}  // namespace testsupport
