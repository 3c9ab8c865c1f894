#pragma once

// The quick grade upgrade's proposal window: one entry per triple of equal parts the compose window
// grouped, each ticked on every opening; confirming sends the ticked triples in one request, also when
// none is ticked.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <vector>

#include "data/RmtUserData.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/list/UIListView.h"
#include "ui/screens/hangar/QucikUpgradeGradeListItemView.h"

class QuickUpgradeGradeVC : public Ombrel::UIFramework::AWindowControllerT<QuickUpgradeGradeProperties> {
    ENGINE_COMPONENT_DECLARED(QuickUpgradeGradeVC)
public:
    engine::Ptr<Kestrum::UI::UIListView> listView;
    engine::Ptr<engine::Button> btnClose;
    engine::Ptr<engine::Button> btnCancel;
    engine::Ptr<engine::Button> btnConfirm;

    std::vector<RmtUserData::QuickEquipGradeUpgrade> quickUpgradeDataArray;
    QuickUpgradeSelectList selectList = std::make_shared<std::vector<bool>>();
    std::vector<RmtUserData::QuickEquipGradeUpgrade> finalData;
    int32_t showCount = 0;

    void OnClickClose();
    void OnClickConfirm();

protected:
    void Awake() override;
    void OnPropertiesSet() override;

    BOOST_DESCRIBE_CLASS(QuickUpgradeGradeVC, (Ombrel::UIFramework::AWindowControllerT<QuickUpgradeGradeProperties>),
                         (listView, btnClose, btnCancel, btnConfirm), (), ())
};
