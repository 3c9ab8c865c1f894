#pragma once

#include <boost/describe/class.hpp>
#include <memory>
#include <vector>

#include "config/ItemDropBundle.h"
#include "config/ItemViewInfo.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/screens/common/CoinFlyingAnim.h"
#include "ui/screens/common/ScreenScripts.h"

// The collect window's record, filled by the scripts (by its field names).
class CollectAnimProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::vector<QVConfig::ItemDropBundle> itemDropBundles;
    BOOST_DESCRIBE_CLASS(CollectAnimProperties, (Ombrel::UIFramework::WindowProperties), (itemDropBundles), (), ())
};

// One face of the collect window: a script cell drawn on `m_Root`.
class CollectAnimItemCell : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(CollectAnimItemCell)
public:
    engine::Ptr<engine::Transform> m_Root;

    // Draws the face with a new "BaseItemCell.new" and activates the cell; a cell the scripts do not make
    // stays inactive.
    void RefreshCell(engine::Transform* cellTrans, const QVConfig::ItemViewInfo& itemViewInfo);
    const std::shared_ptr<IScriptCell>& scriptCell() const { return cell_; }

private:
    std::shared_ptr<IScriptCell> cell_;
    BOOST_DESCRIBE_CLASS(CollectAnimItemCell, (engine::MonoBehaviour), (m_Root), (), ())
};

// The collect window: shows the rewards the scripts give it, flies equipment to the navigation bar's
// equipment tab and items to its star counter, and closes itself when the flight has finished (or on the
// next frame when nothing flies).
class CollectAnimVC : public Ombrel::UIFramework::AWindowControllerT<CollectAnimProperties> {
    ENGINE_COMPONENT_DECLARED(CollectAnimVC)
public:
    engine::Ptr<CollectAnimItemCell> collectAnimItemCell;
    engine::Ptr<engine::Transform> cellRoot;
    engine::Ptr<CoinFlyingAnim> coinFlyingAnim;

    const std::vector<QVConfig::ItemViewInfo>& itemViewInfos() const { return itemViewInfos_; }
    const std::vector<engine::Ptr<CollectAnimItemCell>>& equipCells() const { return equipCells_; }
    const std::vector<engine::Ptr<CollectAnimItemCell>>& itemCells() const { return itemCells_; }

protected:
    void OnPropertiesSet() override;
    void RemoveListeners() override;
    void Update() override;

private:
    void OnFlightFinished();
    void Fly();

    std::vector<QVConfig::ItemViewInfo> itemViewInfos_;
    std::vector<engine::Ptr<CollectAnimItemCell>> equipCells_;
    std::vector<engine::Ptr<CollectAnimItemCell>> itemCells_;
    // Every cell of the last opening: the window is reused, so the next opening removes them.
    std::vector<engine::Ptr<engine::GameObject>> madeCells_;
    // While set, the window closes itself once its flight is idle after the opening frame.
    bool closeWhenIdle_ = false;
    int32_t openedFrame_ = 0;

    BOOST_DESCRIBE_CLASS(CollectAnimVC, (Ombrel::UIFramework::AWindowControllerT<CollectAnimProperties>),
                         (collectAnimItemCell, cellRoot, coinFlyingAnim), (), ())
};
