#pragma once

// The seven-day login: seven cells, one per login day, each claimed, claimable or not yet reached. Only the
// latest reached unclaimed day is claimable; the receive button opens the extra reward window, which
// offers the day's reward alone or, after a rewarded video, together with the day's extra reward. The
// claim is the server's (through the model proxy); its answer comes back as the proxy's seven-day event,
// and the window then shows the rewards. Claims wait for a server-verified clock.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config/ItemDropBundle.h"
#include "config/ItemViewInfo.h"
#include "config/SevenDaysLoginConfig.h"
#include "data/RunningPrstData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/frame/PopupProperties.h"
#include "ui/framework/frame/ScreenController.h"

class IScriptCell;

// The extra reward window's record: the day's reward and its extra reward as item faces, and the two
// claims of the seven-day window.
class ExtraRewardVCProperties : public Ombrel::UIFramework::WindowProperties {
public:
    QVConfig::ItemViewInfo oriItemVI;
    QVConfig::ItemViewInfo extraItemVI;
    std::function<void()> onClickClaimSingle;
    std::function<void()> onClickClaimAll;

    BOOST_DESCRIBE_CLASS(ExtraRewardVCProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

// One day's cell.
class SevenDaysRewardCell : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(SevenDaysRewardCell)
public:
    enum class CellState : int32_t { Normal = 0, Selected = 1, Cleared = 2 };

    engine::Ptr<engine::Text> titleLabel;
    engine::Ptr<engine::Text> itemNameLabel;
    engine::Ptr<engine::Text> stateLabel;  // optional
    engine::Ptr<engine::Image> icon;       // optional
    engine::Ptr<engine::GameObject> clearMask;
    engine::Ptr<engine::GameObject> normalFrame;
    engine::Ptr<engine::GameObject> selectedFrame;
    engine::Ptr<engine::Transform> ItemCell;

    CellState state = CellState::Normal;
    int32_t index = 0;
    engine::Color brownColor{0.43f, 0.1f, 0.0f, 1.0f};
    engine::Color greyWhiteColor{0.71f, 0.76f, 0.83f, 1.0f};

    // Day index i (0..6) in state s.
    void Refresh(const SevenDaysLoginProperties& properties, int32_t i, CellState s);

private:
    std::shared_ptr<IScriptCell> cell_;

    BOOST_DESCRIBE_CLASS(SevenDaysRewardCell, (engine::MonoBehaviour),
                         (titleLabel, itemNameLabel, stateLabel, icon, clearMask, normalFrame, selectedFrame,
                          ItemCell),
                         (), ())
};

class SevenDaysLoginVC : public Ombrel::UIFramework::AWindowControllerT<SevenDaysLoginProperties> {
    ENGINE_COMPONENT_DECLARED(SevenDaysLoginVC)
public:
    engine::Ptr<engine::Button> receiveButton;
    engine::Ptr<engine::Button> closeButton;
    std::shared_ptr<engine::Material> btnGreyMat;
    std::vector<engine::Ptr<SevenDaysRewardCell>> sevenDaysRewardCells;

    PrstData::SevenDaysLoginRecord record;
    SevenDaysLoginConfig::DayPtr currDayDef;
    int32_t lastAvaliabeDayIndex = -1;

    // The state of each day of the record, last day first as the rule reads them; the claimable day index
    // (-1: none) comes back through `claimable`.
    static std::vector<SevenDaysRewardCell::CellState> CellStates(
        const PrstData::SevenDaysLoginRecord& record, int32_t currentDayIndex, int32_t& claimable);

    void OnReceiveBtnClick();
    void OnCloseBtnClick();
    void ClaimSingle();
    void ClaimAll();
    void OnClaimFinished(int32_t day, bool byRv, const std::vector<QVConfig::ItemDropBundle>& items,
                         bool success);

protected:
    void OnPropertiesSet() override;
    void OnDestroy() override;

private:
    void RefreshCells();

    std::shared_ptr<IModelProxy> listened_;

    BOOST_DESCRIBE_CLASS(SevenDaysLoginVC,
                         (Ombrel::UIFramework::AWindowControllerT<SevenDaysLoginProperties>),
                         (receiveButton, closeButton, btnGreyMat, sevenDaysRewardCells), (), ())
};

class ExtraRewardVC : public Ombrel::UIFramework::AWindowControllerT<ExtraRewardVCProperties> {
    ENGINE_COMPONENT_DECLARED(ExtraRewardVC)
public:
    engine::Ptr<engine::Transform> oriRewardItem;
    engine::Ptr<engine::Transform> extraRewardItem;
    engine::Ptr<engine::Button> getAllBtn;
    engine::Ptr<engine::Button> getSingleBtn;
    engine::Ptr<engine::Button> closeBtn;

protected:
    void OnPropertiesSet() override;

private:
    void Close();

    std::shared_ptr<IScriptCell> oriCell_;
    std::shared_ptr<IScriptCell> extraCell_;

    BOOST_DESCRIBE_CLASS(ExtraRewardVC, (Ombrel::UIFramework::AWindowControllerT<ExtraRewardVCProperties>),
                         (oriRewardItem, extraRewardItem, getAllBtn, getSingleBtn, closeBtn), (), ())
};
