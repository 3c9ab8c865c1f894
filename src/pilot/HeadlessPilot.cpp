#include "pilot/HeadlessPilot.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>
#include <utility>

#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/UltimateSkillData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ObjExtensions.h"
#include "pilot/PilotEndless.h"
#include "pilot/PilotEyes.h"
#include "stage/BattleData.h"
#include "stage/BattleViewConst.h"
#include "stage/StageController.h"

using engine::Vector2;

namespace {

// The battle event value the battle screen answers with the enter action: the stage is ready.
constexpr int32_t kBattleReady = 2;
// Frames between two taps on the enter sign while the battle still waits: more than the battle window's
// entry takes (0.4 s) to play out after a tap that hit, so only a tap that missed is followed by another.
constexpr int32_t kSignRetryFrames = 60;
// Frames the pilot waits for the settlement window's return to show (its rows and rewards may come in
// first); then it leaves the window as it is.
constexpr int32_t kReturnTries = 120;
constexpr const char* kReturnButton = "ReturnBtn";

// A control still coming in (not yet shown, or fading in) cannot be pressed yet.
bool ShownWhole(const engine::GameObject& control) {
    return control.activeInHierarchy() && engine::CanvasGroup::EffectiveAlpha(&control) >= 1.0f;
}

// The control pressed by its path through the event system, as a player's tap on it would land.
engine::EventSystem::ControlTap TapControl(const engine::GameObject& control) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) return engine::EventSystem::ControlTap{false, {}, "no event system"};
    return events->Tap(dynamic_cast<const engine::RectTransform*>(control.transform()));
}

// How many cards each panel draws, and how many of them it takes.
struct OfferShape {
    int32_t draw = 3;
    int32_t take = 1;
    std::string_view panel;
};

OfferShape ShapeOf(RewardSource source) {
    switch (source) {
        case RewardSource::Surprise:
            return {2, 1, BattleViewConst::BATTLE_REWARD_SURP_POP};
        case RewardSource::MultiChoose:
        case RewardSource::ReadyMultiChoose:
            return {6, 3, BattleViewConst::BATTLE_MULTI_REWARD_POP};
        default:
            return {3, 1, BattleViewConst::BATTLE_REWARD_POP};
    }
}

std::string Describe(const char* fmt, int32_t a, int32_t b = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

}  // namespace

HeadlessPilot::HeadlessPilot(PilotOptions options) : options_(options), random_(options.seed) {}

HeadlessPilot::~HeadlessPilot() { Unbind(); }

void HeadlessPilot::SetStage(StageController* stage) {
    if (stage == stage_.get()) return;
    Unbind();
    stage_ = stage;
}

void HeadlessPilot::Bind(BattleScreenBinding binding) {
    Unbind();
    bindingFromStage_ = false;
    bindingStage_ = nullptr;
    binding_ = std::move(binding);
    if (binding_.battleEvent != nullptr)
        binding_.battleEvent->AddListener<&HeadlessPilot::OnBattleEvent>(this);
    bound_ = true;
}

void HeadlessPilot::Unbind() {
    if (!bound_) return;
    const bool eventsAlive = !bindingFromStage_ || bindingStage_.get() != nullptr;
    if (eventsAlive && binding_.battleEvent != nullptr)
        binding_.battleEvent->RemoveListener<&HeadlessPilot::OnBattleEvent>(this);
    bindingFromStage_ = false;
    bindingStage_ = nullptr;
    binding_ = BattleScreenBinding{};
    bound_ = false;
}

bool HeadlessPilot::CanFly() const {
    if (eyes_.canFly) return eyes_.canFly();
    const StageController* stage = stage_.get();
    return stage != nullptr && stage->IsBattlingState() && stage->player() != nullptr;
}

PilotView HeadlessPilot::LookNow() const {
    if (eyes_.look) return eyes_.look();
    const StageController* stage = stage_.get();
    return stage != nullptr ? PilotEyes::Look(*stage) : PilotView{};
}

void HeadlessPilot::Log(std::string line) {
    screenLog_.push_back("frame " + std::to_string(Now()) + " " + std::move(line));
}

void HeadlessPilot::Answer(std::string line, std::function<void()> action) {
    pending_.push_back(
        {frame_ + std::max(0, options_.answerDelayFrames), std::move(line), std::move(action)});
}

