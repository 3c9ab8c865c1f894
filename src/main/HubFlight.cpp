/*
 * Drives an automated play-through of the hub: a bot plays the battles while this code counts
 * them, reports them and does by hand what the bot leaves undone. Register puts wrappers for the
 * game controller and the stage windows into GameContext, Attach hooks the stage's state trace,
 * and StartBot wakes the bot. Run then steps the engine frame by frame and returns at once unless
 * Attach has succeeded. The battle callbacks write into the shared Watched record, and Run reads
 * it after each step to decide when a stage is over, when to visit the hangar and when to stop.
 * The other visits (box transport, energy video, shop, wheel, activity hall) are separate blocking
 * calls that step the engine themselves until their window has come and gone.
 */
#include "main/HubFlight.h"

#include <algorithm>
#include <any>
#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "app/hub/AutoPlay.h"
#include "app/hub/GameController.h"
#include "app/startup/MVCInitializer.h"
#include "config/BattleRuntimeRecords.h"
#include "data/CommonModel.h"
#include "data/FighterModel.h"
#include "data/ItemKeys.h"
#include "data/ProductModel.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/ObjExtensions.h"
#include "foundation/QVMessage.h"
#include "lua/LuaClient.h"
#include "main/BattleWatch.h"
#include "main/TourSteps.h"
#include "platform/AdManager.h"
#include "main/Settlement.h"
#include "stage/BattleData.h"
#include "stage/BattleDataSettleView.h"
#include "stage/BattleViewConst.h"
#include "stage/IStageUIFrame.h"
#include "stage/StageController.h"
#include "stage/TugBoxView3D.h"
#include "stage/TugController.h"
#include "ui/framework/frame/StageUIFrame.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"

namespace arclane {

namespace {

using tour::Frame;
using tour::OnTop;
using tour::PressPath;

// Frames the hub must stay idle after a settlement before the stage counts as played: the stage
// controller may enter the next battle on its own (after the guide battle, say).
constexpr int32_t kIdleFrames = 60;
// Frames the tester waits before doing what the bot leaves undone.
constexpr int32_t kTesterDelayFrames = 180;
// Frames the hangar visit waits for the server's answers to its exchanges.
constexpr int32_t kHangarWaitFrames = 600;
// Frames the box-transport round may take, from the entry until the hub's level window is back.
constexpr int32_t kTugFrames = 60 * 30;


// Asks for the current window, not merely an open one, so the answer is false while another window
// is current, and also while there is no UI frame yet.
bool LevelWindowShown() {
    Ombrel::UIFramework::UIFrame* frame = Frame();
    const Ombrel::UIFramework::IWindowController* window = frame != nullptr ? frame->CurrentWindows() : nullptr;
    return window != nullptr && window->ScreenId() == ViewConst::VIEW_LEVEL;
}

// A missing controller counts as idle. Victory and Failed do not, so a settled battle keeps the
// hub "not shown" until the stage state has gone back to None or Clear.
bool StageIdle() {
    StageController* stage = StageController::Instance();
    if (stage == nullptr) return true;
    const StageState state = stage->GetCurrState();
    return state == StageState::None || state == StageState::Clear;
}

// Falls back to the number when the type has no key, so a type 42 without one reads "item type 42"
// and the log line still names something.
std::string ItemName(int32_t itemType) {
    const auto key = ItemKeys::TypeToKey(itemType);
    return key ? std::string(*key) : "item type " + std::to_string(itemType);
}

// The hangar's list as the bot sees it: every open fighter in the table's order.
std::vector<HangarFighter> HangarList(const FighterModel& fighters, const CommonModel& common) {
    std::vector<FighterModel::EntityPtr> entities;
    fighters.GetFighterEntities(entities, true);
    std::vector<HangarFighter> list;
    for (const FighterModel::EntityPtr& entity : entities) {
        // Entries without an entity or a definition are dropped here, because the lines below read
        // the id and the price through def.
        if (!entity || !entity->def) continue;
        const QVConfig::ItemBundle& price = entity->def->getRequiredItems;
        // The braces fill HangarFighter by position: id, owned, price item type, price, amount
        // held. Ownership and the amount held are a snapshot of this moment, so the list has to be
        // built anew for each hangar visit.
        list.push_back({entity->def->id, fighters.IsOwnedFighter(entity->def->id), price.itemType,
                        price.itemCount, common.GetItemCount(price.itemType)});
    }
    return list;
}

}  // namespace

// In front of the stage's script windows: the parkour event's offer and result go to the tester, who
// declines the offer and continues the result a moment later; every other window goes on to the frame.
class HubTesterWindows : public IStageUIFrame {
public:
    // inner may be null: each forwarding method tests it and then does nothing or answers false or
    // null. print is called without a test and must hold a callable.
    HubTesterWindows(std::shared_ptr<IStageUIFrame> inner, HubFlight::Printer print)
        : inner_(std::move(inner)), print_(std::move(print)) {}

