#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <functional>

#include "battle/core/BattleEffect.h"
#include "battle/core/BattleSeams.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// A beam between two points: two parts (a refraction), or an emitter and its bullet (which comes with the
// bullets).
class LinkEffect : public BattleEffect {
    ENGINE_COMPONENT(LinkEffect)
public:
    enum class LinkType : int32_t { None = 0, EmitterToBullet = 1, BattleEntities = 2 };

    void Init(std::function<engine::Vector3(const engine::Vector3&)> calcPosInBattlePlaneFunc);
    void SetTargets(IBattleEntity* from, IBattleEntity* to);
    void UpdateState(float deltaTime) override;
    void OnRelease() override;

    LinkType linkType() const { return linkType_; }
    const engine::Vector3& fromPos() const { return fromPos_; }
    const engine::Vector3& toPos() const { return toPos_; }

    BOOST_DESCRIBE_CLASS(LinkEffect, (BattleEffect), (), (), ())

private:
    // A linked part counts while it lives, is the same spawn (its unique id) and has HP.
    static bool Holds(const engine::Ptr<engine::Transform>& guard, IBattleEntity* entity, int32_t id, bool verify);
    void UpdateTargetPos(bool verifyTarget);
    void UpdateEffect();

    LinkType linkType_ = LinkType::None;
    // The parts are components: their transforms say whether they still exist.
    IBattleEntity* fromEntity = nullptr;
    IBattleEntity* toEntity = nullptr;
    engine::Ptr<engine::Transform> fromGuard;
    engine::Ptr<engine::Transform> toGuard;
    int32_t fromEntityId = 0;
    int32_t toEntityId = 0;
    engine::Vector3 fromPos_;
    engine::Vector3 toPos_;
    std::function<engine::Vector3(const engine::Vector3&)> CalcPosInBattlePlaneFunc;
};