void HeadlessPilot::OnBattleEvent(int32_t value) {
    if (value != kBattleReady) {
        signTapFrame_ = -1;
        return;
    }
    if (windows_.enterSign) {
        // The window's sign takes the tap, plays the entry out and then enters the battle itself.
        signTapFrame_ = frame_ + std::max(0, options_.answerDelayFrames);
        signTapped_ = false;
        return;
    }
    Answer("enter battle", [this] {
        if (binding_.HandleEnterBattleAction) binding_.HandleEnterBattleAction();
    });
}

void HeadlessPilot::Tick() {
    ++frame_;
    if (bound_ && bindingFromStage_ && bindingStage_.get() == nullptr) {
        // The stage went away: its actions and data went with it, so nothing queued for it may run.
        Unbind();
        pending_.clear();
    }
    while (!pending_.empty() && pending_.front().dueFrame <= frame_) {
        Pending next = std::move(pending_.front());
        pending_.pop_front();
        Log("answer: " + next.line);
        if (next.action) next.action();
    }
    if (SeesScreens()) AnswerScreens();
    if (signTapFrame_ >= 0 && frame_ >= signTapFrame_) TapEnterSign();
    if (returnDue_) PressReturn();
    TryUltimate();
    TryActiveSkills();
    Steer();
}

// ---- screens ----

void HeadlessPilot::ShowBattleView() {
    Log("battle view");
    if (StageController* stage = stage_.get()) {
        Bind(stage->ScreenBinding());
        bindingFromStage_ = true;
        bindingStage_ = stage;
    }
}

void HeadlessPilot::EnterBattle() {
    // The battle's frames count from the player's entry on.
    entryFrame_ = engine::Time::frameCount();
    entered_ = true;
    Log("enter battle requested");
    if (onEnterBattle) onEnterBattle();
    const StageController* stage = stage_.get();
    random_ = PilotRandom(
        PilotRandom::BattleSeed(engine::Random::RunSeed(), stage != nullptr ? stage->currStageId() : 0));
    wingmenSeen_.clear();
}

void HeadlessPilot::Watch(const PilotView& view) {
    for (const std::string& name : view.wingmenFiring) {
        if (std::find(wingmenSeen_.begin(), wingmenSeen_.end(), name) != wingmenSeen_.end()) continue;
        wingmenSeen_.push_back(name);
        Log("fire from " + name + " beside the fighter");
    }
}

int32_t HeadlessPilot::Now() const {
    if (entered_) return engine::Time::frameCount() - entryFrame_;
    const StageController* stage = stage_.get();
    return stage != nullptr ? stage->battleFrame() : engine::Time::frameCount();
}

void HeadlessPilot::ShowTipsText(const std::string& key) { Log("tip " + key); }

void HeadlessPilot::ShowRewardWindowByViewInfos(const std::vector<QVConfig::ItemViewInfo>& infos,
                                                int32_t source) {
    Log(Describe("reward window: %d items, source %d", static_cast<int32_t>(infos.size()), source));
}

void HeadlessPilot::ShowBattleSkillView(RewardSource source) {
    Log(Describe("skill offer, source %d", static_cast<int32_t>(source)));
    // The game controller opens the panel and counts it; the pilot presses what shows.
    if (SeesScreens()) return ExpectScreen();
    // The game controller counts the offer before the panel shows; the pilot stands where it stands.
    if (binding_.battleData != nullptr) binding_.battleData->showRefreshBtnCount += 1;
    Answer("skill offer", [this, source] { AnswerSkillOffer(source); });
}

void HeadlessPilot::AnswerSkillOffer(RewardSource source) {
    BattleData* data = binding_.battleData;
    if (data == nullptr) return;
    const OfferShape shape = ShapeOf(source);
    IBattleSkillSelector::SkillDic offers;
    data->SelectBattleSkills(shape.draw, 0, offers);
    std::vector<std::pair<int32_t, SkillPtr>> cards(offers.begin(), offers.end());
    if (shape.take > 1) {
        IBattleSkillSelector::SkillDic picked;
        while (!cards.empty() && static_cast<int32_t>(picked.size()) < shape.take) {
            const int32_t i = random_.Index(static_cast<int32_t>(cards.size()));
            picked.Add(cards[static_cast<size_t>(i)].first, cards[static_cast<size_t>(i)].second);
            cards.erase(cards.begin() + i);
        }
        Log(Describe("took %d of %d cards", static_cast<int32_t>(picked.size()),
                     static_cast<int32_t>(offers.size())));
        if (binding_.FinishMultiSkillReward)
            binding_.FinishMultiSkillReward(picked, std::string(shape.panel));
        return;
    }
    if (cards.empty()) {
        // An empty deck still has to let the battle go on: the panel's close does what a pick would.
        Log("no cards to offer");
        if (binding_.FinishSkillReward) binding_.FinishSkillReward(-1, nullptr);
        return;
    }
    const auto& [cardId, skill] =
        cards[static_cast<size_t>(random_.Index(static_cast<int32_t>(cards.size())))];
    Log(Describe("took card %d of %d", cardId, static_cast<int32_t>(cards.size())));
    if (binding_.FinishSkillReward) binding_.FinishSkillReward(cardId, skill);
}

