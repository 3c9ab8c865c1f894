/*
 * Fills the panel that compares a talent skill before and after an upgrade, and formats talent
 * values for the talent window too. An opening wires the close button, checks the record, sets the
 * texts and then sizes the two change rows from the measured text widths. Closing hides the panel
 * and then runs the callback carried by the record.
 */
#include "ui/screens/hangar/TalentUpgradeVC.h"

#include <cmath>

#include "config/GameConst.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"
#include "engine/text/Number.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/screens/common/ScreenTexts.h"

ENGINE_COMPONENT_DEFINE(TalentUpgradeVC)

namespace {

// A missing row counts as 0, which is what the old side shows when the skill had no level before.
// Only the first point key is read.
float PointOf(const std::shared_ptr<const AttributeLevel>& row, const TalentSkillTemplate& skill) {
    if (!row || skill.pointKeys.empty()) return 0.0f;
    return AttributeExt::GetPointValue(*row, skill.pointKeys.front());
}

float TextWidth(const engine::Ptr<engine::Text>& text) { return text ? text->preferredWidth() : 0.0f; }
float ImageWidth(const engine::Ptr<engine::Image>& image) {
    if (!image) return 0.0f;
    auto* rect = image->gameObject()->GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->sizeDelta().x : 0.0f;
}
void SetWidth(const engine::Ptr<engine::RectTransform>& box, float width) {
    if (engine::RectTransform* r = box.get()) r->SetSizeDelta({width, r->sizeDelta().y});
}

}  // namespace

std::string TalentUpgradeVC::GetTalentSkillBg(int32_t rate) {
    // Only ratings 1 to 3 have a name: 2 gives "Talent_skill_bg2", while 0 or 4 gives an empty
    // name.
    if (rate < 1 || rate > 3) return "";
    return "Talent_skill_bg" + std::to_string(rate);
}

std::string TalentUpgradeVC::GetAddValueStr(int32_t talentSkillId, float pointVal) {
    // A value of 0.125 becomes 12.5 and rounds to 12, giving "+12%". For the emit speed, -0.1
    // becomes -10 and then "+10%".
    if (talentSkillId == static_cast<int32_t>(TalentSkillType::EquipEnhance))
        return engine::Format("+{0}%", engine::FloatToString(engine::Mathf::Round(pointVal * 100.0f)));
    if (talentSkillId == static_cast<int32_t>(TalentSkillType::EmitSpeed))
        return engine::Format("+{0}%", engine::FloatToString(std::fabs(engine::Mathf::Round(pointVal * 100.0f))));
    return engine::Format("+{0}", engine::FloatToString(pointVal));
}

void TalentUpgradeVC::OnPropertiesSet() {
    if (engine::Button* close = m_CloseBtn.get()) {
        // This runs on every opening, so the old listener is cleared first; otherwise one press
        // would call CloseSelf several times.
        close->onClick().RemoveAllListeners();
        close->onClick().AddListener<&TalentUpgradeVC::CloseSelf>(this);
    }
    const std::shared_ptr<TalentUpgradeProperties>& p = Properties();
    // The close button is already wired here, so a panel opened with an incomplete record can
    // still be closed.
    if (!p->skillTmpl || !p->currLevel) {
        engine::Debug::LogError("[TalentUpgradeVC] Opened without the skill or its new level");
        return;
    }
    const TalentSkillTemplate& skill = *p->skillTmpl;
    screentexts::SetKeyText(m_TalentNameText.get(), skill.name);
    if (engine::Image* bg = m_Bg.get())
        bg->SetSprite(UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_TALENT, GetTalentSkillBg(skill.starRating)));
    if (engine::Image* icon = m_Icon.get()) {
        icon->SetSprite(UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_TALENT, skill.iconRes));
        icon->SetNativeSize();
    }
    screentexts::SetDynamicText(m_OldLvText.get(), p->prevLevel ? std::to_string(p->prevLevel->levelValue) : "0");
    screentexts::SetDynamicText(m_NewLvText.get(), std::to_string(p->currLevel->levelValue));
    // Both texts must be set before this line, as their preferred widths are measured here. Texts
    // 20 and 22 wide with an arrow 30 wide give a box of 107.
    SetWidth(m_LvChangeBox, TextWidth(m_OldLvText) + TextWidth(m_NewLvText) + ImageWidth(m_LvArrowImg) + 35.0f);
    screentexts::SetKeyText(m_ParamNameText.get(), skill.desc);
    screentexts::SetDynamicText(m_OldParamText.get(), GetAddValueStr(skill.id, PointOf(p->prevLevel, skill)));
    screentexts::SetDynamicText(m_NewParamText.get(), GetAddValueStr(skill.id, PointOf(p->currLevel, skill)));
    // The arrow follows the end of the old value: a text 60 wide puts it at x 80, with its height
    // unchanged.
    if (engine::Image* arrow = m_ParamArrowImg.get())
        if (auto* rect = arrow->gameObject()->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({TextWidth(m_OldParamText) + 20.0f, rect->anchoredPosition().y});
    SetWidth(m_ParamChangeBox,
             TextWidth(m_OldParamText) + TextWidth(m_NewParamText) + ImageWidth(m_ParamArrowImg) + 40.0f);
}

void TalentUpgradeVC::CloseSelf() {
    // The callback is taken first: hiding may let the next opening replace the record.
    const std::function<void()> callback = Properties()->closeCallback;
    if (Veltrane::UIManager* ui = Veltrane::UIManager::main(); ui != nullptr && ui->frame() != nullptr)
        ui->frame()->HidePanel(ScreenId());
    else if (auto* frame = GetComponentInParent<Ombrel::UIFramework::UIFrame>())
        frame->HidePanel(ScreenId());
    else
        Hide(false);
    // Runs after the hide call, and the record may carry no callback.
    if (callback) callback();
}
