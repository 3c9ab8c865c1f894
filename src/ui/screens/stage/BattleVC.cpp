/*
 * Runs the battle HUD: the start sign, unit widgets, counters, skill buttons, damage numbers,
 * banners and the injury vignette. OnPropertiesSet binds the event handlers and, the first time a
 * properties object is used, resets the screen; from then on events push changes in while Update
 * polls the battle data for values such as star, kill and wave counts. Both paths meet in shared
 * fields: a handler may only store new values, as ExpInfo does during its effect, and the
 * per-frame refresh shows them later. Cached last-shown values keep the polling from rewriting
 * labels needlessly. Tween and button callbacks hold checked pointers, because they can run after
 * their target is gone.
 */
#include "ui/screens/stage/BattleVC.h"

#include <algorithm>
#include <climits>

#include "battle/actors/ActorObject.h"
#include "battle/actors/BattleDamageText.h"
#include "battle/actors/BattleTextPool.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/UltimateSkillData.h"
#include "battle/core/BattleEffect.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/InternalSkillData.h"
#include "config/ItemType.h"
#include "data/CommonModel.h"
#include "data/IModelProxy.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Format.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/AudioManager.h"
#include "foundation/GameContext.h"
#include "foundation/TapticEngine.h"
#include "stage/BattleData.h"
#include "stage/StageControllerBase.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/screens/stage/SkillButtons.h"
#include "ui/screens/stage/UnitInfoWidgets.h"

namespace Veltrane::UI {

namespace {

using Veltrane::Data::BattleData;

// The sign appears at the start scale and grows to the end scale only when the battle is entered.
// The fade times are in seconds, while kEnterFollow is the share of the remaining distance covered
// per call of PlaceEnterGroup.
constexpr float kEnterStartScale = 135.0f;
constexpr float kEnterEndScale = 215.0f;
constexpr float kEnterFadeIn = 0.2f;
constexpr float kEnterOut = 0.4f;
constexpr float kEnterFollow = 0.2f;
// The pilot's anchor when the fighter is away: a little above the pilot.
const engine::Vector3 kActorAnchorOffset{0.0f, 0.095f, 0.0f};
// On this stage the hint text stays hidden and event waves announce themselves with a different
// banner text.
constexpr int32_t kGuideStageId = 10000;
// The limit is inclusive: a player at exactly 20% health already gets the endless pulse in
// ShowInjury.
constexpr float kLowHpShare = 0.2f;
constexpr float kRedTimerSeconds = 30.0f;
constexpr int32_t kFuryFontSize = 55;

// Writes only on a real change, so callers may pass the same value repeatedly at the cost of a
// comparison. An unassigned label is ignored.
void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr && text->text() != value) text->SetText(value);
}

// The label's own key with these arguments (redrawn only when they differ from the shown ones).
void SetKeyArgs(TextLocalization* text, const std::string& key, LocalizationArgs args) {
    if (text == nullptr) return;
    // The key has to match as well as the arguments, because the kill labels switch between a
    // time-left key and a killed key on the same component.
    if (text->key == key && text->aP == args) return;
    text->SetKeyAndParams(key, true, std::move(args));
}

void SetActive(engine::GameObject* go, bool on) {
    if (go != nullptr && go->activeSelf() != on) go->SetActive(on);
}

// Hides through alpha rather than by deactivating, so the objects under the group stay active
// while invisible.
void SetGroupShown(engine::CanvasGroup* group, bool shown) {
    if (group == nullptr) return;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
}

// Switches the single component, not its object, so siblings and children on the object keep their
// own state.
void Enable(engine::Behaviour* b, bool on) {
    if (b != nullptr && b->enabled() != on) b->SetEnabled(on);
}

// Drops the handle together with the tween, so calling this again on the same field does nothing
// until a new tween is stored.
void KillTween(engine::TweenPtr& tween) {
    if (tween) tween->Kill();
    tween.reset();
}

// Stage states in which RefreshCounters takes the left button group away from the player.
bool IsSkillButtonHiddenState(StageState state) {
    return state == StageState::TeleportToEvent || state == StageState::EventInProgress ||
           state == StageState::WaitSkillSelect;
}

}  // namespace

// Negative input is clamped to zero before formatting. For example 95 gives 01:35, 30 gives a red
// 00:30 since the limit is inclusive, and -4 gives a red 00:00.
std::string WaveTimerText(int32_t secondsLeft) {
    const int32_t left = std::max(0, secondsLeft);
    std::string text = engine::Format("{0:00}:{1:00}", left / 60, left % 60);
    if (static_cast<float>(left) <= kRedTimerSeconds) text = "<color=red>" + text + "</color>";
    return text;
}

int32_t RoundedSecondsLeft(float total, float elapsed) { return engine::Mathf::RoundToInt(total - elapsed); }

// ---- MissInfo ----

void MissInfo::Show(float x, float y, const std::string& info) {
    SetText(infoText.get(), info);
    transform()->SetLocalPosition(engine::Vector3(x, y, 0.0f));
    // The callback checks this pointer because the label may be destroyed, for instance with its
    // parent, before the rise has ended.
    engine::Ptr<engine::GameObject> self(gameObject());
    // The label is single-use: it rises by riseDistance from the given y and then destroys its own
    // object, so the code that creates it doesn't have to keep track of it.
    engine::DOLocalMoveY(transform(), y + riseDistance, duration)->OnComplete([self] {
        if (engine::GameObject* go = self.get()) engine::Object::Destroy(go);
    });
}

// ---- BattleVC ----

BattleVC::BattleVC() = default;

engine::Camera* BattleVC::WorldCamera() { return Properties()->worldCamera; }
engine::Camera* BattleVC::UICamera() { return Properties()->uiCamera; }
engine::Canvas* BattleVC::UICanvas() { return Properties()->uiCanvas; }

// Prefers the fighter that AddBattleUnitInfo recorded and falls back to the one in the battle
// data, which covers the time before the fighter's widget exists. Returns null when neither is
// known.
PlayerAircraft* BattleVC::Fighter() const {
    if (PlayerAircraft* known = playerAircraft.get()) return known;
    const auto& p = current_;
    return p && p->battleData ? p->battleData->currPlayer.get() : nullptr;
}

void BattleVC::OnPropertiesSet() {
    // Handlers are bound on every call, even when the same properties are set again, since
    // WhileHiding removes some of them.
    BindHandlers();
    const std::shared_ptr<BattleVCProperties>& p = Properties();
    // The count lives on the properties object, so a fresh object triggers a full reset, while
    // setting the same one again keeps the widgets, counters and experience already on the screen.
    if (p->setCount == 0) ResetForBattle();
    const bool guide = p->battleData && p->battleData->currStageId == kGuideStageId;
    if (engine::Text* hint = hintText.get()) hint->gameObject()->SetActive(!guide);
    ++p->setCount;
}