void HeadlessPilot::ShowBattleSkillDoubleView(int32_t doubleCardId, SkillPtr doubleSkill) {
    Log(Describe("double offer, card %d", doubleCardId));
    if (SeesScreens()) return ExpectScreen();
    Answer("double offer", [this, doubleCardId, doubleSkill] {
        if (binding_.FinishDoubleSkillReward) binding_.FinishDoubleSkillReward(doubleCardId, doubleSkill);
    });
}

void HeadlessPilot::ShowBattleEquipView() {
    Log("equipment offer");
    if (SeesScreens()) return ExpectScreen();
    Answer("equipment offer", [this] { AnswerEquipOfferByAction(); });
}

void HeadlessPilot::AnswerEquipOfferByAction() {
    BattleData* data = binding_.battleData;
    if (data == nullptr) return;
    std::vector<QVConfig::EquipData::CompEntity> offers;
    data->SelectEntryEquipEntities(offers);
    if (offers.empty()) {
        Log("no equipment to offer");
        if (binding_.FinishBattleShop) binding_.FinishBattleShop();
        return;
    }
    const auto& pick = offers[static_cast<size_t>(random_.Index(static_cast<int32_t>(offers.size())))];
    Log(Describe("took equipment %d of %d", pick.compId, static_cast<int32_t>(offers.size())));
    if (binding_.FinishEquipReward) binding_.FinishEquipReward(pick);
}

void HeadlessPilot::ShowBattleShopView() {
    Log("battle shop");
    if (SeesScreens()) return ExpectScreen();
    // The pilot buys nothing: the shop's close is its answer.
    Answer("battle shop closed", [this] {
        if (binding_.FinishBattleShop) binding_.FinishBattleShop();
    });
}

void HeadlessPilot::ShowBattleRevivalView(bool flag, float revivalHpPct) {
    Log(flag ? "revival offer (free)" : "revival offer");
    if (SeesScreens()) return ExpectScreen();
    Answer("revival", [this, flag, revivalHpPct] {
        if (flag && options_.revival.takeFreeRevival && binding_.RevivalPlayer) {
            if (binding_.RevivalPlayer(revivalHpPct)) {
                ++revivalsTaken_;
                Log("revived (free)");
                return;
            }
        }
        if (diamondTries_ < options_.revival.diamondRevivals && binding_.DiamondRevivalPlayer) {
            ++diamondTries_;
            if (binding_.DiamondRevivalPlayer()) {
                ++revivalsTaken_;
                Log("revived (diamonds)");
                return;
            }
            Log("diamond revival refused");
        }
        Log("gave up");
        if (binding_.SetStageFailed) binding_.SetStageFailed();
    });
}

void HeadlessPilot::ShowBattleVictoryView(const std::vector<QVConfig::ItemDropBundle>& stageRewardItems) {
    Log(Describe("victory view: %d rewards", static_cast<int32_t>(stageRewardItems.size())));
    settled_ = true;
    victory_ = true;
    StartReturn();
}

void HeadlessPilot::ShowBattleFailedView() {
    Log("failed view");
    settled_ = true;
    victory_ = false;
    StartReturn();
}

void HeadlessPilot::StartReturn() {
    returnDue_ = static_cast<bool>(windows_.settlement);
    returnPressed_ = false;
    returnTries_ = 0;
}

void HeadlessPilot::ShowStageUnlockView(const StageData::Conf& stage, const std::string&,
                                        const std::string&) {
    Log(Describe("stage unlocked: %d", stage.id));
}

void HeadlessPilot::ShowSweepView(int32_t activityId) {
    Log(Describe("sweep view, activity %d", activityId));
}

