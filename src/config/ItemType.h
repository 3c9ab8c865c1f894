#pragma once

#include <cstdint>

#include "engine/core/Event.h"

namespace Veltrane::Data {

// The item types. The numbers are fixed: the tables, the game server and the scripts all use them.
enum class ItemType : int32_t {
    None = 0,
    Star = 1,
    Energy = 2,
    BattleStar = 4,
    Reward = 5,
    PlayerExp = 6,
    Equipment = 7,
    MainModule = 8,
    AssistModule = 9,
    MissileModule = 10,
    ArmorModule = 11,
    UVAModule = 12,
    RecoverHp = 13,
    Diamond = 14,
    USModule = 15,
    USPower = 16,
    FighterModule = 19,
    FighterStarModule = 20,
    EquipmentModules = 21,
    ChestKey1 = 22,
    ChestKey2 = 23,
    ChestKey3 = 24,
    ChestKey4 = 25,
    Gem = 26,
    ChestKey5 = 27,
    ActorPiece = 28,
    ActorExpCard1 = 29,
    ActorExpCard2 = 30,
    ActorExpCard3 = 31,
    ActorExpCard4 = 32,
    ActorExpCard5 = 33,
    ActorStarMaterial = 34,
    ActorExp = 35,
    Exp = 36,
    Money = 37,
    RandomFighterPiece = 38,
    EquipMaterial = 39,
    TitanShopScore = 46,
    TugNano = 47,
    TugFuel = 48,
    FighterPiece1 = 101,
    FighterPiece2 = 102,
    FighterPiece3 = 103,
    FighterPiece4 = 104,
    FighterPiece5 = 105,
    FighterPiece6 = 106,
    FighterPiece7 = 107,
    FighterPiece8 = 108,
    FighterPiece9 = 109,
    FighterPiece10 = 110,
    FighterPiece11 = 111,
    FighterPiece12 = 112,
    FighterPiece13 = 113,
    FighterPiece14 = 114,
    FighterPiece15 = 115,
    FighterPiece16 = 116,
    FighterPiece17 = 117,
    FighterPiece18 = 118,
    FighterPiece19 = 119,
    FighterPiece20 = 120,
    FighterPiece21 = 121,
    FighterPiece101 = 1101,
};

// The kind of a reward bundle, in the order the kind tests run.
enum class SuperiorItemType : int32_t {
    None = 0,
    Item = 1,
    Equip = 2,
    Fighter = 3,
    Gem = 4,
    Actor = 5,
    ActorPiece = 6,
    EquipMaterial = 7,
};

// The player-data side raises it with the item type (or 255 for "several") whose count changed.
using ItemDataEvent = engine::Event<int32_t>;

}  // namespace Veltrane::Data

namespace QVConfig {

// Where a pick-up is dropped.
enum class ItemDropScene : int32_t {
    Normal = 0,
    Parkour = 1,
};

}  // namespace QVConfig
