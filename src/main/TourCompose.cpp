/*
 * Plays a tester's visit to the compose window: it merges one part, tries the quick upgrade, makes
 * a transfer and leaves. VisitCompose opens the window by pressing the controls that lead to it,
 * then passes its controller to the three steps, each working on the parts the one before left.
 * The steps press controls or tap list entries, run the engine until a condition holds or a frame
 * budget ends, and read the outcome from the controller or the equipment model. A step that cannot
 * go on prints why or just returns, and the visit continues; only a failure before the first step
 * makes the visit return false.
 */
#include "main/TourCompose.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/hub/GameController.h"
#include "config/EquipData.h"
#include "config/GameConst.h"
#include "data/CommonModel.h"
#include "config/ItemViewInfo.h"
#include "data/EquipModel.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "foundation/GameContext.h"
#include "main/Host.h"
#include "main/TourSteps.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/framework/list/UIListView.h"
#include "ui/screens/hangar/EquipComposeVC.h"

namespace arclane {

namespace {

// Frames the tester gives a window or an answer of the in-process server to come.
constexpr int32_t kWaitFrames = 60 * 5;

using QVConfig::ItemViewInfo;
using tour::Frame;
using tour::OnTop;
using tour::PressPath;
using tour::StepUntil;




void Say(const std::string& line) { Host::Print(line); }

// Presses a control by its dump path and lets the tap land; the refusal's reason, or "".
std::string Press(engine::Engine& engine, float dt, const std::string& path) {
    Ombrel::UIFramework::UIFrame* frame = Frame();
    if (frame == nullptr) return "no frame";
    const std::string refused = PressPath(*frame, path);
    // The three frames run after a refusal too, so a call takes the same time either way once a
    // frame exists.
    for (int32_t f = 0; f < 3; ++f) engine.Step(dt);
    return refused;
}

// A tap on the list's entry at that index, as the list reports it.
void TapEntry(EquipComposeVC& vc, int32_t index) {
    // The list's click event is raised directly instead of through a press, so no engine frame
    // passes and callers read the controller's state right after the tap. An index without an item
    // is ignored.
    Kestrum::UI::UIListView* list = vc.m_EquipListView.get();
    if (list == nullptr) return;
    if (Kestrum::UI::ListItemPtr item = list->GetItem(index)) list->onItemPointerClick.Invoke(item);
}

std::string PartText(const ItemViewInfo& info) {
    return "part " + std::to_string(info.equipEntityId) + " (grade " + std::to_string(info.grade) + ")";
}

// Looks the part up anew on each call, so it shows the grade after a server answer. A missing
// model or a part no longer owned reads as grade 0.
int32_t GradeOf(int32_t entityId) {
    const auto equip = GameContext::TryRetrieve<EquipModel>();
    const auto* part = equip ? equip->GetOwnedEquipEntity(entityId) : nullptr;
    return part != nullptr ? part->gr : 0;
}

// The first main part whose places the list can fill; true when the window was asked to compose.
bool ComposeOne(engine::Engine& engine, float dt, EquipComposeVC& vc) {
    const int32_t count = vc.m_EquipListView ? vc.m_EquipListView->ItemCount() : 0;
    for (int32_t i = 0; i < count; ++i) {
        // Copied by value, because the list changes with the taps below while the messages and the
        // id still need this part.
        const ItemViewInfo main = vc.ListedInfos()[static_cast<size_t>(i)];
        if (!main.isEquip()) continue;
        TapEntry(vc, i);
        // A tap that leaves no compose entity means this entry cannot serve as the main part, so
        // the next one is tried.
        if (!vc.currComposeEntity) continue;
        // Every entry with a red dot may go into a place; the list is read again after each tap (it moves).
        for (int32_t pass = 0; pass < 8 && !vc.IsComposeFull(); ++pass) {
            // The cap of eight passes ends the loop even if taps stop filling places.
            const std::vector<ItemViewInfo> infos = vc.ListedInfos();
            int32_t next = -1;
            for (size_t k = 0; k < infos.size() && next < 0; ++k) {
                ItemViewInfo info = infos[k];
                // Candidates carry a red dot. One already selected is passed over, so each pass
                // goes for a new entry.
                if (info.GetCustomParam("showRedDot") > 0 && info.GetCustomParam("selected") <= 0)
                    next = static_cast<int32_t>(k);
            }
            // Nothing left to add. If places are still open, the code below releases this main
            // part and the outer loop moves on to the next.
            if (next < 0) break;
            TapEntry(vc, next);
        }
        if (vc.IsComposeFull()) {
            Say("compose: " + PartText(main) + " is the main part, " + std::to_string(vc.readyEntityCount) +
                " places filled");
            const std::string refused = Press(engine, dt, "EquipComposeView/ComposeView/ComposeBtn");
            if (!refused.empty()) Say("compose: the compose button: " + refused);
            const int32_t id = main.equipEntityId;
            // The controller's composed flag is the sign of the answer. It is waited for twice:
            // first until it turns true, then, for at most 240 frames, until it falls back, and
            // only then is the popup's close button pressed.
            const bool answered = StepUntil(engine, dt, kWaitFrames, [&] { return vc.composed; });
            Say(answered ? "compose: part " + std::to_string(id) + " is now grade " + std::to_string(GradeOf(id)) +
                               "; the merge popup plays"
                         : "compose: no answer to the grade upgrade");
            StepUntil(engine, dt, 60 * 4, [&] { return !vc.composed; });
            Press(engine, dt, "EquipComposeView/MergePop/ClosePopBtn");
            // One request ends the search whether or not it was answered, so a visit composes at
            // most one part.
            return answered;
        }
        TapEntry(vc, vc.ListedInfos().empty() ? 0 : i);  // the main part again: the places empty
    }
    Say("compose: no part has what its grade asks for");
    return false;
}

void QuickUpgrade(engine::Engine& engine, float dt, EquipComposeVC& vc) {
    const auto equip = GameContext::TryRetrieve<EquipModel>();
    // The baseline for the report: merging lowers the number of owned parts, so 20 before and 14
    // after is reported as 6 consumed.
    const int32_t before = equip ? equip->GetOwnedCount() : 0;
    // Asked before the button is pressed, so without enough equal parts the step ends before
    // waiting for a window.
    if (!vc.CheckCouldQuickUpgradeGrade(EquipComposeVC::MAX_QUICK_UPGRADE_GRADE,
                                        EquipComposeVC::QUICK_UPGRADE_CONSUME_COUNT)) {
        Say("quick upgrade: no three equal parts");
        return;
    }
    const std::string refused = Press(engine, dt, "EquipComposeView/ComposeView/QuickUpgradeBtn");
    if (!refused.empty()) {
        Say("quick upgrade: the button: " + refused);
        return;
    }
    const std::string proposal(ViewConst::VIEW_QUICK_UPGRADE_GRADE);
    Ombrel::UIFramework::UIFrame* frame = Frame();
    if (!StepUntil(engine, dt, 60, [&] { return OnTop(proposal); }) || frame == nullptr) {
        Say("quick upgrade: the proposal window did not show");
        return;
    }
    // The proposal window's confirm button, found by its name in the screen dump.
    std::string confirm;
    for (const auto& screen : Ombrel::UIFramework::ScreenDump::Collect(*frame)) {
        if (screen.id != proposal) continue;
        for (const auto& c : screen.controls) {
            std::string lower = c.path;
            // The cast to unsigned char is needed because tolower is undefined for negative
            // values, which a non-ASCII byte gives where char is signed.
            for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            // The first active button whose path contains "confirm" in any letter case wins; the
            // empty test keeps later matches from replacing it.
            if (confirm.empty() && c.kind == "Button" && c.active && lower.find("confirm") != std::string::npos)
                confirm = c.path;
        }
    }
    if (confirm.empty()) {
        Say("quick upgrade: the proposal window shows no confirm button; closed");
        // Closing the proposal gives the compose window back to the transfer step that follows.
        frame->CloseWindow(proposal);
        StepUntil(engine, dt, 60, [&] { return !OnTop(proposal); });
        return;
    }
    Say("tester: " + confirm + " is pressed");
    const std::string pressed = Press(engine, dt, confirm);
    if (!pressed.empty()) Say("quick upgrade: the confirm button: " + pressed);
    // The fall in the owned count is taken as the answer. If it does not come within the budget,
    // the count is unchanged and the line below reports 0.
    StepUntil(engine, dt, kWaitFrames, [&] { return equip && equip->GetOwnedCount() < before; });
    const int32_t after = equip ? equip->GetOwnedCount() : 0;
    Say("quick upgrade: " + std::to_string(before - after) + " parts were consumed");
    const std::string result(ViewConst::VIEW_QUICK_UPGRADE_GRADE_RESULT);
    // The result window gets only 30 frames to appear, and its absence is no error.
    if (StepUntil(engine, dt, 30, [&] { return OnTop(result); })) {
        frame->CloseWindow(result);
        StepUntil(engine, dt, 60, [&] { return !OnTop(result); });
    }
    // A proposal still on top would cover the compose window, where the next step has to press the
    // transfer tab.
    if (OnTop(proposal)) frame->CloseWindow(proposal);
}

void Transfer(engine::Engine& engine, float dt, EquipComposeVC& vc) {
    const std::string refused = Press(engine, dt, "EquipComposeView/Tabs/ChangeTab");
    if (!refused.empty()) {
        Say("transfer: the tab: " + refused);
        return;
    }
    for (int32_t f = 0; f < 30; ++f) engine.Step(dt);  // the free count's answer
    std::vector<ItemViewInfo> infos = vc.ListedInfos();
    if (infos.empty()) {
        Say("transfer: no part of grade 4 or more outside a suit");
        return;
    }
    TapEntry(vc, 0);
    // Read again because the first tap changes the entries' marks: the red dots now show which
    // parts can go with the chosen one.
    infos = vc.ListedInfos();
    int32_t second = -1;
    for (size_t k = 0; k < infos.size() && second < 0; ++k)
        if (infos[k].GetCustomParam("showRedDot") > 0) second = static_cast<int32_t>(k);
    if (second < 0) {
        Say("transfer: no second part of the type of " + PartText(infos[0]));
        return;
    }
    TapEntry(vc, second);
    // Both places must be taken before the two ids are read; otherwise the step ends here without
    // a line.
    if (vc.currChagneItemViewInfo.size() < 2) return;
    const int32_t mainId = vc.currChagneItemViewInfo[0].equipEntityId;
    const int32_t otherId = vc.currChagneItemViewInfo[1].equipEntityId;
    Say("transfer: " + PartText(vc.currChagneItemViewInfo[0]) + " and " + PartText(vc.currChagneItemViewInfo[1]) +
        " are chosen");
    // Taken before the press, because the wait further down recognises the answer by a difference
    // from this grade. With 4 stored here, the wait goes on while the main part reads 4 and ends
    // at any other value.
    const int32_t mainGrade = GradeOf(mainId);
    const auto equip = GameContext::TryRetrieve<EquipModel>();
    const auto common = GameContext::TryRetrieve<CommonModel>();
    // Also read before the press, so the message describes this transfer and not the state it
    // leaves behind.
    const bool free = equip && equip->isChangeEquipFree();
    const int32_t diamonds = common ? common->DiamondCount() : 0;
    Say(free ? std::string("transfer: this one is free")
             : "transfer: this one costs " + std::to_string(GameConst::EQUIP_TRANSFER_COST) + " diamonds (" +
                   std::to_string(diamonds) + " owned)");
    const std::string pressed = Press(engine, dt, "EquipComposeView/ChangeView/ChangeBtn");
    if (!pressed.empty()) Say("transfer: the transfer button: " + pressed);
    // A paid transfer asks first (unless the day's tip was switched off): the tester confirms.
    const std::string check(ViewConst::VIEW_COST_DIAMOND_CHECK);
    // Running out of the 20 frames is normal here: it means no confirmation was asked for, and the
    // wait for the grade follows directly.
    if (StepUntil(engine, dt, 20, [&] { return OnTop(check); })) {
        Say("tester: the diamond confirmation shows; " + check + "/ConfirmButton is pressed");
        const std::string confirmed = Press(engine, dt, check + "/ConfirmButton");
        if (!confirmed.empty()) Say("transfer: the confirmation: " + confirmed);
    }
    const bool answered = StepUntil(engine, dt, kWaitFrames, [&] { return GradeOf(mainId) != mainGrade; });
    Say(answered ? "transfer: part " + std::to_string(mainId) + " is now grade " + std::to_string(GradeOf(mainId)) +
                       ", part " + std::to_string(otherId) + " grade " + std::to_string(GradeOf(otherId))
                 : "transfer: nothing changed");
    const std::string result(ViewConst::VIEW_EQUIP_CHANGE_RESULT);
    // The frame is fetched afresh, and the result window is closed only if it is on top at this
    // moment; there is no wait for it to appear.
    if (Ombrel::UIFramework::UIFrame* frame = Frame(); frame != nullptr && OnTop(result)) {
        frame->CloseWindow(result);
        StepUntil(engine, dt, 60, [&] { return !OnTop(result); });
    }
}

}  // namespace

// True means the window was opened and the steps were run, not that they succeeded; their outcomes
// appear only in the printed lines.
bool VisitCompose(engine::Engine& engine, float dt) {
    GameController* hub = GameController::Instance();
    Ombrel::UIFramework::UIFrame* frame = Frame();
    if (hub == nullptr || frame == nullptr) return false;
    const std::string window(ViewConst::VIEW_EQUIP_COMPOSE);
    // As a player goes: the bar's hangar tab, the hangar's equipment tab, the panel's compose button.
    const std::string hangar(ViewConst::VIEW_FIGHTER_VIEW);
    // The order matters, as each control belongs to a screen that the press before it brings up.
    // The first refusal ends the visit.
    for (const std::string& path :
         {std::string("NavigationBar/NavRoot/Tabs/Equip"), hangar + "/TabBar/EquipTab",
          hangar + "/EquipCompPanel/MainScroll/Viewport/Content/Header1/ComposeBtn"}) {
        if (const std::string refused = Press(engine, dt, path); !refused.empty()) {
            std::fprintf(stderr, "arclane: compose: %s\n", refused.c_str());
            return false;
        }
        Say("tester: " + path + " is pressed");
    }
    if (!StepUntil(engine, dt, kWaitFrames, [&] { return OnTop(window); })) {
        std::fprintf(stderr, "arclane: the compose window did not open\n");
        return false;
    }
    // The cast gives null both when no such window is found and when its controller has another
    // type, so one test covers both.
    auto* vc = dynamic_cast<EquipComposeVC*>(frame->WindowLayer()->Find(window));
    if (vc == nullptr) {
        std::fprintf(stderr, "arclane: the compose window is not the compose window's controller\n");
        return false;
    }
    // Index 0 is the compose tab. If the window opened on another one, the tab is pressed first,
    // because ComposeOne works on the compose list.
    if (vc->lastOpenPanelIndex != 0) Press(engine, dt, window + "/Tabs/ComposeTab");
    Say("compose: " + std::to_string(vc->m_EquipListView ? vc->m_EquipListView->ItemCount() : 0) + " entries listed");
    ComposeOne(engine, dt, *vc);
    // The merge popup may still be closing over the window, so up to 60 frames are given before
    // the next step presses its button.
    if (!OnTop(window)) StepUntil(engine, dt, 60, [&] { return OnTop(window); });
    QuickUpgrade(engine, dt, *vc);
    if (!OnTop(window)) StepUntil(engine, dt, 60, [&] { return OnTop(window); });
    Transfer(engine, dt, *vc);
    // The back button is tried first, as a player would leave. If it refuses, the frame closes the
    // window directly, so that it does not stay over the navigation bar pressed next.
    const std::string back = Press(engine, dt, window + "/BackButton");
    if (!back.empty()) {
        Say("compose: the back button: " + back);
        frame->CloseWindow(window);
    }
    StepUntil(engine, dt, 60, [&] { return !OnTop(window); });
    Say("compose: closed");
    // Out of the hangar through the bar.
    if (const std::string refused = Press(engine, dt, "NavigationBar/NavRoot/Tabs/Level"); !refused.empty())
        Say("compose: the bar's level tab: " + refused);
    // Waits for the level screen, so the caller normally gets control back there; running out of
    // the 60 frames does not change the result.
    StepUntil(engine, dt, 60, [&] { return OnTop(ViewConst::VIEW_LEVEL); });
    return true;
}

}  // namespace arclane
