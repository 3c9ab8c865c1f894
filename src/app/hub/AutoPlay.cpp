/*
 * Drives the game through one long coroutine beside a per-frame state check. OnEnable starts
 * StartRoutine, which sends one console line, finds the pop-up layer and then stays in ActionLoop;
 * a pass of that loop goes from the pop-up windows down to the fighter's sweep. Update meanwhile
 * tells hub from battle by the loaded scenes and, on a counted change, arms needEnterBattle_ or
 * canEntryBattle_, which StartBattle and StartNextStage clear once they have acted. Handles held
 * over a wait are looked at again after it, since the screen may have changed in between.
 */
#include "app/hub/AutoPlay.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/hub/GameController.h"
#include "config/StageConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "foundation/GameContext.h"
#include "foundation/ObjExtensions.h"
#include "stage/StageController.h"
#include "ui/framework/frame/ToolAccess.h"
#include "ui/framework/frame/UILayers.h"

namespace {

using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;

constexpr const char* kLoadingView = "LoadingView(Clone)";
constexpr const char* kPriorityWindowLayer = "PriorityWindowLayer";
constexpr const char* kCardButton = "BattleRewardPrefab(Clone)";
constexpr const char* kSureButton = "SureBtn";
constexpr const char* kBattleView = "BattleView(Clone)";
constexpr const char* kPlayer = "player1(Clone)";
constexpr float kLoopWait = 1.5f;
constexpr float kPopViewDelay = 2.0f;
constexpr float kSweepX = 1.63f;

using Press = AutoPlay::Press;
using Kind = AutoPlay::Press::Kind;

// The pop-up windows the bot closes, in this order, each with the button it presses; a window whose button
// is its own object is named twice.
constexpr std::array<Press, 8> kPopViews = {{
    {Kind::Child, "OfflineView(Clone)", "GetBtn"},
    {Kind::Child, "RateMeView(Clone)", "CloseButton"},
    {Kind::Child, "PlayerLvUpView(Clone)", "OneGetBtn"},
    {Kind::Child, "GetRewardView(Clone)", "GetRewardView(Clone)"},
    {Kind::Child, "BattleRewardDoubleView(Clone)", "ContinueBtn"},
    {Kind::Child, "ContinueBattleView(Clone)", "ConfirmBtn"},
    {Kind::Child, "BackdoorView(Clone)", "CloseButton"},
    {Kind::Child, "SettingView(Clone)", "CloseButton"},
}};

// HandleBattleRewardPop reads these by index, so the order is fixed: 0 is the card, 1 the confirm.
constexpr std::array<Press, 2> kRewardPop = {{
    {Kind::RewardPop, "", kCardButton},
    {Kind::RewardPop, "", kSureButton},
}};

// The settlement and reward screens, each press after its delay in real seconds.
struct TimedPress {
    Press press;
    float delay;
};
// A delay is spent only on a screen that is found, so absent screens cost a pass nothing. The card
// row of a view must stay ahead of its confirm row.
constexpr std::array<TimedPress, 5> kSettleViews = {{
    {{Kind::Child, "BattleVictoryView(Clone)", "ReturnBtn"}, 3.0f},
    {{Kind::Child, "BattleFailedView(Clone)", "ReturnBtn"}, 3.0f},
    {{Kind::Child, "BattleRewardSurpView(Clone)", kCardButton}, 2.0f},
    {{Kind::Child, "BattleRewardSurpView(Clone)", kSureButton}, 2.0f},
    {{Kind::Child, "StageRewardView(Clone)", "BackBtn"}, 2.0f},
}};

// The level window's start; the bot takes the first "SureBtn" it finds.
constexpr Press kStageStart{Kind::Anywhere, "LevelView(Clone)", kSureButton};
// StartBattle finds the view by this name and calls its EnterBattle instead of raising a click.
constexpr Press kBattleStart{Kind::StartWindow, kBattleView, ""};

// A null button is ignored, so callers hand over lookup results unchecked.
void Click(engine::Button* button) {
    if (button != nullptr) button->onClick().Invoke();
}

void ClickChild(const engine::GameObject* parent, std::string_view buttonName) {
    if (parent != nullptr) Click(ObjExtensions::FindAChild<engine::Button>(parent->transform(), buttonName));
}

// The active buttons named `name` under `t`, in hierarchy order.
void ActiveButtonsNamed(const engine::Transform* t, std::string_view name,
                        std::vector<engine::Ptr<engine::Button>>& out) {
    // Depth first: a child comes before its own descendants, and `t` itself is not tested. An
    // inactive child is skipped with its whole subtree, and a match does not end the descent.
    for (int32_t i = 0; i < t->childCount(); ++i) {
        const engine::Transform* child = t->GetChild(i);
        if (!child->gameObject()->activeInHierarchy()) continue;
        if (child->name() == name)
            if (auto* button = child->gameObject()->GetComponent<engine::Button>()) out.emplace_back(button);
        ActiveButtonsNamed(child, name, out);
    }
}

// The scenes of the stage table's battle events: a stage loads them for its courses and they stay
// loaded after it, so in the hub they would pass for a battle's scenes.
bool IsEventScene(const std::string& sceneName) {
    const std::shared_ptr<StageConfig> stages = GameContext::Main().TryRetrieve<StageConfig>();
    // Without the stage table no scene is left out, and every loaded scene counts towards a
    // battle.
    if (!stages) return false;
    for (const auto& [id, conf] : stages->battleEventConfDic)
        if (!conf.tile_scene_name.empty() && conf.tile_scene_name == sceneName) return true;
    return false;
}

}  // namespace