void BattleVC::BindHandlers() {
    const std::shared_ptr<BattleVCProperties>& p = Properties();
    // Removing before adding leaves one registration per handler however often the properties are
    // set. Without the removal, a second OnPropertiesSet would make each event call its handler
    // twice. Events that were not supplied are skipped.
    auto rebind = [](auto* event, auto listener) {
        if (event == nullptr) return;
        event->RemoveListener(listener);
        event->AddListener(listener);
    };
    using IntL = engine::Event<int32_t>::Listener;
    using BoolL = engine::Event<bool>::Listener;
    using WaveL = engine::Event<const StageData::WaveConf&>::Listener;
    using UnitL = engine::Event<BattleUnit*>::Listener;
    using HpL = BattleEvents::HPChangedEvent::Listener;
    using DodgeL = BattleEvents::DamageDodgedEvent::Listener;
    using FuryL = BattleEvents::FuryTimeEvent::Listener;
    rebind(p->battleState, IntL::Bind<&BattleVC::BattleState>(this));
    rebind(p->runawayState, BoolL::Bind<&BattleVC::Runaway>(this));
    rebind(p->waveInfo, WaveL::Bind<&BattleVC::ShowWaveInfo>(this));
    rebind(p->showInfo, UnitL::Bind<&BattleVC::AddBattleUnitInfo>(this));
    rebind(p->hpInfo, HpL::Bind<&BattleVC::UnitHPInfo>(this));
    rebind(p->damageDodgedInfo, DodgeL::Bind<&BattleVC::UnitDamageDodgedInfo>(this));
    rebind(p->onFuryTimeChanged, FuryL::Bind<&BattleVC::OnFuryTimeChanged>(this));
    // These events are members of the battle data, so they can be bound only when the data exists.
    if (BattleData* data = p->battleData.get()) {
        rebind(&data->onBattleExpChanged,
               engine::Event<int32_t, int32_t, int32_t, bool>::Listener::Bind<&BattleVC::ExpInfo>(this));
        rebind(&data->onUltimatePowerChanged,
               engine::Event<float>::Listener::Bind<&BattleVC::OnUltimatePowerChanged>(this));
        rebind(&data->onUltimateDataSet, engine::Event<>::Listener::Bind<&BattleVC::OnUltimateDataSet>(this));
    }
    // The click listener wraps a new lambda each time and can't be matched for removal the way the
    // bound methods are, so the button is cleared of all its listeners first. Anything else
    // attached to this button's click is lost here.
    if (engine::Button* btn = menuBtn.get(); btn != nullptr && p->menuEvent) {
        btn->onClick().RemoveAllListeners();
        std::function<void()> menu = p->menuEvent;
        btn->onClick().AddListener(engine::Button::ButtonClickedEvent::Listener([menu] { menu(); }));
    }
}

// Detaches these handlers while the screen is hidden; BindHandlers attaches them again the next
// time the properties are set.
void BattleVC::WhileHiding() {
    const std::shared_ptr<BattleVCProperties>& p = Properties();
    if (p->battleState) p->battleState->RemoveListener<&BattleVC::BattleState>(this);
    if (p->runawayState) p->runawayState->RemoveListener<&BattleVC::Runaway>(this);
    if (p->showInfo) p->showInfo->RemoveListener<&BattleVC::AddBattleUnitInfo>(this);
    if (p->hpInfo) p->hpInfo->RemoveListener<&BattleVC::UnitHPInfo>(this);
}

void BattleVC::RemoveListeners() {
    // Uses boundFighter_, not playerAircraft, because ResetForBattle clears playerAircraft while
    // the skill listeners may still be attached to the old fighter.
    if (PlayerAircraft* fighter = boundFighter_.get()) {
        fighter->onActiveSkillChanged.RemoveListener<&BattleVC::OnActiveSkillChanged>(this);
        fighter->onActiveSkillReleased().RemoveListener<&BattleVC::OnActiveSkillReleased>(this);
        fighter->onActiveSkillFinished().RemoveListener<&BattleVC::OnActiveSkillFinished>(this);
    }
    boundFighter_ = nullptr;
    // The fighter was released above, before this check, so its listeners go away even when no
    // properties are set.
    if (!current_) return;
    if (BattleData* data = current_->battleData.get()) {
        data->onBattleExpChanged.RemoveListener<&BattleVC::ExpInfo>(this);
        data->onUltimatePowerChanged.RemoveListener<&BattleVC::OnUltimatePowerChanged>(this);
        data->onUltimateDataSet.RemoveListener<&BattleVC::OnUltimateDataSet>(this);
    }
}

void BattleVC::ResetForBattle() {
    // Entries can be null if a widget was destroyed elsewhere; those are dropped by the clear
    // below without a Destroy call.
    for (size_t i = infoL.size(); i-- > 0;)
        if (BattleUnitInfoBase* info = infoL[i].get()) engine::Object::Destroy(info->gameObject());
    infoL.clear();
    // Only the display references are forgotten here. boundFighter_ is kept, so that the listeners
    // on the previous fighter can still be found and removed later.
    playerAircraft = nullptr;
    aircraftUnitInfo = nullptr;
    actor = nullptr;
    actorUnitInfo = nullptr;
    damageTextCounts_.clear();
    // Must be back at full before ShowInjury runs below; otherwise the health share of the last
    // battle would start a flash or an endless pulse on the new one.
    playerHpPcnt = 1.0f;
    KillTween(injuryTween_);
    if (engine::Image* img = worringImg.get()) {
        img->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        // The vignette covers the whole screen over the battle; the card pops and menus above it must
        // still take the player's taps.
        img->SetRaycastTarget(false);
    }
    // With full health this only makes the vignette transparent, and passing false keeps the
    // camera shake and the haptic impact out of it.
    ShowInjury(false);
    playerFirstInjure = true;
    expFullEffectPlaying_ = false;
    // The marker -1 differs from a count of zero, so the first refresh writes the label even when
    // the player has no stars yet.
    lastStarCount = -1;
    lastBattleStarCount = -1;
    battleExp = 0;
    // A maximum of 1 with 0 experience stands for an empty bar and avoids a zero maximum until the
    // first ExpInfo arrives.
    battleExpMax = 1;
    battleLevel = 0;
    ShowExp(battleExp, battleExpMax, battleLevel);
    Enable(battleRoot.get(), false);
    Enable(runawayInfo.get(), false);
    if (BattleEffect* effect = battleExpFullEffect.get()) SetActive(effect->gameObject(), false);
    // Puts the banner into the pose of its first frame without letting it run: the clip is started
    // so there is a state to sample, rewound, applied once and stopped. Without a clip there is
    // nothing to sample.
    if (engine::Animation* anim = waveInfoAnimation.get(); anim != nullptr && anim->clip() != nullptr) {
        anim->Play();
        anim->Rewind();
        anim->Sample();
        anim->Stop();
    }
    SetActive(diamondGroup.get(), false);
    SetActive(worldBossGroup.get(), false);
    ApplyStageType();
}

