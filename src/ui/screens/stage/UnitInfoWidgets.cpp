/*
 * Shows health, shields and hearts beside units and their parts on the battle canvas. Data takes
 * one path: FetchHpValue copies the unit's numbers into cached fields, the shares are derived from
 * them, and Redraw writes the caches to sliders and texts. SetUnit, SetEntity and UpdateHpDisplay
 * start that path, while OnUpdate mainly places the widgets. Init has to come first, as it
 * supplies the cameras and the canvas that turn a world position into a canvas point. A player's
 * panel drives its small bar itself, and an enemy's widget creates and removes bars per part.
 */
#include "ui/screens/stage/UnitInfoWidgets.h"

#include <algorithm>

#include "battle/actors/ActorObject.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/InternalSkillData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIUtil.h"

namespace Veltrane::UI {

namespace {

constexpr const char* kHpFmt = "{0}/{1}";
constexpr const char* kPcntFmt = "{0:P1}";

// Hides through alpha and interactability and leaves the object active, so a hidden group keeps
// receiving updates and is right when shown again.
void SetGroupShown(engine::CanvasGroup* group, bool shown) {
    if (group == nullptr) return;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
}

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr && text->text() != value) text->SetText(value);
}

void SetSlider(engine::Slider* slider, float value) {
    if (slider != nullptr) slider->SetValueWithoutNotify(value);
}

void PlaceAt(engine::RectTransform* rect, const engine::Vector2& point) {
    if (rect != nullptr) rect->SetAnchoredPosition(point);
}

}  // namespace

// A maximum of 0 or less gives 0 in place of a division by zero. The result is not capped: 1200 of
// 1000 gives 1.2.
float ShareOf(int64_t value, int64_t maximum) {
    return maximum > 0 ? static_cast<float>(value) / static_cast<float>(maximum) : 0.0f;
}

float ShareOf(float value, float maximum) { return maximum > 0.0f ? value / maximum : 0.0f; }

// Shares for a health bar with the shield drawn behind it. Health 500 of 1000 with a shield of 200
// gives a bar of 0.5 and a shield edge at 0.7. Health 800 with a shield of 500 exceeds the
// maximum, so the bar is scaled to the sum, 800 / 1300 or about 0.615, and the shield fills the
// rest up to 1.
ShieldShares ShieldSharesOf(int64_t hp, int64_t hpMax, int64_t shield) {
    ShieldShares shares;
    shares.hpBar = ShareOf(hp, hpMax);
    if (shield <= 0) return shares;
    // When health and shield together equal the maximum, both branches give the same result, so
    // the bar does not jump as the sum crosses it.
    if (hp + shield > hpMax) {
        shares.hpBar = ShareOf(hp, hp + shield);
        shares.shield = 1.0f;
    } else {
        shares.shield = ShareOf(hp + shield, hpMax);
    }
    return shares;
}

engine::Vector2 CanvasPointOf(const engine::Camera* worldCamera, const engine::Camera* uiCamera,
                              const engine::Canvas* canvas, const engine::Transform* target) {
    // Without a target the point is zero, which puts the widget at the origin of its anchored
    // position.
    if (target == nullptr) return engine::Vector2::zero();
    const engine::RectTransform* rect =
        canvas != nullptr ? canvas->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Vector3 p = UIUtil::WorldToUILocalPoint(worldCamera, uiCamera, target->position(), rect);
    return {p.x, p.y};
}

// ---- BattleUnitInfoBase ----

void BattleUnitInfoBase::Init(IBattleManager* manager, engine::Camera* world, engine::Camera* ui,
                              engine::Canvas* canvas) {
    battleManager = manager;
    worldCamera = world;
    uiCamera = ui;
    uiCanvas = canvas;
}

void BattleUnitInfoBase::OnUpdate(float) { UpdatePos(); }

// Does nothing by default, so a caller may report a health change to any widget, even one that
// shows no health.
void BattleUnitInfoBase::UpdateHpDisplay(BattleEntity*) {}

void BattleUnitInfoBase::SetUnit(BattleUnit* value) { unit = value; }

