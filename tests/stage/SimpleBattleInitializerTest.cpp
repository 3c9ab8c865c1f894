// The preview set-up over the program's preview scene: the fighter assembled from a preset (attributes,
// buffs, presets, drones, pets, active skills), the transform rebuild, the enemies, clearing between
// showings and the one-time initialisation.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../battle/actors/FighterTestSupport.h"
#include "PreviewSceneTestSupport.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/PetData.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/StandardPetController.h"
#include "battle/core/BattleExtensions.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/EffectPool.h"
#include "battle/core/GameTimer.h"
#include "battle/core/InternalSkillData.h"
#include "config/IBattleAttr.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "foundation/ResourceManager.h"

namespace {

using stage_test::PreviewSceneTest;

constexpr int32_t kInherent = static_cast<int32_t>(AttrSource::Inherent);

SimpleBattleUnitParam Param(const std::string& json) {
    return engine::json::FromJson<SimpleBattleUnitParam>(json);
}

// A pet skill of the given id, template and (when not negative) count.
std::string PetSkill(int32_t uniqueId, const std::string& res, int32_t count) {
    std::string vars = R"([{"key": "uniqueId", "intVal": )" + std::to_string(uniqueId) +
                       R"(}, {"key": "petType", "intVal": 1}, {"key": "petUnitRes", "stringVal": ")" + res +
                       "\"}";
    if (count >= 0) vars += R"(, {"key": "petCount", "intVal": )" + std::to_string(count) + "}";
    return R"({"trigger": 1, "type": [7], "duration": 4, "reqVars": )" + vars + "]}";
}

class SimpleBattleInitializerTest : public PreviewSceneTest {
protected:
    void SetUp() override {
        PreviewSceneTest::SetUp();
        Initialise();
    }
    PlayerAircraft* Create(const SimpleBattleUnitParam& p) {
        param = p;
        return show->CreatePlayer(param);
    }
    SimpleBattleUnitParam param;
};

// The initialisation was started twice (the show's own start routine and the test): it ran once, with one
// entry per emitting part and the preview's updaters in the shot timer once.
TEST_F(SimpleBattleInitializerTest, TheInitialisationRunsOnceForTwoCallers) {
    EXPECT_EQ(show->emittingPresetDic.size(), 13u);
    EXPECT_EQ(show->emitAttrDic.size(), 13u);
    EXPECT_EQ(show->battleAttrDic.size(), 13u);
    EXPECT_EQ(GameTimer::instance()->pairCount(), 1);
    engine::Coroutine again = show->StartCoroutine(show->InitAsync());
    show->Initialize();
    Step(3);
    EXPECT_FALSE(again.IsRunning());
    EXPECT_FALSE(show->isInitializing());
    EXPECT_EQ(GameTimer::instance()->pairCount(), 1);
}

// The content's show setting: unit and skill attributes under the fighter's Inherent source, the preset of
// the main part, a left drone from a six-entry template list (no right drone, no armour), the pet group of
// the pet skill and the barrage as an active skill.
TEST_F(SimpleBattleInitializerTest, TheFighterIsAssembledFromItsPreset) {
    const FighterShowSetting* setting = FighterShowController::LoadSetting("Show_player02");
    ASSERT_NE(setting, nullptr);
    PlayerAircraft* fighter = Create(setting->playerParam);
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->GetCurState(), BattleUnit::State::Normal);
    EXPECT_EQ(show->battleAttr.hpMAX, 1200);
    EXPECT_EQ(show->battleAttr.atk, 130);  // 110 of the preset and 20 of the battle-start skill
    std::vector<const BattleAttr*> inherent;
    fighter->battleAttrColl().GetAttrs(kInherent, inherent);
    ASSERT_EQ(inherent.size(), 1u);
    EXPECT_EQ(inherent[0], &show->battleAttr);
    EXPECT_EQ(fighter->hp(), fighter->hpMAX());
    EXPECT_EQ(show->battleAttrDic[EmittingPartType::Main].atk, 10);
    EXPECT_EQ(show->emittingPresetDic[EmittingPartType::Main], "SingleWay");
    EXPECT_NE(fighter->GetEmittingPreset(EmittingPartType::Main), nullptr);
    EXPECT_NE(fighter->uav_Left(), nullptr);
    EXPECT_EQ(fighter->uav_Right(), nullptr);
    EXPECT_EQ(fighter->armorCount(), 0);
    ASSERT_EQ(show->petDatas().size(), 1u);
    const PetData& pets = *show->petDatas()[0];
    EXPECT_EQ(pets.uniqueId, 77);
    EXPECT_EQ(pets.count, 2);
    EXPECT_EQ(pets.renewCd, 3);
    EXPECT_EQ(pets.unitRes, "SamplePet");
    EXPECT_EQ(pets.battleAttr.hpMAX, 999);
    EXPECT_EQ(pets.battleAttr.atk, 1);
    EXPECT_TRUE(fighter->HasPet(77));
    ASSERT_EQ(fighter->activeSkills().size(), 1u);
    const InternalSkillData& barrage = *fighter->activeSkills()[0];
    EXPECT_EQ(barrage.skillIdFlags, static_cast<int32_t>(InternalSkillId::Danmaku));
    EXPECT_FLOAT_EQ(barrage.cd, 8.0f);
    EXPECT_EQ(barrage.activeIcon, "jn_img1");
    ASSERT_EQ(barrage.emittingPresetItems.size(), 1u);
    EXPECT_NE(barrage.emittingPresetItems[0].emittingPresetObj, nullptr);
    // The battle runs by itself: the fighter keeps its place in the preview for a second of frames.
    Step(60);
    EXPECT_TRUE(battle->unitManager()->Contains(fighter));
}

