/*
 * Drives the set-up calls of UserAttrsData with in-memory tables and a fake asset layer, then
 * reads the outcome back from the fighter. The fixture loads the tables and registers the pet
 * prefab; a test next fills the stub models for equipment, fighter, suit and cards, calls a set-up
 * method and checks presets, add-ons, pets, skills or buffs. Many tests make the same call twice,
 * so that anything left over from the first run shows up in the counts. The last part swaps the
 * fake layer for the sample content and runs the same set-up on a prefab fighter, once through
 * record->InitPlayer.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "UserAttrsDataTestSupport.h"
#include "battle/actors/BattlePet.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/actors/HornetPetController.h"
#include "battle/actors/PetData.h"
#include "battle/actors/StandardPetController.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/EmittingSystem.h"
#include "config/FighterConfig.h"
#include "foundation/ResourceManager.h"
#include "stage/UserAttrsData.h"

namespace stage_test {
namespace {

using Veltrane::Data::UserAttrsData;
using PlaceId = QVConfig::EquipData::PlaceId;

// Fills the table arguments that these tests do not need: valid JSON with no rows.
constexpr const char* kEmpty = R"({"array": []})";
// Ids 1 and 2 carry types 2 and 1, so code that mixed up id and type would pick the wrong row.
// Skills reach these rows through assistConfigId, cards through assistIds.
constexpr const char* kAssists = R"({"array": [
    {"id": 1, "type": 2, "config": {"uniqueId": 9, "petRes": "hornet"}},
    {"id": 2, "type": 1, "config": {"bulletCount": 3, "bulletRes": "sat_bullet"}},
    {"id": 4, "type": 4, "config": {"transformCd": 3}},
    {"id": 5, "type": 5, "config": {"phantomDuration": 12, "phantomCd": 20}}
]})";
// Reached through component 503, whose ultimateSkillId is 1.
constexpr const char* kUltimates = R"({"array": [{"id": 1, "duration": 5, "pointLimit": 100}]})";
// Each unitNames list holds a single name, which is enough for the left drone but not for the
// right one.
constexpr const char* kComps = R"({"array": [
    {"id": 501, "compType": 4, "unitRes": [{"fighterId": 1, "unitNames": ["drone"]}]},
    {"id": 502, "compType": 5, "unitRes": [{"fighterId": 1, "unitNames": ["armor"]}],
     "requiredRes": [{"key": "satBulletRes", "resName": "sat_bullet"}]},
    {"id": 503, "compType": 6, "ultimateSkillId": 1}
]})";

// Presets by address, made on first request and kept for the test.
class PresetLayer : public Veltrane::IAssetLayer {
public:
    // operator[] inserts an empty slot for a new address and the null check fills it, so repeated
    // loads of one address give the same pointer and tests can compare by identity. When accept is
    // set, its return value is handed on in place of the preset.
    engine::Object* LoadAsset(std::string_view key, const Acceptor& accept, std::string_view) override {
        auto& p = presets[std::string(key)];
        if (!p) p = std::make_unique<EmittingSystemPreset>();
        return accept ? accept(p.get()) : p.get();
    }
    // Does nothing, so a preset pointer that a test compares stays valid after an unload.
    void UnloadAsset(const engine::Object*) override {}
    engine::Sprite* LoadSpriteFromAtlas(std::string_view, std::string_view) override { return nullptr; }
    bool ContainsKey(std::string_view key) override { return presets.contains(std::string(key)); }
    // Takes the bare preset name and adds the folder that the loaded address carries. A name not
    // loaded so far gives null and leaves an empty slot, which a later LoadAsset fills.
    EmittingSystemPreset* Get(const std::string& name) { return presets["DanmakuData/" + name].get(); }

    // Owns the presets. The unique_ptr keeps each address stable while the map grows, and the
    // pointers handed out live as long as the layer.
    std::map<std::string, std::unique_ptr<EmittingSystemPreset>> presets;
};

// Sets only the trigger and the type list; a test fills in whatever else its skill type reads. It
// is shared because the models' extraSkills lists hold shared pointers.
std::shared_ptr<BattleExtraSkill> Skill(SkillTrigger trigger, std::vector<int32_t> types) {
    auto s = std::make_shared<BattleExtraSkill>();
    s->trigger = static_cast<int32_t>(trigger);
    s->type = std::move(types);
    return s;
}

// Fills only the key and the integer side of the pair. A string value, such as petUnitRes, has to
// be built by hand.
KeyVariantPair Int(const std::string& key, int32_t v) {
    KeyVariantPair p;
    p.key = key;
    p.intVal = v;
    return p;
}

class UserAttrsDataSetupTest : public AttrsTest {
protected:
    void SetUp() override {
        AttrsTest::SetUp();
        layer = std::make_shared<PresetLayer>();
        // The asset layer is set on the ResourceManager class itself, not on an object of this
        // fixture, so a later SetAssetLayer call replaces this one, as SampleFighter does.
        Veltrane::ResourceManager::SetAssetLayer(layer);
        battleConfig.SkillConfFromJson(kEmpty, kEmpty, kEmpty, kAssists);
        battleConfig.UltimateSkillFromJson(kUltimates);
        equipConfig.FromJson(kComps, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty);
        // The prefab name must match the petUnitRes value that the start pet test puts in its
        // skill.
        units->RegisterPrefab(actors_test::Template<BattlePet>("pet", 1)->gameObject());
        RegisterPetControllers();
    }
    // Puts a component in a place, replacing what was worn there. The definition is looked up in
    // equipConfig, so the tables must be loaded first, which SetUp does.
    void Wear(PlaceId place, int32_t compId) {
        QVConfig::EquipData::CompEntity e;
        e.compId = compId;
        e.ownerDef = equipConfig.GetCompDef(compId);
        equipModel.entities[static_cast<int32_t>(place)] = e;
    }

    std::shared_ptr<PresetLayer> layer;
};

TEST_F(UserAttrsDataSetupTest, PresetsAreTheEquipmentsThenTheFightersTheSuitsAndTheCardsLast) {
    // Main is named by all four sources and must end with the card's preset. Missile is named by
    // equipment and fighter and must end with the fighter's, while Sub keeps the equipment's
    // because no later source names it.
    equipModel.presets = {{EmittingPartType::Main, "equip_main"},
                          {EmittingPartType::Sub, "equip_sub"},
                          {EmittingPartType::Missile, "equip_missile"}};
    fighterModel.presets = {{EmittingPartType::Main, "fighter_main"},
                            {EmittingPartType::Missile, "fighter_missile"}};
    suitModel.presets = {{EmittingPartType::Main, "suit_main"}};
    skills.presets = {{EmittingPartType::Main, "card_main"}};
    fighter->SetEmittingPreset(EmittingPartType::Assist, layer->Get("old"));  // cleared: nothing names it
    attrs().SetupEmittingPresets();
    EXPECT_EQ(fighter->GetEmittingPreset(EmittingPartType::Main), layer->Get("card_main"));
    EXPECT_EQ(fighter->GetEmittingPreset(EmittingPartType::Sub), layer->Get("equip_sub"));
    EXPECT_EQ(fighter->GetEmittingPreset(EmittingPartType::Missile), layer->Get("fighter_missile"));
    EXPECT_EQ(fighter->GetEmittingPreset(EmittingPartType::Assist), nullptr);
    // The dictionary keeps its 13 slots although only three parts are given a preset name here.
    EXPECT_EQ(attrs().emittingPresetDic.size(), 13u);
    EXPECT_EQ(UserAttrsData::LoadEmittingPreset(""), nullptr);
}

TEST_F(UserAttrsDataSetupTest, DronesNeedEnoughNamesAndASatelliteArmourGetsItsRing) {
    Wear(PlaceId::UAV_L, 501);
    Wear(PlaceId::UAV_R, 501);  // one name: no right drone
    Wear(PlaceId::Armor, 502);
    // These figures sit on the equipment model and reach the ring through the equipment layer, so
    // SetUnitAttrs(EQUIP) runs before the add-ons are set up.
    equipModel.armor.types = ArmorType::Satellite;
    equipModel.armor.satBulletCount = 4;
    equipModel.armor.satSize = 2.0f;
    equipModel.armor.satRotSpeed = 90.0f;
    equipModel.armor.satBulletRenewCd = 6.0f;
    attrs().SetUnitAttrs(UserAttrsData::EQUIP);
    attrs().SetupEmittingPresets();
    attrs().SetupEmittingPresets();  // a repeat replaces, never adds
    EXPECT_NE(fighter->uav_Left(), nullptr);
    EXPECT_EQ(fighter->uav_Right(), nullptr);
    ASSERT_EQ(fighter->armorCount(), 1);
    auto* ring = dynamic_cast<ArmorSatellite*>(fighter->GetArmorUnit(0));
    ASSERT_NE(ring, nullptr);
    // The bullet's name comes from the satBulletRes entry in component 502's requiredRes, not from
    // the figures on the model.
    EXPECT_EQ(ring->bulletResName(), "sat_bullet");
    EXPECT_EQ(ring->m_BulletCount, 4);
    EXPECT_FLOAT_EQ(ring->m_Size, 2.0f);
    EXPECT_FLOAT_EQ(ring->m_Speed, 90.0f);
    EXPECT_FLOAT_EQ(ring->m_BulletRenewCd, 6.0f);

    // The worn components stay as they were, so the stage kind alone decides: the set-up takes off
    // the earlier drone and ring and adds none.
    SetKind(Kind::Other);  // no add-ons in other stage types
    attrs().SetupEmittingPresets();
    EXPECT_EQ(fighter->uav_Left(), nullptr);
    EXPECT_EQ(fighter->armorCount(), 0);
}

TEST_F(UserAttrsDataSetupTest, StartPetsComeFromTheFightersBattleStartSkillsOncePerGroup) {
    auto pets = Skill(SkillTrigger::BattleStart, {static_cast<int32_t>(BattleSkillType::Pet)});
    pets->duration = 10;
    pets->reqVars = {Int("uniqueId", 301), Int("petType", 1), Int("petCount", 2), Int("petRenewCd", 5)};
    KeyVariantPair res;
    res.key = "petUnitRes";
    res.stringVal = "pet";
    pets->reqVars.push_back(res);
    // A copy is a different object with the same uniqueId 301, so the duplicate has to be
    // recognised by its id and not by its pointer.
    auto again = std::make_shared<BattleExtraSkill>(*pets);  // the same group twice: one is set up
    // This skill carries no pet values of its own: assistConfigId 1 leads to the hornet row, which
    // supplies uniqueId 9 and the unit name.
    auto hornet = Skill(SkillTrigger::BattleStart, {static_cast<int32_t>(BattleSkillType::Assist)});
    hornet->assistConfigId = 1;
    auto active = Skill(SkillTrigger::Active, {static_cast<int32_t>(BattleSkillType::Pet)});
    // Walking from the back, active is passed over for its trigger, hornet makes group 9, again
    // makes group 301, and pets finds 301 already present. That leaves two groups, and the second
    // set-up call must not raise the number.
    fighterModel.extraSkills = {pets, again, hornet, active};
    fighter->SetState(BattleUnit::State::Normal);
    attrs().SetupEmittingPresets();
    attrs().SetupEmittingPresets();
    // Visited last to first: the hornet group, then the standard one.
    ASSERT_EQ(fighter->petControllers().size(), 2u);
    EXPECT_TRUE(fighter->HasPet(301));
    EXPECT_TRUE(fighter->HasPet(9));
    auto* hornetGroup = dynamic_cast<HornetPetController*>(fighter->petControllers()[0].get());
    ASSERT_NE(hornetGroup, nullptr);
    EXPECT_EQ(hornetGroup->currState(), HornetPetController::State::Ready);
    auto* group = dynamic_cast<StandardPetController*>(fighter->petControllers()[1].get());
    ASSERT_NE(group, nullptr);
    // Two units because petCount is 2.
    EXPECT_EQ(group->petUnits().size(), 2u);
    EXPECT_TRUE(group->isDisplaying());  // put into its ready state
    // Visited last to first: the hornet group's record, then the standard one.
    ASSERT_EQ(attrs().petDatas().size(), 2u);
    EXPECT_EQ(attrs().petDatas()[0]->type, PetType::Hornet);
    EXPECT_EQ(attrs().petDatas()[0]->uniqueId, 9);
    EXPECT_EQ(attrs().petDatas()[0]->unitRes, "hornet");
    const PetData& data = *attrs().petDatas()[1];
    EXPECT_EQ(data.uniqueId, 301);
    // The duration comes from the skill's own field, while the renewal time of 5 comes from
    // petRenewCd in reqVars.
    EXPECT_EQ(data.duration, 10);
    EXPECT_EQ(data.renewCd, 5);
    // The skill names neither an HP maximum nor an attack, yet the record must hold exactly these
    // two values.
    EXPECT_EQ(data.battleAttr.hpMAX, 999);
    EXPECT_EQ(data.battleAttr.atk, 0);
    // The hornet configuration became the fighter's assist skill.
    EXPECT_NE(fighter->InherentAssistSkillConfigAs<PetConfig>(), nullptr);
}

TEST_F(UserAttrsDataSetupTest, ActiveSkillsByTypeInTheFightersThenTheSuitsOrder) {
    auto transform = Skill(SkillTrigger::Active, {static_cast<int32_t>(BattleSkillType::Transform)});
    transform->skillCD = 20;
    transform->duration = 8;
    transform->skillIcons = {"on", "off"};
    auto satellite = Skill(SkillTrigger::Active, {static_cast<int32_t>(BattleSkillType::Assist)});
    satellite->assistConfigId = 2;
    auto banshee = Skill(SkillTrigger::Active, {static_cast<int32_t>(BattleSkillType::Assist)});
    banshee->assistConfigId = 4;
    auto phantom = Skill(SkillTrigger::Active, {static_cast<int32_t>(BattleSkillType::Assist)});
    phantom->assistConfigId = 5;
    auto danmaku = Skill(SkillTrigger::Active, {static_cast<int32_t>(BattleSkillType::Danmaku)});
    danmaku->emittingPart = {10};
    danmaku->emittingPreset = {"burst"};
    // Five skills go in and five entries come out, but not one for one. Transform gives one,
    // satellite none, banshee two, phantom one and danmaku one, with the fighter's skills ahead of
    // the suit's.
    fighterModel.extraSkills = {transform, satellite, banshee};
    suitModel.extraSkills = {phantom, danmaku};
    attrs().SetupActiveSkills();
    const auto& list = fighter->activeSkills();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0]->skillIdFlags, 128);
    // Transform takes its cooldown and duration from the skill itself, and its two icons in the
    // order active, then inactive.
    EXPECT_FLOAT_EQ(list[0]->cd, 20.0f);
    EXPECT_FLOAT_EQ(list[0]->duration, 8.0f);
    EXPECT_EQ(list[0]->activeIcon, "on");
    EXPECT_EQ(list[0]->deactiveIcon, "off");
    EXPECT_EQ(list[1]->skillIdFlags, 8);  // the banshee's blood form first, disabled
    EXPECT_FALSE(list[1]->enabled);
    EXPECT_EQ(list[2]->skillIdFlags, 16);
    EXPECT_TRUE(list[2]->enabled);
    // Comes from transformCd in assist row 4; the skill itself sets no cooldown.
    EXPECT_FLOAT_EQ(list[2]->cd, 3.0f);
    // This icon name is in none of the test's tables or skills, so the set-up code has to supply
    // it. The same holds for the phantom's unit name below.
    EXPECT_EQ(list[2]->activeIcon, "jn_img7");
    EXPECT_EQ(list[3]->skillIdFlags, 32);
    // Phantom reads both times from assist row 5: phantomDuration 12 and phantomCd 20.
    EXPECT_FLOAT_EQ(list[3]->duration, 12.0f);
    EXPECT_FLOAT_EQ(list[3]->cd, 20.0f);
    EXPECT_EQ(list[3]->unitRes, "player07_1");
    EXPECT_EQ(list[4]->skillIdFlags, 64);
    // One part paired with one preset name gives one item, and its preset is the very object the
    // asset layer made.
    ASSERT_EQ(list[4]->emittingPresetItems.size(), 1u);
    EXPECT_EQ(list[4]->emittingPresetItems[0].emittingPresetObj.get(), layer->Get("burst"));
    // Neighbouring entries must not share an id, notably the two forms that come from the one
    // banshee skill.
    for (size_t i = 1; i < list.size(); ++i) EXPECT_NE(list[i]->uniqueId, list[i - 1]->uniqueId);

    // The debug cooldown overrides both sources of a cooldown: the transform's 20 from its skill
    // and the banshee's 3 from its table row both become 5.
    record->debugSkillCd = 5;
    attrs().SetupActiveSkills();  // replaces the set
    ASSERT_EQ(fighter->activeSkills().size(), 5u);
    for (const InternalSkillData* s : fighter->activeSkills()) EXPECT_FLOAT_EQ(s->cd, 5.0f);
    attrs().SetupActiveSkill(nullptr, true);
    // The temporary skill lives until the end of the full expression, so the raw pointer stays
    // valid during the call. The count must stay at 5 after this and after the null before it.
    attrs().SetupActiveSkill(Skill(SkillTrigger::BattleStart, {6}).get(), true);  // not an active skill
    EXPECT_EQ(fighter->activeSkills().size(), 5u);
}

TEST_F(UserAttrsDataSetupTest, CardsGrantTheSatelliteExtensionOnce) {
    // Id 1 is the hornet row, 99 has no row and 2 is the satellite row listed twice. With the
    // set-up also called twice, exactly one extension may result.
    skills.assistIds = {1, 2, 99, 2};
    attrs().SetUnitAttrs(UserAttrsData::BATTLING_SKILL);
    attrs().SetupAssistSkills();
    attrs().SetupAssistSkills();
    EXPECT_EQ(fighter->extensionCount(), 1);
    EXPECT_NE(fighter->FetchSatellite(), nullptr);
}

TEST_F(UserAttrsDataSetupTest, TheUltimateSkillComesFromItsPlaceAndIsAlwaysAnnounced) {
    Wear(PlaceId::UltimateSkill, 503);
    attrs().SetUltimateSkillData();
    ASSERT_NE(attrs().ultimateSkillData(), nullptr);
    EXPECT_EQ(attrs().ultimateSkillData()->def.pointLimit, 100);
    EXPECT_FLOAT_EQ(attrs().ultimateSkillData()->duration, 5.0f);
    // Component 503 is still worn, so the null result comes from the stage kind and not from an
    // empty place.
    SetKind(Kind::WorldBoss);
    attrs().SetUltimateSkillData();
    EXPECT_EQ(attrs().ultimateSkillData(), nullptr);
    SetKind(Kind::Infinite);  // no pick yet
    UseChoice();
    attrs().SetUltimateSkillData();
    EXPECT_EQ(attrs().ultimateSkillData(), nullptr);
    // Three calls raise three events, two of them with null, so a listener also hears when there
    // is no ultimate skill.
    ASSERT_EQ(ultimateEvents.size(), 3u);
    EXPECT_NE(ultimateEvents[0], nullptr);
    EXPECT_EQ(ultimateEvents[1], nullptr);
    EXPECT_EQ(ultimateEvents[2], nullptr);
}

TEST_F(UserAttrsDataSetupTest, StartBuffsAreCollectedFromTheEquipmentThenTheFighter) {
    // Drops the calls logged so far, so that the comparison covers SetBuffs alone.
    log.clear();
    attrs().SetBuffs();
    EXPECT_EQ(log, (CallLog{"equip.buffs", "fighter.buffs"}));
    // Equipment's 11 goes in ahead of the fighter's 21, while 23 must land in the pet list only.
    // Buffs for emitting parts are kept apart by source and then by part.
    EXPECT_EQ(attrs().toUnitBuffs, (std::vector<int32_t>{11, 21}));
    EXPECT_EQ(attrs().toPetBuffs, (std::vector<int32_t>{23}));
    EXPECT_EQ(attrs().equipESBuffDic[EmittingPartType::Main], (std::vector<int32_t>{12}));
    EXPECT_EQ(attrs().fighterESBuffDic[EmittingPartType::Sub], (std::vector<int32_t>{22}));
}

}  // namespace
}  // namespace stage_test

namespace stage_test {
namespace {

// Takes the table name without its extension. If the file cannot be opened, nothing is copied and
// the result is an empty string, so a wrong name shows up only when the text is used.
std::string ReadContent(const std::string& table) {
    std::ifstream in(battle_test::SourceDir() + "/content/Config_QUILLON/" + table + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SampleFighterTest : public UserAttrsDataSetupTest {
protected:
    // The sample fighter landed from the content, with the sample tables' escort wing as its start skill.
    PlayerAircraft* SampleFighter() {
        fighters.FromJson(ReadContent("fighter_def"), ReadContent("fighter_extra_attr"),
                          ReadContent("fighter_extra_skill"), ReadContent("fighter_rarity_def"));
        // A null result here or from GetByName makes the function return null, which its callers
        // catch with ASSERT_NE before they use the fighter.
        auto wing = fighters.GetExtraSkill(204);
        if (!wing) return nullptr;
        // The cast drops const because the model's list takes non-const pointers. The object is
        // still the one the config handed out, not a copy.
        fighterModel.extraSkills = {std::const_pointer_cast<BattleExtraSkill>(wing)};
        // Replaces the fake layer before the prefab is registered by name, so that Fighter_1 is
        // looked up in the sample catalog.
        Veltrane::ResourceManager::SetAssetLayer(std::make_shared<battle_test::CatalogLayer>());
        units->RegisterPrefab("Fighter_1");
        auto* sample = dynamic_cast<PlayerAircraft*>(units->GetByName("Fighter_1"));
        if (sample == nullptr) return nullptr;
        sample->Ready();
        sample->Init(&proxy, &host, &objects, &effects);
        sample->InitProperties(BattleObjectId(1, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                               BattleUnitProperty(0, 0, false));
        sample->SetState(BattleUnit::State::Normal);
        return sample;
    }
    Veltrane::Data::FighterConfig fighters;
};

// The escort wing is a standard pet group: one pet on each of the fighter's two anchors, shown 10 s and
// hidden 5 s in turn.
TEST_F(SampleFighterTest, TheEscortWingTakesItsAnchorsAndComesAndGoes) {
    PlayerAircraft* sample = SampleFighter();
    ASSERT_NE(sample, nullptr);
    // Set before the set-up call so that the pets go to the sample fighter rather than to the
    // fixture's own.
    record->currPlayer = sample;
    attrs().SetupEmittingPresets();
    ASSERT_TRUE(sample->HasPet(301));
    auto* group = dynamic_cast<StandardPetController*>(sample->petControllers()[0].get());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->petUnits().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(group->petAnchors()[static_cast<size_t>(i)].get(), sample->GetPetAnchor(i));
        EXPECT_NE(dynamic_cast<BattlePet*>(group->petUnits()[static_cast<size_t>(i)].get()), nullptr);
    }
    EXPECT_TRUE(group->isDisplaying());
    // 40 steps of 0.25 make 10 s and 20 steps make 5 s. A quarter is exact in binary, so the sums
    // reach the switching times without rounding error.
    for (int i = 0; i < 40; ++i) sample->UpdatePetControllers(0.25f);  // 10 s shown
    EXPECT_FALSE(group->isDisplaying());
    for (int i = 0; i < 20; ++i) sample->UpdatePetControllers(0.25f);  // 5 s hidden
    EXPECT_TRUE(group->isDisplaying());
    sample->ClearAllPets();
}

// The battle data's player set-up over these layers puts every layer on the fighter and its parts and
// gives it its add-ons and pets.
TEST_F(SampleFighterTest, InitPlayerBuildsTheLayersAndTheLoadoutOnTheSampleFighter) {
    PlayerAircraft* sample = SampleFighter();
    ASSERT_NE(sample, nullptr);
    fighterModel.esAtk = 7;
    Wear(PlaceId::UAV_L, 501);
    Wear(PlaceId::Armor, 502);
    // Both totals are read before InitPlayer, so the checks measure only what the layers add and
    // do not depend on the sample fighter's own figures.
    const int32_t unitBefore = BattleExtensions::GetBattleAttr(*sample).atk;
    const int32_t mainBefore = sample->GetESBattleAttr(EmittingPartType::Main)->atk;
    record->InitPlayer(sample);
    // Fighter 1, talent 2, equipment 4, gems 8, pilot 32, suit 64; no skill selector in this record.
    EXPECT_EQ(BattleExtensions::GetBattleAttr(*sample).atk - unitBefore, 111);
    // 7 is the fighter's esAtk set above and 3 is the gem's share on the main gun.
    EXPECT_EQ(sample->GetESBattleAttr(EmittingPartType::Main)->atk - mainBefore, 7 + 3);
    EXPECT_NE(sample->uav_Left(), nullptr);
    EXPECT_EQ(sample->armorCount(), 1);
    EXPECT_TRUE(sample->HasPet(301));
    // Nothing is worn in the ultimate skill's place, yet InitPlayer must still raise the event,
    // and only once.
    EXPECT_EQ(ultimateEvents.size(), 1u);
    record->Clear();
}

}  // namespace
}  // namespace stage_test