    // Two windows are held back and never reach the inner frame, so nothing appears on screen for
    // them and the stage gets its answer from the queued callback instead. Without that answer the
    // stage would be left waiting for a window nobody opened.
    void OpenWindowOnLua(const std::string& id, std::any properties) override {
        if (id == BattleViewConst::VIEW_BATTLE_PARKOUR_SELECT) {
            print_("tester: the parkour offer is declined (the bot does not steer the runner)");
            // The controller is looked up when the answer runs, not captured now, because the
            // stage may be gone 180 frames later.
            Later([] {
                if (StageController* stage = StageController::Instance())
                    stage->FinishParkourWaveSelect(false);
            });
            return;
        }
        if (id == BattleViewConst::VIEW_BATTLE_PARKOUR_DONE) {
            // The pointer form of any_cast yields null for another type instead of throwing, so an
            // unexpected payload, or one without a continue callback, ends here with no answer
            // queued.
            const auto* param = std::any_cast<BattleParkourDoneParam>(&properties);
            if (param != nullptr && param->onContinueBtnClick) {
                print_("tester: the parkour result is continued");
                // param points into properties, which dies when this method returns. The delayed
                // answer therefore needs its own copy of the whole parameter, callback and victory
                // flag included.
                BattleParkourDoneParam result = *param;
                Later([result] {
                    if (StageController::Instance() != nullptr) result.onContinueBtnClick(result.isVictory);
                });
            }
            return;
        }
        if (inner_) inner_->OpenWindowOnLua(id, std::move(properties));
    }
    void OpenWindow(const std::string& id, std::any properties) override {
        if (inner_) inner_->OpenWindow(id, std::move(properties));
    }
    bool IsPanelOpen(const std::string& id) const override { return inner_ && inner_->IsPanelOpen(id); }
    void HidePanel(const std::string& id) override {
        if (inner_) inner_->HidePanel(id);
    }
    engine::Camera* UICamera() override { return inner_ ? inner_->UICamera() : nullptr; }
    engine::Canvas* MainCanvas() override { return inner_ ? inner_->MainCanvas() : nullptr; }

    // Runs the answers whose moment has come.
    void Tick() {
        // Answers that are due are first moved out of pending_ and only then run. An answer can
        // make the stage open another window, which comes back through OpenWindowOnLua and Later
        // and appends to pending_; running it inside the loop would invalidate the iterator. Such
        // a new answer waits its own full delay.
        const int32_t now = engine::Time::frameCount();
        std::vector<std::function<void()>> due;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->first <= now) {
                due.push_back(std::move(it->second));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& answer : due) answer();
    }

    const std::shared_ptr<IStageUIFrame>& inner() const { return inner_; }

private:
    // Stores the absolute frame at which the answer falls due: queued at frame 1000, it runs in
    // the first Tick at frame 1180 or later. Nothing runs unless Tick is called, which Run does
    // once per step.
    void Later(std::function<void()> answer) {
        pending_.emplace_back(engine::Time::frameCount() + kTesterDelayFrames, std::move(answer));
    }

    std::shared_ptr<IStageUIFrame> inner_;
    HubFlight::Printer print_;
    std::vector<std::pair<int32_t, std::function<void()>>> pending_;
};

// printDebug may be empty, since each use tests it first; print is called unchecked. watched_ is
// created here so that the callbacks made in Register have a record to refer to.
HubFlight::HubFlight(HubFlightOptions options, Printer print, Printer printDebug)
    : options_(options),
      print_(std::move(print)),
      printDebug_(std::move(printDebug)),
      watched_(std::make_shared<Watched>()) {}

HubFlight::~HubFlight() = default;

// Wraps the game controller and the stage windows. It must run before Run, which calls
// testerWindows_ without a null test.
void HubFlight::Register() {
    // The callbacks hold the record weakly, because GameContext may keep the watch longer than
    // this flight lives. Once the flight is destroyed, lock() gives null and they do nothing. For
    // the same reason print is captured by copy and not through this.
    std::weak_ptr<Watched> watched = watched_;
    auto watch = std::make_shared<BattleWatch>(
        []() -> IStageGameController* { return GameController::Instance(); },
        [watched] {
            if (auto w = watched.lock()) ++w->report.battlesEntered;
        },
        [watched, print = print_](bool victory) {
            auto w = watched.lock();
            if (!w) return;
            StageController* settled = StageController::Instance();
            // A battle whose load failed was never flown: it is no settlement and no stage played.
            if (!victory && settled != nullptr && settled->battleData && !settled->loadFailure().empty()) {
                w->report.unflownStageId = settled->currStageId();
                w->report.unflownReason = settled->loadFailure();
                return;
            }
            ++w->report.settlements;
            // Set before the early return below, so a settlement without battle data still counts
            // and still awaits its return to the hub; it just adds no row to played and prints no
            // lines.
            w->settlementOpen = true;
            // The battle data is still the settled battle's: the return clears it.
            if (settled == nullptr || !settled->battleData) return;
            BattleDataSettleView view(*settled->battleData);
            const Settlement settlement = Settlement::Of(view, settled->battleData.get(), victory, -1);
            w->report.played.push_back({settlement.stageId, victory});
            for (const std::string& line : settlement.Lines()) print(line);
        });
    GameContext::RegisterAhead<IStageGameController>(std::static_pointer_cast<IStageGameController>(watch));
    // The stage's own windows are the UI front's, as the hub registers them.
    testerWindows_ = std::make_shared<HubTesterWindows>(std::make_shared<StageUIFrame>(), print_);
    GameContext::RegisterAhead<IStageUIFrame>(std::static_pointer_cast<IStageUIFrame>(testerWindows_));
}

