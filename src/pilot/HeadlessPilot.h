#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "pilot/PilotEndless.h"
#include "pilot/PilotRandom.h"
#include "pilot/PilotRunnerSteering.h"
#include "pilot/PilotSteering.h"
#include "stage/BattleScreenBinding.h"
#include "stage/IGameController.h"

class StageController;
namespace engine {
class Camera;
class Collider;
class GameObject;
}  // namespace engine

// What the pilot does when the revival window opens. The free (extra) revival is taken when offered and
// allowed; otherwise a diamond revival is tried while tries are left, then one by video while those are
// left (where the window shows it), and when that is refused, or none is left, the stage is given up, as a
// player pressing "give up" would.
struct RevivalPolicy {
    bool takeFreeRevival = true;
    int32_t diamondRevivals = 1;
    int32_t videoRevivals = 0;
};

struct PilotOptions {
    // The generator's seed until the first battle's entry, which seeds it from the run's seed and the stage.
    uint64_t seed = 1;
    RevivalPolicy revival;
    // Frames between a screen opening and the pilot's answer, as a tap comes a moment after the panel.
    int32_t answerDelayFrames = 1;
    // Frames between two tries of the ultimate while it is refused.
    int32_t ultimateRetryFrames = 30;
    // The answer to a parkour event's offer: run the course, or play the wave as a wave.
    bool takeParkourEvent = true;
};

enum class PilotTouchKind : int32_t { Press = 0, Hold = 1, Move = 2 };

struct PilotTouch {
    int32_t frame = 0;
    PilotTouchKind kind = PilotTouchKind::Hold;
    engine::Vector2 position;
};

// The player's stand-in on a headless machine: the eyes and the finger, and the hand that answers the
// battle screens. It stands behind the stage's game-controller seam, so every battle view the stage asks
// for reaches it. Where it sees the UI frame's screens (Windows::screen), the game controller opens them
// and the pilot presses their controls by path as a finger would (a card and the confirm, the double or
// continue, the revival by its policy, the endless stage's shop and pick); without them it answers each
// as the panel would (offers drawn as the panel draws them, then the matching finish action), a frame or
// so later. It flies only through the engine's input queue: one press
// once the fighter may move, then the finger stays down and moves by what the stage camera shows. It
// never moves the fighter or a unit, never sets a state and never skips a frame. It binds to the stage
// each time the battle view is shown, as the screen binding does, so a cleared or restarted stage is still
// answered. Every choice comes from its own generator, seeded again at each battle's entry from the run's
// seed and the stage. Main thread only.
class HeadlessPilot : public IStageGameController {
public:
    explicit HeadlessPilot(PilotOptions options = {});
    ~HeadlessPilot() override;
    HeadlessPilot(const HeadlessPilot&) = delete;
    HeadlessPilot& operator=(const HeadlessPilot&) = delete;

    // The stage the pilot plays; none detaches it (listeners removed, the finger lifted off the log).
    void SetStage(StageController* stage);
    StageController* stage() const { return stage_.get(); }

    // Takes the stage's events and actions, as the screen binding hands them to the battle screens;
    // ShowBattleView binds to the stage's own. A new binding replaces the last one.
    void Bind(BattleScreenBinding binding);

    // What the pilot sees: the stage camera by default. A test may give other eyes.
    struct Eyes {
        std::function<bool()> canFly;
        std::function<PilotView()> look;
    };
    void SetEyes(Eyes eyes) { eyes_ = std::move(eyes); }

    // What the pilot sees of the battle's windows where a UI frame shows them. Unset, a waiting battle is
    // entered through the stage's own action and a settlement ends the pilot's part.
    struct Windows {
        // The battle window's enter sign: the world collider a tap's ray has to hit; none without one.
        std::function<engine::Collider*()> enterSign;
        // The settlement window's object while it shows, whose "ReturnBtn" the pilot presses; none without.
        std::function<engine::GameObject*()> settlement;
        // The close button of a pop-up the frame shows over the settlement whose own screen is not built
        // yet (the stage reward, the level-up), which the pilot closes before it returns; none without.
        std::function<engine::GameObject*()> popUpClose;
        // The object of the battle screen of that id (a skill-card panel, the double, the revival, the
        // endless shop or pick) while the frame has it open; none otherwise. Set, the pilot answers those
        // screens by pressing their controls, and the stage's calls for them only tell it they come.
        std::function<engine::GameObject*(std::string_view id)> screen;
    };
    void SetWindows(Windows windows) { windows_ = std::move(windows); }

    // The camera that renders the object on the screen: the enabled one of the highest depth that draws
    // the object's layer (and into no texture); none when no camera does.
    static engine::Camera* CameraRendering(const engine::GameObject& object);

    // Once per frame, before the engine's frame: due answers, the ultimate, the active skills, then the finger.
    void Tick();

    // A script window the stage opened (through the UI frame's script side): the parkour event's offer
    // and result are answered as their windows would, a frame or so later; any other is only logged.
    void ShowScriptWindow(const std::string& id, const std::any& data);

    // Called for EnterBattle; the host decides what entering means (the stage controller's load).
    std::function<void()> onEnterBattle;

    const std::vector<PilotTouch>& touchLog() const { return touchLog_; }
    // One line per screen shown and per answer given, in order.
    const std::vector<std::string>& screenLog() const { return screenLog_; }
    bool settled() const { return settled_; }
    // Settled, and the settlement window (where one shows) left by its return, or found without one.
    bool doneWithSettlement() const { return settled_ && !returnDue_; }
    bool victory() const { return victory_; }
    int32_t revivalsTaken() const { return revivalsTaken_; }
    bool fingerDown() const { return fingerDown_; }
    bool bound() const { return bound_; }

