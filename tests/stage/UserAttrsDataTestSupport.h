/*
 * Makes the build-up of a fighter's attributes readable by giving every source its own attack
 * share and a line in one shared call log. The fixture at the end owns the log, the doubles and a
 * battle record; set-up lends the doubles to the record, whose factory puts a real UserAttrsData
 * on top of them. A test changes the public fields, runs a rebuild, then checks the fighter's
 * attack or the log. The unit-level shares default to 1, 2, 4, 8, 16, 32 and 64, so any set of
 * sources that add once has its own total, 127 for all seven.
 */
#pragma once

// Recording doubles of everything the player's attribute layers read: the player-data models, the used
// battle skills, the endless equipment choice and the battle record that owns the layers, around a
// fighter of the actors' test host.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/actors/FighterTestSupport.h"
#include "battle/core/BattleExtensions.h"
#include "config/BattleConfig.h"
#include "config/EquipConfig.h"
#include "stage/BattleData.h"
#include "stage/UserAttrsData.h"

namespace stage_test {

using CallLog = std::vector<std::string>;
using PartAtk = std::map<EmittingPartType, int32_t>;

// Keeps the log short: the doubles that are asked part by part write their line for the main part
// only, so a pass over many parts leaves one line per source.
inline bool IsMain(EmittingPartType p) { return p == EmittingPartType::Main; }

// Ids and equipped data passed in are ignored; the fields alone decide the answers, so a test need
// not build matching player data.
class FakeFighterModel : public IBattleFighterModel {
public:
    explicit FakeFighterModel(CallLog& l) : log(l) {}
    int32_t UsedFighterId() const override { return fighterId; }
    void GetOwnedFighterIds(std::vector<int32_t>& list) const override { list.push_back(fighterId); }
    std::string GetUnitName(int32_t) const override { return "player01"; }
    void GetUsedSkillSetIds(int32_t, std::vector<int32_t>&) override {}
    void AddToUnitSpecialAttr(int32_t, const UserEquippedData&, SpecialAttr& attr) override {
        log.push_back("fighter.special");
        attr.Add(&special);
    }
    void AddToUnitBattleAttr(int32_t, const UserEquippedData&, BattleAttr& attr) override {
        log.push_back("fighter.battle");
        // Taken before this layer adds its own share, so it shows what earlier sources left. A set
        // arriving with atk 2 is recorded as 2 and leaves as 3 with the default atk of 1.
        seenSetAtk.push_back(attr.atk);
        // Reads what the fighter itself carries at this moment, as opposed to the set being built,
        // which lets a test see whether the old values were still in place during the rebuild.
        // Skipped while no player is set.
        if (player != nullptr) seenPlayerAtk.push_back(BattleExtensions::GetBattleAttr(*player).atk);
        attr.atk += atk;
        attr.fighterExtAttr.mainVal += extMainVal;
    }
    void AddToESAttrs(int32_t, EmittingPartType part, const UserEquippedData&, BattleAttr& battleAttr,
                      EmitAttr*) override {
        if (IsMain(part)) log.push_back("fighter.es");
        // Added for whichever part is asked about, although only the main part is logged.
        battleAttr.atk += esAtk;
    }
    ExtraSkillPtr GetInherentExtraSkill(int32_t) const override { return inherent; }
    // Touches only the parts listed in presets, so the entries other sources wrote for the
    // remaining parts survive.
    void OverrideEmittingPresets(int32_t, const UserEquippedData&, EmittingPresetMap& coll) override {
        for (const auto& [p, n] : presets) coll[p] = n;
    }
    void GetUsedExtraSkills(int32_t, SkillTrigger trigger, std::span<const BattleSkillType> types,
                            const UserEquippedData&, std::vector<ExtraSkillPtr>& coll) override {
        // Entries must not be null, because each one is dereferenced without a check. A skill
        // passes only if both its trigger and at least one of its types match, and matches are
        // appended in list order.
        for (const ExtraSkillPtr& s : extraSkills)
            if (s->trigger == static_cast<int32_t>(trigger) && s->ContainsOneOfTypes(types))
                coll.push_back(s);
    }
    std::shared_ptr<UnitData::FighterEntity> GetFighterEntity(int32_t) const override { return nullptr; }
    // The fixed ids differ from the 11 and 12 of the equipment double, so a buff found on the
    // unit, on a part or on the pet can be traced to its source.
    void AddToUnitBuff(int32_t, std::vector<int32_t>& unitBuffs,
                       std::map<EmittingPartType, std::vector<int32_t>>& partBuffs,
                       std::vector<int32_t>& petBuffs) override {
        log.push_back("fighter.buffs");
        unitBuffs.push_back(21);
        partBuffs[EmittingPartType::Sub].push_back(22);
        petBuffs.push_back(23);
    }

