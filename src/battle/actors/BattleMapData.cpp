#include "battle/actors/BattleMapData.h"

void BattleMapData::LightingFromCurrScene() {}
