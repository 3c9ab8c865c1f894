/*
 * Draws the charge of an ultimate skill and the cool-down of an active skill, and passes clicks on
 * to a callback. The two ultimate buttons share their drawing through templates: SetData stores
 * the skill and the callback, draws name and icons and wires the click, and later UpdateProgress
 * calls redraw the charge. ActiveSkillButton instead reads its skill anew on each Update. The
 * buttons keep plain pointers to skill data they do not own, so the data must live until another
 * SetData or SetSkillData replaces it.
 */
#include "ui/screens/stage/SkillButtons.h"

#include <algorithm>
#include <cmath>

#include "battle/actors/UltimateSkillData.h"
#include "battle/core/InternalSkillData.h"
#include "config/GameConst.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIUtil.h"

namespace Veltrane::UI {

namespace {

using Listener = engine::Button::ButtonClickedEvent::Listener;

// One release costs this many power points.
constexpr float kPointsPerRelease = 100.0f;

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr && text->text() != value) text->SetText(value);
}

// The native size is taken from the current sprite, so the sprite has to be set first.
void SetIcon(engine::Image* image, const std::string& spriteName) {
    if (image == nullptr) return;
    image->SetSprite(UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLING, spriteName));
    image->SetNativeSize();
}

// The look and charge of both ultimate buttons, over their like-named fields.
template <class B>
void RefreshLook(B& b) {
    const UltimateSkillData* data = b.skillData;
    // Without a skill the old name and icons stay as they are; nothing is cleared.
    if (data == nullptr) return;
    if (engine::Text* name = b.nameText.get())
        SetText(name, TextLocalization::GetLocalization(data->def.name));
    SetIcon(b.activeIconImg.get(), data->def.iconRes);
    SetIcon(b.deactiveIconImg.get(), data->def.deactiveIconRes);
}

// Works on any class with the like-named fields, so the two buttons need no common base for it.
// With recalculate false the slider and the graphics keep using the stored progressValue, while
// the text still follows the current points.
template <class B>
void RefreshProgress(B& b, bool recalculate) {
    const UltimateSkillData* data = b.skillData;
    if (data == nullptr) return;
    const UltimateCharge charge = UltimateChargeOf(data->powerPoint, data->def.pointLimit);
    if (recalculate) b.progressValue = charge.progress;
    // Set without notifying, so that drawing the charge does not look like a player's drag to the
    // slider's listeners.
    if (engine::Slider* slider = b.progressSlider.get()) slider->SetValueWithoutNotify(b.progressValue);
    if (engine::Text* text = b.progressText.get()) {
        SetText(text, engine::Format("{0:P1}", charge.towardNext));
        text->SetEnabled(charge.textShown);
    }
    // Compared with the stored progressValue and not taken from charge.ready, so the graphics
    // agree with the slider even when nothing was recalculated. For a limit of 300 the threshold
    // is 100 / 300, about 0.333. The limit is tested first, which avoids a division by zero.
    const bool ready = data->def.pointLimit > 0 &&
                       b.progressValue >= kPointsPerRelease / static_cast<float>(data->def.pointLimit);
    for (const auto& g : b.activeGraphics)
        if (engine::Graphic* graphic = g.get()) graphic->SetEnabled(ready);
    for (const auto& g : b.deactiveGraphics)
        if (engine::Graphic* graphic = g.get()) graphic->SetEnabled(!ready);
}

}  // namespace

// With 250 points of 300, progress is 0.833, towardNext is 0.5 because 2.5 leaves half a release,
// ready is true as 0.833 is above 0.333, and the text shows. At the full 300 points towardNext
// falls back to 0, and textShown turns false, so that 0 is not displayed.
UltimateCharge UltimateChargeOf(float powerPoint, int32_t pointLimit) {
    UltimateCharge charge;
    charge.progress = ShareOf(powerPoint, static_cast<float>(pointLimit));
    charge.towardNext = std::fmod(powerPoint / kPointsPerRelease, 1.0f);
    // A limit of 0 gives false before the division is reached.
    charge.ready = pointLimit > 0 && charge.progress >= kPointsPerRelease / static_cast<float>(pointLimit);
    charge.textShown = powerPoint < static_cast<float>(pointLimit);
    return charge;
}

// The skill is stored before the drawing calls because both read skillData. The call may be
// repeated to show another skill.
void UltimateSkillButtonSimple::SetData(UltimateSkillData* data,
                                        std::function<void(UltimateSkillData*)> action) {
    releaseSkillAction = std::move(action);
    skillData = data;
    RefreshLook(*this);
    UpdateProgress(true);
    if (engine::Button* btn = releaseBtn.get()) {
        const Listener listener = Listener::Bind<&UltimateSkillButtonSimple::OnReleaseBtnClick>(this);
        // Removing the same binding first keeps a repeated SetData from adding a second listener,
        // which would release twice on one click.
        btn->onClick().RemoveListener(listener);
        btn->onClick().AddListener(listener);
    }
}

void UltimateSkillButtonSimple::UpdateProgress(bool recalculate) { RefreshProgress(*this, recalculate); }

void UltimateSkillButtonSimple::OnReleaseBtnClick() {
    // Calling an empty std::function throws, so the callback is tested as well as the skill.
    if (skillData != nullptr && releaseSkillAction) releaseSkillAction(skillData);
}

