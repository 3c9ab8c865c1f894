/*
 * Plays through the gem windows as a chain of taps, where each tap names a control by its dump
 * path and the engine is then stepped until the expected window is on top. VisitGems drives the
 * chain: OpenFirstGemGroup goes from the navigation bar to the group window, EmbedOrDetach makes
 * one round trip through the detail window and is run twice, and the merge follows in its own
 * window. The order matters because each path starts with the window that the step before brought
 * up. Progress goes to the caller's printer, while a window or result that never comes is reported
 * on stderr and ends the visit with false.
 */
#include "main/TourGems.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/GemModel.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "foundation/GameContext.h"
#include "main/TourSteps.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/ScreenInterfaces.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"

namespace arclane {

namespace {

using Ombrel::UIFramework::ScreenDump;
using Ombrel::UIFramework::UIFrame;
using Printer = std::function<void(const std::string&)>;
using tour::Frame;
using tour::OnTop;
using tour::StepUntil;

// Frames the tester waits for a window or a server answer.
constexpr int32_t kWaitFrames = 600;



// The control at `path` as the dump shows it; null when it is not there.
std::unique_ptr<Ombrel::UIFramework::ControlEntry> Control(const std::string& path) {
    // The entry is handed out as a copy, so the caller may keep it after the collected screens are
    // gone. It is a snapshot: to see a control change, call this again, as the wait for the merge
    // result does.
    UIFrame* frame = Frame();
    if (frame == nullptr) return nullptr;
    // All dumped screens are searched and the first match wins, which is why the callers' paths
    // begin with the window's id.
    for (const auto& screen : ScreenDump::Collect(*frame))
        for (const auto& c : screen.controls)
            if (c.path == path) return std::make_unique<Ombrel::UIFramework::ControlEntry>(c);
    return nullptr;
}


// A tap by the control's dump path, then the frames it takes to land.
bool Press(engine::Engine& engine, float dt, const std::string& path, const Printer& print) {
    // True means that the press was accepted, not that it had its effect. Callers that depend on
    // the effect follow up with StepUntil on the window they expect.
    UIFrame* frame = Frame();
    if (frame == nullptr) return false;
    const ScreenDump::PressResult pressed = ScreenDump::Press(*frame, path);
    if (!pressed.accepted) print("gems: " + path + " not pressed: " + pressed.message);
    // These two frames run after a refusal as well, so a refused press also moves the game on.
    for (int i = 0; i < 2; ++i) engine.Step(dt);
    return pressed.accepted;
}

// The result may be null, so each user checks it before reading gems or groups.
std::shared_ptr<GemModel> Gems() { return GameContext::TryRetrieve<GemModel>(); }

// How the first group's sockets stand: "1: gem starter-gem-1, 2: empty".
std::string Sockets() {
    // The model is asked on each call, so a line printed after an embed or a detach shows the
    // sockets as they stand by then.
    std::shared_ptr<GemModel> model = Gems();
    std::vector<const GemData::GemGroupEntity*> groups;
    if (model) model->GetGemGroupEntities(groups);
    // A missing model leaves the list empty, so it ends here too, together with a player without
    // groups and a null first entry.
    if (groups.empty() || groups.front() == nullptr) return "no group";
    std::string out;
    for (const GemData::GemSlotEntity& socket : groups.front()->gemSlotEntities) {
        const GemData::GemEntity* gem = socket.gemEntity();
        out += (out.empty() ? "" : ", ") + std::to_string(socket.slotId) + ": " +
               (gem != nullptr ? "gem " + gem->uniqueId : std::string("empty"));
    }
    return out;
}

// The entry of the visit, as a player goes: the navigation bar's hangar tab, the hangar's gem tab, then
// the first group cell of the gem panel.
bool OpenFirstGemGroup(engine::Engine& engine, float dt, const Printer& print) {
    const std::string hangar(ViewConst::VIEW_FIGHTER_VIEW);
    // The short circuit matters: when the tab refuses the press, the wait of up to 600 frames for
    // the hangar is skipped.
    if (!Press(engine, dt, "NavigationBar/NavRoot/Tabs/Equip", print) ||
        !StepUntil(engine, dt, kWaitFrames, [&] { return OnTop(hangar); }))
        return false;
    if (!Press(engine, dt, hangar + "/TabBar/GemTab", print)) return false;
    print("tester: the hangar's gem tab is pressed; its first group cell opens the group window");
    // The cells fade in as the tab shows; the tap waits for the first to be seen.
    const std::string cell = hangar + "/GemsPanel/Groups/Group0";
    if (!StepUntil(engine, dt, kWaitFrames, [&] { return ScreenDump::Press(*Frame(), cell).accepted; })) {
        print("gems: " + cell + " not pressed: " + ScreenDump::Press(*Frame(), cell).message);
        return false;
    }
    // The cell was tapped without going through Press, so the two frames are stepped here. Whether
    // the group window came up is left to the caller to wait for.
    for (int i = 0; i < 2; ++i) engine.Step(dt);
    return true;
}

// Opens a gem's detail from the group window and presses its embed button; waits for the answer, which
// closes the detail. `what` names the step in the printed lines.
bool EmbedOrDetach(engine::Engine& engine, float dt, const std::string& gemPath, const std::string& what,
                   const Printer& print) {
    // Both directions use the same button of the detail window; the gem that `gemPath` opens
    // decides which one happens. The path is relative to the group window, which must be on top
    // when this is called.
    const std::string group(ViewConst::VIEW_GEM_GROUP_VIEW);
    const std::string detail(ViewConst::VIEW_GEM_DETAIL_VIEW);
    if (!Press(engine, dt, group + "/" + gemPath, print) || !StepUntil(engine, dt, kWaitFrames, [&] { return OnTop(detail); })) {
        std::fprintf(stderr, "arclane: gems: the gem detail window did not open\n");
        return false;
    }
    // The caption is read before the press, because the answer closes the detail window and its
    // controls go with it. Without a text control the line shows "?".
    const auto caption = Control(detail + "/EmbedBtn/Text");
    print("gems: the detail window shows its button \"" + (caption ? caption->textKey : std::string("?")) + "\"");
    if (!Press(engine, dt, detail + "/EmbedBtn", print)) return false;
    // The group window coming back on top is what counts as the answer here; the gem data itself
    // is not compared.
    if (!StepUntil(engine, dt, kWaitFrames, [&] { return OnTop(group); })) {
        std::fprintf(stderr, "arclane: gems: the %s got no answer\n", what.c_str());
        return false;
    }
    print("gems: " + what + " answered; sockets " + Sockets());
    return true;
}

}  // namespace

// A missing gem model does not fail the visit: the list of owned gems stays empty and the early
// exit below is taken. Refusals on the way out do not change the result either, since the windows
// under test have been seen by then.
bool VisitGems(engine::Engine& engine, float dt, const Printer& print) {
    std::shared_ptr<GemModel> model = Gems();
    const std::string group(ViewConst::VIEW_GEM_GROUP_VIEW);
    const std::string merge(ViewConst::VIEW_GEM_MERGE_VIEW);
    if (!OpenFirstGemGroup(engine, dt, print) || !StepUntil(engine, dt, kWaitFrames, [&] { return OnTop(group); })) {
        std::fprintf(stderr, "arclane: gems: the gem group window did not open\n");
        return false;
    }
    std::vector<GemData::GemEntity> owned;
    if (model) model->GetOwnedGems(owned, true);
    print("gems: " + std::to_string(owned.size()) + " gems owned; sockets " + Sockets());
    // With no gem, neither the embed nor the merge has anything to work on, so the visit leaves
    // through the back button and counts as done.
    if (owned.empty()) {
        print("gems: no gem to embed or merge; the window is left");
        Press(engine, dt, group + "/BackBtn", print);
        StepUntil(engine, dt, kWaitFrames, [&] { return !OnTop(group); });
        Press(engine, dt, "NavigationBar/NavRoot/Tabs/Level", print);
        return true;
    }
    // The embed goes first because the detach opens its detail window from a slot, which needs a
    // gem in it.
    if (!EmbedOrDetach(engine, dt, "GemGrid/Content/GemCell0/Root", "embed", print)) return false;
    if (!EmbedOrDetach(engine, dt, "Slots/Slot0/Root", "detach", print)) return false;

    if (!Press(engine, dt, group + "/MergeBtn", print) || !StepUntil(engine, dt, kWaitFrames, [&] { return OnTop(merge); })) {
        std::fprintf(stderr, "arclane: gems: the merge window did not open\n");
        return false;
    }
    std::vector<GemData::GemEntity> candidates;
    // The candidates only limit how many grid cells are tapped, at most three: with two
    // candidates, GemCell0 and GemCell1 are pressed. Which gem sits in a cell is not looked up.
    if (model) model->GetMergeAvaliableGems(candidates);
    for (size_t i = 0; i < 3 && i < candidates.size(); ++i)
        Press(engine, dt, merge + "/GemGrid/Content/GemCell" + std::to_string(i) + "/Root", print);
    // The merge button's own state judges the picks, so refused taps above need no handling: if
    // the three do not make a merge, the button is not interactable and the step is skipped.
    const auto mergeBtn = Control(merge + "/MergeBtn");
    if (mergeBtn == nullptr || !mergeBtn->interactable) {
        print("gems: no three gems of one kind to merge; the windows are left");
    } else {
        print("tester: three gems picked, the merge button pressed");
        Press(engine, dt, merge + "/MergeBtn", print);
        const std::string close = merge + "/ComposePanel/DonePanel/CloseBtn";
        // The close button has to be both active and interactable, as it is looked up afresh each
        // frame until the result can really be dismissed. After 600 frames without it the visit
        // fails.
        if (!StepUntil(engine, dt, kWaitFrames, [&] {
                const auto c = Control(close);
                return c != nullptr && c->active && c->interactable;
            })) {
            std::fprintf(stderr, "arclane: gems: the merge result never showed\n");
            return false;
        }
        // Up to four rows are read, and those missing or inactive are passed over. A row with the
        // name "Attack", old value "10" and new value "12" prints "gems: merged: Attack 10 -> 12".
        for (int row = 0; row < 4; ++row) {
            const std::string base = merge + "/ComposePanel/DonePanel/Rows/Row" + std::to_string(row);
            const auto name = Control(base + "/AttrNameText");
            if (name == nullptr || !name->active) continue;
            const auto before = Control(base + "/OldValueText");
            const auto after = Control(base + "/AttrChangeBox/NewValueText");
            print("gems: merged: " + name->text + " " + (before ? before->text : "?") + " -> " +
                  (after ? after->text : "?"));
        }
        Press(engine, dt, close, print);
        // Emptied first, so that the second count cannot include gems from the first reading.
        owned.clear();
        if (model) model->GetOwnedGems(owned, true);
        print("gems: the result closed; " + std::to_string(owned.size()) + " gems owned");
    }
    // Both outcomes of the merge step meet here. The windows are left from the inside out, merge,
    // then group, then hangar, because each back button belongs to the window on top at that
    // moment.
    Press(engine, dt, merge + "/BackBtn", print);
    StepUntil(engine, dt, kWaitFrames, [&] { return OnTop(group); });
    Press(engine, dt, group + "/BackBtn", print);
    StepUntil(engine, dt, kWaitFrames, [&] { return !OnTop(group); });
    // Out of the hangar through the bar, as the player leaves it.
    Press(engine, dt, "NavigationBar/NavRoot/Tabs/Level", print);
    // This wait lets the level window settle before the next visit; its outcome is not part of the
    // result.
    StepUntil(engine, dt, kWaitFrames, [&] { return OnTop(ViewConst::VIEW_LEVEL); });
    return true;
}

}  // namespace arclane