// Needs the main scene's controllers to exist already. On failure attached_ keeps its value, and
// it is this flag that lets Run go ahead.
bool HubFlight::Attach() {
    StageController* stage = StageController::Instance();
    if (GameController::Instance() == nullptr || stage == nullptr) {
        print_("hub flight: no " + std::string(stage == nullptr ? "stage controller" : "game controller") +
               " in the main scene; no battle is played");
        return false;
    }
    // Every state change is the developer's detail; the tester reads each battle's entry, its wave ends
    // and its end, on the battle's clock.
    stage->onStateTraced.AddListener([print = print_, debug = printDebug_](const StageStateTrace& trace) {
        if (debug) debug("stage trace: " + trace.ToString());
        char time[32];
        std::snprintf(time, sizeof time, "%.1f", static_cast<double>(trace.battleTime));
        const StageController* stage = StageController::Instance();
        const std::string id = std::to_string(stage != nullptr ? stage->currStageId() : 0);
        switch (trace.state) {
            case StageState::Load:
                print("battle: stage " + id + " entered");
                break;
            case StageState::WaveFinishing:
                // waveIndex counts from zero and is shown from one: index 0 with id 7 prints as
                // "wave 1 (id 7)".
                print("battle: stage " + id + " wave " + std::to_string(trace.waveIndex + 1) + " (id " +
                      std::to_string(trace.waveId) + ") ended at " + time + " s");
                break;
            case StageState::Victory:
            case StageState::Failed: {
                // The kills are the battle's own tally of the enemies it counts.
                const int32_t kills =
                    stage != nullptr && stage->battleData ? stage->battleData->enemyKilled : 0;
                print("battle: stage " + id + " " + StageStateName(trace.state) + " at " + time +
                      " s, frame " + std::to_string(trace.battleFrame) + ", " +
                      std::to_string(trace.waveIndex + 1) + " waves, " + std::to_string(kills) + " kills");
                break;
            }
            default:
                break;
        }
    });
    attached_ = true;
    return true;
}

// Returns whether the bot is really running. With the developer console the bot is started by
// commands, otherwise its object is switched on directly.
bool HubFlight::StartBot() {
    GameController* hub = GameController::Instance();
    if (hub == nullptr) return false;
    if (GameController::developerConsole) {
        for (const char* line : {"reporter", "autoplay"}) {
            const bool ran = hub->ExecuteBackdoorCmd(line);
            print_("console: \"" + std::string(line) + "\": " + (ran ? "done" : "not done"));
        }
        // The commands' own results are only printed. Success is judged by the bot's object being
        // active, because that is what makes it play.
        const engine::GameObject* bot = AutoPlay::FindBotObject();
        return bot != nullptr && bot->activeSelf();
    }
    engine::GameObject* bot = AutoPlay::FindBotObject();
    if (bot == nullptr) return false;
    print_("auto-play: the bot's object activated (no console in this build)");
    bot->SetActive(true);
    return true;
}

// Both parts are needed: the navigation panel alone does not prove that the last battle has been
// put away. It asks for an open panel and not for the current window, so the answer does not
// depend on what is current over the hub.
bool HubFlight::HubShown() const {
    Ombrel::UIFramework::UIFrame* frame = Frame();
    return StageIdle() && frame != nullptr && frame->IsPanelOpen(std::string(ViewConst::VIEW_NAVIGATION));
}

bool HubFlight::EnergyPurchaseOpen() {
    Ombrel::UIFramework::UIFrame* frame = Frame();
    Ombrel::UIFramework::IWindowController* window = frame != nullptr ? frame->CurrentWindows() : nullptr;
    return window != nullptr && window->ScreenId() == ViewConst::VIEW_BUY_ENERGY;
}

void HubFlight::CloseUnknownPopup() {
    Ombrel::UIFramework::UIFrame* frame = Frame();
    Ombrel::UIFramework::IWindowController* window = frame != nullptr ? frame->CurrentWindows() : nullptr;
    // The bot's test works on object names, which carry the "(Clone)" suffix of instantiated
    // prefabs, while ScreenId is the bare view name; hence the suffix is added before asking.
    const bool unknown =
        window != nullptr && window->IsPopup() && !AutoPlay::PressesView(window->ScreenId() + "(Clone)");
    if (!unknown) {
        popupOpen_.clear();
        popupOpenFrames_ = 0;
        return;
    }
    // The count belongs to one pop-up. When a different one takes its place the wait starts over,
    // so each gets its full time to be dealt with or to close by itself.
    if (window->ScreenId() != popupOpen_) {
        popupOpen_ = window->ScreenId();
        popupOpenFrames_ = 0;
    }
    // Run calls this once per frame, so frames 1 to 179 of the same pop-up return here and the
    // 180th closes it. Any frame without an unknown pop-up resets the count to zero.
    if (++popupOpenFrames_ < kTesterDelayFrames) return;
    print_("tester: the pop-up " + popupOpen_ + " is closed (the bot does not press it)");
    frame->CloseWindow(popupOpen_);
    popupOpen_.clear();
    popupOpenFrames_ = 0;
}