// ---- hands ----

engine::Camera* HeadlessPilot::CameraRendering(const engine::GameObject& object) {
    const int32_t layerBit = 1 << object.layer();
    engine::Camera* best = nullptr;
    for (engine::Camera* camera : engine::Camera::allCameras()) {
        // A camera drawing into a texture shows nothing on the screen the tap lands on.
        if (camera == nullptr || !camera->isActiveAndEnabled() || camera->targetTexture() != nullptr ||
            (camera->cullingMask() & layerBit) == 0)
            continue;
        if (best == nullptr || camera->depth() > best->depth()) best = camera;
    }
    return best;
}

void HeadlessPilot::TapEnterSign() {
    engine::Collider* sign = windows_.enterSign ? windows_.enterSign() : nullptr;
    if (sign == nullptr || !sign->isActiveAndEnabled()) {
        // The window turns the sign off once a tap hits it; before any tap, there was no sign to see.
        if (!signTapped_) Log("no enter sign to tap");
        signTapFrame_ = -1;
        return;
    }
    signTapFrame_ = frame_ + kSignRetryFrames;
    engine::Camera* camera = CameraRendering(*sign->gameObject());
    if (camera == nullptr) {
        Log("no camera renders the enter sign");
        return;
    }
    const engine::Vector3 at = camera->WorldToScreenPoint(sign->bounds().center);
    const Vector2 point(at.x, at.y);
    engine::InputQueue::ClickMouse(0, point);
    char where[64];
    std::snprintf(where, sizeof where, "(%.0f, %.0f)", static_cast<double>(point.x),
                  static_cast<double>(point.y));
    Log(std::string(signTapped_ ? "the sign still waits; tapped it again at " : "tapped the enter sign at ") +
        where);
    signTapped_ = true;
}

void HeadlessPilot::PressReturn() {
    engine::GameObject* window = windows_.settlement ? windows_.settlement() : nullptr;
    if (returnPressed_) {
        // The press is in: the pilot is done once the window has gone.
        if (window == nullptr || !window->activeInHierarchy()) {
            Log("settlement left");
            returnDue_ = false;
        }
        return;
    }
    if (engine::GameObject* close = windows_.popUpClose ? windows_.popUpClose() : nullptr) {
        ClosePopUp(*close);
        return;
    }
    if (window == nullptr) {
        if (++returnTries_ < kReturnTries) return;
        Log("no settlement window showed");
        returnDue_ = false;
        return;
    }
    engine::Transform* found = ObjExtensions::FindAChild(window->transform(), kReturnButton);
    engine::GameObject* button = found != nullptr ? found->gameObject() : nullptr;
    if (button == nullptr) {
        Log(std::string("the settlement window has no ") + kReturnButton + "; the pilot stops there");
        returnDue_ = false;
        return;
    }
    // A window still coming in (not yet shown, or fading in) is waited for; a press the shown window
    // refuses is its answer, and the pilot stops there.
    if (!ShownWhole(*button)) {
        if (++returnTries_ < kReturnTries) return;
        Log(std::string("the settlement's ") + kReturnButton + " never showed");
        returnDue_ = false;
        return;
    }
    const engine::EventSystem::ControlTap tap = TapControl(*button);
    returnDue_ = tap.accepted;
    if (!tap.accepted) {
        Log("the settlement's return refused the press: " + tap.problem + "; the pilot stops there");
        return;
    }
    Log("pressed " + engine::EventSystem::ObjectPath(button));
    returnPressed_ = true;
}

void HeadlessPilot::ClosePopUp(engine::GameObject& close) {
    // A pop-up still coming in is waited for as the settlement is; one that never takes the press ends
    // the pilot's part, as a refused return does.
    if (++returnTries_ >= kReturnTries) {
        Log("the pop-up's " + close.name() + " never took a press; the pilot stops there");
        returnDue_ = false;
        return;
    }
    // A pressed pop-up may take a frame to go; it is pressed once.
    if (&close == popUpPressed_) return;
    if (!ShownWhole(close) || !TapControl(close).accepted) return;
    Log("closed the pop-up by " + engine::EventSystem::ObjectPath(&close));
    popUpPressed_ = &close;
    returnTries_ = 0;
}