// A pet skill without "petCount" builds a group of none; of two skills granting one id the later in the
// list wins, the list being walked from its end.
TEST_F(SimpleBattleInitializerTest, PetSkillsBuildOneGroupPerIdTheLaterSkillWinning) {
    PlayerAircraft* fighter =
        Create(Param(R"({"prefabName": "player02", "extraSkills": [)" + PetSkill(5, "SampleDrone", 3) + ", " +
                     PetSkill(5, "SamplePet", 2) + ", " + PetSkill(6, "SamplePet", -1) + "]}"));
    ASSERT_NE(fighter, nullptr);
    ASSERT_EQ(show->petDatas().size(), 2u);
    EXPECT_EQ(show->petDatas()[0]->uniqueId, 6);
    EXPECT_EQ(show->petDatas()[0]->count, 0);
    EXPECT_EQ(show->petDatas()[1]->uniqueId, 5);
    EXPECT_EQ(show->petDatas()[1]->unitRes, "SamplePet");
    EXPECT_EQ(show->petDatas()[1]->duration, 4);
    EXPECT_EQ(fighter->petControllers().size(), 2u);
}

// Assist skills take the built-in presets: the hornet builds a group of 8 unhittable, harmless pets at
// battle start; the banshee adds its blood record (not enabled) before its berserker record; the phantom
// one record with its own cool-down and unit; an id without a preset leaves the fighter without one.
TEST_F(SimpleBattleInitializerTest, AssistSkillsComeFromTheBuiltInPresets) {
    PlayerAircraft* fighter = Create(Param(R"({"prefabName": "player02", "extraSkills": [
        {"trigger": 1, "type": [3], "assistConfigId": 2},
        {"trigger": 2, "type": [3], "assistConfigId": 4, "skillCD": 9},
        {"trigger": 2, "type": [3], "assistConfigId": 5, "duration": 7}]})"));
    ASSERT_NE(fighter, nullptr);
    ASSERT_EQ(show->petDatas().size(), 1u);
    const PetData& hornets = *show->petDatas()[0];
    EXPECT_EQ(hornets.type, PetType::Hornet);
    EXPECT_EQ(hornets.uniqueId, 2);
    EXPECT_EQ(hornets.count, 8);
    EXPECT_EQ(hornets.unitRes, "HornetPet");
    EXPECT_EQ(hornets.battleAttr.hpMAX, 999);
    EXPECT_EQ(hornets.battleAttr.atk, 0);

    const auto& skills = fighter->activeSkills();
    ASSERT_EQ(skills.size(), 3u);
    EXPECT_EQ(skills[0]->skillIdFlags, static_cast<int32_t>(InternalSkillId::BloodSucker));
    EXPECT_FALSE(skills[0]->enabled);
    EXPECT_FLOAT_EQ(skills[0]->cd, 1.0f);
    EXPECT_EQ(skills[1]->skillIdFlags, static_cast<int32_t>(InternalSkillId::Berserker));
    EXPECT_TRUE(skills[1]->enabled);
    EXPECT_FLOAT_EQ(skills[1]->cd, 1.0f);
    EXPECT_EQ(skills[1]->activeIcon, "");
    EXPECT_EQ(skills[0]->uniqueId, skills[1]->uniqueId + 1);
    EXPECT_EQ(skills[2]->skillIdFlags, static_cast<int32_t>(InternalSkillId::Phantom));
    EXPECT_FLOAT_EQ(skills[2]->cd, 60.0f);
    EXPECT_FLOAT_EQ(skills[2]->duration, 7.0f);
    EXPECT_EQ(skills[2]->unitRes, "player07_1");
    EXPECT_NE(fighter->InherentAssistSkillConfigAs<PhantomSkillConfig>(), nullptr);

    show->Clear();
    fighter = Create(Param(
        R"({"prefabName": "player02", "extraSkills": [{"trigger": 1, "type": [3], "assistConfigId": 3}]})"));
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->InherentAssistSkillConfigAs<AssistSkillConfig>(), nullptr);
    EXPECT_TRUE(show->petDatas().empty());
}

