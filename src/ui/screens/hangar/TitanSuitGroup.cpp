/*
 * Fills the panel of one equipment suit and opens a detail pop-up for either of its two skills.
 * SetSuitGroupData looks both skills up and keeps them in suit3Skill and suit5Skill; the two
 * button handlers read those fields later, so a click before any data, or on a skill that was not
 * found, does nothing. The handlers share one pop-up and differ in the skill, the piece number and
 * the arrow they show.
 */
#include "ui/screens/hangar/TitanSuitGroup.h"

#include <string>

#include "config/FighterConfig.h"
#include "config/GameConst.h"
#include "data/IEquipSuitModel.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameContext.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/screens/common/ScreenTexts.h"

namespace {

using ButtonListener = engine::Button::ButtonClickedEvent::Listener;

// A label filled at run time: a localised label keeps the text instead of its template key.
void SetText(engine::Text* text, const std::string& value) { screentexts::SetDynamicText(text, value); }

void SetIcon(engine::Image* image, const std::string& iconRes) {
    // The native size comes from the sprite just set, so the two calls below must keep their
    // order.
    if (image == nullptr) return;
    image->SetSprite(UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLE_REWARD, iconRes));
    image->SetNativeSize();
}

// Removes the same method-and-object listener before adding it, so wiring a button again still
// leaves one call per click.
template <auto Method>
void Rewire(engine::Button* button, TitanSuitGroup* group) {
    if (button == nullptr) return;
    const ButtonListener listener = ButtonListener::Bind<Method>(group);
    button->onClick().RemoveListener(listener);
    button->onClick().AddListener(listener);
}

}  // namespace

void TitanSuitGroup::Start() {
    Rewire<&TitanSuitGroup::On3SuitBtnClick>(m_3SuitBtn.get(), this);
    Rewire<&TitanSuitGroup::On5SuitBtnClick>(m_5SuitBtn.get(), this);
    Rewire<&TitanSuitGroup::OnSuitDetailCloseBtnClick>(m_SuitDetailCloseBtn.get(), this);
}

void TitanSuitGroup::SetSuitGroupData(const UnitData::EquipSuitDef& def, bool isUsed) {
    const auto suitModel = GameContext::TryRetrieve<IEquipSuitModel>();
    // Without the suit model the count is 0, and both skill lines take the inactive colour.
    const int32_t used = suitModel ? suitModel->GetUsedSuitCompCount(def.id) : 0;
    std::string title = TextLocalization::GetLocalization(def.nameKey);
    if (isUsed) title += engine::Format("({0}/5)", used);
    SetText(m_SuitTitleText.get(), title);

    const auto fighters = GameContext::TryRetrieve<Veltrane::Data::FighterConfig>();
    // Both fields are overwritten on each call, with null if need be, so a button cannot open the
    // previous suit's skill.
    suit3Skill = fighters ? fighters->GetExtraSkill(def.suit3) : nullptr;
    suit5Skill = fighters ? fighters->GetExtraSkill(def.suit5) : nullptr;
    SetSkillLine(suit3Skill, m_SuitImg1.get(), m_SuitName1.get(), m_SuitDesc1.get(), 3, used);
    SetSkillLine(suit5Skill, m_SuitImg2.get(), m_SuitName2.get(), m_SuitDesc2.get(), 5, used);
}

void TitanSuitGroup::SetSkillLine(const SkillPtr& skill, engine::Image* img, engine::Text* name,
                                  engine::Text* desc, int32_t pieces, int32_t usedCount) {
    // A suit row naming a skill the table lacks still shows its piece line; the table logs the id.
    if (skill) {
        SetIcon(img, skill->iconRes);
        SetText(name, TextLocalization::GetLocalization(skill->name));
    }
    SetText(desc, TextLocalization::FormatLocalization("suit_effect_active", {pieces}));
    // With 4 pieces in use the three-piece line is active (4 < 3 is false) and the five-piece line
    // is not (4 < 5).
    if (desc != nullptr) desc->SetColor(usedCount < pieces ? inactiveSkillColor : activeSkillColor);
}

void TitanSuitGroup::On3SuitBtnClick() {
    if (!suit3Skill) return;
    SetSuitDetailInfo(*suit3Skill, 3);
    // Both arrows are set each time, because the pop-up may still be open for the other skill.
    if (auto* a = m_SuitDetailArrow1.get()) a->SetActive(true);
    if (auto* a = m_SuitDetailArrow2.get()) a->SetActive(false);
    if (auto* pop = m_SuitDetailObj.get()) pop->SetActive(true);
}

void TitanSuitGroup::On5SuitBtnClick() {
    if (!suit5Skill) return;
    SetSuitDetailInfo(*suit5Skill, 5);
    if (auto* a = m_SuitDetailArrow1.get()) a->SetActive(false);
    if (auto* a = m_SuitDetailArrow2.get()) a->SetActive(true);
    if (auto* pop = m_SuitDetailObj.get()) pop->SetActive(true);
}

void TitanSuitGroup::SetSuitDetailInfo(const BattleExtraSkill& skill, int32_t activeCount) {
    SetIcon(m_SuitDetailImg.get(), skill.iconRes);
    // The skill name and the piece line are localised first and then go into the name template as
    // its arguments.
    SetText(m_SuitDetailName.get(),
            TextLocalization::FormatLocalization(
                "suit_detail_name_key",
                {TextLocalization::GetLocalization(skill.name),
                 TextLocalization::FormatLocalization("suit_effect_active", {activeCount})}));
    SetText(m_SuitDetailDesc.get(), TextLocalization::GetLocalization(skill.describe));
}

void TitanSuitGroup::OnSuitDetailCloseBtnClick() {
    if (auto* pop = m_SuitDetailObj.get()) pop->SetActive(false);
}

ENGINE_COMPONENT_DEFINE(TitanSuitGroup)