// A small state machine advanced once per frame by Run: a new settlement makes a visit Due, the
// exchange requests make it Waiting, and the answers or a timeout make it Done. It returns true
// only while answers are awaited, which keeps Run from ending in the middle of an exchange.
bool HubFlight::VisitHangar(bool hubShown) {
    HubFlightReport& report = watched_->report;
    // Compares counts and not a flag, so several settlements between two calls lead to a single
    // visit.
    if (report.settlements > settlementsSeen_) {
        settlementsSeen_ = report.settlements;
        hangar_ = Hangar::Due;
    }
    MVCInitializer* mvc = MVCInitializer::impl();
    const std::shared_ptr<FighterModel> fighters = mvc != nullptr ? mvc->fighterModel.lock() : nullptr;
    const std::shared_ptr<ProductModel> products = mvc != nullptr ? mvc->productModel.lock() : nullptr;
    const std::shared_ptr<CommonModel> common = mvc != nullptr ? mvc->commonModel.lock() : nullptr;
    // Without the models there is nothing to exchange, and leaving the state at Due would keep Run
    // from ever reaching its normal end.
    if (!fighters || !products || !common) {
        hangar_ = Hangar::Done;
        return false;
    }
    if (hangar_ == Hangar::Due) {
        // The state stays Due while the hub is hidden, so the visit is postponed and not lost; Run
        // does not finish in the meantime because it asks for Done.
        if (!hubShown) return false;
        // Done is set in advance for the case that nothing can be exchanged. It becomes Waiting
        // below only after requests have really been sent.
        hangar_ = Hangar::Done;
        const std::vector<HangarFighter> list = HangarList(*fighters, *common);
        exchanging_ = FightersToExchange(list);
        if (exchanging_.empty()) return false;
        // The bot waits in the hangar: it must not start a stage with the fighter about to change.
        if (engine::GameObject* bot = AutoPlay::FindBotObject()) bot->SetActive(false);
        for (int32_t id : exchanging_) {
            // row is used without comparing it with end(), so FightersToExchange must return only
            // ids that occur in the list it was given.
            const auto row =
                std::find_if(list.begin(), list.end(), [id](const HangarFighter& f) { return f.id == id; });
            print_("hangar: exchanging " + std::to_string(row->price) + " " + ItemName(row->priceItemType) +
                   " for fighter " + std::to_string(id));
            QVConfig::ItemBundle price;
            price.itemType = row->priceItemType;
            price.itemCount = row->price;
            products->ExchangeFighter(id, {price});
        }
        hangar_ = Hangar::Waiting;
        hangarFrames_ = 0;
        return true;
    }
    if (hangar_ != Hangar::Waiting) return false;
    // Ownership in the fighter model serves as the server's answer. The exchange call's own
    // outcome is not consulted, so a refusal shows only as an id that stays unowned until the time
    // runs out.
    const bool answered = std::all_of(exchanging_.begin(), exchanging_.end(),
                                      [&](int32_t id) { return fighters->IsOwnedFighter(id); });
    // One missing answer holds up the whole group: with two fighters asked for and one gained, the
    // visit still lasts until the 600th waiting frame and then reports both.
    if (!answered && ++hangarFrames_ < kHangarWaitFrames) return true;
    int32_t gained = 0;
    for (int32_t id : exchanging_) {
        if (!fighters->IsOwnedFighter(id)) {
            print_("hangar: fighter " + std::to_string(id) + " was not gained (the exchange was not taken)");
            continue;
        }
        print_("hangar: fighter " + std::to_string(id) + " joined the roster");
        // The last gained fighter in the order of exchanging_ wins: if 3 and 5 both joined, 5 is
        // chosen; if only 3 did, 3 is. Zero stands for none gained, and the current fighter is
        // then kept.
        gained = id;
    }
    if (gained != 0) {
        fighters->SetUsedFighterId(gained);
        print_("hangar: fighter " + std::to_string(gained) + " chosen for the next battle");
    }
    exchanging_.clear();
    hangar_ = Hangar::Done;
    // Undoes the deactivation made before the requests. It comes after the fighter is chosen, so
    // the next stage starts with the new one.
    if (engine::GameObject* bot = AutoPlay::FindBotObject()) bot->SetActive(true);
    return false;
}

// Plays one box-transport round from entry to return, stepping the engine itself. It returns true
// only if the mode was left again, a box was seen and the scripts report a delivery; a quit
// request ends it with false.
bool HubFlight::PlayTugRound(engine::Engine& engine) {
    GameController* hub = GameController::Instance();
    TugController* tug = TugController::Instance();
    if (hub == nullptr || tug == nullptr) return false;
    print_("tester: the gather centre is entered (the bot does not press it)");
    hub->EnterTugScene();
    bool entered = false;
    bool left = false;
    int32_t boxId = 0;
    float boxX = 0.0f;
    float firstZ = 0.0f;
    float lastZ = 0.0f;
    int32_t frames = 0;
    for (; frames < kTugFrames && !left; ++frames) {
        engine.Step(options_.dt);
        if (engine::Application::quitRequested()) return false;
        // Latches that the mode has been on at some point. Without it the first frames, when the
        // mode is not yet enabled and the level window may still be showing, would already pass
        // for a completed return.
        if (tug->enabled()) entered = true;
        for (const auto& [id, view] : tug->currBoxViews) {
            if (!view || !view->gameObject()->activeInHierarchy()) continue;
            const engine::Vector3 at = view->transform()->localPosition();
            // The first active box found becomes the one that is followed, with 0 meaning none
            // yet. Its x and starting z are kept, and only that box updates lastZ.
            if (boxId == 0) {
                boxId = id;
                boxX = at.x;
                firstZ = at.z;
                if (printDebug_)
                    printDebug_("tug: box " + std::to_string(id) + " shown at x " + std::to_string(at.x) +
                                ", z " + std::to_string(at.z));
            }
            if (id == boxId) lastZ = at.z;
            // Only the first active box of each frame is looked at. When that is a different box
            // from the one followed, lastZ keeps its earlier value.
            break;
        }
        // The level window is required as well as the disabled mode, because the mode can be off
        // before the hub's window is back. The loop's increment still runs after this turns true,
        // so frames equals the number of steps made.
        left = entered && !tug->enabled() && LevelWindowShown();
    }
    std::string delivered;
    try {
        // The scripts supply the text of what was delivered. An exception leaves it empty, which
        // the check below treats like a round without a delivery.
        delivered = QVLua::LuaClient::CallLua<std::string>("GatherCenterMainView.Describe");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "arclane: tug: the gather centre's report is unreadable: %s\n", e.what());
    }
    if (printDebug_)
        printDebug_("tug: box " + std::to_string(boxId) + " last at z " + std::to_string(lastZ) + " after " +
                    std::to_string(frames) + " frames");
    if (!left || boxId == 0 || delivered.empty()) {
        std::fprintf(stderr, "arclane: tug: the box-transport mode was %s within %d frames\n",
                     !entered ? "not entered" : (delivered.empty() ? "left with no box delivered" : "not left"),
                     kTugFrames);
        return false;
    }
    char seen[96];
    std::snprintf(seen, sizeof seen, " (seen at x %.2f moving from z %.2f to %.2f); the hub is back",
                  static_cast<double>(boxX), static_cast<double>(firstZ), static_cast<double>(lastZ));
    print_("tug: " + delivered + seen);
    return true;
}

