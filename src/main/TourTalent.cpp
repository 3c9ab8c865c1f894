/*
 * Opens the talent window, tries one upgrade and reads the result panel back to the output.
 * VisitTalent first asks Refusal whether the models allow an upgrade, and presses the button only
 * when that gives an empty reason. It then follows the roulette and waits for the result panel,
 * which lies in the frame's panel layer above the talent window. A refused or unanswered upgrade
 * is printed and still ends in the normal way out through the hub.
 */
#include "main/TourTalent.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/hub/GameController.h"
#include "config/TalentConfig.h"
#include "data/CommonModel.h"
#include "data/TalentModel.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/GameContext.h"
#include "main/Host.h"
#include "main/TourSteps.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/screens/hangar/TalentUpgradeVC.h"
#include "ui/screens/hangar/TalentVC.h"

namespace arclane {

namespace {

using tour::Frame;
using tour::PressPath;

// Frames the tester waits for a window to answer a press.
constexpr int32_t kWaitFrames = 180;
// The roulette (0.3 s a skill), the request and its answer.
constexpr int32_t kUpgradeFrames = 60 * 20;


// Null unless the window on top has the talent id and really is a TalentVC, so this serves both as
// the test for opening and closing and as the way to the window's fields.
TalentVC* TalentOnTop() {
    Ombrel::UIFramework::UIFrame* frame = Frame();
    Ombrel::UIFramework::IWindowController* window = frame != nullptr ? frame->CurrentWindows() : nullptr;
    if (window == nullptr || window->ScreenId() != ViewConst::VIEW_TALENT) return nullptr;
    return dynamic_cast<TalentVC*>(window);
}


// A text that is not bound reads as empty, which keeps the printed lines free of null checks.
std::string TextOf(const engine::Ptr<engine::Text>& text) { return text ? text->text() : std::string(); }

// Why the talent window offers no upgrade, as the player would read it.
std::string Refusal() {
    // An empty string means that nothing stands in the way. The current step is looked up first
    // because both the level and the star requirement come from it.
    const auto talents = GameContext::TryRetrieve<TalentModel>();
    const auto common = GameContext::TryRetrieve<CommonModel>();
    const auto config = GameContext::TryRetrieve<TalentConfig>();
    if (!talents || !common || !config) return "no talent model";
    const auto def = config->GetTalentDefTemplate(talents->GetCurrTalentSkillId());
    if (!def) return "every talent step is done";
    // Reaching the level exactly is enough. For step 3 with a need of 5, a player at level 4 gets
    // "step 3 needs player level 5 (level 4)", while one at level 5 goes on to the star check.
    if (common->CurrLevel() < def->levelNeed)
        return "step " + std::to_string(def->id) + " needs player level " + std::to_string(def->levelNeed) +
               " (level " + std::to_string(common->CurrLevel()) + ")";
    if (common->StarCount() < def->costStars)
        return "step " + std::to_string(def->id) + " costs " + std::to_string(def->costStars) + " stars (" +
               std::to_string(common->StarCount()) + " owned)";
    // Here the id 0 means that there is no skill to raise, although level and stars would do.
    if (talents->GetNextUpgradeableTalentSkillId() == 0) return "no skill of the step can rise";
    return "";
}

}  // namespace

bool VisitTalent(engine::Engine& engine, float dt) {
    GameController* hub = GameController::Instance();
    Ombrel::UIFramework::UIFrame* frame = Frame();
    if (hub == nullptr || frame == nullptr) return false;
    const std::string tab = "NavigationBar/NavRoot/Tabs/Talent";
    const std::string pressed = PressPath(*frame, tab);
    if (!pressed.empty()) {
        std::fprintf(stderr, "arclane: the navigation bar's talent tab: %s\n", pressed.c_str());
        return false;
    }
    Host::Print("tester: the navigation bar's talent tab is pressed");
    // The window is tested before each step, so the loop ends on the frame that brings it up, or
    // after 180 frames without it.
    for (int32_t f = 0; f < kWaitFrames && TalentOnTop() == nullptr; ++f) engine.Step(dt);
    TalentVC* vc = TalentOnTop();
    if (vc == nullptr) {
        std::fprintf(stderr, "arclane: the talent window did not open\n");
        return false;
    }
    Host::Print("talent: " + vc->gameObject()->name() + " is shown: \"" + TextOf(vc->m_SkillPointText) + "\"");
    const auto talents = GameContext::TryRetrieve<TalentModel>();
    // Taken before the button is pressed, so that the final line can show the count on both sides
    // of the upgrade.
    const int32_t before = talents ? talents->GetUpgradeSkillCount() : 0;
    const std::string refusal = Refusal();
    if (!refusal.empty()) {
        Host::Print("talent: no upgrade: " + refusal);
    } else {
        const std::string upd = PressPath(*frame, std::string(ViewConst::VIEW_TALENT) + "/UpdButton");
        if (!upd.empty()) {
            Host::Print("talent: the upgrade button: " + upd);
        } else {
            // The tap lands in the next frame.
            for (int32_t f = 0; f < kWaitFrames && !vc->updAnimating && vc->rouletteIds.empty(); ++f) engine.Step(dt);
            Host::Print("tester: the talent upgrade button is pressed; the roulette runs over " +
                        std::to_string(vc->rouletteIds.size()) + " skills");
            const std::string panel(ViewConst::VIEW_TALENT_UPGRADE);
            int32_t frames = 0;
            // Allows 1200 frames, which is 20 seconds at 60 frames a second. The counter lives
            // outside the loop because the result line reports how long the answer took.
            for (; frames < kUpgradeFrames && !frame->IsPanelOpen(panel); ++frames) {
                engine.Step(dt);
                if (engine::Application::quitRequested()) return false;
            }
            // The panel is looked up only while it is open. Null, from a timeout or a panel of
            // another type, is reported as no result, and the visit goes on to its exit.
            TalentUpgradeVC* result =
                frame->IsPanelOpen(panel) ? dynamic_cast<TalentUpgradeVC*>(frame->PanelLayer()->Find(panel)) : nullptr;
            if (result == nullptr) {
                Host::Print("talent: no result came (the upgrade was refused); upgrades done: " +
                            std::to_string(talents ? talents->GetUpgradeSkillCount() : 0));
            } else {
                const auto& p = result->Properties();
                // The texts are read while the panel is still open, as the close button is pressed
                // right after. A missing skill template prints as id 0 with an empty name. A full
                // line might read "talent: skill 7 (Shield) upgraded from level 2 to 3, value 10
                // -> 15 after 240 frames; upgrades done 4 -> 5".
                Host::Print("talent: skill " + std::to_string(p->skillTmpl ? p->skillTmpl->id : 0) + " (" +
                            (p->skillTmpl ? p->skillTmpl->name : std::string()) + ") upgraded from level " +
                            TextOf(result->m_OldLvText) + " to " + TextOf(result->m_NewLvText) + ", value " +
                            TextOf(result->m_OldParamText) + " -> " + TextOf(result->m_NewParamText) + " after " +
                            std::to_string(frames) + " frames; upgrades done " + std::to_string(before) + " -> " +
                            std::to_string(talents ? talents->GetUpgradeSkillCount() : 0));
                const std::string closed = PressPath(*frame, panel + "/CloseBtn");
                if (!closed.empty()) Host::Print("talent: the result's close: " + closed);
                // Waits for the panel to go before the tab is changed below.
                for (int32_t f = 0; f < kWaitFrames && frame->IsPanelOpen(panel); ++f) engine.Step(dt);
            }
        }
    }
    // Reached after a refusal, a missing result and a finished upgrade alike. The loop after it
    // only waits for the talent window to leave the top and does not check which window follows.
    hub->HandleNavigateTabValueChanged(2);
    for (int32_t f = 0; f < kWaitFrames && TalentOnTop() != nullptr; ++f) engine.Step(dt);
    return true;
}

}  // namespace arclane