engine::GameObject* AutoPlay::FindBotObject() {
    for (engine::GameObject* go : engine::AllSceneGameObjects()) {
        if (engine::HasFlag(go->hideFlags(), engine::HideFlags::HideInHierarchy)) continue;
        if (go->name() == kObjectName) return go;
    }
    return nullptr;
}

// Built from the tables the loop runs on, so a row added to kPopViews or kSettleViews shows up
// here too. As the tables stand the list has 8 + 2 + 5 + 1 + 1 = 17 entries.
std::vector<AutoPlay::Press> AutoPlay::Presses() {
    std::vector<Press> presses(kPopViews.begin(), kPopViews.end());
    presses.insert(presses.end(), kRewardPop.begin(), kRewardPop.end());
    for (const TimedPress& timed : kSettleViews) presses.push_back(timed.press);
    presses.push_back(kStageStart);
    presses.push_back(kBattleStart);
    return presses;
}

// Only Child presses are tied to a view object. "SettingView(Clone)" gives true;
// "LevelView(Clone)" gives false although its start is pressed, because that press is of kind
// Anywhere.
bool AutoPlay::PressesView(std::string_view viewObjectName) {
    const std::vector<Press> presses = Presses();
    return std::any_of(presses.begin(), presses.end(), [&](const Press& press) {
        return press.kind == Kind::Child && press.view == viewObjectName;
    });
}

void AutoPlay::OnEnable() {
    // A controller already held is kept. Otherwise the instance is asked first, and the search by
    // base type also finds a controller that is not a StageController.
    if (!stageController) {
        StageControllerBase* found = StageController::Instance();
        if (found == nullptr) found = engine::FindObjectOfType<StageControllerBase>();
        stageController = found;
    }
    StartCoroutine(StartRoutine());
}

int32_t AutoPlay::BattleSceneCount() {
    int32_t count = 0;
    // With four scenes loaded, two of them event scenes, the count is 2; that is below
    // kBattleSceneCount, so Update sees the hub.
    for (int32_t i = 0; i < engine::SceneManager::sceneCount(); ++i)
        if (!IsEventScene(engine::SceneManager::GetSceneAt(i).name())) ++count;
    return count;
}

void AutoPlay::Update() {
    // Follows the scenes at once, while lastSceneState_ and the flags wait for the counted change
    // below. MovePlayer reads this value and so stops starting sweeps as soon as the battle scenes
    // go.
    sceneState_ = BattleSceneCount() >= kBattleSceneCount ? SceneState::Battle : SceneState::Hall;
    // The time gathers in every frame that counts no change, so a change after a long quiet spell
    // is taken at once. One that comes 3 seconds after the last waits about 2 more, and if the
    // state flips back meanwhile nothing is counted. At the start lastSceneState_ is None, so the
    // first state found is itself counted after just over 5 seconds and arms its flag.
    if (sceneState_ != lastSceneState_ && interval > checkTime) {
        interval = 0.0f;
        ProcessSceneStateChange();
    } else {
        interval += engine::Time::deltaTime();
    }
    if (StopGestureHeld()) {
        // The sweep loops without end, so it is ended before the bot goes inactive.
        KillPlayerMoving();
        gameObject()->SetActive(false);
    }
}

void AutoPlay::ProcessSceneStateChange() {
    // Recorded first, so the next Update finds no difference and a change arms its flag once.
    lastSceneState_ = sceneState_;
    if (sceneState_ == SceneState::Battle) {
        needEnterBattle_ = true;
    } else if (sceneState_ == SceneState::Hall) {
        canEntryBattle_ = true;
        // Cleared with the sweep, or MovePlayer would take the next battle's fighter for already
        // moving.
        isMovingPlayer_ = false;
        KillPlayerMoving();
    }
}