namespace {
bool DialogOpen() {
    Ombrel::UIFramework::UIFrame* frame = Frame();
    Ombrel::UIFramework::IWindowController* window = frame != nullptr ? frame->CurrentWindows() : nullptr;
    return window != nullptr && window->ScreenId() == ViewConst::VIEW_DIALOG;
}
}  // namespace

// Returns false when a step could not be carried out or the game quits. Having no video left, or a
// video without a reward, is a valid outcome: the energy window is closed and the result is true.
bool HubFlight::WatchFreeEnergyVideo(engine::Engine& engine) {
    GameController* hub = GameController::Instance();
    MVCInitializer* mvc = MVCInitializer::impl();
    if (hub == nullptr || mvc == nullptr || !mvc->commonModel) return false;
    print_("tester: the energy window is opened from the hub (the bot does not press it)");
    hub->HandleEnergyPlusBtnClick();
    int32_t frames = 0;
    for (; frames < kTesterDelayFrames && !EnergyPurchaseOpen(); ++frames) engine.Step(options_.dt);
    Ombrel::UIFramework::UIFrame* frame = Frame();
    Ombrel::UIFramework::IWindowController* window = frame != nullptr ? frame->CurrentWindows() : nullptr;
    // The watch-video action lives in the window's properties, so a window of the right id with
    // other properties, or with the action unset, counts as not opened.
    auto props = window != nullptr && EnergyPurchaseOpen()
                     ? std::dynamic_pointer_cast<BuyEnergyProperties>(window->CurrentProperties())
                     : nullptr;
    if (!props || !props->getFreeEnergyFunc) {
        std::fprintf(stderr, "arclane: the energy window did not open with its watch-video action\n");
        return false;
    }
    // Read before the button is pressed, because the wait below recognises a missing reward by
    // this number being unchanged.
    const int32_t energyBefore = mvc->commonModel->EnergyCount();
    if (mvc->commonModel->RemainFreeEnergyCount() <= 0) {
        print_("tester: no free-energy video is left today; the energy window is closed");
        frame->CloseWindow(std::string(ViewConst::VIEW_BUY_ENERGY));
        return true;
    }
    const std::string watch = std::string(ViewConst::VIEW_BUY_ENERGY) + "/WatchAdBtn";
    const Ombrel::UIFramework::ScreenDump::PressResult pressed = Ombrel::UIFramework::ScreenDump::Press(*frame, watch);
    if (!pressed.accepted) {
        std::fprintf(stderr, "arclane: the energy window's watch-video button: %s\n", pressed.message.c_str());
        return false;
    }
    print_("tester: the energy window's watch-video button is pressed");
    // The tap lands over the next frames: down, then up.
    for (int32_t f = 0; f < 3; ++f) engine.Step(options_.dt);
    // The first video of an installation asks about the location first, in the common dialog.
    if (DialogOpen()) {
        engine::GameObject* dialog = engine::GameObject::Find(std::string(ViewConst::VIEW_DIALOG) + "(Clone)");
        auto* confirm = dialog != nullptr
                            ? ObjExtensions::FindAChild<engine::Button>(dialog->transform(), "ConfirmButton")
                            : nullptr;
        if (confirm == nullptr) {
            std::fprintf(stderr, "arclane: the location question's dialog has no confirm button\n");
            return false;
        }
        print_("tester: the location question is answered with its confirm button");
        // Calls the button's click event directly instead of going through a simulated tap, so it
        // takes effect at once and needs no further frames to land.
        confirm->onClick().Invoke();
    }
    // The video plays and answers over the plug-in's thread and the dispatcher; the energy comes from the
    // server after that.
    constexpr int32_t kVideoFrames = 60 * 20;
    // The window closing is the sign of success. Otherwise the wait lasts at most 1200 frames, or
    // 20 seconds at 60 frames per second.
    for (frames = 0; frames < kVideoFrames && EnergyPurchaseOpen(); ++frames) {
        engine.Step(options_.dt);
        if (engine::Application::quitRequested()) return false;
        // Answered without a reward (the plug-in set to fail): the window stays, as for the player.
        if (!AdManagerBase::Inst().HoldsRequest() && EnergyPurchaseOpen() &&
            mvc->commonModel->EnergyCount() == energyBefore && frames > kTesterDelayFrames)
            break;
    }
    if (EnergyPurchaseOpen()) {
        const bool answered = !AdManagerBase::Inst().HoldsRequest();
        // A video that never answers is given up as the player would: the wait panel's close button.
        if (!answered) {
            // The loading panel is hidden and the request cancelled together, so that neither a
            // blocking panel nor a pending request is left for the visits that follow.
            hub->HideLoading();
            AdManagerBase::Inst().CancelRewardAd();
        }
        print_(std::string("tester: the free-energy video ") +
               (answered ? "gave no reward" : "did not come; the wait panel is closed") +
               "; the energy window is closed");
        frame->CloseWindow(std::string(ViewConst::VIEW_BUY_ENERGY));
        return true;
    }
    print_("tester: free-energy video watched: energy " + std::to_string(energyBefore) + " -> " +
           std::to_string(mvc->commonModel->EnergyCount()) + " after " + std::to_string(frames) + " frames");
    return true;
}

