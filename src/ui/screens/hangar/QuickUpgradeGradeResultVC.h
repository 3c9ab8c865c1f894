#pragma once

// The native result window of a quick grade upgrade: the upgraded parts in one list, a second list for
// the items given back. Nothing in the game opens it (the result is shown by the script window of the
// same screen id); it stands ready for a record of its own.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/list/UIListItemViewBase.h"
#include "ui/framework/list/UIListView.h"

class IScriptCell;

class QuickUpgradeGradeResultVC
    : public Ombrel::UIFramework::AWindowControllerT<QuickUpgradeGradeResultProperties> {
    ENGINE_COMPONENT_DECLARED(QuickUpgradeGradeResultVC)
public:
    engine::Ptr<Kestrum::UI::UIListView> listViewEquip;
    engine::Ptr<Kestrum::UI::UIListView> listViewItem;
    engine::Ptr<engine::Button> btnClose;
    engine::Ptr<engine::Button> btnConfirm;

    int32_t showCount = 0;

    void OnClickClose();

protected:
    void Awake() override;
    void OnPropertiesSet() override;

    BOOST_DESCRIBE_CLASS(QuickUpgradeGradeResultVC,
                         (Ombrel::UIFramework::AWindowControllerT<QuickUpgradeGradeResultProperties>),
                         (listViewEquip, listViewItem, btnClose, btnConfirm), (), ())
};

// An entry of the result lists: the item face of its info, drawn by a script cell under `cellRoot`.
class QuickUpgradeGradeResultItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(QuickUpgradeGradeResultItemView)
public:
    engine::Ptr<engine::GameObject> cellRoot;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;

private:
    std::shared_ptr<IScriptCell> cell_;

    BOOST_DESCRIBE_CLASS(QuickUpgradeGradeResultItemView, (Kestrum::UI::UIListItemViewBase), (cellRoot), (), ())
};