void BattleUnitInfoBase::UpdatePos() { PlaceAt(rect(), UnitCanvasPoint()); }

// True as well while no unit has been set, so SetUnit has to come before a caller acts on the
// answer.
bool BattleUnitInfoBase::IsClose() const {
    const BattleUnit* u = unit.get();
    return u == nullptr || u->IsDied() || u->isReleased();
}

engine::RectTransform* BattleUnitInfoBase::rect() const {
    return gameObject()->GetComponent<engine::RectTransform>();
}

engine::Vector2 BattleUnitInfoBase::UnitCanvasPoint() const {
    const BattleUnit* u = unit.get();
    return CanvasPointOf(worldCamera.get(), uiCamera.get(), uiCanvas.get(),
                         u != nullptr ? u->transform() : nullptr);
}

// ---- CommonHPInfo ----

void CommonHPInfo::Init(IBattleManager* manager, engine::Camera* world, engine::Camera* ui,
                        engine::Canvas* canvas) {
    BattleUnitInfoBase::Init(manager, world, ui, canvas);
    // Shows a full percentage until SetUnit brings real numbers.
    hpPercent = 1.0f;
    Redraw();
}

// The order matters: the fetch writes the plain health share, ComputeShield replaces it when there
// is a shield, and Redraw reads the result.
void CommonHPInfo::SetUnit(BattleUnit* value) {
    unit = value;
    FetchHpValue();
    ComputeShield();
    Redraw();
}

void CommonHPInfo::UpdateHpDisplay(BattleEntity*) {
    FetchHpValue();
    ComputeShield();
    Redraw();
}

void CommonHPInfo::ComputeShield() {
    const ShieldShares shares = ShieldSharesOf(hpCache, hpMaxCache, sheildCache);
    // Without a shield the bar keeps the share that the fetch has just stored.
    if (sheildCache > 0) hpBarPercent = shares.hpBar;
    sheildPercent = shares.shield;
}

void CommonHPInfo::Redraw() {
    // Maps the share onto the used part of the slider: with a start of 0.2 and an end of 1.0, a
    // share of 0.5 puts the slider at 0.6.
    SetSlider(hpS.get(), hpSStart + hpBarPercent * (hpSEnd - hpSStart));
    if (engine::Image* fill = sheildFill.get()) fill->SetFillAmount(sheildPercent);
    SetText(hpText.get(), engine::Format(kHpFmt, hpCache, hpMaxCache));
    // The text uses the true health share and not the bar's. At 800 of 1000 with a shield of 500
    // it gives 80 percent while the bar stands at about 0.615.
    SetText(hpPcntText.get(), engine::Format(kPcntFmt, hpPercent));
}

// ---- PlayerHPInfo ----

void PlayerHPInfo::Init(IBattleManager* manager, engine::Camera* world, engine::Camera* ui,
                        engine::Canvas* canvas) {
    CommonHPInfo::Init(manager, world, ui, canvas);
    if (engine::LineRenderer* line = m_LineRenderer.get()) {
        if (engine::Material* material = line->material()) material->SetColor("_Color", m_LineColor);
        // The three points are the unit, the begin anchor and the end anchor; UpdateFollow skips a
        // line with fewer.
        line->SetPositionCount(3);
    }
}

void PlayerHPInfo::FetchHpValue() {
    const auto* fighter = dynamic_cast<const PlayerAircraft*>(unit.get());
    // A unit of another kind, or none, leaves the last numbers on show.
    if (fighter == nullptr) return;
    hpCache = fighter->hp();
    hpMaxCache = fighter->hpMAX();
    sheildCache = fighter->sheildPoint();
    hpPercent = ShareOf(hpCache, hpMaxCache);
    hpBarPercent = hpPercent;
}

