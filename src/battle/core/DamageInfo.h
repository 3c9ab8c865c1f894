#pragma once

#include <cstdint>

enum class DamageSource : int32_t { Bullet = 0, Impact = 1, PetBullet = 2, Fall = 3, Other = 4 };

// One damage or heal event: a positive value is damage, a negative one a heal.
struct DamageInfo {
    int64_t value = 0;
    bool isCrit = false;
    DamageSource source = DamageSource::Bullet;
    bool fromPlayer = false;  // a kill then credits the player's fighter
    int32_t esIndex = -1;     // the shooting emitting system on its part, -1 for none

    DamageInfo() = default;
    DamageInfo(int64_t value_, bool isCrit_, DamageSource source_, bool fromPlayer_, int32_t esIndex_)
        : value(value_), isCrit(isCrit_), source(source_), fromPlayer(fromPlayer_), esIndex(esIndex_) {}
};
