/*
 * Registers the unit, effect, item and pool components of the battle core, then hands over to the
 * bullet and asset group. The single public entry point is RegisterBattleCoreTypes, so callers
 * need not know that the list is split in two.
 */
#include "battle/core/BattleCoreTypes.h"

#include "battle/core/BattleCoreTypesGroups.h"
#include "battle/core/BattleEffect.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleEntityDestroyer.h"
#include "battle/core/BattleItemPlace.h"
#include "battle/core/BattleUnitObjects.h"
#include "battle/core/BattleUnitPlace.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/EffectPool.h"
#include "battle/core/FireWarningEffect.h"
#include "battle/core/ItemPool.h"
#include "battle/core/LinkEffect.h"
#include "engine/assets/ComponentFields.h"

void RegisterBattleCoreTypes() {
    engine::RegisterComponentType<ReusableMono>();
    engine::RegisterComponentType<BattleUnit>();
    engine::RegisterComponentType<SkyObject>();
    engine::RegisterComponentType<LandObject>();
    engine::RegisterComponentType<LandLoopObject>();
    engine::RegisterComponentType<BattleExtensionObj>();
    engine::RegisterComponentType<BattleEntity>();
    engine::RegisterComponentType<BattleEntityDestroyer>();
    engine::RegisterComponentType<BattleEffect>();
    engine::RegisterComponentType<LinkEffect>();
    engine::RegisterComponentType<FireWarningEffect>();
    engine::RegisterComponentType<BattleItem>();
    engine::RegisterComponentType<BattleItemPlace>();
    engine::RegisterComponentType<BattleUnitPlace>();
    engine::RegisterComponentType<BattleUnitPool>();
    engine::RegisterComponentType<EffectPool>();
    engine::RegisterComponentType<ItemPool>();
    // The second group runs last, after the unit pool, effect pool and item pool components are
    // registered above; its asset sets for units, effects and items come only after that point.
    battle_core_detail::RegisterBulletAndAssetTypes();
}
