/*
 * Drives the loading screen's widgets on request; it loads no game data and measures no progress
 * itself. Start wires the buttons, picks the background and hides both progress groups, which stay
 * hidden until SetAppLoadingState or SetResLoadingState shows one of them. Callers then push
 * values and texts through the setters. Widgets are tested before use, so a layout may leave some
 * out.
 */
#include "ui/screens/shop/PreloadView.h"

#include "engine/assets/AssetTypes.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "foundation/GamePreset.h"

namespace {
void Show(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}
}  // namespace

void PreloadView::Start() {
    engine::Debug::LogDebug("^^Preload start time:" + engine::DateTime::Now().ToString("HH:mm:ss.fff"));
    // These listeners are added without removing earlier ones, which relies on Start running once
    // per component.
    if (m_AgeTipsBtn) m_AgeTipsBtn->onClick().AddListener<&PreloadView::OnAgeTipsBtnClick>(this);
    if (m_FeedbackBtn) m_FeedbackBtn->onClick().AddListener<&PreloadView::OnFeedbackBtnClick>(this);
    if (m_CloseAgeTipsBtn)
        m_CloseAgeTipsBtn->onClick().AddListener<&PreloadView::OnCloseAgeTipsBtnClick>(this);
    if (m_BgGroup) {
        const std::string edition(GamePreset::loadingBackground());
        const bool traditional =
            engine::Application::systemLanguage() == engine::SystemLanguage::ChineseTraditional;
        for (int32_t i = 0; i < m_BgGroup->childCount(); ++i) {
            engine::Transform* bg = m_BgGroup->GetChild(i);
            // A background is chosen by its object name matching the edition string exactly. If no
            // child matches, every background ends up inactive.
            const bool mine = bg->gameObject()->name() == edition;
            bg->gameObject()->SetActive(mine);
            if (!mine) continue;
            // Only the chosen background's logos are switched: Traditional Chinese systems get
            // LogoTc and all other languages, Simplified Chinese included, get LogoEn.
            if (engine::Transform* tc = bg->Find("LogoTc")) tc->gameObject()->SetActive(traditional);
            if (engine::Transform* en = bg->Find("LogoEn")) en->gameObject()->SetActive(!traditional);
        }
    }
    Show(m_ProgressGroup.get(), false);
    Show(m_ResProgressGroup.get(), false);
    if (m_AgeTipsBtn) m_AgeTipsBtn->gameObject()->SetActive(true);
}

void PreloadView::SetLoadingHintText(const std::string& text) {
    if (m_LoadingHintText) m_LoadingHintText->SetText(text);
}

void PreloadView::SetProgress(float value) {
    // An exact comparison is enough, as only a repeat of the same value is to be skipped. The
    // field starts at -1, so a first call with 0 still reaches the widgets; 0.42 then reads as 42
    // percent.
    if (value == shownProgress_) return;
    shownProgress_ = value;
    if (m_LoadingSlider) m_LoadingSlider->SetValue(value);
    if (m_ProgressText) m_ProgressText->SetText(engine::Format("{0:P0}", static_cast<double>(value)));
}

void PreloadView::SetResProgress(float value) {
    if (m_ResSlider) m_ResSlider->SetValue(value);
}

void PreloadView::SetResProgressText(const std::string& text) {
    if (m_ResProgressText) m_ResProgressText->SetText(text);
}

// This and SetResLoadingState are mirror images: each hides the other's group, so the two bars are
// not shown together.
void PreloadView::SetAppLoadingState() {
    Show(m_ResProgressGroup.get(), false);
    Show(m_ProgressGroup.get(), true);
}

void PreloadView::SetResLoadingState() {
    Show(m_ProgressGroup.get(), false);
    Show(m_ResProgressGroup.get(), true);
}

void PreloadView::ShowFeedbackBtn() {
    if (!m_FeedbackBtn) return;
    m_FeedbackBtn->gameObject()->SetActive(true);
    if (m_FeedbackBtnText) m_FeedbackBtnText->SetKey("ui_feedback", true);
}

// The text is loaded at each opening and set before the panel appears. The flag is raised even
// when the panel or its text is missing, and only the close button's handler lowers it again.
void PreloadView::OnAgeTipsBtnClick() {
    // A missing asset leaves the panel without its text.
    if (auto* asset = engine::Resources::Load<engine::TextAsset>(kAgeTipsAsset);
        asset != nullptr && m_AgeTipsText)
        m_AgeTipsText->SetText(std::string(asset->text()));
    Show(m_AgeTipsObj.get(), true);
    isShownAgeTips = true;
}

void PreloadView::OnCloseAgeTipsBtnClick() {
    Show(m_AgeTipsObj.get(), false);
    isShownAgeTips = false;
}

void PreloadView::OnFeedbackBtnClick() { Show(m_FeedbackView.get(), true); }

ENGINE_COMPONENT_DEFINE(PreloadView)