bool AutoPlay::StopGestureHeld() const {
    // Exactly three touches: a fourth finger makes the test false.
    return engine::Input::touchCount() == 3 ||
           (engine::Input::GetMouseButton(0) && engine::Input::GetMouseButton(1));
}

void AutoPlay::KillPlayerMoving() {
    if (playerMovingSeq_) playerMovingSeq_->Kill();
    playerMovingSeq_.reset();
}

engine::Routine AutoPlay::StartRoutine() {
    co_yield WaitForSeconds{2.0f};
    // The console refuses "godmode" in a release build; a build without the console skips it.
    if (GameController::developerConsole) {
        if (executeBackdoorCmd)
            executeBackdoorCmd("godmode on");
        else if (GameController* hub = GameController::Instance())
            hub->ExecuteBackdoorCmd("godmode on");
    }
    // Has to run before the loop: AnyPopView reads the layer stored here.
    FindPriorityWindowLayer();
    co_yield ActionLoop();
}

void AutoPlay::FindPriorityWindowLayer() {
    engine::GameObject* layer = engine::GameObject::Find(kPriorityWindowLayer);
    // With a null layer the loop still runs, but no window holds its presses back.
    PriorityWindowLayer = layer != nullptr ? layer->transform() : nullptr;
    if (layer == nullptr)
        engine::Debug::LogWarning("AutoPlay: no \"PriorityWindowLayer\"; no pop-up window counts as open");
}

// The layer's views are read as they stand: the frame makes most pop-up windows on their first opening,
// so a list taken when the bot starts would depend on when it was switched on.
template <typename Visit>
bool AutoPlay::AnyPopView(Visit&& visit) const {
    const engine::Transform* layer = PriorityWindowLayer.get();
    if (layer == nullptr) return false;
    // The layer's darkening backdrop stays on under any pop-up window: it is no window of its own, and
    // counting it would hold the bot back from every press below it.
    const auto* para = layer->gameObject()->GetComponent<Ombrel::UIFramework::WindowParaLayer>();
    // Without the layer component the backdrop is null, which equals no child, so every child is
    // visited.
    const engine::GameObject* backdrop = para != nullptr ? para->darkenBgObject.get() : nullptr;
    for (int32_t i = 0; i < layer->childCount(); ++i) {
        engine::GameObject* view = layer->GetChild(i)->gameObject();
        if (view != backdrop && visit(view)) return true;
    }
    return false;
}

engine::GameObject* AutoPlay::ActivePopView() const {
    engine::GameObject* active = nullptr;
    // Returning true ends the walk, so `active` keeps the first match and stays null when there is
    // none.
    AnyPopView([&](engine::GameObject* view) {
        if (!view->activeInHierarchy()) return false;
        active = view;
        return true;
    });
    return active;
}

// Inactive views match as well; the question is whether the layer holds the view, not whether it
// shows.
bool AutoPlay::IsPopView(std::string_view name) const {
    return AnyPopView([&](const engine::GameObject* view) { return view->name() == name; });
}

// The names are taken by value because the coroutine outlives the call's temporaries: a reference
// or view could dangle after the first wait.
engine::Routine AutoPlay::FindViewThenInvokeButton(std::string viewName, std::string buttonName,
                                                   float delay) {
    engine::Ptr<engine::GameObject> view = engine::GameObject::Find(viewName);
    if (!view) co_return;
    co_yield WaitForSecondsRealtime{delay};
    engine::GameObject* go = view.get();
    // The view may have closed during the delay; pressing then would raise a click on a hidden
    // screen.
    if (go == nullptr || !go->activeInHierarchy()) co_return;
    // Another pop-up window over this view would take the press.
    if (!IsPopView(viewName) && ActivePopView() != nullptr) co_return;
    if (buttonName == viewName)
        Click(go->GetComponent<engine::Button>());
    else
        ClickChild(go, buttonName);
}

engine::Routine AutoPlay::ActionLoop() {
    for (;;) {
        if (engine::GameObject::Find(kLoadingView) != nullptr) {
            co_yield WaitForSeconds{kLoopWait};
            continue;
        }
        co_yield HandlePopViews();
        // A window still up, including one that is in no table, sends the loop back to the start,
        // so nothing beneath it is pressed.
        if (ActivePopView() != nullptr) {
            co_yield WaitForSeconds{kLoopWait};
            continue;
        }
        for (const TimedPress& timed : kSettleViews)
            co_yield FindViewThenInvokeButton(std::string(timed.press.view), std::string(timed.press.button),
                                              timed.delay);
        // StartBattle goes before MovePlayer because the sweep is refused while needEnterBattle_
        // is set; in this order both can happen in one pass.
        co_yield StartNextStage();
        co_yield StartBattle();
        co_yield MovePlayer();
        co_yield WaitForSeconds{kLoopWait};
    }
}