namespace {

// The chest requests that reach the scripts' channel while the tester watches, as "chest 1 by video".
class ChestRequestWatch {
public:
    // Listens for as long as the object lives, so every way out of the caller's scope
    // unsubscribes. Copying is disabled because the handler is bound to this object's address, and
    // a copy's destructor would remove a listener it never added.
    ChestRequestWatch() {
        MessageDispatcher::AddListenerWithChannel(std::string(QVMessage::Receiver::ProductController), Handler());
    }
    ~ChestRequestWatch() {
        MessageDispatcher::RemoveChannelListener(std::string(QVMessage::Receiver::ProductController), Handler());
    }
    ChestRequestWatch(const ChestRequestWatch&) = delete;
    ChestRequestWatch& operator=(const ChestRequestWatch&) = delete;
    std::vector<std::string> seen;

private:
    // Built anew for both adding and removing, so removal relies on two delegates bound to the
    // same method and object comparing equal.
    MessageDispatcher::DelMessageDelivery Handler() {
        return MessageDispatcher::DelMessageDelivery::Bind<&ChestRequestWatch::OnMessage>(this);
    }
    void OnMessage(const MessageDispatcher::KeyValuesUpdate& kv) {
        // The channel carries other messages too; anything but a chest request is ignored, as is a
        // payload that is not a field map. Both fields must be present, since at() throws on a
        // missing key. With chestId 2 and byRv false the entry reads "chest 2".
        if (kv.Key() != QVMessage::ProductController::OpenChest) return;
        const auto* fields = std::any_cast<std::map<std::string, std::any>>(&kv.Values());
        if (fields == nullptr) return;
        const auto* chest = std::any_cast<int32_t>(&fields->at("chestId"));
        const auto* byRv = std::any_cast<bool>(&fields->at("byRv"));
        seen.push_back("chest " + std::to_string(chest != nullptr ? *chest : 0) +
                       (byRv != nullptr && *byRv ? " by video" : ""));
    }
};
}  // namespace

// Opens the shop, presses the low chest offer, records what the scripts are asked to open and goes
// back to the level window. A chest that is not granted is reported but is no failure; false means
// that a window or button did not respond, or that the game quit.
bool HubFlight::VisitShop(engine::Engine& engine) {
    GameController* hub = GameController::Instance();
    Ombrel::UIFramework::UIFrame* frame = Frame();
    if (hub == nullptr || frame == nullptr) return false;
    // The tab is pressed as a player would; while the sample player has not unlocked it, the tester opens
    // the shop the way the tab would.
    if (const auto tab = Ombrel::UIFramework::ScreenDump::Press(*frame, "NavigationBar/NavRoot/Tabs/Shop");
        tab.accepted) {
        print_("tester: the shop is opened from the navigation bar's first tab");
    } else {
        print_("tester: the shop's tab is not pressed (" + tab.message +
               "); the tester opens the shop as the tab would");
        hub->HandleNavigateTabValueChanged(0);
    }
    for (int32_t frames = 0; frames < kTesterDelayFrames && !OnTop(ViewConst::VIEW_SHOP); ++frames)
        engine.Step(options_.dt);
    if (!OnTop(ViewConst::VIEW_SHOP)) {
        std::fprintf(stderr, "arclane: the shop did not open from the navigation bar\n");
        return false;
    }
    // Must exist before the button is pressed, or a request sent straight away would go unheard.
    ChestRequestWatch requests;
    const std::string path = std::string(ViewConst::VIEW_SHOP) + "/Scroll/Viewport/Content/EquipBoxRoot/LowEquipBox/GetBtn";
    const Ombrel::UIFramework::ScreenDump::PressResult pressed = Ombrel::UIFramework::ScreenDump::Press(*frame, path);
    if (!pressed.accepted) {
        std::fprintf(stderr, "arclane: the shop's low equipment chest offer: %s\n", pressed.message.c_str());
        return false;
    }
    print_("tester: the shop's low equipment chest offer is pressed (" + pressed.message + ")");
    // A free open waits for its video (the plug-in's stand-in answers over its thread and the dispatcher).
    constexpr int32_t kVideoFrames = 60 * 20;
    // Ends at the first chest request, when no video is pending any more, or after 1200 frames. An
    // offer that starts no video therefore skips this wait altogether.
    for (int32_t frames = 0; frames < kVideoFrames && requests.seen.empty() && AdManagerBase::Inst().HoldsRequest();
         ++frames) {
        engine.Step(options_.dt);
        if (engine::Application::quitRequested()) return false;
    }
    if (AdManagerBase::Inst().HoldsRequest()) {
        hub->HideLoading();
        AdManagerBase::Inst().CancelRewardAd();
    }
    // The reward can still be on its way through the dispatcher when the video request is
    // released, so this pause comes before seen is read.
    for (int32_t frames = 0; frames < kTesterDelayFrames; ++frames) engine.Step(options_.dt);
    std::string asked;
    // Joins the requests with commas and no leading one: two entries become "chest 1 by video,
    // chest 2".
    for (const std::string& r : requests.seen) asked += (asked.empty() ? "" : ", ") + r;
    print_("shop: the scripts were asked to open " + (asked.empty() ? std::string("nothing (no video reward)") : asked));
    if (!requests.seen.empty()) VisitChestResult(engine, *frame);
    // Back to the level window, as the player would through the bar.
    if (const auto tab = Ombrel::UIFramework::ScreenDump::Press(*frame, "NavigationBar/NavRoot/Tabs/Level");
        !tab.accepted) {
        std::fprintf(stderr, "arclane: the navigation bar's level tab: %s\n", tab.message.c_str());
        return false;
    }
    for (int32_t frames = 0; frames < kTesterDelayFrames && !LevelWindowShown(); ++frames) engine.Step(options_.dt);
    return true;
}