void BattleVC::ApplyStageType() {
    const BattleData* data = Properties()->battleData.get();
    // With no battle data the layout falls back to that of a normal stage.
    const StageData::StageType type = data != nullptr ? data->currStageType : StageData::StageType::Normal;
    using T = StageData::StageType;
    SetActive(lvAndExpGroup.get(), type == T::Normal);
    SetActive(timeLimitGroup.get(), type == T::Tower);
    // Wave and star groups start as shown and each type takes away what it doesn't use: Tower
    // hides both, WorldBoss hides only the wave group, and Infinite keeps both but swaps the icon
    // for the battle star. The world boss group isn't handled here; OnFuryTimeChanged turns it on
    // with its first event.
    bool waveShown = true;
    bool starShown = true;
    std::shared_ptr<engine::Sprite> icon = starIcon;
    switch (type) {
        case T::Normal:
            break;
        case T::Tower:
            waveShown = starShown = false;
            break;
        case T::Infinite:
            icon = battleStarIcon;
            break;
        case T::WorldBoss:
            waveShown = false;
            break;
    }
    if (engine::Image* img = starImage.get()) img->SetSprite(icon);
    SetActive(waveGroup.get(), waveShown);
    SetActive(starGroup.get(), starShown);
}

// ---- the stage's start ----

void BattleVC::BattleState(int32_t value) {
    // The value selects the phase: 0 shows the battle canvas, 1 brings in the start sign, 2 keeps
    // the sign and makes it tappable, and other values hide both canvases.
    Enable(battleRoot.get(), value == 0);
    const bool starting = value == 1 || value == 2;
    Enable(startRoot.get(), starting);
    if (engine::SpriteRenderer* sign = enterSprite.get()) sign->SetEnabled(starting);
    // The collider is on in phase 2 only, so a tap during the sign's fade-in in phase 1 has no
    // effect.
    Enable(enterCollider.get(), value == 2);
    // The fade-in and the exact placement belong to phase 1; running them again in phase 2 would
    // make the sign blink.
    if (value != 1) return;
    if (engine::SpriteRenderer* sign = enterSprite.get()) {
        KillTween(enterFade_);
        KillTween(enterScale_);
        // Alpha and scale are put back to their start values because an earlier exit animation may
        // have left the sign transparent and enlarged.
        sign->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        sign->transform()->SetLocalScale(engine::Vector3::one() * kEnterStartScale);
        engine::Ptr<engine::SpriteRenderer> s(sign);
        // Tweens the alpha alone, reading the current colour at each step so that the other
        // channels are preserved. The pointer is checked in both lambdas since the sprite may
        // vanish while the tween runs.
        auto fade = engine::Tweens::To([s] { return s ? s->color().a : 0.0f; },
                                       [s](float a) {
                                           if (engine::SpriteRenderer* r = s.get()) {
                                               engine::Color c = r->color();
                                               c.a = a;
                                               r->SetColor(c);
                                           }
                                       },
                                       1.0f, kEnterFadeIn);
        fade->SetEase(engine::Ease::InCirc);
        enterFade_ = fade;
    }
    // Jumps straight to the anchor, so the sign doesn't glide in from wherever the group stood
    // before; later calls from TestEnterTap follow smoothly.
    PlaceEnterGroup(true);
}

// Keeps the start sign on the fighter, or on the pilot when the fighter is absent or inactive.
// With neither, the group stays where it is.
void BattleVC::PlaceEnterGroup(bool atOnce) {
    engine::RectTransform* group = enterGroup.get();
    if (group == nullptr) return;
    const engine::Transform* anchor = nullptr;
    engine::Vector3 offset = engine::Vector3::zero();
    if (PlayerAircraft* fighter = Fighter();
        fighter != nullptr && fighter->gameObject()->activeInHierarchy()) {
        anchor = fighter->transform();
    } else if (const BattleData* data = Properties()->battleData.get(); data != nullptr && data->currActor) {
        anchor = data->currActor->transform();
        offset = kActorAnchorOffset;
    }
    if (anchor == nullptr) return;
    const engine::Canvas* canvas = UICanvas();
    const engine::RectTransform* rect =
        canvas != nullptr ? canvas->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    // The offset is added in world space before projecting, so the gap on screen depends on the
    // camera's view.
    const engine::Vector3 p =
        UIUtil::WorldToUILocalPoint(WorldCamera(), UICamera(), anchor->position() + offset, rect);
    const engine::Vector3 at = group->localPosition();
    // When following, each call covers a fifth of the remaining distance: a gap of 100 shrinks to
    // 80, then 64, and so on, which softens the fighter's movement.
    group->SetLocalPosition(atOnce ? p : at + (p - at) * kEnterFollow);
}

void BattleVC::TestEnterTap() {
    const engine::Canvas* start = startRoot.get();
    // Runs each frame through Refresh, so it leaves early unless the start canvas is showing and a
    // fighter is known.
    if (start == nullptr || !start->enabled() || Fighter() == nullptr) return;
    // Placement comes before the input check because the sign has to keep following on frames
    // without a tap.
    PlaceEnterGroup(false);
    if (!engine::Input::GetMouseButtonDown(0)) return;
    const engine::Camera* camera = UICamera();
    engine::Collider* sign = enterCollider.get();
    if (camera == nullptr || sign == nullptr || !sign->enabled()) return;
    engine::RaycastHit hit;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    if (!engine::Physics::Raycast(ray, hit, kEnterRayDistance, kEnterSignLayerMask)) return;
    // The ray reports one hit, and it counts only if that is the sign itself; another collider on
    // the same layers in front of it blocks the tap.
    if (hit.collider() != sign) return;
    // Disabled before the animation starts, so a second tap during the 0.4 second fade fails the
    // enabled check above and can't restart it.
    sign->SetEnabled(false);
    PlayEnterAnimation();
}