// Moves the bar a tenth of the gap per call, so a gap of 50 shrinks to 45 and then 40.5. The first
// line point goes straight to the target, so the line bridges the gap while the bar lags behind.
// PlayerUnitInfo calls this from its own OnUpdate.
void PlayerHPInfo::UpdateFollow() {
    tgtPos = UnitCanvasPoint();
    if (engine::RectTransform* r = rect()) {
        const engine::Vector2 at = r->anchoredPosition();
        r->SetAnchoredPosition(at + (tgtPos - at) * 0.1f);
    }
    engine::LineRenderer* line = m_LineRenderer.get();
    if (line == nullptr || line->positionCount() < 3) return;
    engine::Transform* parent = transform()->parent();
    const engine::Vector3 target(tgtPos.x, tgtPos.y, 0.0f);
    // The anchors give world positions, so the target is converted from the parent's local space
    // to match them.
    line->SetPosition(0, parent != nullptr ? parent->TransformPoint(target) : target);
    if (const engine::Transform* begin = m_LineAnchorBegin.get()) line->SetPosition(1, begin->position());
    if (const engine::Transform* end = m_LineAnchorEnd.get()) line->SetPosition(2, end->position());
}

// The tweens are killed before the handles are dropped; one left running would go on changing the
// alpha after a new fade or a reset.
void PlayerHPInfo::StopTweens() {
    if (groupTween_) groupTween_->Kill();
    if (lineTween_) lineTween_->Kill();
    groupTween_.reset();
    lineTween_.reset();
}

// Fades the group and the line side by side in two sequences of equal length: with a fadeDur of
// 0.2 and a stay of 1 both take 1.4. The callback belongs to the group's sequence and runs once
// that ends, or at once when there is no group.
void PlayerHPInfo::FadeIn(float stayTime, std::function<void()> callback) {
    // A second hit during a flash starts the flash again, with no two sequences working on the
    // same alpha.
    StopTweens();
    if (engine::CanvasGroup* group = m_CanvasGroup.get()) {
        auto seq = engine::Tweens::Sequence();
        seq->Append(engine::DOFade(group, 1.0f, fadeDur));
        seq->AppendInterval(stayTime);
        seq->Append(engine::DOFade(group, 0.0f, fadeDur));
        seq->OnComplete(std::move(callback));
        groupTween_ = seq;
    } else if (callback) {
        callback();
    }
    engine::LineRenderer* line = m_LineRenderer.get();
    engine::Material* material = line != nullptr ? line->material() : nullptr;
    if (material == nullptr) return;
    // The line starts fully clear and rises to the alpha of m_LineColor, not to 1, so a
    // half-transparent line stays half-transparent.
    engine::Color clear = m_LineColor;
    clear.a = 0.0f;
    material->SetColor("_Color", clear);
    auto seq = engine::Tweens::Sequence();
    seq->Append(engine::DOFade(material, m_LineColor.a, fadeDur));
    seq->AppendInterval(stayTime);
    seq->Append(engine::DOFade(material, 0.0f, fadeDur));
    lineTween_ = seq;
}

// A stopped fade can leave the alpha anywhere between 0 and its peak, so the group and the line
// are put back to their full look here.
void PlayerHPInfo::StopFadeIn() {
    StopTweens();
    if (engine::CanvasGroup* group = m_CanvasGroup.get()) group->SetAlpha(1.0f);
    if (engine::LineRenderer* line = m_LineRenderer.get())
        if (engine::Material* material = line->material()) material->SetColor("_Color", m_LineColor);
}

// ---- PlayerUnitInfo ----

void PlayerUnitInfo::Init(IBattleManager* manager, engine::Camera* world, engine::Camera* ui,
                          engine::Canvas* canvas) {
    BattleUnitInfoBase::Init(manager, world, ui, canvas);
    if (PlayerHPInfo* bar = simpleHpBar.get()) bar->Init(manager, world, ui, canvas);
    hpPercent = 1.0f;
    SetGroupShown(hpRoot.get(), false);
    ShowSimpleHp(false);
    SetGroupShown(robotEnergyRoot.get(), false);
    // The state is set directly and not through ToState, which would also fetch and redraw before
    // a unit is known.
    displayState = DisplayState::Battling;
}

void PlayerUnitInfo::SetUnit(BattleUnit* value) {
    unit = value;
    if (PlayerHPInfo* bar = simpleHpBar.get()) bar->SetUnit(value);
    FetchHpValue();
    Redraw();
}