// Spins the wheel once if it can and leaves by the back button. A refused spin is only printed;
// false is kept for a wheel that never opened, a missing hub or frame, or a quit request.
bool HubFlight::VisitLuckyWheel(engine::Engine& engine) {
    GameController* hub = GameController::Instance();
    Ombrel::UIFramework::UIFrame* frame = Frame();
    if (hub == nullptr || frame == nullptr) return false;
    print_("tester: the lucky wheel is opened from the level window's button");
    hub->OpenLuckyLotteryView();
    const std::string wheel(ViewConst::VIEW_LUCKY_LOTTERY);
    for (int32_t frames = 0; frames < kTesterDelayFrames && !OnTop(wheel); ++frames) engine.Step(options_.dt);
    if (!OnTop(wheel)) {
        std::fprintf(stderr, "arclane: the lucky wheel did not open\n");
        return false;
    }
    // PressPath answers with the reason a press was refused, so an empty string means that the
    // press was accepted.
    const std::string refused = PressPath(*frame, wheel + "/StartBtn");
    if (!refused.empty()) {
        print_("wheel: no spin to give (" + refused + ")");
    } else {
        print_("tester: the wheel's start button is pressed");
        // Four fast laps, at least three slow ones, the way to the prize and the half second after it.
        constexpr int32_t kSpinFrames = 60 * 30;
        const std::string rewards(ViewConst::VIEW_GETREWARD);
        int32_t frames = 0;
        for (; frames < kSpinFrames && !OnTop(rewards); ++frames) {
            engine.Step(options_.dt);
            if (engine::Application::quitRequested()) return false;
        }
        if (OnTop(rewards)) {
            print_("wheel: the spin stopped and the rewards window opened after " + std::to_string(frames) +
                   " frames");
            frame->CloseWindow(rewards);
            // The wheel has to be on top again before its back button is pressed, as the rewards
            // window may need some frames to go away.
            for (int32_t f = 0; f < kTesterDelayFrames && !OnTop(wheel); ++f) engine.Step(options_.dt);
        } else {
            print_("wheel: no prize came (the spin was refused)");
        }
    }
    const std::string back = PressPath(*frame, wheel + "/BackBtn");
    if (!back.empty()) print_("wheel: the back button: " + back);
    for (int32_t frames = 0; frames < kTesterDelayFrames && OnTop(wheel); ++frames) engine.Step(options_.dt);
    return true;
}

bool HubFlight::VisitActivityHall(engine::Engine& engine) {
    GameController* hub = GameController::Instance();
    Ombrel::UIFramework::UIFrame* frame = Frame();
    if (hub == nullptr || frame == nullptr) return false;
    print_("tester: the activity hall is opened from the level window's button");
    hub->ShowActivityView();
    const std::string hall(ViewConst::VIEW_ACTIVITY);
    for (int32_t frames = 0; frames < kTesterDelayFrames && !OnTop(hall); ++frames) engine.Step(options_.dt);
    if (!OnTop(hall)) {
        std::fprintf(stderr, "arclane: the activity hall did not open\n");
        return false;
    }
    // Reads the labels out of a dump of the showing screens, so what is printed is the text on
    // display and not the model's values. Inactive and empty labels are left out.
    for (const auto& s : Ombrel::UIFramework::ScreenDump::Collect(*frame)) {
        if (s.id != hall) continue;
        for (const auto& c : s.controls)
            if (c.active && !c.text.empty() &&
                (c.path.ends_with("/RemainCountText") || c.path.ends_with("/CloseTimeText") ||
                 c.path.ends_with("/OpenTimeText")))
                print_("hall: " + c.path + " \"" + c.text + "\"");
    }
    const std::string closed = PressPath(*frame, hall + "/CloseButton");
    if (!closed.empty()) {
        print_("hall: the close button: " + closed);
        // Closes the window through the frame when its button cannot be pressed, so the hall does
        // not stay on top for whatever runs next.
        frame->CloseWindow(hall);
    }
    for (int32_t frames = 0; frames < kTesterDelayFrames && OnTop(hall); ++frames) engine.Step(options_.dt);
    return true;
}

namespace {
// The first showing text control of `screen` whose path ends in "/name" ("" when there is none).
std::string ShownText(Ombrel::UIFramework::UIFrame& frame, std::string_view screen, std::string_view name) {
    for (const auto& s : Ombrel::UIFramework::ScreenDump::Collect(frame)) {
        if (s.id != screen) continue;
        // The character before the match must be a slash, so that a name matches whole path parts.
        // For "Sale/Price", "A/Sale/Price" matches (12 - 10 - 1 = 1 is the slash) while
        // "PreSale/Price" does not. The size test comes first and keeps that index from going
        // below zero.
        for (const auto& c : s.controls)
            if (c.active && c.path.size() > name.size() && c.path.ends_with(name) &&
                c.path[c.path.size() - name.size() - 1] == '/')
                return c.text;
    }
    return "";
}
}  // namespace