// Enters the battle without a tap. While the sign is tappable this plays the same exit animation,
// which calls the enter action at its end; otherwise the action is called at once, as there is no
// tappable sign to animate.
void BattleVC::EnterBattle() {
    engine::Collider* sign = enterCollider.get();
    if (sign != nullptr && sign->enabled() && enterSprite) {
        sign->SetEnabled(false);
        PlayEnterAnimation();
        return;
    }
    if (const auto& action = Properties()->enterBattleAction) action();
}

void BattleVC::PlayEnterAnimation() {
    engine::SpriteRenderer* sign = enterSprite.get();
    // Without a sign there is no tween whose completion could call the action, so it's called
    // directly and the battle still starts.
    if (sign == nullptr) {
        if (const auto& action = Properties()->enterBattleAction) action();
        return;
    }
    // A fade-in that is still running would write the same alpha as the fade-out below, so it has
    // to go first.
    KillTween(enterFade_);
    KillTween(enterScale_);
    auto scale = engine::DOScale(sign->transform(), kEnterEndScale, kEnterOut);
    scale->SetEase(engine::Ease::OutCirc);
    enterScale_ = scale;
    engine::Ptr<engine::SpriteRenderer> s(sign);
    // Starts from the sign's present alpha, so an interrupted fade-in turns into the fade-out
    // without a jump.
    auto fade = engine::Tweens::To([s] { return s ? s->color().a : 0.0f; },
                                   [s](float a) {
                                       if (engine::SpriteRenderer* r = s.get()) {
                                           engine::Color c = r->color();
                                           c.a = a;
                                           r->SetColor(c);
                                       }
                                   },
                                   0.0f, kEnterOut);
    fade->SetEase(engine::Ease::OutCirc);
    engine::Ptr<BattleVC> self(this);
    // The enter action hangs on this callback: killing enterFade_ before it completes, as a new
    // phase 1 does, means the action isn't called by this animation.
    fade->OnComplete([self] {
        BattleVC* me = self.get();
        if (me == nullptr) return;
        // The fade is the tween completing now: it ends by itself.
        me->enterFade_.reset();
        // The scale tween has the same length as the fade and may not have finished its last step;
        // it's stopped here so that it doesn't go on with a hidden sign.
        KillTween(me->enterScale_);
        if (engine::SpriteRenderer* r = me->enterSprite.get()) r->SetEnabled(false);
        // Comes last, so the action finds the handles cleared and the sign hidden if it changes
        // the stage state and leads back into this class.
        if (const auto& action = me->Properties()->enterBattleAction) action();
    });
    enterFade_ = fade;
}

// ---- the per-frame refresh ----

void BattleVC::Update() { Refresh(engine::Time::deltaTime()); }

// Takes the time step as a parameter, so the refresh isn't tied to the engine clock. The manager
// and data checks here are what the helpers below rely on.
void BattleVC::Refresh(float delta) {
    const std::shared_ptr<BattleVCProperties>& p = Properties();
    if (p->battleManager == nullptr || !p->battleData) return;
    const StageState state = p->battleManager->GetCurrState();
    if (state == StageState::None || state == StageState::Clear) return;
    TestEnterTap();
    RefreshCounters();
    RefreshUnitInfos(delta);
    if (const engine::Canvas* runaway = runawayInfo.get(); runaway != nullptr && runaway->enabled())
        Enable(runawayOverlay.get(), true);
    RefreshExpEffect(delta);
}

// Each value is compared with the one last shown, and a label is rebuilt only on a difference. The
// method reads battleManager and battleData without checks, so call it only after Refresh has
// tested them.
void BattleVC::RefreshCounters() {
    const std::shared_ptr<BattleVCProperties>& p = Properties();
    BattleData& data = *p->battleData;
    const StageState state = p->battleManager->GetCurrState();
    using T = StageData::StageType;
    switch (data.currStageType) {
        case T::Normal: {
            const int32_t stars = data.ItemCount(Veltrane::Data::ItemType::Star);
            if (stars != lastStarCount) {
                lastStarCount = stars;
                SetText(starText.get(), std::to_string(stars));
            }
            break;
        }
        case T::Infinite: {
            const int32_t stars = data.ItemCount(Veltrane::Data::ItemType::BattleStar);
            if (stars != lastBattleStarCount) {
                lastBattleStarCount = stars;
                SetText(starText.get(), std::to_string(stars));
            }
            // The shared model may not be registered; the diamond label then keeps its last text.
            if (std::shared_ptr<CommonModel> common = GameContext::Main().TryRetrieve<CommonModel>()) {
                const int32_t diamonds = common->DiamondCount();
                if (diamonds != lastDiamondCount) {
                    lastDiamondCount = diamonds;
                    SetText(diamondText.get(), std::to_string(diamonds));
                }
            }
            // The diamond balance matters only while the player picks from a store reward, so the
            // group is re-evaluated on each refresh and hidden otherwise.
            SetActive(diamondGroup.get(), state == StageState::WaitSkillSelect &&
                                              p->battleManager->currRewardSource() == RewardSource::Store);
            break;
        }
        case T::Tower:
        case T::WorldBoss: {
            const float limit = data.currWaveTimeLimit();
            // A limit of zero or less means the wave has no time limit, and the label is left
            // alone. With a limit of 90 and 61.2 elapsed, 28.8 rounds to 29 and the label shows a
            // red 00:29.
            if (limit > 0.0f) {
                const int32_t remain = RoundedSecondsLeft(limit, data.waveElapsedTime);
                if (remain != lastWaveTimeRemain) {
                    lastWaveTimeRemain = remain;
                    waveTimeRemain = remain;
                    SetText(timeLimitText.get(), WaveTimerText(remain));
                }
            }
            break;
        }
    }
    const bool shown = !IsSkillButtonHiddenState(state);
    // Compared with the last applied state because showing or hiding walks through all buttons of
    // the group.
    if (shown != isShowSkillBtnGroup) SetLeftButtonsShown(shown);

    const StageData::WaveFinishWay way = data.currWaveFinishWay();
    if (static_cast<int32_t>(way) != lastWaveFinishWay) {
        lastWaveFinishWay = static_cast<int32_t>(way);
        if (engine::Image* icon = killIconImage.get())
            icon->SetSprite(way == StageData::WaveFinishWay::Countdown ? timeIconSprite : killIconSprite);
    }
    if (way == StageData::WaveFinishWay::Countdown) {
        // For a 20 second wave with 4.6 elapsed, 15.4 rounds to 15. Both the start canvas and the
        // battle canvas carry this label, so they are written together.
        const int32_t left = RoundedSecondsLeft(data.currWaveDuration(), data.waveElapsedTime);
        if (left != lastWaveTimeLeft) {
            lastWaveTimeLeft = left;
            waveTimeLeft = left;
            SetKeyArgs(killText.get(), timeLeftLangKey, {LocalizationArg(left)});
            SetKeyArgs(battleKillText.get(), timeLeftLangKey, {LocalizationArg(left)});
        }
    } else if (data.enemyKilledOfWave != lastKillCount || data.enemyTotalsOfWave != lastEnemyCount) {
        // Either count changing is enough to redraw, since the total may change while the kills
        // stay the same. Resetting the countdown marker below makes the next countdown wave redraw
        // even if it begins at the number the previous one ended on.
        lastKillCount = data.enemyKilledOfWave;
        lastEnemyCount = data.enemyTotalsOfWave;
        // A countdown wave's text stands until the marker is passed again.
        lastWaveTimeLeft = -1;
        const LocalizationArgs args{LocalizationArg(lastKillCount), LocalizationArg(lastEnemyCount)};
        SetKeyArgs(killText.get(), killedLangKey, args);
        SetKeyArgs(battleKillText.get(), killedLangKey, args);
    }
    // The index counts from zero, the label from one. Tower and WorldBoss stages update the cached
    // numbers but write no text, as their wave group is hidden.
    const int32_t wave = data.currWaveIndex + 1;
    if (wave != lastWaveCount || data.waveTotals != lastWaveMaxCount) {
        lastWaveCount = wave;
        lastWaveMaxCount = data.waveTotals;
        if (data.currStageType == T::Normal) {
            const LocalizationArgs args{LocalizationArg(wave), LocalizationArg(data.waveTotals)};
            SetKeyArgs(waveText.get(), normalWaveLangKey, args);
            SetKeyArgs(battleWaveText.get(), normalWaveLangKey, args);
        } else if (data.currStageType == T::Infinite) {
            SetKeyArgs(waveText.get(), infiniteWaveLangKey, {LocalizationArg(wave)});
            SetKeyArgs(battleWaveText.get(), infiniteWaveLangKey, {LocalizationArg(wave)});
        }
    }
    // The best wave is capped at this stage's total: a record of 25 on a stage of 20 waves is
    // shown as 20. It's looked at again only when the total changes.
    if (data.waveTotals != lastTopWaveTotal) {
        lastTopWaveTotal = data.waveTotals;
        if (TextLocalization* top = topWaveText.get())
            SetKeyArgs(top, top->key, {LocalizationArg(std::min(p->userTopWave, data.waveTotals))});
    }
}

