#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <functional>

#include "battle/core/BattleEffect.h"
#include "battle/core/BattleSeams.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// What a link reads of the bullet it follows; the bullets implement it.
class ILinkedBullet {
public:
    virtual ~ILinkedBullet() = default;
    virtual engine::Transform* bulletTransform() const = 0;
    // The emit transform of the bullet's parent emitter.
    virtual engine::Transform* emitTransform() const = 0;
    virtual int32_t uniqueId() const = 0;
    virtual bool isReleased() const = 0;
    // The part the bullet last hit, or none.
    virtual IBattleEntity* lastCollidedEntity() const = 0;
    // A refracting bullet that has already refracted (its own links take over).
    virtual bool HasRefracted() const = 0;
};

// A beam between two points: two parts (a refraction), or an emitter and the bullet it fired.
class LinkEffect : public BattleEffect {
    ENGINE_COMPONENT_DECLARED(LinkEffect)
public:
    enum class LinkType : int32_t { None = 0, EmitterToBullet = 1, BattleEntities = 2 };

    void Init(std::function<engine::Vector3(const engine::Vector3&)> calcPosInBattlePlaneFunc);
    void SetTargets(IBattleEntity* from, IBattleEntity* to);
    void SetTarget(ILinkedBullet* bullet);
    void UpdateState(float deltaTime) override;
    void OnRelease() override;

    LinkType linkType() const { return linkType_; }
    const engine::Vector3& fromPos() const { return fromPos_; }
    const engine::Vector3& toPos() const { return toPos_; }

    BOOST_DESCRIBE_CLASS(LinkEffect, (BattleEffect), (), (), ())

private:
    // A linked part counts while it lives, is the same spawn (its unique id) and has HP.
    static bool Holds(const engine::Ptr<engine::Transform>& guard, IBattleEntity* entity, int32_t id,
                      bool verify);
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
    ILinkedBullet* bullet = nullptr;
    engine::Ptr<engine::Transform> bulletGuard;
    int32_t bulletId = 0;
    engine::Ptr<engine::Transform> emitTransform;  // kept over a release, as the pool leaves it
    IBattleEntity* bulletCollidedEntity = nullptr;
    engine::Ptr<engine::Transform> collidedGuard;
};
