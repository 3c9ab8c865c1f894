#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace Ombrel::UIFramework {
class UIFrame;
}  // namespace Ombrel::UIFramework

namespace arclane {

class HubTesterWindows;

struct HubFlightOptions {
    float dt = 1.0f / 60.0f;
    // Stages the bot plays to their settlement and back to the hub before the run stops it.
    int32_t stages = 2;
    // Frames each battle may take, from its entry until the hub is back on its level window; the bot's
    // way from the hub to its first battle has one such budget too.
    int32_t framesPerBattle = 20000;
};

// A fighter of the hangar's list as the bot weighs it: owned or not, and its exchange price against what
// the player holds of the price's item (the fighter's pieces).
struct HangarFighter {
    int32_t id = 0;
    bool owned = false;
    int32_t priceItemType = 0;
    int32_t price = 0;
    int32_t held = 0;
};

// The fighters the bot exchanges on a hangar visit, in the list's order: every one it does not own whose
// price it holds. A fighter without a price (the starting one) is never exchanged. The bot flies the last
// one gained next, as a player tries a new fighter at once.
inline std::vector<int32_t> FightersToExchange(const std::vector<HangarFighter>& fighters) {
    std::vector<int32_t> ids;
    for (const HangarFighter& fighter : fighters)
        if (!fighter.owned && fighter.price > 0 && fighter.held >= fighter.price) ids.push_back(fighter.id);
    return ids;
}

// One stage the bot played, as its settlement showed it.
struct PlayedStage {
    int32_t stageId = 0;
    bool victory = false;
};

// How the hub's battles went.
struct HubFlightReport {
    int32_t battlesEntered = 0;
    int32_t settlements = 0;  // victory or failure windows shown
    int32_t returns = 0;      // settlements left for the hub
    bool backAtHub = false;   // no battle running, the level window and the navigation bar shown
    // The bot's start of its next stage opened the energy purchase: the player lacks the stage's cost.
    bool outOfEnergy = false;
    // A battle that could not be flown (its load failed; nothing was settled) and why; 0 when none.
    int32_t unflownStageId = 0;
    std::string unflownReason;
    int64_t frames = 0;
    std::vector<PlayedStage> played;
};

// The hub's battles, played by the auto-play bot. Before the boot, Register puts a watch in front of the
// hub's game controller: every call still goes to the hub, so the hub opens the battle, in-battle and
// settlement screens as it would for a player, and the bot presses them; the watch counts the battles and
// prints each settlement. Attach follows the stage's state trace once the main scene has its stage
// controller; StartBot switches the bot on once the hub has started; Run steps the frames until the bot
// has played its stages and the hub is back, or the budget is spent, then stops the bot.
// What the bot does not press, the host does a moment later, as the tester beside a bot would: a pop-up
// the bot does not know is closed, and a parkour event's offer is declined (the bot does not steer the
// runner) and its result continued. A start the level window refuses for want of energy (it opens the
// energy purchase) ends the run's play at once: the bot would not start another stage; so does a battle
// that cannot be flown (a content error), which is neither settled nor counted as played. Between
// battles (once the hub shows, at its start and after each settlement) the bot visits the hangar: it
// exchanges the pieces it holds for the fighters they buy (the product service's exchange, sent to the
// game server) and chooses the last one gained for its next battle; the bot waits meanwhile. Main thread
// only.
class HubFlight {
public:
    using Printer = std::function<void(const std::string&)>;
    // `print` tells the tester's story (a line per wave end, the settlements); `printDebug`, when given,
    // takes the whole state trace.
    HubFlight(HubFlightOptions options, Printer print, Printer printDebug = {});
    ~HubFlight();

    // Registers the watch under the stage's game-controller seam and the tester in front of the stage's
    // script windows; before the boot.
    void Register();
    // Prints the stage's state trace; needs the hub's game controller and the stage controller of the
    // main scene.
    bool Attach();
    // Developer builds go through the console ("reporter", then "autoplay", so the bot's god mode is not
    // refused); a release build has no console and activates the bot's object itself. False when the main
    // scene has no bot.
    bool StartBot();
    // Whether the stage controller is loading or running a battle.
    static bool BattleUnderWay();
    // Plays `stages` stages (the options' count when below 0).
    HubFlightReport Run(engine::Engine& engine, int32_t stages = -1);
    // The box-transport mode, once, after the bot's stages: the bot does not press the level window's
    // gather-centre button, so the tester does what it does (the hub enters the mode) and watches the
    // player's box on its lane while the scripts carry it, until they leave the mode and the level window
    // is back. False when the mode was not played through.
    bool PlayTugRound(engine::Engine& engine);
    // One free-energy video, after the bot's stages: the energy window is a stand-in without buttons, so
    // the tester opens it from the hub and uses its watch-video action, then waits for the video's answer
    // (the window closes when the energy arrives). A video without a reward closes the window; false only
    // when the window did not open.
    bool WatchFreeEnergyVideo(engine::Engine& engine);
    // The shop, after the free-energy video: opened from the navigation bar's first tab, its low equipment
    // chest offer pressed by its path in the screen dump; a free open plays a video first and then goes to
    // the scripts, whose result window the tester reads, opens again once and leaves. The level window is chosen again afterwards. False
    // when the shop did not open or its offer could not be pressed.
    bool VisitShop(engine::Engine& engine);
    // The lucky wheel, after the shop: opened as the level window's button opens it, its start button
    // pressed by its path; the spin goes to the scripts and the server, and the tester waits for the
    // rewards window the stop opens, closes it and leaves the wheel by its back button. A wheel without a
    // spin to give (a stored player's cool-down) is left at once. False when the wheel did not open.
    bool VisitLuckyWheel(engine::Engine& engine);
    // The activity hall, after the wheel: opened as the level window's button opens it; the tester reads
    // its entries' attempts and count-downs and leaves it by its close button. False when it did not open.
    bool VisitActivityHall(engine::Engine& engine);

private:
    void VisitChestResult(engine::Engine& engine, Ombrel::UIFramework::UIFrame& frame);
    bool HubShown() const;
    // Whether the window on top is the energy purchase, which the bot does not press.
    static bool EnergyPurchaseOpen();
    // Closes a pop-up window the bot does not press once it has been open for a while.
    void CloseUnknownPopup();
    // The hangar visit's step of this frame; true while it still waits for the server.
    bool VisitHangar(bool hubShown);

    // Shared with the registered watch, which stays in the service locator for the rest of the run.
    struct Watched {
        HubFlightReport report;
        bool settlementOpen = false;
    };

    HubFlightOptions options_;
    Printer print_;
    Printer printDebug_;
    std::shared_ptr<Watched> watched_;
    std::shared_ptr<HubTesterWindows> testerWindows_;
    bool attached_ = false;
    std::string popupOpen_;
    int32_t popupOpenFrames_ = 0;
    enum class Hangar { Due, Waiting, Done };
    Hangar hangar_ = Hangar::Due;
    std::vector<int32_t> exchanging_;
    int32_t hangarFrames_ = 0;
    int32_t settlementsSeen_ = 0;
};

}  // namespace arclane