// The scripts answer a chest opened in the shop with its result window: the tester reads the price it
// offers the chest again at, opens it again once (the scripts decide whether the diamonds suffice) and
// leaves the window by its back button.
void HubFlight::VisitChestResult(engine::Engine& engine, Ombrel::UIFramework::UIFrame& frame) {
    constexpr std::string_view kResults[] = {"GetEquipView", "GetItemsChestView", "Get10ItemView", "GetEquipTenView"};
    std::string shown;
    // Steps first and looks afterwards, because the result window needs at least some frames to
    // come up. Which of the four appears depends on the scripts, so each is tried by id.
    for (int32_t frames = 0; frames < kTesterDelayFrames && shown.empty(); ++frames) {
        engine.Step(options_.dt);
        for (std::string_view id : kResults)
            if (OnTop(id)) shown = std::string(id);
    }
    if (shown.empty()) {
        print_("shop: no result window came up for the chest");
        return;
    }
    // Reads the screen anew at each call, which is what makes the comparison before and after the
    // second opening possible. The sale price is preferred; the plain one is used when no sale
    // label is showing or its text is empty.
    const auto price = [&] {
        const std::string sale = ShownText(frame, shown, "Sale/Price");
        return sale.empty() ? ShownText(frame, shown, "Plain/Price") : sale;
    };
    print_("shop: the result window " + shown + " shows the chest's item and offers it again for " + price() +
           " diamonds");
    const std::string before = price();
    const Ombrel::UIFramework::ScreenDump::PressResult pressedAgain =
        Ombrel::UIFramework::ScreenDump::Press(frame, shown + "/AgainBtn");
    for (int32_t frames = 0; frames < kTesterDelayFrames; ++frames) engine.Step(options_.dt);
    const std::string after = price();
    // A changed price is the sign that the chest was opened again. If it reads the same after the
    // wait, the line says only that the press was accepted and what the offer is now.
    print_("shop: again " + (!pressedAgain.accepted ? "not pressed (" + pressedAgain.message + ")"
                             : after != before ? "pressed: the chest was opened again, and the window now offers it for " +
                                                     after + " diamonds"
                                               : "pressed: the window still offers it for " + after + " diamonds"));
    const Ombrel::UIFramework::ScreenDump::PressResult back =
        Ombrel::UIFramework::ScreenDump::Press(frame, shown + "/BackBtn");
    for (int32_t frames = 0; frames < kTesterDelayFrames && OnTop(shown); ++frames) engine.Step(options_.dt);
    print_("shop: the result window " + std::string(back.accepted && !OnTop(shown) ? "is closed by its back button"
                                                                                          : "stays open: " + back.message));
}

bool HubFlight::BattleUnderWay() { return !StageIdle(); }

// Steps the game until the wanted number of stages has been played and left, or something ends the
// run early; backAtHub is true only in the first case. A negative stages keeps the configured
// number. The other report fields carry on from earlier runs, because the record belongs to the
// flight and not to the call.
HubFlightReport HubFlight::Run(engine::Engine& engine, int32_t stages) {
    if (stages >= 0) options_.stages = stages;
    HubFlightReport& report = watched_->report;
    report.backAtHub = false;
    if (!attached_) return report;
    const int64_t first = engine.frame();
    int32_t budget = options_.framesPerBattle;
    int32_t battlesBudgeted = 0;
    int32_t idleFor = 0;
    for (int32_t frame = 0; frame < budget; ++frame) {
        engine.Step(options_.dt);
        testerWindows_->Tick();
        // Checked ahead of the pop-up handling, so that running out of energy ends the run and the
        // window is not closed as just another unknown pop-up.
        if (EnergyPurchaseOpen()) {
            report.outOfEnergy = true;
            break;
        }
        if (report.unflownStageId != 0) break;
        // The game ended itself (a server error view, say): the run ends with its code, not the budget's.
        if (engine::Application::quitRequested()) break;
        CloseUnknownPopup();
        const bool inHangar = VisitHangar(HubShown());
        // Every battle the hub enters brings its own budget.
        if (report.battlesEntered > battlesBudgeted) {
            battlesBudgeted = report.battlesEntered;
            budget = frame + options_.framesPerBattle;
        }
        // Counts consecutive frames only; a single frame away from the hub starts it again at
        // zero.
        idleFor = HubShown() ? idleFor + 1 : 0;
        // A settlement counts as left once the hub has stayed back for a moment.
        if (watched_->settlementOpen && idleFor >= kIdleFrames) {
            watched_->settlementOpen = false;
            ++report.returns;
        }
        // Idleness is asked for again because returns may have reached the target earlier, while
        // the hub has since been left. Requiring Done lets a hangar visit that is due or waiting
        // finish before the run ends.
        if (report.returns >= options_.stages && idleFor >= kIdleFrames && !inHangar &&
            hangar_ == Hangar::Done) {
            report.backAtHub = true;
            break;
        }
    }
    // The bot has played its stages: it stops as its stop gesture stops it, by its object going inactive.
    if (engine::GameObject* bot = AutoPlay::FindBotObject()) bot->SetActive(false);
    report.frames = engine.frame() - first;
    return report;
}

}  // namespace arclane