void UltimateSkillButton::Init(IBattleManager* manager, engine::Camera* world, engine::Camera* ui,
                               engine::Canvas* canvas) {
    BattleUnitInfoBase::Init(manager, world, ui, canvas);
    if (engine::LineRenderer* line = m_LineRenderer.get()) {
        if (engine::Material* material = line->material()) material->SetColor("_Color", m_LineColor);
        // One point is for the unit and one for the anchor. OnUpdate draws nothing into a line
        // with fewer than two points.
        line->SetPositionCount(2);
    }
}

// Closes a tenth of the remaining gap per call, so the button trails the unit smoothly: toward a
// target at 100 it goes from 0 to 10, 19 and 27.1.
void UltimateSkillButton::OnUpdate(float) {
    const engine::Vector2 target = UnitCanvasPoint();
    if (engine::RectTransform* r = rect()) {
        const engine::Vector2 at = r->anchoredPosition();
        r->SetAnchoredPosition(at + (target - at) * 0.1f);
    }
    engine::LineRenderer* line = m_LineRenderer.get();
    if (line == nullptr || line->positionCount() < 2) return;
    engine::Transform* parent = transform()->parent();
    const engine::Vector3 point(target.x, target.y, 0.0f);
    // The target is a point in the parent's local space, while the anchor below gives a world
    // position. TransformPoint brings both ends into the same space.
    line->SetPosition(0, parent != nullptr ? parent->TransformPoint(point) : point);
    if (const engine::Transform* begin = m_LineAnchorBegin.get()) line->SetPosition(1, begin->position());
}

void UltimateSkillButton::SetData(UltimateSkillData* data, std::function<void(UltimateSkillData*)> action) {
    releaseSkillAction = std::move(action);
    skillData = data;
    RefreshLook(*this);
    UpdateProgress(true);
    if (engine::Button* btn = releaseBtn.get()) {
        const Listener listener = Listener::Bind<&UltimateSkillButton::OnReleaseBtnClick>(this);
        btn->onClick().RemoveListener(listener);
        btn->onClick().AddListener(listener);
    }
}

void UltimateSkillButton::UpdateProgress(bool recalculate) { RefreshProgress(*this, recalculate); }

void UltimateSkillButton::OnReleaseBtnClick() {
    if (skillData != nullptr && releaseSkillAction) releaseSkillAction(skillData);
}

}  // namespace Veltrane::UI

namespace Veltrane {

// With a cool-down of 8 and 2 elapsed the share is 0.25, and with 10 elapsed it is held at 1.
// Testing for a cool-down of 0 or less also avoids the division by zero.
float ActiveSkillProgressOf(const InternalSkillData* skill) {
    if (skill == nullptr || skill->cd <= 0.0f) return 1.0f;
    return std::min(1.0f, skill->cdElapsed / skill->cd);
}

// The listener is bound to OnClick, which looks up OnClickButton at click time, so the owner may
// set or change that callback after Awake.
void ActiveSkillButton::Awake() {
    progressString.reserve(8);
    if (engine::Button* btn = button.get()) {
        const auto listener =
            engine::Button::ButtonClickedEvent::Listener::Bind<&ActiveSkillButton::OnClick>(this);
        btn->onClick().RemoveListener(listener);
        btn->onClick().AddListener(listener);
    }
}

void ActiveSkillButton::SetSkillData(InternalSkillData* skill) {
    skillData = skill;
    // Without a skill the icons stay, and the next Refresh shows the button as ready, because the
    // share without a skill is 1.
    if (skill == nullptr) return;
    if (engine::Image* image = activeImage.get())
        image->SetSprite(UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLING, skill->activeIcon));
    if (engine::Image* image = deactiveImage.get())
        image->SetSprite(UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLING, skill->deactiveIcon));
}

void ActiveSkillButton::Refresh() {
    const float p = ActiveSkillProgressOf(skillData);
    // Readiness comes from the share and not from the rounded text: 0.996 already reads as 100%
    // but leaves the button locked. The cap makes a finished cool-down exactly 1.
    const bool ready = p >= 1.0f;
    if (engine::Image* fill = progressImage.get()) fill->SetFillAmount(p);
    if (engine::Button* btn = button.get()) btn->SetInteractable(ready);
    if (engine::Image* image = activeImage.get()) image->SetEnabled(ready);
    if (engine::Image* image = deactiveImage.get()) image->SetEnabled(!ready);
    if (engine::Text* text = progressText.get()) {
        // Rebuilt into the kept string, and handed to the text only when it reads differently.
        progressString = engine::Format("{0:F0}", p * 100.0f);
        progressString += '%';
        if (text->text() != progressString) text->SetText(progressString);
    }
}

void ActiveSkillButton::OnClick() {
    // skillData is passed on as it is, so the callback has to cope with null when no skill was
    // set.
    if (OnClickButton) OnClickButton(skillData);
}

}  // namespace Veltrane

// The registrations stand outside the namespaces and therefore use full names.
ENGINE_COMPONENT_DEFINE(Veltrane::UI::UltimateSkillButtonSimple)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::UltimateSkillButton)
ENGINE_COMPONENT_DEFINE(Veltrane::ActiveSkillButton)