engine::Routine AutoPlay::HandlePopViews() {
    for (const Press& pop : kPopViews)
        co_yield FindViewThenInvokeButton(std::string(pop.view), std::string(pop.button), kPopViewDelay);
    co_yield HandleBattleRewardPop();
}

engine::Routine AutoPlay::HandleBattleRewardPop() {
    // The search goes by interface, so the cast crosses over to the component to reach its object.
    // A null result of the search stays null through the cast.
    auto* pop =
        dynamic_cast<engine::Component*>(engine::FindObjectOfType<Ombrel::UIFramework::IBattleRewardPop>());
    if (pop != nullptr) {
        engine::Ptr<engine::GameObject> panel = pop->gameObject();
        std::vector<engine::Ptr<engine::Button>> cards;
        // Listed before the first press, so the later presses follow the cards as they were
        // offered.
        ActiveButtonsNamed(panel->transform(), kRewardPop[0].button, cards);
        co_yield WaitForSecondsRealtime{1.0f};
        ClickChild(panel.get(), kRewardPop[0].button);
        co_yield WaitForSecondsRealtime{1.0f};
        ClickChild(panel.get(), kRewardPop[1].button);
        // A panel that takes several cards stays up after the first: the next cards are pressed in turn,
        // each followed by the confirm, until it goes.
        for (size_t next = 1; next < cards.size(); ++next) {
            const engine::GameObject* still = panel.get();
            if (still == nullptr || !still->activeInHierarchy()) break;
            co_yield WaitForSecondsRealtime{1.0f};
            Click(cards[next].get());
            co_yield WaitForSecondsRealtime{1.0f};
            ClickChild(panel.get(), kRewardPop[1].button);
        }
    }
    co_yield nullptr;
}

engine::Routine AutoPlay::StartNextStage() {
    if (!canEntryBattle_ || ActivePopView() != nullptr || engine::GameObject::Find(kLoadingView) != nullptr)
        co_return;
    engine::Ptr<engine::GameObject> sure = engine::GameObject::Find(kStageStart.button);
    // Leaves canEntryBattle_ set, so later passes try again until the button turns up.
    if (!sure) co_return;
    co_yield WaitForSecondsRealtime{2.0f};
    if (engine::GameObject* go = sure.get()) Click(go->GetComponent<engine::Button>());
    // One counted return to the hub gives one start; the next one sets the flag again.
    canEntryBattle_ = false;
}

engine::Routine AutoPlay::StartBattle() {
    if (!needEnterBattle_) co_return;
    co_yield WaitForSecondsRealtime{1.0f};
    const StageControllerBase* stage = stageController.get();
    // The flag stays set here, so a stage that is not ready yet is tried again on a later pass.
    if (stage == nullptr || stage->GetCurrState() != StageState::Ready) co_return;
    co_yield WaitForSecondsRealtime{1.0f};
    engine::GameObject* view = engine::GameObject::Find(kBattleStart.view);
    auto* battleVC =
        view != nullptr ? view->GetComponent<Ombrel::UIFramework::IToolStartableWindow>() : nullptr;
    if (battleVC == nullptr) co_return;
    battleVC->EnterBattle();
    needEnterBattle_ = false;
}

engine::Routine AutoPlay::MovePlayer() {
    if (!player) player = engine::GameObject::Find(kPlayer);
    if (needEnterBattle_ || isMovingPlayer_ || !player || sceneState_ != SceneState::Battle) co_return;
    if (!player->activeInHierarchy()) {
        KillPlayerMoving();
        co_return;
    }
    if (playerMovingSeq_ && playerMovingSeq_->IsPlaying()) co_return;
    co_yield WaitForSecondsRealtime{3.0f};
    engine::GameObject* fighter = player.get();
    if (fighter == nullptr) co_return;
    engine::Transform* t = fighter->transform();
    // From x = 0 the legs run to 1.63 in 2 seconds, to -1.63 in 4 and back to 0 in 2, all at 0.815
    // units a second. The yoyo loop then plays this backwards and forwards until KillPlayerMoving.
    playerMovingSeq_ = engine::Tweens::Sequence();
    playerMovingSeq_->Append(engine::DOMoveX(t, kSweepX, 2.0f)->SetEase(engine::Ease::Linear));
    playerMovingSeq_->Append(engine::DOMoveX(t, -kSweepX, 4.0f)->SetEase(engine::Ease::Linear));
    playerMovingSeq_->Append(engine::DOMoveX(t, 0.0f, 2.0f)->SetEase(engine::Ease::Linear));
    playerMovingSeq_->SetLoops(-1, engine::LoopType::Yoyo);
    isMovingPlayer_ = true;
}

ENGINE_COMPONENT_DEFINE(AutoPlay)
