#pragma once

#include <cstdint>

namespace engine {
class Collider;
}
class BattleBullet;
class BattleEntity;
class BattleItem;

// The battle's parties in trigger contacts. Each is told to its colliders once, when the bullet, the part
// or the pick-up is set up, with the answer the look-ups at contact time would give (the bullet on the
// collider's object; else the nearest part above it; else the nearest pick-up above it), so a contact
// reads its parties instead of scanning components. A collider that was never told, or whose party has
// been destroyed since, is looked up as before.
enum class ContactPartyKind : uint8_t { None = 0, Bullet = 1, Entity = 2, Item = 3 };

namespace ContactParty {
// Tells the colliders on the bullet's own object.
void TellBullet(BattleBullet& bullet);
// Tells the colliders below the part that no nearer part or a bullet claims.
void TellEntity(BattleEntity& entity);
// Tells the colliders below the pick-up that no part, nearer pick-up or bullet claims.
void TellItem(BattleItem& item);

BattleBullet* BulletOf(engine::Collider* collider);
BattleEntity* EntityOf(engine::Collider* collider);
BattleItem* ItemOf(engine::Collider* collider);
}  // namespace ContactParty
