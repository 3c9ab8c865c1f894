/*
 * Shows one equipment part in a window whose close and confirm buttons both just close it.
 * AddListeners creates the item cell; each time properties are set, RefreshDisplay clears the
 * state of the last part and lets DrawInfo read the new one's levels and attributes into the
 * fields and texts. Errors from the configuration lookups are logged there, so the window stays
 * usable.
 */
#include "ui/screens/stage/BattleEquipDetailVC.h"

#include <exception>
#include <string>

#include "config/EquipExtensions.h"
#include "config/ItemUtil.h"
#include "config/SkillBase.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/ObjExtensions.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/screens/common/ScreenScripts.h"
#include "ui/screens/common/ScreenTexts.h"

namespace Veltrane::UI {

namespace {

using ButtonListener = engine::Button::ButtonClickedEvent::Listener;
using Veltrane::Data::EquipExtensions;
using Veltrane::Data::ItemUtil;

void SetText(engine::Text* text, const std::string& value) { screentexts::SetDynamicText(text, value); }

// Clears all listeners before adding the one, so setting the properties again does not make a
// click close twice.
void Replace(engine::Button* button, BattleEquipDetailVC* vc) {
    if (button == nullptr) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(ButtonListener::Bind<&BattleEquipDetailVC::OnCloseBtnClick>(vc));
}

}  // namespace

void BattleEquipDetailVC::AddListeners() {
    // Without a placeholder no cell is made, which is why DrawInfo checks the cell before
    // refreshing it.
    if (engine::Transform* place = m_BaseItemCell.get())
        baseItemCell_ = ScreenScripts::Get().NewCell(ScriptCellKind::Base, place);
}

void BattleEquipDetailVC::OnPropertiesSet() {
    // Drawing catches its own standard exceptions, so the buttons below are wired, and the window
    // can be closed, even when the part cannot be shown in full.
    RefreshDisplay();
    Replace(m_CloseBtn.get(), this);
    Replace(m_ConfirmBtn.get(), this);
    ResetButtonAnimTriggers(m_ConfirmBtn.get());
}

void BattleEquipDetailVC::RefreshDisplay() {
    const QVConfig::EquipData::CompEntity& part = Properties()->compEntity;
    // Cleared before anything can return or throw, so the public state does not keep values of the
    // part shown before.
    currAttrLevel = nullptr;
    nextAttrLevel = nullptr;
    levelInRating = levelMaxInRating = 0;
    if (!part.ownerDef) {
        engine::Debug::LogError(engine::Format("[BattleEquipDetailVC] Part {0} (component {1}) has no definition to show",
                                               part.id, part.compId));
        return;
    }
    try {
        DrawInfo();
    } catch (const std::exception& e) {
        // A record beyond the tables shows what it could rather than taking the battle down.
        engine::Debug::LogError(engine::Format("[BattleEquipDetailVC] Part {0} (component {1}, grade {2}, level {3}): {4}",
                                               part.id, part.compId, part.gr, part.lv, e.what()));
    }
}

void BattleEquipDetailVC::DrawInfo() {
    const QVConfig::EquipData::CompEntity& part = Properties()->compEntity;
    // Fills both level fields by reference; the level text and the choice of the next level below
    // depend on them.
    EquipExtensions::GetLvInGrade(part, levelInRating, levelMaxInRating);
    SetText(m_NameText.get(), TextLocalization::GetLocalization(EquipExtensions::GetName(part)));
    SetText(m_DescText.get(), TextLocalization::GetLocalization(EquipExtensions::GetDesc(part)));
    if (baseItemCell_) baseItemCell_->RefreshWithItemVI(ItemUtil::EquipToItemViewInfo(part, 1));
    if (TextLocalization* levelInfo = m_AttrLevelInfoText.get()) {
        levelInfo->isDynamic = true;
        levelInfo->SetDynamic({levelInRating, levelMaxInRating});
    }

    // Below the grade's top level the next step is a level of the same grade; at the top it is
    // taken from the next grade. At 3 of 10 the first lookup is used, at 10 of 10 the second.
    const bool belowTop = levelInRating < levelMaxInRating;
    currAttrLevel = EquipExtensions::GetAttrLevel(part);
    nextAttrLevel = belowTop ? EquipExtensions::GetNextAttrLevel(part)
                             : EquipExtensions::GetNextGradeAttrLevel(part, levelInRating);

    const QVConfig::EquipData::CompDef& def = *part.ownerDef;
    const float k = def.showCoefficient;
    // Only the first point key and its name are used, so a part with several attributes shows just
    // its main one.
    const std::string pointKey = def.pointKeys.empty() ? std::string() : def.pointKeys.front();
    const std::string pointName = def.pointNames.empty() ? std::string() : def.pointNames.front();
    // A missing attribute level counts as 0 instead of stopping the drawing.
    const float v = currAttrLevel ? AttributeExt::GetPointValue(*currAttrLevel, pointKey) : 0.0f;
    const float w = nextAttrLevel ? AttributeExt::GetPointValue(*nextAttrLevel, pointKey) : 0.0f;
    // These two ultimate skills change the label only; the number still comes from the first point
    // key.
    const bool damage = def.ultimateSkillId == UltimateSkillId::Laser || def.ultimateSkillId == UltimateSkillId::MegaBomb;
    const std::string label = TextLocalization::GetLocalization(damage ? "Equip_damage" : pointName);
    const int32_t shown = engine::Mathf::FloorToInt(k * v);
    std::string text;
    if (belowTop) {
        // The difference is floored as a whole, not taken between two floored numbers. With k 0.5,
        // v 21 and w 24 the scaled values are 10.5 and 12, so the line shows 10 with an increase
        // of 1.
        const std::string increase =
            nextAttrLevel ? std::to_string(engine::Mathf::FloorToInt(k * w - k * v)) : std::string("0");
        text = TextLocalization::FormatLocalization("Attribute_point", {label, shown, increase});
    } else {
        // At the grade's top level the line gives the value alone, although nextAttrLevel may hold
        // the next grade's level.
        text = engine::Format("{0}: {1}", label, shown);
    }
    SetText(m_AttrPointValueText.get(), text);
    // One attribute line is drawn, so the two spare ones are hidden.
    for (engine::Text* extra : {m_AttrPointValueText2.get(), m_AttrPointValueText3.get()})
        if (extra != nullptr) extra->gameObject()->SetActive(false);
}

// Goes through the frame when there is one, naming the window by its screen id; without a UI
// manager or frame the window closes itself.
void BattleEquipDetailVC::OnCloseBtnClick() {
    Veltrane::UIManager* ui = Veltrane::UIManager::main();
    if (ui != nullptr && ui->frame() != nullptr)
        ui->frame()->CloseWindow(ScreenId());
    else
        UI_Close();
}

void BattleEquipDetailVC::ResetButtonAnimTriggers(engine::Selectable* selectable) {
    if (selectable != nullptr) ObjExtensions::ResetAnimtorTriggers(selectable);
}

}  // namespace Veltrane::UI

ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleEquipDetailVC)