void HeadlessPilot::TryUltimate() {
    if (!bound_ || binding_.battleData == nullptr || !binding_.ReleaseUltimateSkill) return;
    if (frame_ < nextUltimateFrame_ || !CanFly()) return;
    UltimateSkillData* ultimate = binding_.battleData->ultimateSkillData();
    if (ultimate == nullptr || ultimate->def.pointLimit <= 0) return;
    if (ultimate->powerPoint < static_cast<float>(ultimate->def.pointLimit)) return;
    Log("ultimate");
    binding_.ReleaseUltimateSkill(ultimate);
    nextUltimateFrame_ = frame_ + std::max(1, options_.ultimateRetryFrames);
}

void HeadlessPilot::TryActiveSkills() {
    if (!bound_ || binding_.battleData == nullptr || !binding_.ReleaseActiveSkill || !CanFly()) return;
    PlayerAircraft* fighter = binding_.battleData->currPlayer.get();
    if (fighter == nullptr) return;
    std::vector<InternalSkillData*> enabled;
    fighter->GetEnabledActiveSkills(enabled);
    for (InternalSkillData* skill : enabled) {
        // The skill button offers a pressed skill only once its cool-down is full.
        if (skill == nullptr || skill->trigger != SkillTrigger::Active || skill->isReleasing) continue;
        if (skill->cd > 0.0f && skill->cdElapsed < skill->cd) continue;
        Log(Describe("active skill %d", skill->uniqueId));
        binding_.ReleaseActiveSkill(skill);
    }
}

void HeadlessPilot::Steer() {
    if (SteerRunner()) return;
    const int32_t frame = Now();
    if (!fingerDown_) {
        if (!CanFly()) return;
        const PilotView view = LookNow();
        if (!view.hasFighter) return;
        finger_ = view.fighter;
        engine::InputQueue::BeginTouch(kFinger, finger_);
        fingerDown_ = true;
        touchLog_.push_back({frame, PilotTouchKind::Press, finger_});
        return;
    }
    SteerDecision decision{finger_, SteerReason::Hold};
    if (CanFly()) {
        const PilotView view = LookNow();
        Watch(view);
        decision = steering_.Decide(view, finger_, random_);
    }
    if (decision.finger == finger_) {
        touchLog_.push_back({frame, PilotTouchKind::Hold, finger_});
        return;
    }
    finger_ = decision.finger;
    engine::InputQueue::MoveTouch(kFinger, finger_);
    touchLog_.push_back({frame, PilotTouchKind::Move, finger_});
}

// ---- the battle screens, pressed ----

namespace {

// Frames a tap takes to land (down in the next frame, up in the one after), and one to show its effect.
constexpr int32_t kTapFrames = 3;
// Frames the endless stage's windows are given to bring in their offers or a close button before the
// stage's own answer stands in for the window's.
constexpr int32_t kEndlessWaitFrames = 120;
constexpr const char* kCardButton = "BattleRewardPrefab(Clone)";
constexpr const char* kSureButton = "SureBtn";

// The shown controls of that name below the view, in the order of the tree.
void ShownNamed(const engine::Transform& root, std::string_view name, std::vector<engine::GameObject*>& out) {
    for (int32_t i = 0; i < root.childCount(); ++i) {
        const engine::Transform* child = root.GetChild(i);
        engine::GameObject* go = child->gameObject();
        if (!go->activeInHierarchy()) continue;
        if (go->name() == name) out.push_back(go);
        ShownNamed(*child, name, out);
    }
}

engine::GameObject* ShownChild(const engine::GameObject& view, std::string_view name) {
    engine::Transform* found = ObjExtensions::FindAChild(view.transform(), name);
    engine::GameObject* go = found != nullptr ? found->gameObject() : nullptr;
    return go != nullptr && go->activeInHierarchy() ? go : nullptr;
}

}  // namespace

bool HeadlessPilot::PressChild(engine::GameObject& view, std::string_view name) {
    engine::GameObject* control = ShownChild(view, name);
    if (control == nullptr || !ShownWhole(*control)) return false;
    const engine::EventSystem::ControlTap tap = TapControl(*control);
    if (!tap.accepted) {
        // Said once a showing: a press refused again and again is the same answer.
        const std::string line = view.name() + "'s " + std::string(name) + " refused the press: " + tap.problem;
        if (line != refusal_) Log(line);
        refusal_ = line;
        return false;
    }
    Log("pressed " + engine::EventSystem::ObjectPath(control));
    answer_.pressed = std::string(name);
    answer_.nextFrame = frame_ + kTapFrames;
    return true;
}

