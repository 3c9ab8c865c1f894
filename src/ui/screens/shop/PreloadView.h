#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIManager.h"

// The loading screen of the first scene: the edition's background, the hint line, the app loading bar
// and the resource-download bar, the age-rating notice and the login feedback button.
class PreloadView : public engine::MonoBehaviour, public Veltrane::IPreloadView {
    ENGINE_COMPONENT_DECLARED(PreloadView)
public:
    // The text asset of the age notice.
    static constexpr const char* kAgeTipsAsset = "AgeTips_Quillon";

    engine::Ptr<engine::Transform> m_BgGroup;
    engine::Ptr<engine::Text> m_LoadingHintText;
    engine::Ptr<engine::GameObject> m_ProgressGroup;
    engine::Ptr<engine::Slider> m_LoadingSlider;
    engine::Ptr<engine::Text> m_ProgressText;
    engine::Ptr<engine::GameObject> m_ResProgressGroup;
    engine::Ptr<engine::Slider> m_ResSlider;
    engine::Ptr<engine::Text> m_ResProgressText;
    engine::Ptr<engine::Button> m_AgeTipsBtn;
    engine::Ptr<engine::GameObject> m_AgeTipsObj;
    engine::Ptr<engine::Text> m_AgeTipsText;
    engine::Ptr<engine::Button> m_CloseAgeTipsBtn;
    engine::Ptr<engine::Button> m_FeedbackBtn;
    engine::Ptr<TextLocalization> m_FeedbackBtnText;
    engine::Ptr<engine::GameObject> m_FeedbackView;

    // The age notice is open (the main scene waits for it to close before the game starts).
    bool isShownAgeTips = false;

    engine::GameObject* progressGroup() const { return m_ProgressGroup.get(); }
    engine::GameObject* resProgressGroup() const { return m_ResProgressGroup.get(); }

    void SetLoadingHintText(const std::string& text) override;
    // The bar at `value` and its text as a whole-number percentage.
    void SetProgress(float value);
    void SetResProgress(float value);
    void SetResProgressText(const std::string& text);
    void SetAppLoadingState();
    void SetResLoadingState();
    void ShowFeedbackBtn();

protected:
    void Start() override;

private:
    // The value the bar shows: the preloader sets it every frame for as long as it lives (through every
    // battle), so an unchanged value is neither set nor formatted again.
    float shownProgress_ = -1.0f;

    void OnAgeTipsBtnClick();
    void OnCloseAgeTipsBtnClick();
    void OnFeedbackBtnClick();

    BOOST_DESCRIBE_CLASS(PreloadView, (engine::MonoBehaviour),
                         (m_BgGroup, m_LoadingHintText, m_ProgressGroup, m_LoadingSlider, m_ProgressText,
                          m_ResProgressGroup, m_ResSlider, m_ResProgressText, m_AgeTipsBtn, m_AgeTipsObj,
                          m_AgeTipsText, m_CloseAgeTipsBtn, m_FeedbackBtn, m_FeedbackBtnText, m_FeedbackView),
                         (), ())
};
