#include "battle/core/ContactParty.h"

#include "battle/core/BattleBullet.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleItem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace ContactParty {
namespace {

constexpr auto kBullet = static_cast<uint8_t>(ContactPartyKind::Bullet);
constexpr auto kEntity = static_cast<uint8_t>(ContactPartyKind::Entity);
constexpr auto kItem = static_cast<uint8_t>(ContactPartyKind::Item);

// A contact's colliders are switched on, so every object above them is active: the nearest party above,
// active or not, is the one a look-up at contact time finds.
template <class T>
T* NearestAbove(const engine::Collider* c) {
    return c->gameObject()->GetComponentInParent<T>(true);
}

// What the party told to a collider answers for a kind: the party itself, none (another kind was told,
// which the look-ups would have found first), or unknown (never told, or destroyed since).
enum class Told { Party, None, Unknown };
Told Read(const engine::Collider* c, uint8_t kind) {
    if (c->contactPartyKind() == 0 || c->contactParty() == nullptr) return Told::Unknown;
    return c->contactPartyKind() == kind ? Told::Party : Told::None;
}

}  // namespace

void TellBullet(BattleBullet& bullet) {
    // From the colliders the bullet collected as it woke, without a query of its own: bullets are made
    // in the thousands, in battle.
    for (const auto& c : bullet.colliders())
        if (c && c->gameObject() == bullet.gameObject()) c->SetContactParty(kBullet, &bullet);
}

void TellEntity(BattleEntity& entity) {
    for (engine::Collider* c : entity.gameObject()->GetComponentsInChildren<engine::Collider>(true))
        if (c->gameObject()->GetComponent<BattleBullet>() == nullptr && NearestAbove<BattleEntity>(c) == &entity)
            c->SetContactParty(kEntity, &entity);
}

void TellItem(BattleItem& item) {
    for (engine::Collider* c : item.gameObject()->GetComponentsInChildren<engine::Collider>(true))
        if (c->gameObject()->GetComponent<BattleBullet>() == nullptr && NearestAbove<BattleEntity>(c) == nullptr &&
            NearestAbove<BattleItem>(c) == &item)
            c->SetContactParty(kItem, &item);
}

BattleBullet* BulletOf(engine::Collider* c) {
    switch (Read(c, kBullet)) {
        case Told::Party:
            return static_cast<BattleBullet*>(c->contactParty());
        case Told::None:
            return nullptr;
        case Told::Unknown:
            break;
    }
    return c->gameObject()->GetComponent<BattleBullet>();
}

BattleEntity* EntityOf(engine::Collider* c) {
    // Entity and item parties were told only where no bullet sits on the object.
    if (c->contactParty() != nullptr) {
        if (c->contactPartyKind() == kEntity) return static_cast<BattleEntity*>(c->contactParty());
        if (c->contactPartyKind() == kItem) return nullptr;
    }
    return c->gameObject()->GetComponentInParent<BattleEntity>();
}

BattleItem* ItemOf(engine::Collider* c) {
    if (c->contactParty() != nullptr) {
        if (c->contactPartyKind() == kItem) return static_cast<BattleItem*>(c->contactParty());
        if (c->contactPartyKind() == kBullet) return nullptr;
    }
    return c->gameObject()->GetComponentInParent<BattleItem>();
}

}  // namespace ContactParty
