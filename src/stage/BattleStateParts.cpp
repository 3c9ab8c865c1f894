/*
 * Connects the concrete selector factories and the attribute layers to the defaults of the battle
 * data.
 */
#include "stage/BattleStateParts.h"

#include "stage/BattleData.h"
#include "stage/BattleEquipSelector.h"
#include "stage/BattleSkillSelector.h"
#include "stage/UserAttrsData.h"

void InstallBattleStateParts() {
    // Held by reference, so the assignments change the defaults themselves and not a copy.
    BattleData::PartFactories& factories = BattleData::DefaultFactories();
    factories.skillSelector = &BattleSkillSelector::Create;
    factories.equipSelector = &BattleEquipSelector::Create;
    Veltrane::Data::UserAttrsData::InstallFactory();
}
