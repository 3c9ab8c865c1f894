#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class SphereCollider;

// A ball of the bullet pass as its owner already knows it: the collider, where its centre stands and the
// largest scale of its transform (the ball's radius is the collider's radius times that). The step takes
// these in place of reading the collider's transform, so the owner answers for them: the transform stands
// where it says, unchanged since it last wrote it (or owing it that place, Transform::OweWrite), and the
// collider's centre is its object's origin. The step passes such a collider by in its walk without reading
// it.
//
// `place` is the step's answer from an earlier step, kept by the owner for the ball (none at first): where
// the world kept what it needs of the collider, so that while nothing about the collider, its object or its
// body has changed the step need not read them. The step writes it through `placeOut` when it changes.
struct BulletBall {
    SphereCollider* collider = nullptr;
    Vector3 center;
    float scale = 1.0f;
    uint32_t place = UINT32_MAX;
    uint32_t* placeOut = nullptr;
};

// Something that keeps a crowd of bullets' places itself (a battle's bullet store) and hands them to the
// physics step once per step. A collider it lists is placed from its ball; the colliders it leaves out
// (and any it lists that no longer take part as a plain ball) are placed from their transforms as usual,
// with the same contacts, rules and order either way.
class BulletBallSource {
public:
    virtual void CollectBulletBalls(std::vector<BulletBall>& out) = 0;

protected:
    ~BulletBallSource() = default;
};

}  // namespace engine
