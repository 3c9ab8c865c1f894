#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>

#include "battle/core/ReusableMono.h"
#include "config/EquipData.h"
#include "config/GemConfig.h"
#include "config/ItemDef.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

// A pick-up on the battlefield, taken from the battle's item pool: it springs out from where it was
// dropped, drifts with the field and, when its item allows suction, flies to the collector once the
// collector's anchor is in range. Collection itself is the touch of a collector's part (uniqueId above 0).
class BattleItem : public ReusableMono {
    ENGINE_COMPONENT_DECLARED(BattleItem)
public:
    // The last id handed out; never reset during a run.
    static int32_t lastUniqueId;

    void SetDrop(const engine::Vector3& aDropPos, float dropDuration,
                 const engine::AnimationCurve& aDropAnimCurve, float aCollectSpeed,
                 float collectAccelDuration, const engine::AnimationCurve& collectCurve);
    // A placed pick-up only gets its id: it neither springs out nor flies.
    void Place();
    void UpdateState(float deltaTime) { UpdateMove(deltaTime); }
    void UpdateMove(float deltaTime);
    // Springs out again for a short while and flies faster.
    void CollectFast();
    float collectRange() const { return mCollectRange; }
    void SetCollectRange(float range) { mCollectRange = range; }
    void SetCollectAnchor(const engine::Vector3& pos) { mCollectAnchorPos = pos; }
    const engine::Vector3& collectAnchor() const { return mCollectAnchorPos; }
    void OnRetrieve() override;
    void Clear();
    void UpdateCollidersPos() {}

    bool CanSuck() const { return itemDef && (itemDef->isSuction || itemDef->isAutoSuction); }

    engine::Vector3 dropPos;
    float dropDuring = 0.2f;
    float dropTimer = 0.0f;
    engine::AnimationCurve dropAnimCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float collectSpeed = 6.0f;
    engine::AnimationCurve collectSpeedCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float collectAccelDuring = 0.3f;
    float collectTimer = 0.0f;
    // Authored on templates of auto-sucking items, which keep it; the others take the collector's range.
    float mCollectRange = 0.0f;
    float forwardSpeed = 0.0f;
    std::shared_ptr<const QVConfig::ItemDef> itemDef;
    std::shared_ptr<const QVConfig::EquipData::CompDef> compDef;
    int32_t equipGr = 0;
    int32_t equipLv = 0;
    std::shared_ptr<const GemData::GemDef> gemDef;
    int32_t count = 0;
    // Above 0 while the pick-up can be collected.
    int32_t uniqueId = 0;
    engine::Vector3 mCollectAnchorPos;
    bool isPrepareCollect = false;

    BOOST_DESCRIBE_CLASS(BattleItem, (ReusableMono), (mCollectRange), (), ())

protected:
    void Awake() override;

private:
    static int32_t NextUniqueId();
};