    // ---- IGameController ----
    void OnViewBadgeStageChanged(int32_t) override {}
    void ShowTipsText(const std::string& key) override;
    void ShowRewardWindowByViewInfos(const std::vector<QVConfig::ItemViewInfo>& infos,
                                     int32_t source) override;
    void HandleGuideForSettleBattle(IBattleData&) override {}
    // ---- IStageGameController ----
    void EnterBattle() override;
    void ShowBattleEquipView() override;
    void ShowBattleShopView() override;
    void ShowBattleRevivalView(bool flag, float revivalHpPct) override;
    void ShowBattleSkillDoubleView(int32_t doubleCardId, SkillPtr doubleSkill) override;
    void ShowBattleSkillView(RewardSource source) override;
    void ShowBattleVictoryView(const std::vector<QVConfig::ItemDropBundle>& stageRewardItems) override;
    void ShowBattleFailedView() override;
    void ShowBattleView() override;
    void ShowRateWindow(int32_t, int32_t, const std::string&, const std::string&) override {}
    void ShowStageUnlockView(const StageData::Conf& stage, const std::string&, const std::string&) override;
    void ShowSweepView(int32_t activityId) override;
    void PlaySound(int32_t) override {}
    void PreLoadSound(int32_t) override {}
    void ActiveCameraCulling(bool) override {}
    void EnterTugScene() override {}
    void ExitTugScene() override {}

private:
    static constexpr int32_t kFinger = 0;

    void Unbind();
    bool CanFly() const;
    PilotView LookNow() const;
    void OnBattleEvent(int32_t value);
    // Runs the answer answerDelayFrames from now; answers queued for one frame run in queue order.
    void Answer(std::string line, std::function<void()> action);
    void AnswerSkillOffer(RewardSource source);
    void TryUltimate();
    // The skill buttons: every enabled active skill whose cool-down is full is pressed.
    void TryActiveSkills();
    void Steer();
    // A tap of the mouse at the enter sign's point on the screen, through the camera that renders it.
    void TapEnterSign();
    // The settlement window's "ReturnBtn" pressed by its path; again on later frames while it refuses.
    void PressReturn();
    // A pop-up over the settlement closed by its button, pressed as the return is.
    void ClosePopUp(engine::GameObject& close);
    void StartReturn();
    // Notes, once per battle each, the fighter's own side that the screen shows firing beside it.
    void Watch(const PilotView& view);
    // On the parkour course the finger steers the runner; false when the stage is not on the course.
    bool SteerRunner();
    void Log(std::string line);
    // The shown battle screens, answered by presses: one screen at a time, one tap at a time.
    void AnswerScreens();
    void AnswerRevivalScreen(engine::GameObject& view);
    void AnswerCardScreen(engine::GameObject& view, int32_t take);
    void AnswerDoubleScreen(engine::GameObject& view);
    void AnswerEndlessScreen(engine::GameObject& view, bool shop);
    // A control under the view tapped by its path; false when it is not there to take the tap.
    bool PressChild(engine::GameObject& view, std::string_view name);
    void EndScreenAnswer();
    void ExpectScreen();
    void AnswerEquipOfferByAction();
    bool SeesScreens() const { return static_cast<bool>(windows_.screen); }
    // The frame the logs name: counted from the last battle entry the pilot asked for; before any, the
    // bound stage's battle frame, or the engine's frame without a stage.
    int32_t Now() const;

    PilotOptions options_;
    PilotRandom random_;
    PilotSteering steering_;
    PilotRunnerSteering runnerSteering_;
    // Weak: the battle scene may go (a scene unload, the engine's teardown) while the pilot stays.
    engine::Ptr<StageController> stage_;
    BattleScreenBinding binding_;
    bool bound_ = false;
    // The binding's events live in the stage it came from; once that stage is gone they must not be touched.
    engine::Ptr<StageController> bindingStage_;
    bool bindingFromStage_ = false;
    Eyes eyes_;
    Windows windows_;
    // The close button last pressed on a pop-up over the settlement; compared, never read.
    const engine::GameObject* popUpPressed_ = nullptr;
    // Frame of the next tap on the enter sign while the battle waits for one; below 0 while none is due.
    int32_t signTapFrame_ = -1;
    bool signTapped_ = false;
    // The settlement window's return is still to be pressed, or the window to close after the press.
    bool returnDue_ = false;
    bool returnPressed_ = false;
    int32_t returnTries_ = 0;

    struct Pending {
        int32_t dueFrame = 0;
        std::string line;
        std::function<void()> action;
    };
    std::deque<Pending> pending_;
    int32_t frame_ = 0;
    int32_t nextUltimateFrame_ = 0;
    int32_t entryFrame_ = 0;
    bool entered_ = false;

    bool fingerDown_ = false;
    engine::Vector2 finger_;
    std::vector<PilotTouch> touchLog_;
    std::vector<std::string> screenLog_;

    bool settled_ = false;
    bool victory_ = false;
    int32_t revivalsTaken_ = 0;
    std::vector<std::string> wingmenSeen_;
    int32_t diamondTries_ = 0;
    int32_t videoTries_ = 0;

    // The screen being answered: which, the object shown, what was pressed last, the frame of the next
    // press, the showing's first frame and, for the cards, the places still to pick.
    struct ScreenAnswer {
        std::string id;
        const engine::GameObject* view = nullptr;
        std::string pressed;
        int32_t step = 0;
        int32_t nextFrame = 0;
        int32_t since = 0;
        std::vector<int32_t> picks;
        PilotEndlessMemory endless;
    };
    ScreenAnswer answer_;
    std::string refusal_;
};