void HeadlessPilot::ExpectScreen() {
    // The stage asks for its screen afresh: a panel still open from the last asking is answered again.
    if (!answer_.id.empty()) EndScreenAnswer();
}

void HeadlessPilot::AnswerScreens() {
    static constexpr std::string_view kScreens[] = {
        BattleViewConst::BATTLE_REVIVAL,         BattleViewConst::BATTLE_REWARD_POP,
        BattleViewConst::BATTLE_REWARD_SURP_POP, BattleViewConst::BATTLE_MULTI_REWARD_POP,
        BattleViewConst::BATTLE_REWARD_DOUBLE_POP, "InfiniteBattleShopView",
        BattleViewConst::INFINITE_BATTLE_REWARD_POP,
    };
    engine::GameObject* view = nullptr;
    std::string_view id;
    for (const std::string_view candidate : kScreens) {
        engine::GameObject* shown = windows_.screen(candidate);
        if (shown != nullptr && shown->activeInHierarchy()) {
            view = shown;
            id = candidate;
            break;
        }
    }
    if (view == nullptr) {
        if (!answer_.id.empty()) EndScreenAnswer();
        return;
    }
    if (answer_.id != id || answer_.view != view) {
        if (!answer_.id.empty()) EndScreenAnswer();
        answer_ = ScreenAnswer{};
        answer_.id = std::string(id);
        answer_.view = view;
        answer_.since = frame_;
        answer_.nextFrame = frame_ + std::max(0, options_.answerDelayFrames);
        Log("sees " + answer_.id);
    }
    if (frame_ < answer_.nextFrame) return;
    if (id == BattleViewConst::BATTLE_REVIVAL)
        AnswerRevivalScreen(*view);
    else if (id == BattleViewConst::BATTLE_REWARD_POP || id == BattleViewConst::BATTLE_REWARD_SURP_POP)
        AnswerCardScreen(*view, 1);
    else if (id == BattleViewConst::BATTLE_MULTI_REWARD_POP)
        AnswerCardScreen(*view, 3);
    else if (id == BattleViewConst::BATTLE_REWARD_DOUBLE_POP)
        AnswerDoubleScreen(*view);
    else
        AnswerEndlessScreen(*view, id == "InfiniteBattleShopView");
}

// The screen went: what its last press did, as far as the pilot counts it.
void HeadlessPilot::EndScreenAnswer() {
    if (answer_.id == BattleViewConst::BATTLE_REVIVAL) {
        if (answer_.pressed == "ExtraBtn" || answer_.pressed == "DiamondBtn" || answer_.pressed == "WatchVideoBtn") {
            ++revivalsTaken_;
            Log(answer_.pressed == "ExtraBtn"     ? "revived (free)"
                : answer_.pressed == "DiamondBtn" ? "revived (diamonds)"
                                                  : "revived (video)");
        } else if (answer_.pressed != "CloseButton") {
            Log("the revival offer ended by itself");
        }
    }
    answer_ = ScreenAnswer{};
}

void HeadlessPilot::AnswerRevivalScreen(engine::GameObject& view) {
    // A press the window still shows after was refused (diamonds short), or its video did not pay out.
    if (answer_.pressed == "WatchVideoBtn") {
        engine::GameObject* video = ShownChild(view, "WatchVideoBtn");
        auto* button = video != nullptr ? video->GetComponent<engine::Button>() : nullptr;
        // The video still plays: its button comes back once it has answered.
        if (button != nullptr && !button->interactable()) return;
        Log("video revival failed");
    } else if (answer_.pressed == "DiamondBtn") {
        Log("diamond revival refused");
    } else if (!answer_.pressed.empty()) {
        return;  // the free revival or the give-up is in; the window goes
    }
    const RevivalPolicy& policy = options_.revival;
    if (answer_.pressed.empty() && policy.takeFreeRevival && PressChild(view, "ExtraBtn")) return;
    const bool triedOther = answer_.pressed == "DiamondBtn" || answer_.pressed == "WatchVideoBtn";
    if (!triedOther && diamondTries_ < policy.diamondRevivals && ShownChild(view, "DiamondBtn") != nullptr) {
        ++diamondTries_;
        if (PressChild(view, "DiamondBtn")) return;
    }
    if (answer_.pressed != "WatchVideoBtn" && videoTries_ < policy.videoRevivals &&
        ShownChild(view, "WatchVideoBtn") != nullptr) {
        ++videoTries_;
        if (PressChild(view, "WatchVideoBtn")) return;
    }
    // Giving up settles the stage at once: it is said with the press.
    if (PressChild(view, "CloseButton"))
        Log("gave up");
    else
        answer_.nextFrame = frame_ + kTapFrames;
}

