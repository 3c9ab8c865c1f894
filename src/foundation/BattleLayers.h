#pragma once

#include <cstdint>
#include <utility>

// The game's battle layers (the fighter's side, the enemies' side and each side's bullets), named as the
// battle looks them up, and the pairs of them that never meet: neither side's bullets hit their own side,
// and bullets do not hit bullets. Set for as long as the object lives (a battle run), and
// undone after it.
class BattleLayers {
public:
    static constexpr int32_t kPlayerLayer = 8;
    static constexpr int32_t kEnemyLayer = 9;
    static constexpr int32_t kEnemyBulletLayer = 10;
    static constexpr int32_t kPlayerBulletLayer = 11;

    BattleLayers();
    ~BattleLayers();
    BattleLayers(const BattleLayers&) = delete;
    BattleLayers& operator=(const BattleLayers&) = delete;

private:
    static constexpr std::pair<int32_t, int32_t> kPairs[] = {{kPlayerLayer, kPlayerBulletLayer},
                                                             {kEnemyLayer, kEnemyBulletLayer},
                                                             {kPlayerBulletLayer, kPlayerBulletLayer},
                                                             {kEnemyBulletLayer, kEnemyBulletLayer},
                                                             {kEnemyBulletLayer, kPlayerBulletLayer}};
};
