/*
 * Applies the layer names and the ignored collision pairs on construction and takes both back on
 * destruction.
 */
#include "foundation/BattleLayers.h"

#include <string>

#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"
#include "foundation/LayerUtil.h"

BattleLayers::BattleLayers() {
    engine::LayerMask::SetLayerName(kPlayerLayer, std::string(LayerUtil::PLAYER));
    engine::LayerMask::SetLayerName(kEnemyLayer, std::string(LayerUtil::ENEMY));
    engine::LayerMask::SetLayerName(kEnemyBulletLayer, std::string(LayerUtil::ENEMY_BULLET));
    engine::LayerMask::SetLayerName(kPlayerBulletLayer, std::string(LayerUtil::PLAYER_BULLET));
    for (const auto& [a, b] : kPairs) engine::Physics::IgnoreLayerCollision(a, b, true);
}

// Every pair is set to collide again, whatever its state was before construction, and the name
// reset is not limited to these four layers.
BattleLayers::~BattleLayers() {
    for (const auto& [a, b] : kPairs) engine::Physics::IgnoreLayerCollision(a, b, false);
    engine::LayerMask::ResetLayerNames();
}
