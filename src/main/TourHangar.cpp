/*
 * Tours the hangar window by pressing its tabs and one part, and prints what a player would read
 * at each stop. VisitHangarWindow runs the whole path: in through the navigation bar, over the
 * tabs of kTabs, back to the first one, into a part's detail window and out to the level window.
 * Most presses go through ScreenDump by path, while a tab that the dump reports as not
 * interactable gets a real finger tap through the input queue. The screen is read again after each
 * step, and the tutorial's guide step is printed along the way so that its progress can be
 * followed in the output.
 */
#include "main/TourHangar.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/hub/GameController.h"
#include "data/CommonModel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameContext.h"
#include "main/TourSteps.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/framework/list/UIListView.h"

namespace arclane {

namespace {

using tour::Frame;
using tour::OnTop;
using tour::StepUntil;

using Ombrel::UIFramework::ControlEntry;
using Ombrel::UIFramework::ScreenDump;
using Ombrel::UIFramework::UIFrame;

// Frames the tester gives a window to come up or go.
constexpr int32_t kWaitFrames = 180;
// Frames the tester looks at a tab before the next press (the panels draw at the end of a frame).
constexpr int32_t kLookFrames = 10;

// Serves both as the screen id that OnTop compares and as the first segment of the dump paths, so
// the two uses have to stay equal.
constexpr const char* kHangar = "FighterView";
constexpr const char* kDetail = "EquipDetailView";
// Relative to the hangar's screen object, because it is handed to Transform::Find; kPlacesRoot
// below carries the window's id in front, because it goes to ScreenDump::Press.
constexpr const char* kEquipList = "EquipCompPanel/MainScroll/Viewport/Content/EquipSpacer/EquipList";
// Tried in this order when the part list offers nothing that opens.
constexpr const char* kPlaces[] = {"PlaceMain", "PlaceAssistant", "PlaceMissile", "PlaceArmor"};
constexpr const char* kPlacesRoot = "FighterView/EquipCompPanel/MainScroll/Viewport/Content/Header0/Places/";

// One hangar tab: `name` is its control below TabBar, `panel` the part of the hangar whose texts
// are read once it is pressed, and `shows` the wording for the printed line.
struct Tab {
    const char* name;
    const char* panel;
    const char* shows;
};
// The first entry must stay the tab the hangar opens on: the visit takes it as already showing,
// starts its round at index 1 and returns to index 0 at the end.
constexpr Tab kTabs[] = {{"EquipTab", "EquipCompPanel", "the equipment panel"},
                         {"FighterTab", "FighterSelectPanel", "the fighter list"},
                         {"GemTab", "GemsPanel", "the gem panel"},
                         {"ActorTab", "ActorsPanel", "the pilot panel"}};


// Null when there is no frame or no window is open. It is asked again at each use, since the
// window on top changes during the visit.
const Ombrel::UIFramework::IWindowController* TopWindow() {
    UIFrame* frame = Frame();
    return frame != nullptr ? frame->CurrentWindows() : nullptr;
}



// A fixed number of frames with no condition, for steps whose outcome is read from the screen
// afterwards rather than waited for.
void Look(engine::Engine& engine, float dt) {
    for (int32_t i = 0; i < kLookFrames; ++i) engine.Step(dt);
}

// An empty list stands for a screen that is not in the dump, so callers can loop over the result
// without a check.
std::vector<ControlEntry> Controls(UIFrame& frame, std::string_view screen) {
    for (auto& s : ScreenDump::Collect(frame))
        if (s.id == screen) return s.controls;
    return {};
}

// The pointer leads into the caller's list, so that list has to be a named variable that outlives
// the pointer, never a temporary.
const ControlEntry* Find(const std::vector<ControlEntry>& controls, const std::string& path) {
    for (const ControlEntry& c : controls)
        if (c.path == path) return &c;
    return nullptr;
}

// The texts showing below `prefix`, at most `limit` of them, as "a" | "b".
std::string ShownTexts(UIFrame& frame, const std::string& prefix, size_t limit) {
    // Inactive and empty controls do not count towards the limit. With texts A, B and C showing
    // and a limit of 2 the result is "A" | "B". Callers end the prefix with a slash, so that a
    // sibling whose name merely starts the same way is not taken in.
    std::string out;
    size_t n = 0;
    for (const ControlEntry& c : Controls(frame, kHangar)) {
        if (!c.active || c.text.empty() || !c.path.starts_with(prefix)) continue;
        out += (out.empty() ? "\"" : " | \"") + c.text + "\"";
        if (++n == limit) break;
    }
    return out.empty() ? "nothing to read" : out;
}

// The tip the tips panel shows now; "" when none.
std::string ShownTip(UIFrame& frame) {
    for (const ControlEntry& c : Controls(frame, "TipsTextView"))
        if (c.active && !c.text.empty()) return c.text;
    return "";
}

// A finger on a control the dump will not press (a locked tab): it lands all the same.
bool FingerTap(UIFrame& frame, const std::string& path) {
    // Looks the control up in the object tree of the window on top, so the hangar has to be that
    // window. False means that no tap was queued.
    engine::GameObject* screen = nullptr;
    if (const auto* window = TopWindow()) screen = window->ScreenObject();
    if (screen == nullptr || !path.starts_with(std::string(kHangar) + "/")) return false;
    // Cuts the window's id and its slash off the dump path: "FighterView/TabBar/GemTab" loses 12
    // characters and becomes "TabBar/GemTab", which is what Find expects below the screen's root.
    engine::Transform* target = screen->transform()->Find(path.substr(std::string(kHangar).size() + 1));
    engine::EventSystem* events = engine::EventSystem::current();
    if (target == nullptr || events == nullptr) return false;
    const auto tap = events->CheckTap(dynamic_cast<const engine::RectTransform*>(target));
    // A point with neither coordinate above zero is taken as no usable place on the screen; a
    // point on just one edge, such as (0, 200), still passes.
    if (tap.screenPoint.x <= 0.0f && tap.screenPoint.y <= 0.0f) return false;
    // The tap is only queued here, so the caller has to step the engine before it looks for the
    // tip.
    engine::InputQueue::Tap(engine::EventSystem::kTapFingerId, tap.screenPoint);
    (void)frame;
    return true;
}

// A navigation bar tab pressed by its path, as a player's finger would; false (and why) when refused.
bool PressNavTab(UIFrame& frame, const std::string& tab, const std::function<void(const std::string&)>& print) {
    // No frames are stepped here; callers wait for the window that the tab should bring.
    const std::string path = "NavigationBar/NavRoot/Tabs/" + tab;
    const auto pressed = ScreenDump::Press(frame, path);
    if (!pressed.accepted) {
        std::fprintf(stderr, "arclane: %s: %s\n", path.c_str(), pressed.message.c_str());
        return false;
    }
    print("tester: " + path + " pressed");
    return true;
}

// -1 when the common model is not there, so the printed lines need no special case.
int32_t GuideStep() {
    auto common = GameContext::TryRetrieve<CommonModel>();
    return common ? common->GuideId() : -1;
}

// The dump path of the first shown entry of the hangar's part list (the tutorial puts its part there);
// "" when the list shows none.
std::string FirstListedPartPath() {
    const auto* window = TopWindow();
    engine::GameObject* screen = window != nullptr ? window->ScreenObject() : nullptr;
    engine::Transform* listObject = screen != nullptr ? screen->transform()->Find(kEquipList) : nullptr;
    auto* list =
        listObject != nullptr ? listObject->gameObject()->GetComponent<Kestrum::UI::UIListView>() : nullptr;
    // The count is checked before item 0 is asked for, so an empty list ends in the "" result.
    Kestrum::UI::UIListItemViewBase* item =
        list != nullptr && list->ItemCount() > 0 ? list->ItemToView(0) : nullptr;
    if (item == nullptr) return "";
    std::string path;
    // Climbs from the item to the screen's root and puts each name in front of those below it. The
    // root's own name is left out because kHangar takes its place as the first segment; an item
    // Cell directly inside EquipList gives a path ending in "/EquipList/Cell".
    for (engine::Transform* t = item->transform(); t != nullptr && t != screen->transform(); t = t->parent())
        path = "/" + t->gameObject()->name() + path;
    return kHangar + path;
}

// The first part of the list, else a place's cell, that a press opens the detail window for.
bool OpenAPartsDetail(engine::Engine& engine, float dt, UIFrame& frame,
                      const std::function<void(const std::string&)>& print) {
    // Up to five paths: the list's first part, if there is one, then the four places.
    std::vector<std::string> candidates;
    if (std::string first = FirstListedPartPath(); !first.empty()) candidates.push_back(first);
    for (const char* place : kPlaces) candidates.push_back(std::string(kPlacesRoot) + place);
    // A refused press moves on to the next path at once, while an accepted one that opens nothing
    // first uses up its 180 frames. Five such presses would take 900 frames.
    for (const std::string& path : candidates) {
        const auto pressed = ScreenDump::Press(frame, path);
        if (!pressed.accepted) continue;
        if (StepUntil(engine, dt, kWaitFrames, [] { return OnTop(kDetail); })) {
            print("hangar: " + path.substr(std::string(kHangar).size() + 1) +
                  " pressed: the equipment detail window \"" + kDetail + "\" opened (guide step " +
                  std::to_string(GuideStep()) + ")");
            return true;
        }
    }
    print("hangar: no part in the equipment panel opened a detail window (" +
          std::to_string(candidates.size()) + " tried)");
    return false;
}

}  // namespace

// False comes from a missing frame or hub, a refused press of the bar's Equip or Level tab, or a
// hangar that does not open. Locked tabs and parts without a detail window are printed and passed
// over.
bool VisitHangarWindow(engine::Engine& engine, float dt,
                       const std::function<void(const std::string&)>& print) {
    UIFrame* frame = Frame();
    GameController* hub = GameController::Instance();
    if (frame == nullptr || hub == nullptr) return false;
    print("tester: the hangar is opened by the navigation bar's second tab (guide step " +
          std::to_string(GuideStep()) + ")");
    if (!PressNavTab(*frame, "Equip", print)) return false;
    if (!StepUntil(engine, dt, kWaitFrames, [] { return OnTop(kHangar); })) {
        std::fprintf(stderr, "arclane: the hangar did not open from the navigation bar\n");
        return false;
    }
    Look(engine, dt);
    const auto* window = TopWindow();
    const std::string object =
        window != nullptr && window->ScreenObject() != nullptr ? window->ScreenObject()->name() : "";
    print("hangar: " + object + " is on top, on " + kTabs[0].shows + " (guide step " +
          std::to_string(GuideStep()) + ")");

    for (size_t i = 1; i < std::size(kTabs); ++i) {
        const std::string path = std::string(kHangar) + "/TabBar/" + kTabs[i].name;
        // Dumped anew for each tab, because earlier presses may have changed which ones are
        // interactable. `tab` points into this list, so the list must live as long as the loop
        // body.
        const std::vector<ControlEntry> controls = Controls(*frame, kHangar);
        const ControlEntry* tab = Find(controls, path);
        if (tab == nullptr) {
            print("hangar: no tab " + path);
            continue;
        }
        // The dump refuses such a tab, so a finger tap is sent instead to bring up the tip that
        // explains the lock. The frames after it let the tap land and the tip show before it is
        // read.
        if (!tab->interactable) {
            FingerTap(*frame, path);
            Look(engine, dt);
            const std::string tip = ShownTip(*frame);
            print("hangar: " + std::string(kTabs[i].name) + " is locked: \"" +
                  (tip.empty() ? "no tip" : tip) + "\"");
            continue;
        }
        const auto pressed = ScreenDump::Press(*frame, path);
        Look(engine, dt);
        if (!pressed.accepted) {
            print("hangar: " + std::string(kTabs[i].name) + " not pressed: " + pressed.message);
            continue;
        }
        const std::string panel = std::string(kHangar) + "/" + kTabs[i].panel;
        print("hangar: " + std::string(kTabs[i].name) + " shows " + kTabs[i].shows + ": " +
              ShownTexts(*frame, panel + "/", 3));
    }

    // The equipment tab has to be showing again before the parts are tried, since both the list
    // and the places lie in its panel.
    const auto back = ScreenDump::Press(*frame, std::string(kHangar) + "/TabBar/" + kTabs[0].name);
    Look(engine, dt);
    print("hangar: back on the equipment tab" +
          (back.accepted ? std::string() : " refused: " + back.message) + " (guide step " +
          std::to_string(GuideStep()) +
          "): " + ShownTexts(*frame, std::string(kHangar) + "/" + kTabs[0].panel + "/", 2));

    if (OpenAPartsDetail(engine, dt, *frame, print)) {
        Look(engine, dt);
        const auto closed = ScreenDump::Press(*frame, std::string(kDetail) + "/CloseBtn");
        // If the close button refuses, the frame closes the window directly, so that the rest of
        // the visit does not run underneath it.
        if (!closed.accepted) {
            print("hangar: the detail window's close button: " + closed.message);
            frame->CloseWindow(kDetail);
        }
        StepUntil(engine, dt, kWaitFrames, [] { return OnTop(kHangar); });
        print(std::string("hangar: the detail window closed; ") +
              (OnTop(kHangar) ? "the hangar is back on top" : "the hangar is not on top") + " (guide step " +
              std::to_string(GuideStep()) + ")");
    }

    // Out through the bar, as a player leaves.
    if (!PressNavTab(*frame, "Level", print)) return false;
    // When the press of the bar was accepted but the level window stays away, the hub is told to
    // change the tab itself.
    if (!StepUntil(engine, dt, kWaitFrames, [] { return OnTop(ViewConst::VIEW_LEVEL); })) {
        print("hangar: the level window did not come back through the bar; the hub is asked");
        hub->HandleNavigateTabValueChanged(2);
    }
    // StepUntil tests before it steps, so this costs no frame when the level window is already up.
    // After the call to the hub it allows up to 180 more.
    StepUntil(engine, dt, kWaitFrames, [] { return OnTop(ViewConst::VIEW_LEVEL); });
    print(std::string("hangar: left for ") +
          (OnTop(ViewConst::VIEW_LEVEL) ? "the level window" : "another window"));
    return true;
}

}  // namespace arclane