// Asking is not enough: the small bar shows only below the threshold. With a threshold of 0.5, a
// share of 0.4 shows it and exactly 0.5 does not.
void PlayerUnitInfo::ShowSimpleHp(bool asked) {
    simpleHpVisible = asked && hpPercent < simpleHpThreshold;
    SetGroupShown(simpleHpRoot.get(), simpleHpVisible);
}

void PlayerUnitInfo::FetchHpValue() {
    const auto* fighter = dynamic_cast<const PlayerAircraft*>(unit.get());
    if (fighter != nullptr) {
        hpCache = fighter->hp();
        hpMaxCache = fighter->hpMAX();
        sheildCache = fighter->sheildPoint();
        hpPercent = ShareOf(hpCache, hpMaxCache);
        hpBarPercent = hpPercent;
    }
    // Worked out from the caches outside the unit check, so after a failed cast the shares still
    // fit the last numbers read.
    const ShieldShares shares = ShieldSharesOf(hpCache, hpMaxCache, sheildCache);
    if (sheildCache > 0) hpBarPercent = shares.hpBar;
    sheildPercent = shares.shield;
}

void PlayerUnitInfo::Redraw() {
    SetSlider(hpS.get(), hpBarPercent);
    if (sheildSCW) {
        SetSlider(sheildSCW.get(), sheildPercent);
        // The second shield slider gets what the health bar leaves free: a bar of 0.615 gives
        // 0.385.
        SetSlider(sheildSACW.get(), 1.0f - hpBarPercent);
    }
    SetText(hpText.get(), engine::Format(kPcntFmt, hpPercent));
    if (TextLocalization* lv = lvText.get()) {
        // Without a level source the label shows level 1.
        const int32_t level = levelFunc ? levelFunc() : 1;
        // The label is localized again only when its single parameter differs from the level,
        // which spares that work on redraws where just the health changed.
        if (lv->aP.size() != 1 || !(lv->aP.front() == LocalizationArg(level)))
            lv->SetKeyAndParams(lv->key, true, {LocalizationArg(level)});
    }
    // The small bar ignores the argument and reads its own unit, so null is enough here.
    if (PlayerHPInfo* bar = simpleHpBar.get()) bar->UpdateHpDisplay(nullptr);
}

void PlayerUnitInfo::ToState(DisplayState state) {
    displayState = state;
    if (state == DisplayState::Battling) {
        SetGroupShown(hpRoot.get(), false);
        ShowSimpleHp(true);
    } else {
        // StopFadeIn sets the bar's group back to full alpha, so the hiding call comes after it.
        if (PlayerHPInfo* bar = simpleHpBar.get()) bar->StopFadeIn();
        ShowSimpleHp(false);
        SetGroupShown(hpRoot.get(), true);
        FetchHpValue();
    }
    Redraw();
}

// Low health keeps the small bar on show, while a hit at higher health flashes it. In the Runaway
// state the large panel is already visible, so the method ends after the redraw.
void PlayerUnitInfo::UpdateHpDisplay(BattleEntity*) {
    FetchHpValue();
    Redraw();
    if (displayState == DisplayState::Runaway) return;
    PlayerHPInfo* bar = simpleHpBar.get();
    if (hpPercent < simpleHpThreshold) {
        // A flash still running would end by hiding the bar through its callback, although the bar
        // now has to stay.
        if (bar != nullptr) bar->StopFadeIn();
        ShowSimpleHp(true);
        return;
    }
    // A hit at high HP flashes the small bar: shown at once, then faded out, then hidden again.
    ShowSimpleHp(false);
    // Set by hand because ShowSimpleHp would refuse to show the bar at this health.
    simpleHpVisible = true;
    SetGroupShown(simpleHpRoot.get(), true);
    if (bar != nullptr) {
        // The widget may be destroyed before the flash ends. The callback therefore holds an
        // engine::Ptr and checks it, and does not capture a bare this.
        engine::Ptr<PlayerUnitInfo> self(this);
        bar->FadeIn(simpleHpFlashDur, [self] {
            if (PlayerUnitInfo* me = self.get()) me->ShowSimpleHp(false);
        });
    }
}