void HeadlessPilot::AnswerCardScreen(engine::GameObject& view, int32_t take) {
    std::vector<engine::GameObject*> cards;
    ShownNamed(*view.transform(), kCardButton, cards);
    if (answer_.step == 0) {
        // The cards to take, chosen as the finger would go: one after another among those left.
        std::vector<int32_t> left;
        for (int32_t i = 0; i < static_cast<int32_t>(cards.size()); ++i) left.push_back(i);
        const int32_t want = std::min(take, static_cast<int32_t>(cards.size()));
        while (static_cast<int32_t>(answer_.picks.size()) < want) {
            const int32_t at = random_.Index(static_cast<int32_t>(left.size()));
            answer_.picks.push_back(left[static_cast<size_t>(at)]);
            left.erase(left.begin() + at);
        }
        if (take > 1)
            Log(Describe("took %d of %d cards", want, static_cast<int32_t>(cards.size())));
        else if (want > 0)
            Log(Describe("took card %d of %d", answer_.picks.front() + 1, static_cast<int32_t>(cards.size())));
        else
            Log("no cards to offer");
        answer_.step = 1;
    }
    // One card a tap, then the confirm once it can be pressed.
    const size_t tapped = static_cast<size_t>(answer_.step - 1);
    if (tapped < answer_.picks.size()) {
        const size_t card = static_cast<size_t>(answer_.picks[tapped]);
        if (card < cards.size() && ShownWhole(*cards[card]) && TapControl(*cards[card]).accepted) {
            Log("pressed " + engine::EventSystem::ObjectPath(cards[card]));
            answer_.pressed = kCardButton;
            ++answer_.step;
        }
        answer_.nextFrame = frame_ + kTapFrames;
        return;
    }
    if (answer_.pressed == kSureButton) return;  // pressed; the stage hides the panel
    if (!PressChild(view, kSureButton)) answer_.nextFrame = frame_ + kTapFrames;
}

void HeadlessPilot::AnswerDoubleScreen(engine::GameObject& view) {
    // The double first, as the pilot took it before the panel was built; a video that did not pay out
    // leaves the continue.
    if (answer_.pressed.empty() && PressChild(view, "DoubleBtn")) return;
    if (answer_.pressed == "DoubleBtn") {
        engine::GameObject* twice = ShownChild(view, "DoubleBtn");
        auto* button = twice != nullptr ? twice->GetComponent<engine::Button>() : nullptr;
        if (button != nullptr && !button->interactable()) return;  // its video still plays
        Log("the double's video did not pay out");
    }
    if (answer_.pressed == "ContinueBtn") return;
    if (!PressChild(view, "ContinueBtn")) answer_.nextFrame = frame_ + kTapFrames;
}

void HeadlessPilot::AnswerEndlessScreen(engine::GameObject& view, bool shop) {
    const PilotWindowAnswer answer = shop ? AnswerEndlessShop(view, random_, answer_.endless)
                                          : AnswerEndlessPick(view, random_, answer_.endless);
    if (!answer.line.empty()) Log(answer.line);
    if (answer.pressed) {
        answer_.pressed = "answer";
        answer_.since = frame_;
        answer_.nextFrame = frame_ + 1;
        return;
    }
    // The window's own answer is given time: to bring in its offers, to land a press and make the next.
    // Then its close button, then, with nothing the pilot knows to press, the stage's own answer stands in
    // for the window's, so the stage never sticks.
    if (answer_.pressed == "stage's answer" || frame_ - answer_.since < kEndlessWaitFrames) return;
    for (const char* close : {"CloseBtn", "CloseButton"}) {
        if (answer_.pressed != close && PressChild(view, close)) {
            answer_.since = frame_;
            return;
        }
    }
    Log(std::string("answer: ") + (shop ? "battle shop closed" : "equipment offer") +
        " by the stage's own action, with nothing on its window to press");
    answer_.pressed = "stage's answer";
    if (shop) {
        if (binding_.FinishBattleShop) binding_.FinishBattleShop();
    } else {
        AnswerEquipOfferByAction();
    }
}
