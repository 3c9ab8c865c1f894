#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"

class StageControllerBase;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A developer bot that plays unattended for long runs: it clicks through the pop-up windows and the
// settlement screens, picks the battle rewards, starts the next stage from the level window, starts each
// battle once the stage is ready and sweeps the player's fighter left and right while it flies. It sits on
// the inactive "AutoPlay" object of the main scene: the console's "autoplay" activates it, three fingers
// on the screen or both mouse buttons held deactivate it again. It knows screens and buttons only by the
// names of their objects (the templates' names followed by "(Clone)") and presses a button by raising its
// click. Main thread only.
class AutoPlay : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(AutoPlay)
public:
    enum class SceneState : int32_t { None = 0, Hall = 1, Battle = 2 };

    // A scene change counts only once this much scaled time has gathered since the last one counted, so
    // the scene loads and unloads of one battle entry or return are seen as one change.
    static constexpr float checkTime = 5.0f;
    // The hub has fewer scenes loaded; a battle adds its map and environment scenes.
    static constexpr int32_t kBattleSceneCount = 3;
    // The loaded scenes that tell a battle from the hub: the scenes of the battle events are left out, as
    // they stay loaded after the stage that loaded them.
    static int32_t BattleSceneCount();

    // The scene object that carries the bot, inactive until something starts it.
    static constexpr std::string_view kObjectName = "AutoPlay";
    // The first loaded object named kObjectName, active or not; the engine's hidden objects are left out.
    static engine::GameObject* FindBotObject();
    // A press of the bot, by the names of the objects it looks for.
    struct Press {
        enum class Kind : int32_t {
            // `button` under the view object named `view`; the view itself when `button` names it too.
            Child,
            // The first object named `button`, wherever it is; `view` names the screen meant to carry it.
            Anywhere,
            // `button` under the panel that carries a battle reward pop.
            RewardPop,
            // No button: the start of the tool-startable window named `view`.
            StartWindow,
        };
        Kind kind;
        std::string_view view;
        std::string_view button;
    };
    // Everything the bot presses, in the order of its loop; a button made from a template of its screen
    // is named with "(Clone)".
    static std::vector<Press> Presses();
    // Whether the bot presses a button of the view object of that name ("<template>(Clone)").
    static bool PressesView(std::string_view viewObjectName);

    // Where the bot's console line goes; the hub's console when unset.
    std::function<bool(const std::string&)> executeBackdoorCmd;

    // -- read-only state, for the tools that show it --
    SceneState sceneState() const { return sceneState_; }
    SceneState lastSceneState() const { return lastSceneState_; }
    bool needEnterBattle() const { return needEnterBattle_; }
    bool canEntryBattle() const { return canEntryBattle_; }
    bool isMovingPlayer() const { return isMovingPlayer_; }
    const engine::SequencePtr& playerMovingSeq() const { return playerMovingSeq_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine StartRoutine();
    engine::Routine ActionLoop();
    engine::Routine FindViewThenInvokeButton(std::string viewName, std::string buttonName, float delay);
    engine::Routine HandlePopViews();
    engine::Routine HandleBattleRewardPop();
    engine::Routine StartNextStage();
    engine::Routine StartBattle();
    engine::Routine MovePlayer();

    void ProcessSceneStateChange();
    bool StopGestureHeld() const;
    void FindPriorityWindowLayer();
    // Whether `visit` is true of a view of the pop-up layer, in the layer's order.
    template <typename Visit>
    bool AnyPopView(Visit&& visit) const;
    // The first view of the pop-up layer that is active; none when none is.
    engine::GameObject* ActivePopView() const;
    bool IsPopView(std::string_view name) const;
    void KillPlayerMoving();

    engine::Ptr<StageControllerBase> stageController;
    SceneState sceneState_ = SceneState::None;
    SceneState lastSceneState_ = SceneState::None;
    bool needEnterBattle_ = false;
    bool canEntryBattle_ = false;
    bool isMovingPlayer_ = false;
    engine::Ptr<engine::Transform> PriorityWindowLayer;
    engine::Ptr<engine::GameObject> player;
    engine::SequencePtr playerMovingSeq_;
    float interval = 0.0f;

    BOOST_DESCRIBE_CLASS(AutoPlay, (engine::MonoBehaviour), (), (), ())
};
