#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <vector>

#include "battle/core/BattleBullet.h"
#include "engine/math/Vector3.h"

// A bullet that jumps from the part it hit to the next closest part, following both as they move.
class RefractBullet : public BattleBullet {
    ENGINE_COMPONENT_DECLARED(RefractBullet)
public:
    bool isRefractBullet() const override { return true; }
    bool StepsItself() const override { return true; }
    bool HasRefracted() const override { return refractedCount_ > 0; }
    int32_t refractedCount() const { return refractedCount_; }
    IBattleEntity* sourceEntity() const { return sourceEntity_.get(); }
    IBattleEntity* nextEntity() const { return nextEntity_.get(); }
    bool refracting() const { return refracting_; }
    const std::vector<IBattleEntity*>& refractedEntities() const { return refractedEntities_; }
    IBattleEntity* lastRefractedEntity() const {
        return refractedEntities_.empty() ? nullptr : refractedEntities_.back();
    }

    // Starts a leg from the part hit to the next one.
    void AddRefract(IBattleEntity* sourceEntity, IBattleEntity* nextEntity, bool lockTarget);
    void UpdateMove(float deltaTime) override;
    void OnRelease() override;

    BOOST_DESCRIBE_CLASS(RefractBullet, (BattleBullet), (), (), ())

private:
    int32_t refractedCount_ = 0;
    bool lockTarget_ = true;
    BattleEntityRef sourceEntity_;
    BattleEntityRef nextEntity_;
    bool refracting_ = false;
    // Compared only, never followed: a part that is gone still counts as refracted from.
    std::vector<IBattleEntity*> refractedEntities_;
    float refractedSpeed = 0.0f;
    engine::Vector3 refractedDir;
    float refractedDistance = 0.0f;
    engine::Vector3 fromPos;
};
