#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "battle/core/BattleAction.h"
#include "battle/core/EmitterParams.h"
#include "battle/core/ItemPool.h"
#include "config/ItemDropBundle.h"
#include "config/ItemType.h"
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
namespace Veltrane::Data {
class EquipConfig;
}
namespace QVConfig {
class GemConfig;
}
class BaseConfig;
class IBattleManager;

// The battle's pick-ups: made from drop bundles where a unit died or laid out along the parkour track,
// stepped each frame (culled once they leave the field, pointed at the collector) and given back to the
// item pool when collected or cleared.
class ItemManager : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(ItemManager)
public:
    using ItemDropScene = QVConfig::ItemDropScene;

    ItemManager() { tmpPosList.reserve(32); }

    // Stores both and takes the table holders from the service locator.
    void Init(IBattleManager* aBattleManager, const engine::Plane& aBattlePlane);
    void SetPause(bool value) { isPause = value; }
    void SetLimits(float aLimitMin, float aLimitMax) {
        limitMin = aLimitMin;
        limitMax = aLimitMax;
    }
    // The collector and its suction range; no collector sends suction pick-ups nowhere.
    void SetTarget(engine::Transform* aTarget, float range);
    void UpdateState(float deltaTime);
    // The pick-ups of the bundles, one per unit of each droppable bundle, springing out around position.
    void Drop(int32_t objectId, std::span<const QVConfig::ItemDropBundle> drops,
              const engine::Vector3& position, ItemDropScene dropScene);
    // Parkour pick-ups along an arrangement under an anchor: one per position, each worth its bundle.
    void Place(std::span<const QVConfig::ItemDropBundle> drops, engine::Transform* anchor,
               const ArrangementParam& arrangement);
    BattleItem* AddItemUnit(const QVConfig::ItemDropBundle& bundle, ItemDropScene dropScene);
    // A pick-up of the bundle from the item pool; none when its definition or template is missing.
    BattleItem* CreateBattleItem(const QVConfig::ItemDropBundle& bundle, ItemDropScene dropScene);
    float GetDropScale(const BattleItem* item, ItemDropScene dropScene) const;
    void RemoveItem(BattleItem* item);
    void CollectAllItemsFast();
    int32_t itemCount() const { return static_cast<int32_t>(curItemList.size()); }
    void RemoveAllItems();
    void Clear();

    const std::vector<engine::Ptr<BattleItem>>& items() const { return curItemList; }
    engine::Transform* target() const { return target_.get(); }
    float targetRange() const { return targetRange_; }
    bool paused() const { return isPause; }

    // Designer fields.
    engine::Ptr<engine::Transform> landRoot;
    engine::Rect rang;
    float itemForwardSpeed = 0.4f;
    float dropRadiusMin = 1.0f;
    float dropRadiusMax = 2.0f;
    float dropDurationMin = 0.2f;
    float dropDurationMax = 0.5f;
    engine::AnimationCurve dropAnimCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float collectSpeed = 6.0f;
    float collectAccelDuration = 0.3f;
    engine::AnimationCurve collectSpeedCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float pkDropRadiusMin = 0.1f;
    float pkDropRadiusMax = 0.4f;
    float pkDropDurationMin = 0.2f;
    float pkDropDurationMax = 0.4f;
    engine::AnimationCurve pkDropAnimCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float pkCollectSpeed = 8.0f;
    float pkCollectAccelDuration = 0.15f;
    engine::AnimationCurve pkCollectSpeedCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    // The stage camera, given by the stage.
    engine::Ptr<engine::Camera> itemCamera;
    float limitMin = -3.0f;
    float limitMax = 3.0f;

    BOOST_DESCRIBE_CLASS(ItemManager, (engine::MonoBehaviour),
                         (landRoot, rang, itemForwardSpeed, dropRadiusMin, dropRadiusMax, dropDurationMin,
                          dropDurationMax, dropAnimCurve, collectSpeed, collectAccelDuration,
                          collectSpeedCurve, pkDropRadiusMin, pkDropRadiusMax, pkDropDurationMin,
                          pkDropDurationMax, pkDropAnimCurve, pkCollectSpeed, pkCollectAccelDuration,
                          pkCollectSpeedCurve, itemCamera, limitMin, limitMax),
                         (), ())

private:
    // The bundle's item definition; none, after a red line, when the table has no such row.
    std::shared_ptr<const QVConfig::ItemDef> FindItemDef(int32_t itemId) const;
    // A bundle whose item exists and may be dropped.
    bool IsDroppable(const QVConfig::ItemDropBundle& bundle) const;
    ItemPool* itemPool() const;
    engine::Vector3 CollectAnchorPos() const;

    std::vector<engine::Ptr<BattleItem>> curItemList;
    bool isPause = true;
    engine::Ptr<engine::Transform> target_;
    float targetRange_ = 0.0f;
    IBattleManager* battleManager = nullptr;
    std::vector<engine::Vector3> tmpPosList;
    engine::Plane battlePlane;
    std::shared_ptr<Veltrane::Data::EquipConfig> equipConfig;
    std::shared_ptr<QVConfig::GemConfig> gemConfig;
    std::shared_ptr<BaseConfig> baseConfig;
};
