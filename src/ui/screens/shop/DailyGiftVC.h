#pragma once

// The daily gift window: boxes of stars, resources or diamonds the player may open a few times a day,
// each after a rewarded video. Every gift waits the same interval after any gift was opened; opening is
// the script controller's, which grants the gift and updates the records, and its once-a-second gift
// tick refreshes the rows' counts and cool-down.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "config/DailyGiftConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/TransArg.h"
#include "platform/AdPoint.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/list/UIListItemViewBase.h"
#include "ui/framework/list/UIListView.h"
#include "ui/framework/widgets/SmallWidgets.h"

class ProductModel;

// One row of the gift list.
class DailyGiftItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(DailyGiftItemView)
public:
    // The row's copy of the counts; only a tick or a new show refreshes it.
    struct CustomData {
        DailyGiftConfig::GiftPtr tmpl;
        int32_t remainCount = 0;
        int32_t remainTime = 0;  // seconds of the shared cool-down still to run
    };
    using DataPtr = std::shared_ptr<CustomData>;

    engine::Ptr<engine::Text> m_NameText;
    engine::Ptr<engine::Image> m_IconImage;
    engine::Ptr<engine::Text> m_LeftCountText;
    engine::Ptr<engine::Button> m_Btn;
    engine::Ptr<engine::GameObject> m_GetObj;
    engine::Ptr<engine::GameObject> m_CantGetObj;
    engine::Ptr<engine::Text> m_CantGetText;
    std::shared_ptr<engine::Material> m_BtnDisableMat;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;
    void OnDataPropertyChanged(const std::string& key, const std::any& newValue,
                               const std::any& oldValue) override;

    // The ad point of a gift type: diamonds and resources have their own, any other type the star one.
    static AdPoint AdPointOf(DailyGiftType type);
    // The cool-down as "mm:ss"; the minutes are not capped at an hour.
    static std::string CoolDownText(int32_t remainTime);

    void OnClickBtn();

private:
    void Display();
    DataPtr Row() const;

    bool bound_ = false;

    BOOST_DESCRIBE_CLASS(DailyGiftItemView, (Kestrum::UI::UIListItemViewBase),
                         (m_NameText, m_IconImage, m_LeftCountText, m_Btn, m_GetObj, m_CantGetObj, m_CantGetText,
                          m_BtnDisableMat),
                         (), ())
};

class DailyGiftVC : public Ombrel::UIFramework::AWindowControllerT<DailyGiftProperties> {
    ENGINE_COMPONENT_DECLARED(DailyGiftVC)
public:
    engine::Ptr<engine::Button> m_CloseBox;
    engine::Ptr<Kestrum::UI::UIListView> m_GiftListView;

    std::shared_ptr<ProductModel> productModel;

    // The counts of one gift at second `now`: opens left today and the shared cool-down left.
    static DailyGiftItemView::CustomData RowFor(DailyGiftConfig::GiftPtr tmpl, ProductModel* product, int32_t now);

    void OnDailyGiftCDUpdate(TransArg utcSec);
    void CloseWindow();

protected:
    void AddListeners() override;
    void OnPropertiesSet() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool on);

    bool listInited_ = false;

    BOOST_DESCRIBE_CLASS(DailyGiftVC, (Ombrel::UIFramework::AWindowControllerT<DailyGiftProperties>),
                         (m_CloseBox, m_GiftListView), (), ())
};
