#pragma once

// The battle screen as the battle side uses it: floating damage numbers over a part.

#include <cstdint>

class BattleEntity;
class BattleUnit;

class IBattleVC {
public:
    virtual ~IBattleVC() = default;
    // Skipped when the part already shows the most numbers; otherwise one more number over the part.
    virtual void PlayDamageText(BattleUnit* unit, BattleEntity* part, int64_t amount, bool isCrit) = 0;
};