// The battle state is asked anew on each update, so the panel appears and vanishes without a
// message. The line is switched separately, as the alpha of a CanvasGroup does not act on a
// LineRenderer.
void PlayerUnitInfo::OnUpdate(float) {
    isBattlingState = battleManager != nullptr && battleManager->IsBattlingState();
    SetGroupShown(canvasGroup.get(), isBattlingState);
    PlayerHPInfo* bar = simpleHpBar.get();
    if (bar != nullptr)
        if (engine::LineRenderer* line = bar->m_LineRenderer.get())
            line->SetEnabled(simpleHpVisible && isBattlingState);
    const engine::Vector2 at = UnitCanvasPoint();
    // These roots are put straight on the unit, while the small bar eases toward it in
    // UpdateFollow.
    PlaceAt(runawayRoot.get(), at);
    PlaceAt(robotRoot.get(), at);
    if (bar != nullptr) bar->UpdateFollow();
    UpdateRobotEnergy();
}

void PlayerUnitInfo::UpdateRobotEnergy() {
    const InternalSkillData* skill = robotTransformSkillData;
    if (skill == nullptr) return;
    // The time left as a share: a run of 10 with the timer at 4 gives 0.6, shown on both sliders.
    const float share = ShareOf(skill->runDuration - skill->timer, skill->runDuration);
    SetSlider(robotEnergySliderLeft.get(), share);
    SetSlider(robotEnergySliderRight.get(), share);
}

void PlayerUnitInfo::SetRobotForm(bool on) { SetGroupShown(robotEnergyRoot.get(), on); }

// ---- part widgets ----

void BattleEntityInfoBase::Init(engine::Camera* world, engine::Camera* ui, engine::Canvas* canvas) {
    worldCamera = world;
    uiCamera = ui;
    uiCanvas = canvas;
}

void BattleEntityInfoBase::FollowToEntity(float) { UpdatePos(); }

// Prefers the part's own bar anchor and falls back to its transform. The anchor is cleared first,
// so that a null part does not leave the bar following the previous one.
void BattleEntityInfoBase::SetEntity(BattleEntity* part) {
    entity = part;
    anchor = nullptr;
    if (part != nullptr) anchor = part->hpBarAnchor() != nullptr ? part->hpBarAnchor() : part->transform();
}

void BattleEntityInfoBase::UpdatePos() {
    PlaceAt(gameObject()->GetComponent<engine::RectTransform>(),
            CanvasPointOf(worldCamera.get(), uiCamera.get(), uiCanvas.get(), anchor.get()));
}

// A vanished part and one without health both count as closed; EnemyUnitInfo removes the bar on
// this answer.
bool BattleEntityInfoBase::IsClose() const {
    const BattleEntity* part = entity.get();
    return part == nullptr || part->hp <= 0;
}

void CommonEntityHPInfo::SetEntity(BattleEntity* part) {
    BattleEntityInfoBase::SetEntity(part);
    FetchHpValue();
    Redraw();
}

void CommonEntityHPInfo::UpdateHpDisplay() {
    FetchHpValue();
    Redraw();
}

void CommonEntityHPInfo::FetchHpValue() {
    const BattleEntity* part = entity.get();
    // When the part is gone, the bar keeps its last numbers.
    if (part == nullptr) return;
    hpCache = part->hp;
    hpMaxCache = part->hpMAX;
    hpPercent = ShareOf(hpCache, hpMaxCache);
}

void CommonEntityHPInfo::Redraw() {
    SetSlider(hpS.get(), hpSStart + hpPercent * (hpSEnd - hpSStart));
    SetText(hpText.get(), engine::Format(kHpFmt, hpCache, hpMaxCache));
    SetText(hpPcntText.get(), engine::Format(kPcntFmt, hpPercent));
}

// ---- EnemyUnitInfo ----

