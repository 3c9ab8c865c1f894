/*
 * Fills the module detail window from its properties and draws a module's icon and count in a list
 * row. The window makes its picture cell once in Awake, then writes texts and picture each time
 * properties are set. The row instead copies the record out of its list item and draws from that
 * copy.
 */
#include "ui/screens/hangar/ModuleDetailVc.h"

#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/screens/common/ScreenScripts.h"
#include "ui/screens/common/ScreenTexts.h"

namespace Veltrane::UI {

void ModuleDetailVc::Awake() {
    // The base Awake runs first; the picture cell then goes on m_BaseItemCell or, when that is
    // unset, on the window's own transform.
    AWindowControllerT::Awake();
    baseItemCell_ = ScreenScripts::Get().NewCell(ScriptCellKind::Base, m_BaseItemCell ? m_BaseItemCell.get() : transform());
}

void ModuleDetailVc::OnPropertiesSet() {
    UpdateInfoDisplay();
    if (engine::Button* close = m_CloseBtn.get()) {
        // Properties can be set more than once on one window, so old listeners are cleared first;
        // otherwise one tap would close it several times.
        close->onClick().RemoveAllListeners();
        close->onClick().AddListener<&ModuleDetailVc::OnCloseBtnClick>(this);
    }
}

void ModuleDetailVc::UpdateInfoDisplay() {
    const std::shared_ptr<ModuleDetailProperties>& p = Properties();
    if (!p) return;
    // This is a reference into the properties, not a copy, so clearing isShowCount below stays in
    // the record for everyone who shares them.
    QVConfig::ItemViewInfo& info = p->itemViewInfo;
    screentexts::SetKeyText(m_CountText.get(), "module_count", {LocalizationArg(info.count)});
    screentexts::SetKeyText(m_NameText.get(), info.nameKey);
    screentexts::SetKeyText(m_DescText.get(), info.desc, {LocalizationArg(info.value)});
    // The count stands in its own line; the picture shows the module alone.
    info.isShowCount = false;
    if (baseItemCell_) baseItemCell_->RefreshWithItemVI(info);
}

void ModuleDetailVc::OnCloseBtnClick() {
    if (Veltrane::UIManager* ui = Veltrane::UIManager::main())
        if (Ombrel::UIFramework::UIFrame* frame = ui->frame()) {
            frame->CloseWindow(ScreenId());
            // UI_Close is only the fallback for a missing manager or frame; without this return
            // the window would be closed twice.
            return;
        }
    UI_Close();
}

void ModuleItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    if (!item) return;
    // The pointer form of any_cast gives null for another type instead of throwing, and the row
    // then keeps what it showed before.
    const auto* info = std::any_cast<QVConfig::ItemViewInfo>(&item->CustomObject());
    if (info == nullptr) return;
    itemViewInfo = *info;
    if (m_IconImage) m_IconImage->SetSprite(UIUtil::AtlasSprite(itemViewInfo.spritePath, itemViewInfo.spriteName));
    ShowCount();
}

void ModuleItemView::OnDataPropertyChanged(const std::string&, const std::any&, const std::any&) { ShowCount(); }

void ModuleItemView::ShowCount() {
    // A count of 12 reads "x12".
    if (m_CountText) m_CountText->SetText("x" + std::to_string(itemViewInfo.count));
}

}  // namespace Veltrane::UI

ENGINE_COMPONENT_DEFINE(Veltrane::UI::ModuleDetailVc)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::ModuleItemView)
