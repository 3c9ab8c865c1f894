#pragma once

// The detail window of one gem: its name, rating, power and the power the next rating adds, its
// description and attributes, and the button that puts it into its group's first free socket or takes it
// out of its own. The change waits for the server's answer (the extra-info broadcast), which the window
// applies to the gem model before it closes.

#include <boost/describe/class.hpp>
#include <memory>

#include "data/GemData.h"
#include "foundation/TransArg.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"

class CombatPowerModel;
class GemModel;
class GemSlot;
class TextLocalization;
namespace engine {
class Button;
}

class GemDetailVC : public Ombrel::UIFramework::AWindowControllerT<GemDetailProperties> {
    ENGINE_COMPONENT_DECLARED(GemDetailVC)
public:
    engine::Ptr<GemSlot> gemItem;
    engine::Ptr<TextLocalization> gemNameText;
    engine::Ptr<TextLocalization> ratingText;
    engine::Ptr<TextLocalization> powerText;
    engine::Ptr<TextLocalization> descText;
    engine::Ptr<TextLocalization> attrText;
    engine::Ptr<TextLocalization> embedBtnText;
    engine::Ptr<engine::Button> embedBtn;
    engine::Ptr<engine::Button> mergeBtn;
    engine::Ptr<engine::Button> closeBtn;

    // -- run-time state, for tests and tools --
    std::shared_ptr<CombatPowerModel> powerModel;
    std::shared_ptr<GemModel> gemModel;
    std::shared_ptr<GemData::GemEntity> gemEntity;

    void OnClickEmbedBtn();
    void OnClickMergeBtn();
    void OnClickCloseBtn();
    void OnGemChanged(TransArg arg0, TransArg arg1, TransArg arg2);

protected:
    void AddListeners() override;
    void OnPropertiesSet() override;
    void OnDestroy() override;

private:
    void UpdateInfoDisplay();
    // The group as the model holds it now.
    std::shared_ptr<GemData::GemGroupEntity> Group();

    BOOST_DESCRIBE_CLASS(GemDetailVC, (Ombrel::UIFramework::AWindowControllerT<GemDetailProperties>),
                         (gemItem, gemNameText, ratingText, powerText, descText, attrText, embedBtnText,
                          embedBtn, mergeBtn, closeBtn),
                         (), ())
};