    // Held by reference: the log belongs to the fixture and has to outlive the double.
    CallLog& log;
    int32_t fighterId = 1;
    int32_t atk = 1;
    int32_t esAtk = 0;
    float extMainVal = 0.0f;
    SpecialAttr special;
    ExtraSkillPtr inherent;
    std::map<EmittingPartType, std::string> presets;
    std::vector<ExtraSkillPtr> extraSkills;
    PlayerAircraft* player = nullptr;
    std::vector<int32_t> seenSetAtk, seenPlayerAtk;
};

class FakeEquipModel : public IBattleEquipModel {
public:
    explicit FakeEquipModel(CallLog& l) : log(l) {}
    void GetOwnedSuitEquipEntities(std::vector<CompEntity>&) const override {}
    void GetUsedEquipCompIds(std::vector<int32_t>&, std::map<EmittingPartType, int32_t>*) const override {}
    void GetUsedSkillSetIds(std::vector<int32_t>&) const override {}
    // The place decides the effect: Unknown only leaves a log line, Main adds attack and Armor
    // adds the armor field. A caller that goes through several places therefore logs once if it
    // asks for Unknown once.
    void AddToUnitBattleAttr(PlaceId placeId, const UserEquippedData&, BattleAttr& attr) override {
        if (placeId == PlaceId::Unknown) log.push_back("equip.battle");
        if (placeId == PlaceId::Main) attr.atk += atk;
        if (placeId == PlaceId::Armor) attr.armor.Add(&armor);
    }
    void AddToESAttrs(EmittingPartType part, const UserEquippedData&, BattleAttr& battleAttr,
                      EmitAttr*) override {
        if (IsMain(part)) log.push_back("equip.es");
        // A part without an entry adds nothing, and the lookup by find keeps the map from gaining
        // empty entries.
        if (auto it = esAtk.find(part); it != esAtk.end()) battleAttr.atk += it->second;
    }
    void GetUsedEmittingPresets(const UserEquippedData&, EmittingPresetMap& coll) const override {
        // Blanks every part already in the map before writing its own, so presets from earlier
        // sources do not survive this call. Parts missing from the map are not added unless
        // presets names them.
        for (auto& [p, n] : coll) n = std::nullopt;
        for (const auto& [p, n] : presets) coll[p] = n;
    }
    // The pointer leads into the entities map and stays valid until that entry is erased;
    // overwriting the entry changes what the holder sees.
    const CompEntity* GetUsedEquipEntity(int32_t placeId) const override {
        auto it = entities.find(placeId);
        return it == entities.end() ? nullptr : &it->second;
    }
    float GetUsedEntityAPS(EmittingPartType part) override {
        auto it = aps.find(part);
        return it == aps.end() ? 0.0f : it->second;
    }
    void GetEntityAttackValue(const CompEntity* entity, int32_t, float& atkFreq,
                              float& atkAddition) const override {
        // Both outputs are written on every call, so a null entity gives zeros rather than leaving
        // the caller's old values.
        atkFreq = entity != nullptr ? freq : 0.0f;
        atkAddition = entity != nullptr ? addition : 0.0f;
    }
    void AddToEquipEmitterBuffIds(EmittingPartType part, std::vector<int32_t>& unitBuffs,
                                  std::map<EmittingPartType, std::vector<int32_t>>& partBuffs) override {
        if (!IsMain(part)) return;
        log.push_back("equip.buffs");
        unitBuffs.push_back(11);
        partBuffs[part].push_back(12);
    }

