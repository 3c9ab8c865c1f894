/*
 * Resolves fixed layer names through the engine; the results are layer indices, not bit masks for
 * physics queries.
 */
#include "foundation/LayerUtil.h"

#include "engine/core/LayerMask.h"

int32_t LayerUtil::playLayer() { return engine::LayerMask::NameToLayer(PLAYER); }
int32_t LayerUtil::enemyLayer() { return engine::LayerMask::NameToLayer(ENEMY); }
int32_t LayerUtil::playerBulletLayer() { return engine::LayerMask::NameToLayer(PLAYER_BULLET); }
int32_t LayerUtil::enemyBulletLayer() { return engine::LayerMask::NameToLayer(ENEMY_BULLET); }