// A controller standing in for the hornet formation: what its group and configuration are.
class HornetStandIn : public actors_test::RecordingPet {
public:
    void Init(PlayerAircraft* o, const PetData* d, const void* c) override {
        RecordingPet::Init(o, d, c);
        data = d;
        config = static_cast<const PetConfig*>(c);
        id = d->uniqueId;
    }
    const PetData* data = nullptr;
    const PetConfig* config = nullptr;
};

// The hornet group's controller is handed the group and the preset's configuration, both alive while the
// fighter holds the controller, and a second battle-start hornet skill adds no second group.
TEST_F(SimpleBattleInitializerTest, TheHornetControllerGetsItsGroupAndThePresetsConfiguration) {
    std::vector<HornetStandIn*> made;
    PetControllerFactory::SetMaker([&made](int32_t petType) -> std::unique_ptr<IPetController> {
        if (petType != static_cast<int32_t>(PetType::Hornet)) return nullptr;
        auto pet = std::make_unique<HornetStandIn>();
        made.push_back(pet.get());
        return pet;
    });
    PlayerAircraft* fighter = Create(Param(R"({"prefabName": "player02", "extraSkills": [
        {"trigger": 1, "type": [3], "assistConfigId": 2}, {"trigger": 1, "type": [3], "assistConfigId": 2}]})"));
    RegisterPetControllers();
    ASSERT_NE(fighter, nullptr);
    ASSERT_EQ(made.size(), 1u);
    ASSERT_NE(made[0]->data, nullptr);
    EXPECT_EQ(made[0]->data->count, 8);
    EXPECT_EQ(made[0]->data->type, PetType::Hornet);
    ASSERT_NE(made[0]->config, nullptr);
    EXPECT_EQ(made[0]->config->uniqueId, 2);
    EXPECT_FLOAT_EQ(made[0]->config->lockDist, 1.5f);
    const auto& heard = made[0]->lines;
    EXPECT_NE(std::find(heard.begin(), heard.end(), "ready"), heard.end());
    EXPECT_TRUE(fighter->HasPet(2));
    show->Clear();
}

// A released transform rebuilds the fighter for its form: the Inherent totals are those of one set-up, the
// buff ids are collected once, the pets are made again and the active skills stay.
TEST_F(SimpleBattleInitializerTest, ATransformRebuildsTheFighterWithoutDoublingItsSets) {
    show->playerUseTransform = true;
    PlayerAircraft* fighter =
        Create(Param(R"({"prefabName": "player02", "unitBattleAttr": {"hpMAX": 500, "atk": 50},
        "extraSkills": [)" +
                     PetSkill(8, "SamplePet", 1) + R"(,
        {"trigger": 1, "type": [9], "battleBuffs": [1], "battleBuffTarget": 0},
        {"trigger": 2, "type": [6], "skillCD": 5}]})"));
    ASSERT_NE(fighter, nullptr);
    ASSERT_EQ(fighter->activeSkills().size(), 1u);
    InternalSkillData* transform = fighter->activeSkills()[0];
    EXPECT_EQ(transform->skillIdFlags, static_cast<int32_t>(InternalSkillId::Transform));
    const int64_t hpMax = BattleExtensions::GetBattleAttr(*fighter).hpMAX;
    EXPECT_EQ(show->fighterEntityBuffs, (std::vector<int32_t>{1}));

    fighter->SetCurrForm(2);
    fighter->onActiveSkillReleased().Invoke(transform);
    EXPECT_EQ(show->usedEquipData.fighterForm, 2);
    EXPECT_EQ(BattleExtensions::GetBattleAttr(*fighter).hpMAX, hpMax);
    EXPECT_EQ(show->fighterEntityBuffs, (std::vector<int32_t>{1}));
    ASSERT_EQ(show->petDatas().size(), 1u);
    EXPECT_EQ(fighter->petControllers().size(), 1u);
    EXPECT_EQ(fighter->activeSkills().size(), 1u);

    // Without the show's permission the same skill is no transform.
    show->Clear();
    fighter = Create(Param(R"({"prefabName": "player02", "extraSkills": [{"trigger": 2, "type": [6]}]})"));
    ASSERT_NE(fighter, nullptr);
    EXPECT_TRUE(fighter->activeSkills().empty());
}