    CallLog& log;
    int32_t atk = 4;
    ArmorAttr armor;
    PartAtk esAtk;
    std::map<EmittingPartType, std::string> presets;
    std::map<int32_t, CompEntity> entities;
    std::map<EmittingPartType, float> aps;
    float freq = 0.0f, addition = 0.0f;
};

class FakeTalentModel : public IBattleTalentModel {
public:
    explicit FakeTalentModel(CallLog& l) : log(l) {}
    // Used with or without emitter attributes: attack grows by 2 either way, bullet speed only
    // when emitAttr is given. Each call is logged, with no part to filter on.
    void AddAllToAttrs(BattleAttr& battleAttr, EmitAttr* emitAttr) const override {
        log.push_back("talent");
        battleAttr.atk += 2;
        if (emitAttr != nullptr) emitAttr->bulletSpeed += 1.0f;
    }
    float GetEquipEnhancedValue() const override { return 1.0f; }
    CallLog& log;
};

class FakeGemModel : public IBattleGemModel {
public:
    explicit FakeGemModel(CallLog& l) : log(l) {}
    void AddGemSystemToBattleAttr(BattleAttr& attr) override {
        log.push_back("gem.battle");
        attr.atk += 8;
    }
    // The main part alone gets the 3 attack; other parts are neither changed nor logged.
    void AddGemSystemToESBattleAttr(EmittingPartType part, BattleAttr& attr) override {
        if (IsMain(part)) {
            log.push_back("gem.es");
            attr.atk += 3;
        }
    }
    float GetAllUsedGemsExtraCombatPower() override { return 0.0f; }
    int32_t GetAllGroupExtraCombatPower() override { return 0; }
    CallLog& log;
};

class FakeActorModel : public IBattleActorModel {
public:
    explicit FakeActorModel(CallLog& l) : log(l) {}
    int32_t GetUsedActorId() override { return 3; }
    std::string GetUnitName(int32_t) override { return "runner"; }
    void AddToUnitBattleAttr(int32_t, const UserEquippedData&, BattleAttr& attr) override {
        log.push_back("actor.battle");
        attr.atk += 32;
    }
    // Logs its turn but adds nothing, so the actor shows up in the order of calls without altering
    // a part's attack.
    void AddToESAttrs(int32_t, EmittingPartType part, const UserEquippedData&, BattleAttr&,
                      EmitAttr&) override {
        if (IsMain(part)) log.push_back("actor.es");
    }
    void GetActivatedExtraSkill(int32_t, std::vector<BattleExtraSkill>&) override {}
    void AddToUnitSpecialAttr(int32_t, const UserEquippedData&, SpecialAttr&) override {
        log.push_back("actor.special");
    }
    CallLog& log;
};

class FakeSuitModel : public IBattleSuitModel {
public:
    explicit FakeSuitModel(CallLog& l) : log(l) {}
    // Reports no suit, yet the unit-level call below still adds its 64, since it does not depend
    // on the id.
    int32_t GetUsedSuitId(const UserEquippedData&, int32_t& compCount) override {
        compCount = 0;
        return 0;
    }
    void AddToUnitBattleAttr(const UserEquippedData&, BattleAttr& attr) override {
        log.push_back("suit.battle");
        attr.atk += 64;
    }
    void OverrideUsedEmittingPresets(const UserEquippedData&, EmittingPresetMap& coll) override {
        for (const auto& [p, n] : presets) coll[p] = n;
    }
    void GetUsedExtraSkills(SkillTrigger trigger, std::span<const BattleSkillType> types,
                            const UserEquippedData&, std::vector<ExtraSkillPtr>& coll) override {
        for (const ExtraSkillPtr& s : extraSkills)
            if (s->trigger == static_cast<int32_t>(trigger) && s->ContainsOneOfTypes(types))
                coll.push_back(s);
    }
    CallLog& log;
    std::map<EmittingPartType, std::string> presets;
    std::vector<ExtraSkillPtr> extraSkills;
};

class FakeUsedSkills : public IBattleSkillSelector {
public:
    explicit FakeUsedSkills(CallLog& l) : log(l) {}
    void SelectSkills(int32_t, int32_t, const std::vector<int32_t>&, SkillDic&) override {}
    void SelectSkills(int32_t, int32_t, SkillDic&) override {}
    // Signals that no card was found through cardId; the skill argument keeps whatever the caller
    // passed.
    void SelectSkill(int32_t, int32_t& cardId, SkillPtr&) override { cardId = -1; }
    void UseSkill(int32_t, SkillPtr) override {}
    int32_t GetUnusedCardId(int32_t, const std::vector<int32_t>*) override { return 0; }
    int32_t GetCardState(int32_t) override { return 0; }
    std::vector<SkillPtr> GetUsedSkills() override { return {}; }
    std::optional<std::vector<QVConfig::ItemBundle>> GetReselectCost(int32_t) override {
        return std::nullopt;
    }
    int32_t GetReselectMaxCount() override { return 0; }
    void OnUsedEquipChanged() override {}
    void ReplaceToEquivalentSkills(SkillDic&) override {}
    void AddToUnitSpecialAttr(SpecialAttr&) override { log.push_back("skills.special"); }
    void AddToUnitBattleAttr(BattleAttr& attr) override {
        log.push_back("skills.battle");
        attr.atk += 16;
    }
    // Receives the attributes of all parts at once, unlike the per-part sources, and raises only
    // the missile part by 5.
    void AddToESAttrs(BattleAttrDic& battle, EmitAttrDic&) override {
        log.push_back("skills.es");
        battle[EmittingPartType::Missile].atk += 5;
    }
    void OverrideUsedEmittingPresets(EmittingPresetMap& coll) override {
        for (const auto& [p, n] : presets) coll[p] = n;
    }
    void GetAssistConfIds(std::vector<int32_t>& coll) override {
        log.push_back("skills.assist");
        coll.insert(coll.end(), assistIds.begin(), assistIds.end());
    }
    CallLog& log;
    std::map<EmittingPartType, std::string> presets;
    std::vector<int32_t> assistIds;
};

class FakeEquipChoice : public IBattleEquipSelector {
public:
    explicit FakeEquipChoice(CallLog& l) : log(l) {}
    void SelectEntryEquipEntities(std::vector<CompEntity>&) override {}
    void SelectEquipEntities(int32_t, std::vector<CompEntity>&) override {}
    void UseEquipEntity(const CompEntity&) override {}
    void UpgradeEquipEntity(const CompEntity&) override {}
    void GetUpgradeableEquipEntities(std::vector<CompEntity>&) override {}
    void GetUsedEquipEntities(std::vector<CompEntity>&) override {}
    void GetUsedEquipEntities(PlaceDic&) override {}
    void GetUsedEquipCompIds(std::vector<int32_t>&, std::map<EmittingPartType, int32_t>*) override {}
    std::optional<std::vector<QVConfig::ItemBundle>> GetEquipReselectCost(int32_t) override {
        return std::nullopt;
    }
    int32_t GetEquipReselectMaxCount() override { return 0; }
    void GetEntryEquipEntities(std::vector<CompEntity>&) override {}
    void GetEquipEntities(std::vector<CompEntity>&) override {}
    void AddToUnitBattleAttr(int32_t placeId, const UserEquippedData&, BattleAttr& attr) override {
        // Place 0 marks the turn in the log and place 1 carries the attack. The 1000 lies far
        // above the 127 that the other unit-level defaults reach together, so its presence is
        // plain in a total.
        if (placeId == 0) log.push_back("choice.battle");
        if (placeId == 1) attr.atk += 1000;
    }
    void AddToESAttrs(EmittingPartType part, const UserEquippedData&, BattleAttr&, EmitAttr*) override {
        if (IsMain(part)) log.push_back("choice.es");
    }
    void GetUsedEmittingPresets(const UserEquippedData&, EmittingPresetMap& coll) override {
        log.push_back("choice.presets");
        // Only blanks the entries already present and supplies none of its own, so any preset
        // found afterwards was written by a later source.
        for (auto& [p, n] : coll) n = std::nullopt;
    }
    const CompEntity* GetUsedEquipEntity(int32_t placeId) override {
        auto it = entities.find(placeId);
        return it == entities.end() ? nullptr : &it->second;
    }
    CallLog& log;
    std::map<int32_t, CompEntity> entities;
};

// The battle record's stage types, by name.
enum class Kind { Normal, Tower, Infinite, WorldBoss, Other };

// Other leaves the switch through its break and reaches the cast at the end, which yields a stage
// type that none of the named cases returned.
inline StageData::StageType TypeOf(Kind kind) {
    switch (kind) {
        case Kind::Normal:
            return StageData::StageType::Normal;
        case Kind::Tower:
            return StageData::StageType::Tower;
        case Kind::Infinite:
            return StageData::StageType::Infinite;
        case Kind::WorldBoss:
            return StageData::StageType::WorldBoss;
        case Kind::Other:
            break;
    }
    return static_cast<StageData::StageType>(99);
}

// A fighter with every double wired to its attribute layers.
class AttrsTest : public actors_test::FighterTest {
protected:
    // Wraps a fixture member in a shared_ptr whose deleter does nothing. The record can then hold
    // it like any shared model without destroying it, provided the record goes before the member
    // does.
    template <class T>
    static std::shared_ptr<T> Borrow(T& t) {
        return std::shared_ptr<T>(&t, [](T*) {});
    }
    void SetUp() override {
        FighterTest::SetUp();
        Veltrane::Data::BattleData::PartFactories parts;
        // The record calls this to create its attribute layers, passing itself, so the real class
        // is tested while the rest are doubles.
        parts.attrsData = [](Veltrane::Data::BattleData& r) -> std::unique_ptr<IUserAttrsData> {
            return std::make_unique<Veltrane::Data::UserAttrsData>(&r);
        };
        record = std::make_unique<Veltrane::Data::BattleData>(parts);
        record->currPlayer = fighter;
        record->usedEquipData.fighterId = 1;
        record->fighterModel = Borrow<IBattleFighterModel>(fighterModel);
        record->equipModel = Borrow<IBattleEquipModel>(equipModel);
        record->talentModel = Borrow<IBattleTalentModel>(talentModel);
        record->gemModel = Borrow<IBattleGemModel>(gemModel);
        record->actorModel = Borrow<IBattleActorModel>(actorModel);
        record->suitModel = Borrow<IBattleSuitModel>(suitModel);
        record->battleConfig = Borrow(battleConfig);
        record->equipConfig = Borrow(equipConfig);
        record->skillSelector = Borrow<IBattleSkillSelector>(skills);
        // Keeps the pointer that the layers report at the time of each event, which shows both how
        // often it fired and with what.
        record->onUltimateDataSet.AddListener(
            [this] { ultimateEvents.push_back(attrs().ultimateSkillData()); });
        // Comes after the models, configs and skill selector are assigned, so they are in place
        // when the layers resolve what they need. The equipment selector is still unset here.
        attrs().ResolveInjectedMembers();
        fighterModel.player = fighter;
    }
    void TearDown() override {
        // Must precede the reset, because attrs() reaches the layers through the record. The
        // record in turn goes before the base fixture tears down, as it holds the fighter.
        attrs().Clear();
        record.reset();
        FighterTest::TearDown();
    }
    // The unchecked cast is valid because the factory in SetUp creates exactly this type; it needs
    // a live record.
    Veltrane::Data::UserAttrsData& attrs() {
        return static_cast<Veltrane::Data::UserAttrsData&>(*record->usedAttrsData);
    }
    void SetKind(Kind kind) { record->currStageType = TypeOf(kind); }
    // Opt-in, since set-up leaves the record without an equipment selector.
    void UseChoice() { record->battleEquipSelector = Borrow<IBattleEquipSelector>(choice); }
    int32_t UnitAtk() { return BattleExtensions::GetBattleAttr(*fighter).atk; }
    // Returns 0 both for a part without attributes and for one whose attack is 0. Inside the
    // fixture this name hides the map alias PartAtk of the namespace.
    int32_t PartAtk(EmittingPartType p) {
        const BattleAttr* a = fighter->GetESBattleAttr(p);
        return a != nullptr ? a->atk : 0;
    }
    // Passes the same flags to all three steps and fixes their order: special attributes, then the
    // unit's, then the parts'. Tests that compare the log rely on that order.
    void Rebuild(int32_t flags) {
        attrs().SetUnitSpecialAttr(flags);
        attrs().SetUnitAttrs(flags);
        attrs().SetESAttrs(flags);
    }

    // Declared ahead of the doubles, which bind to it on construction, and so destroyed after
    // them.
    CallLog log;
    FakeFighterModel fighterModel{log};
    FakeEquipModel equipModel{log};
    FakeTalentModel talentModel{log};
    FakeGemModel gemModel{log};
    FakeActorModel actorModel{log};
    FakeSuitModel suitModel{log};
    FakeUsedSkills skills{log};
    FakeEquipChoice choice{log};
    BattleConfig battleConfig;
    Veltrane::Data::EquipConfig equipConfig;
    // Declared after the doubles it borrows, so even without TearDown it would be destroyed before
    // them.
    std::unique_ptr<Veltrane::Data::BattleData> record;
    std::vector<UltimateSkillData*> ultimateEvents;
};

}  // namespace stage_test
