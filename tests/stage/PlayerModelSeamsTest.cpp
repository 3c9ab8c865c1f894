/*
 * Reads the same player data through the seams and directly from the models and expects equal
 * answers, then builds a battle's loadout from the fighter and equipment seams.
 */
#include <gtest/gtest.h>

#include "data/ModelsFixture.h"
#include "stage/BattleData.h"
#include "stage/PlayerModelSeams.h"

namespace {

class PlayerModelSeamsTest : public modelstest::ModelsTest {};

// The sample player's loadout read through the seams is the models' own.
TEST_F(PlayerModelSeamsTest, TheSeamsAnswerAsTheModels) {
    StartModels();
    auto fighters = std::make_shared<FighterModelSeam>(fighter);
    auto equips = std::make_shared<EquipModelSeam>(equip);
    TalentModelSeam talents(talent);
    CommonModelSeam commons(common);

    const int32_t fid = fighter->UsedFighterId();
    EXPECT_EQ(fighters->UsedFighterId(), fid);
    EXPECT_EQ(fighters->GetUnitName(fid), fighter->GetUnitName(fid));
    EXPECT_EQ(fighters->GetFighterEntity(fid), fighter->GetFighterEntity(fid));

    std::vector<int32_t> viaSeam, viaModel;
    std::map<EmittingPartType, int32_t> partsSeam, partsModel;
    equips->GetUsedEquipCompIds(viaSeam, &partsSeam);
    equip->GetUsedEquipCompIds(viaModel, &partsModel);
    EXPECT_EQ(viaSeam, viaModel);
    EXPECT_EQ(partsSeam, partsModel);
    // Both start at 1 so that the zeros expected below prove the call writes its outputs, even for
    // a null entity.
    float freq = 1.0f, add = 1.0f;
    equips->GetEntityAttackValue(nullptr, 0, freq, add);
    EXPECT_EQ(freq, 0.0f);
    EXPECT_EQ(add, 0.0f);
    EXPECT_EQ(talents.GetEquipEnhancedValue(), talent->GetEquipEnhancedValue());
    // The count changes on the model after the seam was built, so reading 12 shows that the seam
    // asks the model each time and keeps no early copy.
    common->SetDiamondCount(12);
    EXPECT_EQ(commons.DiamondCount(), 12);

    // A battle's loadout over the real models.
    BattleData data{BattleData::PartFactories{}};
    data.fighterModel = fighters;
    data.equipModel = equips;
    data.currStageType = StageData::StageType::Normal;
    data.InitPlayer(nullptr);
    EXPECT_EQ(data.usedEquipData.fighterId, fid);
    // Vector equality covers order as well as content, so the loadout must list the components
    // just as the model does.
    EXPECT_EQ(data.usedEquipData.equipCompIds, viaModel);
}

}  // namespace
