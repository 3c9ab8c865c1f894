/*
 * Reads the hp of the listed entities on each update and, once none is above 0, deals the entity
 * on its own game object damage equal to that entity's remaining hp.
 */
#include "battle/core/BattleEntityDestroyer.h"

#include <algorithm>

#include "battle/core/BattleEntity.h"
#include "engine/core/GameObject.h"

void BattleEntityDestroyer::Awake() { battleEntity_ = gameObject()->GetComponent<BattleEntity>(); }

void BattleEntityDestroyer::CheckDestroy() {
    BattleEntity* entity = battleEntity_.get();
    // std::all_of is true for an empty range, so without the empty test an entity with no listed
    // parts would be hit at its first check.
    if (entity == nullptr || entity->hp <= 0 || m_DestroyWay != DestroyWay::OtherEntitiesDestroy ||
        m_OtherBattleEntities.empty())
        return;
    // A listed part that is gone from the scene counts as destroyed.
    const bool allDown = std::all_of(m_OtherBattleEntities.begin(), m_OtherBattleEntities.end(),
                                     [](const engine::Ptr<BattleEntity>& other) {
                                         const BattleEntity* e = other.get();
                                         return e == nullptr || e->hp <= 0;
                                     });
    if (allDown) entity->DamageImmediate(entity->hp, false, false);
}

ENGINE_COMPONENT_DEFINE(BattleEntityDestroyer)
