/*
 * Replaces the hub with one that performs nothing and writes down what it was asked. Actions
 * append a text line to calls, getters return public fields that a test sets directly, and the
 * event accessors hand out the hub's own events so that a test can raise them. Register makes it
 * reachable through GameContext without giving up ownership, so whoever holds the hub must keep it
 * alive until Unregister.
 */
#pragma once

// The hub as the screen binder reaches it: each call is kept as a line, the switches are plain values.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GameContext.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/NavigationBar.h"

namespace hubtest {

class RecordingHub : public IHubGameController {
public:
    // In call order and never cleared here, so a test that wants only later calls has to clear it
    // or remember the size.
    std::vector<std::string> calls;
    // The setters below only record and leave these values alone: after SetMusicState(false)
    // GetMusicState still returns true until the test changes music itself.
    bool music = true, sound = true, shake = true, showDmg = true;
    std::string language = "en";
    Veltrane::BattleCore::EnergyEvent energyTime;
    Veltrane::BattleCore::NavigateViewStateEvent navState;
    Veltrane::BattleCore::ViewBadgeStateEvent badge;
    Veltrane::BattleCore::ChangeNavigationByEvent changeNav;

    void Register() {
        GameContext::Register<IHubGameController>(GameContext::Unowned<IHubGameController>(this));
    }
    // Static because it clears the interface's registration and needs no particular hub.
    static void Unregister() { GameContext::Unregister<IHubGameController>(); }

    bool GetMusicState() override { return music; }
    void SetMusicState(bool v) override { Note("SetMusicState", v); }
    bool GetSoundState() override { return sound; }
    void SetSoundState(bool v) override { Note("SetSoundState", v); }
    bool GetShakeState() override { return shake; }
    void SetShakeState(bool v) override { Note("SetShakeState", v); }
    bool GetShowDmgState() override { return showDmg; }
    void SetShowDmgState(bool v) override { Note("SetShowDmgState", v); }
    std::string GetLanguage() override { return language; }
    void SetLanguage(const std::string& id) override { calls.push_back("SetLanguage " + id); }
    void ShowBackdoorView() override { calls.push_back("ShowBackdoorView"); }
    void ReturnFromSettleView() override { calls.push_back("ReturnFromSettleView"); }
    void RestartFromSettleView() override { calls.push_back("RestartFromSettleView"); }
    void EnterBattle() override { calls.push_back("EnterBattle"); }
    // Both flags are written as 1 or 0, so true and false give "ChangeNavigationBarState 1 0". The
    // answer is true whatever is passed.
    bool ChangeNavigationBarState(bool a, bool b) override {
        calls.push_back("ChangeNavigationBarState " + std::to_string(a) + " " + std::to_string(b));
        return true;
    }
    // Keeps only the number of bundles, such as "ShowRewardWindow 2"; their content and the source
    // leave no mark.
    void ShowRewardWindow(const std::vector<QVConfig::ItemDropBundle>& bundles, GetRewardSource) override {
        calls.push_back("ShowRewardWindow " + std::to_string(bundles.size()));
    }
    void HandleStarPlusBtnClick() override { calls.push_back("HandleStarPlusBtnClick"); }
    void HandleDiamondPlusBtnClick() override { calls.push_back("HandleDiamondPlusBtnClick"); }
    void HandleEnergyPlusBtnClick() override { calls.push_back("HandleEnergyPlusBtnClick"); }
    void HandleSettingBtnClick() override { calls.push_back("HandleSettingBtnClick"); }
    void HandleMailBtnClick() override { calls.push_back("HandleMailBtnClick"); }
    void HandleNavigateTabValueChanged(int32_t index) override {
        calls.push_back("HandleNavigateTabValueChanged " + std::to_string(index));
    }
    // This accessor returns a reference and the next one a pointer, but both lead to members of
    // this hub, so they are valid only as long as it lives.
    Veltrane::BattleCore::EnergyEvent& onEnergyRcvrTimeUpdate() override { return energyTime; }
    Veltrane::BattleCore::NavigateViewStateEvent* onNavigateViewStateChanged() override { return &navState; }
    // The key is kept and the arguments are dropped, so two tips that differ only in their
    // arguments give equal lines.
    void ShowTipsText(const std::string& key, const std::vector<std::any>&) override {
        calls.push_back("ShowTipsText " + key);
    }
    // The parts are joined by single spaces: levels 3 and 4 with "a" and "b" give
    // "ShowPlayerUpgradeView 3 4 a b". An empty trigger leaves two spaces in a row.
    void ShowPlayerUpgradeView(int32_t oldLv, int32_t newLv, const std::string& trigger,
                               const std::string& cur) override {
        calls.push_back("ShowPlayerUpgradeView " + std::to_string(oldLv) + " " + std::to_string(newLv) + " " +
                        trigger + " " + cur);
    }
    void ShowAchieveRewardView(const std::string& trigger, const std::string& cur, int32_t scene) override {
        calls.push_back("ShowAchieveRewardView " + trigger + " " + cur + " " + std::to_string(scene));
    }
    Veltrane::BattleCore::ViewBadgeStateEvent& onViewBadgeStageChanged() override { return badge; }
    Veltrane::BattleCore::ChangeNavigationByEvent& changeNavigationByEvent() override { return changeNav; }

private:
    // A bool turns into 1 or 0, so switching the sound off reads "SetSoundState 0".
    void Note(const std::string& op, bool v) { calls.push_back(op + " " + std::to_string(v)); }
};

// Only creates the hub. The caller still has to call Register, and must hold the pointer while the
// hub is registered.
inline std::shared_ptr<RecordingHub> MakeHub() { return std::make_shared<RecordingHub>(); }

}  // namespace hubtest
