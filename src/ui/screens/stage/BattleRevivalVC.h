#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/frame/BattleViewProperties.h"
#include "ui/framework/frame/ScreenController.h"

namespace Veltrane::UI {

// The revival offer when the fighter is destroyed: a revival for diamonds or by rewarded video, or the
// extra revival the fighter's equipment grants. A five-second countdown resolves an offer nobody answers:
// the extra revival is taken, an ordinary offer declined and the stage lost. It counts on unscaled time,
// so an offer shown while the battle's clock stands still still ends.
class BattleRevivalVC : public Ombrel::UIFramework::AWindowControllerT<BattleRevivalProperties> {
    ENGINE_COMPONENT_DECLARED(BattleRevivalVC)
public:
    static constexpr float kTotalCDTime = 5.0f;

    engine::Ptr<engine::Image> m_WaitCDProgress;
    engine::Ptr<engine::Text> m_TitleText;
    engine::Ptr<engine::Text> m_ExtraTitleText;
    engine::Ptr<engine::Text> m_ExtraDescText;
    engine::Ptr<engine::Text> m_CDText;
    engine::Ptr<engine::Text> m_DiamondText;
    engine::Ptr<engine::Button> m_WatchVideoBtn;
    engine::Ptr<engine::Button> m_CloseBtn;
    engine::Ptr<engine::Button> m_DiamondBtn;
    engine::Ptr<engine::Button> m_ExtraBtn;

    float totalCDTime = kTotalCDTime;
    float curCDTime = 0.0f;
    float curDeltaTime = 0.0f;
    bool isStartCD = false;

    void OnExtraBtnClick();
    void OnWatchVideoBtnClick();
    void OnDiamondBtnClick();
    void OnCloseBtnClick();

protected:
    void AddListeners() override;
    void OnPropertiesSet() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void WhileHiding() override;

private:
    void StartCountdown();
    // An answer is given once: the window takes no other until it opens again.
    bool answered_ = false;

    BOOST_DESCRIBE_CLASS(BattleRevivalVC, (Ombrel::UIFramework::AWindowControllerT<BattleRevivalProperties>),
                         (m_WaitCDProgress, m_TitleText, m_ExtraTitleText, m_ExtraDescText, m_CDText,
                          m_DiamondText, m_WatchVideoBtn, m_CloseBtn, m_DiamondBtn, m_ExtraBtn, totalCDTime),
                         (), ())
};

}  // namespace Veltrane::UI