// Enemies spawn where their viewport point's sight line meets their plane, join the unit manager with the
// preset's attributes on full HP, follow their AI; one that does not fire is stopped; a missing template
// is skipped with the red line.
TEST_F(SimpleBattleInitializerTest, EnemiesSpawnOnTheirPlaneAndFollowTheirPreset) {
    std::vector<SimpleBattleUnitParam> enemies = {
        Param(R"({"prefabName": "SampleEnemy", "generateViewPos": [0.5, 0.5], "generatePosY": 0,
                  "unitBattleAttr": {"hpMAX": 400}, "autoFire": false})"),
        Param(R"({"prefabName": "NoSuchUnit"})"),
        Param(R"({"prefabName": "SampleEnemy", "walkPathName": "Paths/sample_walk"})")};
    show->CreateEnemies(enemies);
    ASSERT_EQ(show->enemyUnits.size(), 2u);
    BattleUnit* first = show->enemyUnits[0].get();
    engine::Camera* camera = battle->mainCamera();
    engine::Ray centre = camera->ViewportPointToRay(engine::Vector3(0.5f, 0.5f, 0.0f));
    float enter = 0.0f;
    ASSERT_TRUE(engine::Plane(engine::Vector3::up(), 0.0f).Raycast(centre, enter));
    EXPECT_NEAR((first->transform()->position() - centre.GetPoint(enter)).magnitude(), 0.0f, 1e-3f);
    EXPECT_FALSE(first->shootingAllowed());
    EXPECT_EQ(first->GetCurState(), BattleUnit::State::Pose);
    EXPECT_NE(first->AI(), nullptr);
    EXPECT_EQ(first->curEntity()->hpMAX, 500);  // the preview's row of 100 and the preset's 400
    EXPECT_EQ(first->curEntity()->hp, 500);
    EXPECT_TRUE(show->enemyUnits[1]->shootingAllowed());
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "Empty unit"));
}

// Clearing between showings leaves no fighter, no enemy and no pooled unit, bullet or effect; the next
// showing loads its templates again.
TEST_F(SimpleBattleInitializerTest, ClearingEmptiesThePoolsAndTheNextShowingStartsAfresh) {
    const FighterShowSetting* setting = FighterShowController::LoadSetting("Show_player02");
    ASSERT_NE(setting, nullptr);
    ASSERT_NE(Create(setting->playerParam), nullptr);
    show->CreateEnemies(setting->enemyParams);
    Step(30);
    show->Clear();
    EXPECT_EQ(show->player.get(), nullptr);
    EXPECT_TRUE(show->enemyUnits.empty());
    EXPECT_EQ(show->currPlayerParam, nullptr);
    EXPECT_FALSE(show->playerUseTransform);
    EXPECT_TRUE(battle->unitManager()->curUnitList().empty());
    auto* enemy = Veltrane::ResourceManager::LoadAsset<engine::GameObject>("BattleUnits/SampleEnemy");
    auto* bullet = Veltrane::ResourceManager::LoadAsset<engine::GameObject>("BattleBullets/SampleBullet");
    EXPECT_EQ(battle->unitPool()->GetActiveObjectCount(enemy), 0);
    EXPECT_EQ(battle->bulletPool()->GetActiveObjectCount(bullet), 0);
    Step();
    PlayerAircraft* again = Create(setting->playerParam);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(battle->player(), again);
}

}  // namespace
