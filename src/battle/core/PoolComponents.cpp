// The pools and placements of the battle core are declared in headers alone; their copies by
// Instantiate are compiled here, once.
#include "battle/core/BattleItemPlace.h"
#include "battle/core/BattleUnitPlace.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/EffectPool.h"
#include "battle/core/ItemPool.h"

ENGINE_COMPONENT_DEFINE(BattleItemPlace)
ENGINE_COMPONENT_DEFINE(BattleUnitPlace)
ENGINE_COMPONENT_DEFINE(BattleUnitPool)
ENGINE_COMPONENT_DEFINE(BulletPool)
ENGINE_COMPONENT_DEFINE(EffectPool)
ENGINE_COMPONENT_DEFINE(ItemPool)