void BattleVC::SetLeftButtonsShown(bool shown) {
    // Recorded before the group check, so RefreshCounters doesn't call this every frame when no
    // group is assigned.
    isShowSkillBtnGroup = shown;
    engine::CanvasGroup* group = leftButtonGroup.get();
    if (group == nullptr) return;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
    // Without this the invisible group would still catch taps meant for what lies beneath it.
    group->SetBlocksRaycasts(shown);
    // The argument includes inactive buttons, so one that is switched on later already has the
    // right state.
    for (engine::Button* button : group->gameObject()->GetComponentsInChildren<engine::Button>(true))
        button->SetInteractable(shown);
}

void BattleVC::RefreshUnitInfos(float delta) {
    // Walks backwards so that erasing an entry shifts only those already visited, and none is
    // skipped.
    for (size_t i = infoL.size(); i-- > 0;) {
        BattleUnitInfoBase* info = infoL[i].get();
        if (info == nullptr || info->IsClose()) {
            if (info != nullptr) {
                // Hidden right away, so the widget is gone from the screen regardless of when
                // Destroy takes effect.
                info->gameObject()->SetActive(false);
                engine::Object::Destroy(info->gameObject());
            }
            infoL.erase(infoL.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        info->OnUpdate(delta);
    }
}

void BattleVC::RefreshExpEffect(float delta) {
    // Runs only between a level-up in ExpInfo and the end of its effect.
    if (!expFullEffectPlaying_) return;
    BattleEffect* effect = battleExpFullEffect.get();
    // With no effect assigned the duration is zero, so the hold ends on the first refresh and the
    // experience bar can't stay stuck at full.
    const float duration = effect != nullptr ? effect->duration() : 0.0f;
    expFullEffectTimer += delta;
    if (expFullEffectTimer < duration) return;
    expFullEffectTimer = duration;
    expFullEffectPlaying_ = false;
    if (effect != nullptr) SetActive(effect->gameObject(), false);
    // Shows the latest values stored by ExpInfo, including gains that came in while the effect was
    // playing.
    ShowExp(battleExp, battleExpMax, battleLevel);
}

// ---- units ----

BattleUnitInfoBase* BattleVC::MakeUnitInfo(BattleUnit* unit) {
    // The enemy template is the default; the casts below replace it for the fighter, the pilot and
    // shields. A new kind of unit that needs its own widget must get a cast here.
    engine::GameObject* prefab = enemyInfoPrefab.get();
    if (dynamic_cast<PlayerAircraft*>(unit) != nullptr)
        prefab = playerInfoPrefab.get();
    else if (dynamic_cast<ActorObject*>(unit) != nullptr)
        prefab = actorInfoPrefab.get();
    else if (dynamic_cast<Shield*>(unit) != nullptr)
        prefab = shieldInfoPrefab.get();
    if (prefab == nullptr) return nullptr;
    engine::Transform* root = sceneInfoRoot ? sceneInfoRoot.get() : transform();
    engine::GameObject* made = engine::Instantiate(prefab, root);
    made->SetActive(true);
    // Position and scale are set after parenting, so values saved in the template don't displace
    // or resize the widget.
    made->transform()->SetLocalPosition(engine::Vector3::zero());
    made->transform()->SetLocalScale(engine::Vector3::one());
    auto* info = made->GetComponent<BattleUnitInfoBase>();
    // A template without the widget component can't be driven, so the new object is destroyed
    // again and the caller receives null.
    if (info == nullptr) {
        engine::Debug::LogError("BattleView: the widget template " + prefab->name() + " has no unit widget");
        engine::Object::Destroy(made);
    }
    return info;
}

void BattleVC::AddBattleUnitInfo(BattleUnit* unit) {
    // Keeps one widget per unit: announcing the same unit again changes nothing.
    for (const auto& info : infoL)
        if (info && info->GetUnit() == unit) return;
    BattleUnitInfoBase* info = MakeUnitInfo(unit);
    if (info == nullptr) return;
    const std::shared_ptr<BattleVCProperties>& p = Properties();
    BattleData* data = p->battleData.get();
    UltimateSkillData* ultimate = data != nullptr ? data->ultimateSkillData() : nullptr;
    // The ultimate skill area appears only if the battle has ultimate data at this moment.
    SetGroupShown(ultimateSkillRoot.get(), ultimate != nullptr);
    // The manager, cameras and canvas are handed over before the unit, so the widget already has
    // them when SetUnit runs.
    info->Init(p->battleManager, WorldCamera(), UICamera(), UICanvas());
    info->SetUnit(unit);
    if (auto* fighter = dynamic_cast<PlayerAircraft*>(unit)) {
        playerAircraft = fighter;
        aircraftUnitInfo = dynamic_cast<PlayerUnitInfo*>(info);
        if (PlayerUnitInfo* fighterInfo = aircraftUnitInfo.get()) {
            // A weak reference, so the widget's callback doesn't extend the life of the battle
            // data; once that is gone the level reads as 1.
            std::weak_ptr<BattleData> weak = p->battleData;
            fighterInfo->levelFunc = [weak] {
                std::shared_ptr<BattleData> d = weak.lock();
                return d ? d->currLevel() : 1;
            };
        }
        if (UltimateSkillButtonSimple* btn = ultimateSkillBtn.get())
            btn->SetData(ultimate, p->releaseUltimateSkillAction);
        // The screen listens to one fighter at a time. A replaced fighter is released first,
        // otherwise its skill events would keep changing the buttons and the widget of the new
        // one.
        if (PlayerAircraft* old = boundFighter_.get()) {
            old->onActiveSkillChanged.RemoveListener<&BattleVC::OnActiveSkillChanged>(this);
            old->onActiveSkillReleased().RemoveListener<&BattleVC::OnActiveSkillReleased>(this);
            old->onActiveSkillFinished().RemoveListener<&BattleVC::OnActiveSkillFinished>(this);
        }
        fighter->onActiveSkillChanged.AddListener<&BattleVC::OnActiveSkillChanged>(this);
        fighter->onActiveSkillReleased().AddListener<&BattleVC::OnActiveSkillReleased>(this);
        fighter->onActiveSkillFinished().AddListener<&BattleVC::OnActiveSkillFinished>(this);
        boundFighter_ = fighter;
        // Needs playerAircraft, set above, because the skill list is read from it.
        RebuildActiveSkillButtons();
        const int32_t level = data != nullptr ? data->currLevel() : 1;
        if (TextLocalization* lv = lvText.get()) SetKeyArgs(lv, lv->key, {LocalizationArg(level)});
        if (TextLocalization* lv = battleLvText.get()) SetKeyArgs(lv, lv->key, {LocalizationArg(level)});
    } else if (auto* pilot = dynamic_cast<ActorObject*>(unit)) {
        actor = pilot;
        actorUnitInfo = dynamic_cast<ActorUnitInfo*>(info);
    }
    // Listed only once fully set up; from here RefreshUnitInfos updates the widget and removes it
    // when it closes.
    infoL.emplace_back(info);
}

void BattleVC::RebuildActiveSkillButtons() {
    // All buttons are hidden first, so those beyond the new number of skills don't keep showing
    // old ones.
    for (const auto& btn : activeSkillBtn)
        if (ActiveSkillButton* b = btn.get()) SetActive(b->gameObject(), false);
    activeSkillDatas.clear();
    if (PlayerAircraft* fighter = playerAircraft.get()) fighter->GetEnabledActiveSkills(activeSkillDatas);
    // The shorter list sets the limit: three skills on two buttons show the first two, and one
    // skill leaves the second button hidden.
    const size_t count = std::min(activeSkillDatas.size(), activeSkillBtn.size());
    engine::Ptr<BattleVC> self(this);
    for (size_t i = 0; i < count; ++i) {
        ActiveSkillButton* b = activeSkillBtn[i].get();
        if (b == nullptr) continue;
        SetActive(b->gameObject(), true);
        b->OnClickButton = [self](InternalSkillData* skill) {
            // The release action is looked up at the moment of the click, so a button uses the
            // properties current then and not those from when it was built.
            BattleVC* me = self.get();
            if (me == nullptr) return;
            if (const auto& release = me->Properties()->releaseActiveSkillAction) release(skill);
        };
        b->SetSkillData(activeSkillDatas[i]);
    }
}

void BattleVC::OnActiveSkillChanged() { RebuildActiveSkillButtons(); }

void BattleVC::OnActiveSkillReleased(InternalSkillData* skill) {
    // Other skills pass through unchanged; only the transform skill switches the fighter's widget
    // to its robot form.
    if (skill == nullptr || !skill->IsSkill(InternalSkillId::Transform)) return;
    if (PlayerUnitInfo* info = aircraftUnitInfo.get()) {
        // The skill data is stored before the form is switched on, so the widget has it available
        // when SetRobotForm runs.
        info->robotTransformSkillData = skill;
        info->SetRobotForm(true);
    }
}

void BattleVC::OnActiveSkillFinished(InternalSkillData* skill) {
    if (skill == nullptr || !skill->IsSkill(InternalSkillId::Transform)) return;
    if (PlayerUnitInfo* info = aircraftUnitInfo.get()) {
        info->robotTransformSkillData = nullptr;
        info->SetRobotForm(false);
    }
}

void BattleVC::OnUltimatePowerChanged(float) {
    // The new power value isn't passed on; the button is told to refresh its own progress.
    if (UltimateSkillButtonSimple* btn = ultimateSkillBtn.get()) btn->UpdateProgress(true);
}

void BattleVC::OnUltimateDataSet() {
    const std::shared_ptr<BattleVCProperties>& p = Properties();
    // Ultimate data can be set after the fighter's widget was made, so the button is given the
    // data again here, in addition to AddBattleUnitInfo.
    if (UltimateSkillButtonSimple* btn = ultimateSkillBtn.get(); btn != nullptr && p->battleData)
        btn->SetData(p->battleData->ultimateSkillData(), p->releaseUltimateSkillAction);
}

// ---- hits, dodges and damage numbers ----

void BattleVC::UnitHPInfo(BattleUnit* unit, BattleEntity* part, DamageInfo damage) {
    const std::shared_ptr<BattleVCProperties>& p = Properties();
    // Widgets of an invincible unit keep their displayed health; the remaining steps of this
    // method still run for it.
    if (unit == nullptr || !unit->invincible()) {
        for (size_t i = infoL.size(); i-- > 0;)
            if (BattleUnitInfoBase* info = infoL[i].get(); info != nullptr && info->GetUnit() == unit)
                info->UpdateHpDisplay(part);
    }
    // The stage total is computed only while its label is visible.
    if (engine::Text* total = totalDamageText.get();
        total != nullptr && total->gameObject()->activeInHierarchy() && p->battleData)
        SetText(total, UIUtil::AbbreviateNumber(p->battleData->GetStageTotalDamage()));
    PlayerAircraft* fighter = p->battleData ? p->battleData->currPlayer.get() : nullptr;
    const bool isPlayer = unit != nullptr && unit == fighter;
    if (isPlayer) {
        // The share must be updated before ShowInjury, which chooses between pulse, flash and
        // clear by it.
        playerHpPcnt = ShareOf(fighter->hp(), fighter->hpMAX());
        // A change of zero or less still refreshes the vignette, for example to end the pulse
        // after recovery, but causes no shake or impact.
        ShowInjury(damage.value > 0);
    }
    // Numbers fly for hits on units other than the player's fighter, and only while the user's
    // setting allows them.
    if (!isPlayer && p->userDataProxy && p->userDataProxy->ShowDmgOn())
        PlayDamageText(unit, part, damage.value, damage.isCrit);
}

void BattleVC::ShowInjury(bool injured) {
    if (engine::Image* img = worringImg.get()) {
        // The vignette has a single tween at a time; an old endless pulse would otherwise go on
        // writing the alpha over the new state.
        KillTween(injuryTween_);
        const InjureWarningParam& w = injureWarningParam;
        // Health picks the band: 150 of 1000 is 0.15 and pulses without end, 600 of 1000 flashes
        // once, and full health is clear. The pulse starts from transparent so that its yoyo
        // swings between zero and graphicAlpha.
        if (playerHpPcnt <= kLowHpShare) {
            img->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
            auto fade = engine::DOFade(img, w.graphicAlpha, w.continuousDur);
            fade->SetLoops(INT_MAX, engine::LoopType::Yoyo);
            injuryTween_ = fade;
        } else if (playerHpPcnt < 1.0f) {
            // One flash: fade in, hold, fade out. It begins at the present alpha, so a hit during
            // a running flash continues from there without a dip.
            auto seq = engine::Tweens::Sequence();
            seq->Append(engine::DOFade(img, w.graphicAlpha, w.fadeDur));
            seq->AppendInterval(w.dur);
            seq->Append(engine::DOFade(img, 0.0f, w.fadeDur));
            injuryTween_ = seq;
        } else {
            img->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        }
    }
    if (!injured) return;
    const std::shared_ptr<BattleVCProperties>& p = Properties();
    float level = 0.0f;
    // In the parkour state each injury shakes the camera, at 0.12, and leaves the first-injury
    // flag as it was. Elsewhere only the first injury after a reset does, at 0.06; later ones
    // return without a shake or an impact.
    if (p->battleManager != nullptr && p->battleManager->IsParkourState()) {
        level = 0.12f;
    } else if (playerFirstInjure) {
        playerFirstInjure = false;
        level = 0.06f;
    } else {
        return;
    }
    if (p->shakeCameraAction) p->shakeCameraAction(0.6f, level);
    Kestrum::Native::TapticEngine::Impact(Kestrum::Native::ImpactFeedback::Medium);
}

int32_t BattleVC::DamageTextsShown(const BattleEntity* part) const {
    // Uses find rather than the index operator, so asking about a part doesn't add an entry for
    // it.
    const auto it = damageTextCounts_.find(part);
    return it != damageTextCounts_.end() ? it->second : 0;
}

void BattleVC::PlayDamageText(BattleUnit* unit, BattleEntity* part, int64_t amount, bool isCrit) {
    if (unit == nullptr) return;
    // Counts are kept per part, and a null part is a key of its own shared by the hits that name
    // no part. The index operator creates a zero entry for a part seen for the first time.
    int32_t& shown = damageTextCounts_[part];
    if (shown >= limitBattleTextCount) return;
    BattleTextPool* pool = BattleTextPool::Instance();
    BattleDamageText* text = pool != nullptr ? pool->GetText() : nullptr;
    if (text == nullptr) {
        // No number could be taken from the pool, so a zero entry just created is removed and the
        // map keeps only parts with numbers in flight.
        if (shown == 0) damageTextCounts_.erase(part);
        return;
    }
    // Counted before Play, so the completion callback finds the entry to reduce however early it
    // runs.
    ++shown;
    text->extendParam = part;
    const engine::Transform* at = part != nullptr ? part->transform() : unit->transform();
    engine::Ptr<BattleVC> self(this);
    engine::Ptr<BattleTextPool> keep(pool);
    // Serves in the callback purely as a map key and is never dereferenced there, so the part may
    // be destroyed while its number is still flying.
    const BattleEntity* key = part;
    text->Play(unit->CalcPosInBattlePlane(at->position()), static_cast<float>(amount), isCrit, WorldCamera(),
               [self, keep, key](BattleDamageText* done) {
                   // The text returns to the pool even if this screen is already gone, which is
                   // why it comes before the check of the screen.
                   if (BattleTextPool* back = keep.get()) back->Store(done);
                   BattleVC* me = self.get();
                   if (me == nullptr) return;
                   auto it = me->damageTextCounts_.find(key);
                   // ResetForBattle clears the counts while numbers may still be in flight, so a
                   // finished one may find no entry.
                   if (it == me->damageTextCounts_.end()) return;
                   // With two numbers in flight the count goes from 2 to 1 to 0, and at 0 the
                   // entry is erased, which frees the slot and keeps the map from growing with
                   // dead parts.
                   if (--it->second <= 0) me->damageTextCounts_.erase(it);
               });
}

void BattleVC::UnitDamageDodgedInfo(BattleUnit* unit, BattleEntity*, bool) {
    engine::GameObject* prefab = missInfoPrefab.get();
    if (prefab == nullptr || unit == nullptr) return;
    engine::Transform* root = sceneInfoRoot ? sceneInfoRoot.get() : transform();
    engine::GameObject* made = engine::Instantiate(prefab, root);
    made->SetActive(true);
    made->transform()->SetLocalPosition(engine::Vector3::zero());
    made->transform()->SetLocalScale(engine::Vector3::one());
    auto* miss = made->GetComponent<MissInfo>();
    // Without the component nothing would ever remove the label, so the object is destroyed here;
    // otherwise MissInfo destroys it after its rise.
    if (miss == nullptr) {
        engine::Object::Destroy(made);
        return;
    }
    const engine::Vector2 point = CanvasPointOf(WorldCamera(), UICamera(), UICanvas(), unit->transform());
    miss->Show(point.x, point.y, TextLocalization::GetLocalization("miss"));
}

// ---- banner, runaway, experience, rage ----

void BattleVC::ShowWaveInfo(const StageData::WaveConf& wave) {
    const bool guide = Properties()->battleData && Properties()->battleData->currStageId == kGuideStageId;
    std::string key;
    std::string sound;
    // The order matters: a supply wave of type 3 to 5, or a boss wave of type 1 or 2, is announced
    // as such even if it also has an event. When nothing matches, text and sound are left alone
    // but the banner animation still plays.
    if (wave.waveType >= 3 && wave.waveType <= 5) {
        key = "battle_supply_info";
        sound = supplySound;
    } else if (wave.waveType == 1 || wave.waveType == 2) {
        key = "battle_boss_info";
        sound = warningSound;
    } else if (wave.hasEvent()) {
        key = guide ? "pilot_assemble" : "portal_appear";
        sound = warningSound;
    }
    if (!key.empty())
        if (TextLocalization* text = waveInfoText.get()) SetKeyArgs(text, key, {});
    if (!sound.empty())
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySingleSound(sound, false);
    if (engine::Animation* anim = waveInfoAnimation.get()) {
        // Stopping first makes the banner start over if the previous wave's one is still running.
        anim->Stop();
        anim->Play();
    }
}

void BattleVC::Runaway(bool value) {
    Enable(runawayInfo.get(), value);
    if (PlayerUnitInfo* info = aircraftUnitInfo.get())
        info->ToState(value ? DisplayState::Runaway : DisplayState::Battling);
    const IBattleManager* manager = Properties()->battleManager;
    // The pilot's widget re-evaluates its state on both the start and the end of a runaway, but
    // only in the parkour state.
    if (ActorUnitInfo* info = actorUnitInfo.get();
        info != nullptr && manager != nullptr && manager->IsParkourState())
        info->ToState();
}

void BattleVC::ShowExp(int32_t exp, int32_t expMax, int32_t level) {
    const float share = ShareOf(static_cast<int64_t>(exp), static_cast<int64_t>(expMax));
    // Set without notification, so that moving the bar from code doesn't trigger listeners meant
    // for a change of the slider.
    if (engine::Slider* s = expSlider.get()) s->SetValueWithoutNotify(share);
    if (engine::Slider* s = battleExpSlider.get()) s->SetValueWithoutNotify(share);
    if (TextLocalization* lv = lvText.get()) SetKeyArgs(lv, lv->key, {LocalizationArg(level)});
    if (TextLocalization* lv = battleLvText.get()) SetKeyArgs(lv, lv->key, {LocalizationArg(level)});
}

void BattleVC::ExpInfo(int32_t exp, int32_t expMax, int32_t level, bool isLevelUp) {
    if (isLevelUp) {
        // Must run before the fields below are overwritten, as it shows the old level filled up.
        // From 90 of 100 at level 3, a call with 20, 150 and level 4 first shows 100 of 100 at
        // level 3, and 20 of 150 at level 4 once the effect ends.
        ShowExp(battleExpMax, battleExpMax, battleLevel);
        if (BattleEffect* effect = battleExpFullEffect.get()) {
            SetActive(effect->gameObject(), true);
            effect->Play(0.0f);
        }
        expFullEffectTimer = 0.0f;
        expFullEffectPlaying_ = true;
    }
    battleExp = exp;
    battleExpMax = expMax;
    battleLevel = level;
    // While the effect plays, new values are only stored; RefreshExpEffect shows them when it
    // finishes.
    if (!expFullEffectPlaying_) ShowExp(exp, expMax, level);
}

void BattleVC::OnFuryTimeChanged(BattleUnit*, float secondsLeft) {
    const std::shared_ptr<BattleVCProperties>& p = Properties();
    engine::Text* text = furyTimeText.get();
    engine::GameObject* group = worldBossGroup.get();
    // The first event in a world boss stage opens the group and resets the total and the text
    // colour, which the last seconds of an earlier countdown may have left red.
    if (group != nullptr && !group->activeSelf() && p->battleData &&
        p->battleData->currStageType == StageData::StageType::WorldBoss) {
        group->SetActive(true);
        SetText(totalDamageText.get(), "0");
        if (text != nullptr) {
            text->SetFontSize(kFuryFontSize);
            text->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        }
    }
    const int32_t secs = engine::Math::SaturatingToInt32(secondsLeft);
    // The event may come several times within a second; going on only for a new whole second keeps
    // the pulse below to one per number.
    if (secs == onShowLeftFuryTime) return;
    onShowLeftFuryTime = secs;
    if (text == nullptr) return;
    // From ten seconds up the label is a localized minute and second text, so 75 gives 01:15.
    // Below ten it becomes a bare red number, so 7 gives 07, with a pulse.
    if (secs >= 10) {
        SetText(text, TextLocalization::FormatLocalization(
                          "titanchallenge_ragecountdown",
                          {LocalizationArg(engine::Format("{0:00}:{1:00}", secs / 60, secs % 60))}));
        return;
    }
    text->SetColor(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    SetText(text, engine::Format("{0:00}", secs));
    // Two pulses at once would both write the scale, so the previous one ends before the next
    // begins.
    KillTween(furyPulse_);
    auto seq = engine::Tweens::Sequence();
    seq->Append(engine::DOScale(text->transform(), 1.5f, 0.15f));
    seq->Append(engine::DOScale(text->transform(), 1.0f, 0.15f));
    // The zero stays readable for about a second, 0.7 of delay plus two steps of 0.15, and is then
    // cleared. The text is checked in the callback because it may be destroyed meanwhile.
    if (secs == 0) {
        seq->SetDelay(0.7f);
        engine::Ptr<engine::Text> t(text);
        seq->OnComplete([t] {
            if (engine::Text* shown = t.get()) shown->SetText("");
        });
    }
    furyPulse_ = seq;
}

// Registration happens when this function is called and not during static initialization, so it
// has to run before the engine needs any of these types from its registry.
void RegisterBattleHudTypes() {
    engine::RegisterComponentType<BattleUnitInfoBase>();
    engine::RegisterComponentType<CommonHPInfo>();
    engine::RegisterComponentType<PlayerHPInfo>();
    engine::RegisterComponentType<PlayerUnitInfo>();
    engine::RegisterComponentType<BattleEntityInfoBase>();
    engine::RegisterComponentType<CommonEntityHPInfo>();
    engine::RegisterComponentType<EnemyUnitInfo>();
    engine::RegisterComponentType<ActorUnitInfo>();
    engine::RegisterComponentType<UltimateSkillButtonSimple>();
    engine::RegisterComponentType<UltimateSkillButton>();
    engine::RegisterComponentType<Veltrane::ActiveSkillButton>();
    engine::RegisterComponentType<MissInfo>();
    engine::RegisterComponentType<BattleVC>();
}

}  // namespace Veltrane::UI

// Placed outside the namespace, which is why the class names are fully qualified.
ENGINE_COMPONENT_DEFINE(Veltrane::UI::MissInfo)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleVC)