void EnemyUnitInfo::UpdateHpDisplay(BattleEntity* part) {
    // A part gets its bar on its first health report and loses it on the report that finds it
    // closed, so parts that were never reported have none.
    if (part == nullptr) return;
    auto it = hpInfoDic.find(part);
    // An entry whose bar has since been destroyed counts as missing, and insert_or_assign below
    // puts the new bar in its place.
    if (it == hpInfoDic.end() || !it->second) {
        engine::GameObject* prefab = entityHpPrefab.get();
        if (prefab == nullptr) return;
        engine::GameObject* made =
            engine::Instantiate(prefab, entityHpRoot ? entityHpRoot.get() : transform());
        made->SetActive(true);
        // Position and scale are reset after the new object has its parent, so that offsets saved
        // in the prefab do not shift or stretch the bar.
        made->transform()->SetLocalPosition(engine::Vector3::zero());
        made->transform()->SetLocalScale(engine::Vector3::one());
        auto* info = made->GetComponent<CommonEntityHPInfo>();
        // A prefab without the component is of no use, and the copy is destroyed so that no stray
        // object stays under the root.
        if (info == nullptr) {
            engine::Object::Destroy(made);
            return;
        }
        info->Init(worldCamera.get(), uiCamera.get(), uiCanvas.get());
        info->SetEntity(part);
        it = hpInfoDic.insert_or_assign(part, engine::Ptr<CommonEntityHPInfo>(info)).first;
    }
    CommonEntityHPInfo* info = it->second.get();
    info->UpdateHpDisplay();
    if (info->IsClose()) {
        // Deactivated first so the bar disappears at once, even if the destruction takes effect
        // later. The entry is erased last, as that makes the iterator invalid.
        info->gameObject()->SetActive(false);
        engine::Object::Destroy(info->gameObject());
        hpInfoDic.erase(it);
    }
}

void EnemyUnitInfo::OnUpdate(float delta) {
    // Bars are only moved here; adding and erasing is left to UpdateHpDisplay, so the map does not
    // change during the loop.
    for (auto& [part, info] : hpInfoDic)
        if (CommonEntityHPInfo* bar = info.get()) bar->FollowToEntity(delta);
}

// ---- ActorUnitInfo ----

void ActorUnitInfo::Init(IBattleManager* manager, engine::Camera* world, engine::Camera* ui,
                         engine::Canvas* canvas) {
    BattleUnitInfoBase::Init(manager, world, ui, canvas);
}

void ActorUnitInfo::SetUnit(BattleUnit* value) {
    unit = value;
    FetchHpValue();
    Redraw();
}

void ActorUnitInfo::UpdateHpDisplay(BattleEntity*) {
    FetchHpValue();
    Redraw();
}

void ActorUnitInfo::FetchHpValue() {
    const auto* pilot = dynamic_cast<const ActorObject*>(unit.get());
    if (pilot == nullptr) return;
    hpCache = pilot->hp();
    hpMaxCache = pilot->hpMAX();
}

// One image stands for one health point. With health 2 of 3 and five images, the first two are on,
// the third is off and the last two are not touched.
void ActorUnitInfo::Redraw() {
    const int64_t count = std::min<int64_t>(hpMaxCache, static_cast<int64_t>(hpGroup.size()));
    for (int64_t i = 0; i < count; ++i)
        if (engine::Image* heart = hpGroup[static_cast<size_t>(i)].get()) heart->SetEnabled(i < hpCache);
}

void ActorUnitInfo::ToState() {
    // The hearts are brought up to date on entering the parkour state; in other states the call
    // does nothing.
    if (battleManager != nullptr && battleManager->IsParkourState()) {
        FetchHpValue();
        Redraw();
    }
}

void ActorUnitInfo::OnUpdate(float) {
    const bool parkour = battleManager != nullptr && battleManager->IsParkourState();
    // The hearts show only during parkour. Their position is still updated while hidden, so they
    // appear in the right place.
    if (engine::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(parkour ? 1.0f : 0.0f);
    PlaceAt(runawayRoot.get(), UnitCanvasPoint());
}

}  // namespace Veltrane::UI

ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleUnitInfoBase)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::CommonHPInfo)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::PlayerHPInfo)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::PlayerUnitInfo)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleEntityInfoBase)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::CommonEntityHPInfo)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::EnemyUnitInfo)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::ActorUnitInfo)
