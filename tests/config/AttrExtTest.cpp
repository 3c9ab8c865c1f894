#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/BattleAttrExt.h"
#include "config/CombineAttr.h"
#include "config/CommonDefsExt.h"
#include "config/TextLocalizationResolvers.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Random.h"
#include "engine/json/JsonRecord.h"

namespace {

// The members of a battle bullet the attribute extensions write.
struct FakeBullet {
    bool damageByLife = false;
    float damageRatio = 0.0f;
    bool dot = false;
    float dotCooldown = 0.0f;
    // The counts and the distance start at -1, so a value left unwritten by a failed roll differs
    // from a written 0.
    int32_t pierceCount = -1;
    int32_t pierce2Count = -1;
    int32_t refractCount = -1;
    float refractDis = -1.0f;
    bool attrAttackOtherBullet = false;
    bool attrCanBlast = false;
    // Adding a key that is already present throws, which is how a bullet reused without being
    // emptied is noticed.
    engine::OrderedMap<UnitBranch, float> branchAtkDic;
    engine::OrderedMap<UnitBranch, float> branchAtkPDic;
};

// The stage flow's equipped data as far as the extra-skill rules read it.
struct FakeEquipped {
    int32_t fighterForm = 0;
    std::map<EmittingPartType, int32_t> equipCompDic;
    // A part without equipment reports component 0.
    int32_t GetEquipCompId(EmittingPartType part) const {
        auto it = equipCompDic.find(part);
        return it == equipCompDic.end() ? 0 : it->second;
    }
};

// Each call makes a new shared entry, so the tests can tell a copied entry from a shared one by
// its pointer.
std::shared_ptr<BranchAttr> Branch(int32_t atk, float atkP) {
    auto entry = std::make_shared<BranchAttr>();
    entry->atk = atk;
    entry->atkP = atkP;
    return entry;
}

BattleExtraSkill Skill(const std::string& json) { return engine::json::FromJson<BattleExtraSkill>(json); }

}  // namespace

TEST(BulletDamageData, RatioAndTheRandomRatioRoll) {
    engine::Random::InitState(7);
    // The saved state is compared after the call to show that no random number was drawn.
    const engine::Random::State before = engine::Random::state();
    BattleAttr attr;
    attr.dmgRatio = 0.5f;
    attr.damageByLife = true;
    attr.rndDmgRatioProb = 1.0f;  // no random ratio, so no roll whatever the chance
    FakeBullet bullet;
    BattleAttrExt::SetDamageDataToBullet(attr, bullet);
    // The ratio is one plus the configured bonus: 1 + 0.5.
    EXPECT_FLOAT_EQ(bullet.damageRatio, 1.5f);
    EXPECT_TRUE(bullet.damageByLife);
    EXPECT_EQ(engine::Random::state(), before);

    // The chance is still 1, so the extra ratio is certain: 1 + 0.5 + 0.25 = 1.75.
    attr.rndDmgRatio = 0.25f;
    BattleAttrExt::SetDamageDataToBullet(attr, bullet);
    EXPECT_FLOAT_EQ(bullet.damageRatio, 1.75f);
    attr.rndDmgRatioProb = 0.0f;
    BattleAttrExt::SetDamageDataToBullet(attr, bullet);
    // The same bullet falls back to 1.5, because the ratio is worked out anew in each call and not
    // added to the previous one.
    EXPECT_FLOAT_EQ(bullet.damageRatio, 1.5f);
}

TEST(BulletHitEffects, RollsThatFailLeaveTheBullet) {
    EmitAttr attr;
    attr.dot = true;
    attr.dotCooldown = 0.5f;
    attr.bulletPierceProb = 1.0f;
    attr.bulletPierceCount = 3;
    // A chance of 0 beside a count of 9 shows that a failed roll leaves the bullet's own -1 in
    // place.
    attr.bullet2PierceProb = 0.0f;
    attr.bullet2PierceCount = 9;
    attr.refractProb = 1.0f;
    attr.refractCount = 2;
    attr.refractDis = 4.0f;
    attr.bulletBlastProb = 1.0f;
    FakeBullet bullet;
    BattleAttrExt::SetHitEffectToBullet(attr, bullet);
    EXPECT_TRUE(bullet.dot);
    EXPECT_FLOAT_EQ(bullet.dotCooldown, 0.5f);
    EXPECT_EQ(bullet.pierceCount, 3);
    EXPECT_EQ(bullet.pierce2Count, -1);
    EXPECT_EQ(bullet.refractCount, 2);
    EXPECT_FLOAT_EQ(bullet.refractDis, 4.0f);
    EXPECT_FALSE(bullet.attrAttackOtherBullet);
    EXPECT_TRUE(bullet.attrCanBlast);
}

TEST(BulletBranchAttrs, PositiveValuesOnceEach) {
    BattleAttr attr;
    // Air has only a flat attack and Land only a percentage, so each should reach just one of the
    // bullet's two maps.
    attr.branchAttrDic.Add(UnitBranch::Air, Branch(5, 0.0f));
    attr.branchAttrDic.Add(UnitBranch::Land, Branch(0, 0.2f));
    FakeBullet bullet;
    BattleAttrExt::SetBranchAttrsToBullet(attr, bullet);
    // Land's attack of 0 is not positive and gets no entry.
    EXPECT_EQ(bullet.branchAtkDic.size(), 1u);
    EXPECT_FLOAT_EQ(bullet.branchAtkDic.at(UnitBranch::Air), 5.0f);
    EXPECT_FLOAT_EQ(bullet.branchAtkPDic.at(UnitBranch::Land), 0.2f);
    // A bullet that was not emptied before its reuse.
    EXPECT_THROW(BattleAttrExt::SetBranchAttrsToBullet(attr, bullet), engine::ArgumentException);

    EXPECT_EQ(BattleAttrExt::BranchAtk(attr, UnitBranch::Air), 5);
    // A branch without an entry reads as zero.
    EXPECT_EQ(BattleAttrExt::BranchAtk(attr, UnitBranch::Boss), 0);
    EXPECT_FLOAT_EQ(BattleAttrExt::BranchAtkP(attr, UnitBranch::Land), 0.2f);
    EXPECT_FLOAT_EQ(BattleAttrExt::BranchDmgReductionP(attr, UnitBranch::Land), 0.0f);
}

TEST(SetMaps, MergesNeverStoreTheOtherMapsEntries) {
    BattleAttr parent;
    parent.atk = 10;
    parent.crit = 0.1f;
    parent.hpMAX = 500;
    parent.branchAttrDic.Add(UnitBranch::Air, Branch(4, 0.5f));
    BattleAttr child;
    child.atk = 1;
    BattleAttrExt::AddFromParentBullet(child, &parent);
    // A null parent is ignored, so the attack below is 1 + 10 = 11 from the first call alone.
    BattleAttrExt::AddFromParentBullet(child, nullptr);
    EXPECT_EQ(child.atk, 11);
    EXPECT_FLOAT_EQ(child.crit, 0.1f);
    EXPECT_EQ(child.hpMAX, 0);  // HP max is no attack number
    ASSERT_TRUE(child.branchAttrDic.contains(UnitBranch::Air));
    // The child must own its entry. With a shared one, the subtraction below would also lower the
    // parent's numbers.
    EXPECT_NE(child.branchAttrDic.at(UnitBranch::Air), parent.branchAttrDic.at(UnitBranch::Air));
    EXPECT_EQ(child.branchAttrDic.at(UnitBranch::Air)->atk, 4);
    // The maps differ although both have an Air entry with attack 4, because the merge made a
    // separate entry.
    EXPECT_FALSE(BattleAttrExt::DicEquals(child.branchAttrDic, parent.branchAttrDic));

    BattleAttr::BranchMap other;
    other.Add(UnitBranch::Air, Branch(1, 0.0f));
    other.Add(UnitBranch::Boss, Branch(7, 0.0f));
    // Air drops from 4 to 3. Boss exists only in the subtracted map, and no negative entry is
    // created for it.
    BattleAttrExt::Subtract(child.branchAttrDic, other);
    EXPECT_EQ(child.branchAttrDic.at(UnitBranch::Air)->atk, 3);
    EXPECT_FALSE(child.branchAttrDic.contains(UnitBranch::Boss));
    // Unlike a plain read, this stores a zero entry under the missing key.
    EXPECT_EQ(BattleAttrExt::GetOrAddValue(child.branchAttrDic, UnitBranch::Boss)->atk, 0);
    EXPECT_TRUE(child.branchAttrDic.contains(UnitBranch::Boss));
    // Copying the map copies the shared pointers, so both maps hold the very same entries and
    // compare equal.
    BattleAttr::BranchMap same = child.branchAttrDic;
    EXPECT_TRUE(BattleAttrExt::DicEquals(same, child.branchAttrDic));
}

TEST(MembersByName, FieldAndAccessorNames) {
    ExtAttr ext;
    ext.mainVal = 0.25f;
    ext.duration = 3;
    EXPECT_EQ(BattleAttrExt::GetMemberValue(ext, "mainVal"), 0.25);
    // Whole numbers come back as double, so one return type serves every numeric member.
    EXPECT_EQ(BattleAttrExt::GetMemberValue(ext, "duration"), 3.0);
    // An unknown name gives an empty result. This member has no d-prefixed form, and case matters
    // in the name below.
    EXPECT_FALSE(BattleAttrExt::GetMemberValue(ext, "dMainVal"));
    EXPECT_FALSE(BattleAttrExt::GetMemberValue(ext, "MainVal"));

    struct Case {
        const char* name;
        double value;
        bool known;
    };
    BattleAttr attr;
    // A member answers to its field name, and some also to a d-prefixed accessor name: dDef writes
    // def. Speed has no such form and fighterExtAttr is not a number, so both are refused.
    const Case cases[] = {
        {"atk", 2.5, true},     {"dDef", 3.5, true},   {"hpMAX", 5e9, true},
        {"dAtkP", 0.75, true},  {"speed", 2.0, true},  {"damageByLife", 1.0, true},
        {"dSpeed", 1.0, false}, {"armor", 1.0, false}, {"fighterExtAttr", 1.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleAttrExt::SetMemberValue(attr, c.name, c.value), c.known) << c.name;
    EXPECT_EQ(attr.atk, 2);  // half to even
    // 3.5 lies between 3 and 4 and goes to the even 4, just as 2.5 goes down to 2.
    EXPECT_EQ(attr.def, 4);
    // Five billion does not fit in 32 bits, so the value must pass through without narrowing.
    EXPECT_EQ(attr.hpMAX, 5000000000);
    EXPECT_FLOAT_EQ(attr.atkP, 0.75f);
    EXPECT_TRUE(attr.damageByLife);
    EXPECT_EQ(BattleAttrExt::GetMemberValue(attr, "dHpMAX"), 5e9);

    EmitAttr emit;
    EXPECT_TRUE(BattleAttrExt::SetMemberValue(emit, "dBulletNum", 2.0));
    EXPECT_TRUE(BattleAttrExt::SetMemberValue(emit, "seekDis", 1.5));
    // The name seekDis is accepted, but its d-prefixed form is not.
    EXPECT_FALSE(BattleAttrExt::SetMemberValue(emit, "dSeekDis", 1.5));
    EXPECT_EQ(emit.bulletNum, 2);
}

TEST(MembersByName, ConversionMapAddsToBothSets) {
    ExtAttr ext;
    ext.mainVal = 0.25f;
    ext.secondVal = 7.0f;
    ext.duration = 3;
    // Pairs a source member with a target member in either set. Names unknown on one side are
    // skipped without disturbing the other pairs.
    const std::vector<AttrConvertKV> map = {
        {"mainVal", "dAtkP"},          {"duration", "bulletNum"},
        {"secondVal", "bulletNum"},  // the later pair wins
        {"secondVal", "noSuchMember"}, {"noSuchSource", "atk"},
        {"duration", "atk"},
    };
    BattleAttr battle;
    battle.atkP = 0.5f;
    EmitAttr emit;
    emit.bulletNum = 1;
    BattleAttrExt::AddToBattleAndEmitAttr(ext, battle, emit, map);
    // The quarter from mainVal is added to the 0.5 already there, and the 3 from duration goes to
    // attack.
    EXPECT_FLOAT_EQ(battle.atkP, 0.75f);
    EXPECT_EQ(battle.atk, 3);
    // The later pair replaces the 3 with 7 before the total is added to the set: 1 + 7 = 8.
    EXPECT_EQ(emit.bulletNum, 8);
    // A second call starts from cleared scratch sets.
    BattleAttrExt::AddToBattleAndEmitAttr(ext, battle, emit, map);
    // 8 + 7 = 15, so the second call adds the same amount once more and nothing carried over from
    // the first.
    EXPECT_EQ(emit.bulletNum, 15);
}

TEST(GemAttributes, WhereADefinitionGoes) {
    struct Case {
        int32_t compType;
        int32_t unitBranch;
        int32_t valueType;
        float value;
        bool withGunSet;
        // What changes: unit atk, unit crit, unit hpMAX, unit dodge, unit reduction, gun atk, gun crit,
        // branch atk, branch reduction (of the Air entry, -1 without one).
        std::vector<float> expect;
    };
    // Component types 1 to 3 address the gun set and 0 the unit. Branch 99 means no particular
    // branch, and branch 1 goes to the Air entry.
    const Case cases[] = {
        {1, 99, 1, 12.9f, true, {0, 0, 0, 0, 0, 12, 0, -1, -1}},  // a gun's attack, truncated
        {2, 99, 2, 0.1f, true, {0, 0, 0, 0, 0, 0, 0.1f, -1, -1}},
        {3, 99, 3, 100.0f, true, {0, 0, 0, 0, 0, 0, 0, -1, -1}},  // other value types on a gun: nothing
        {1, 99, 1, 12.0f, false, {0, 0, 0, 0, 0, 0, 0, -1, -1}},  // a gun without its set: nothing
        {0, 99, 1, 7.5f, true, {7, 0, 0, 0, 0, 0, 0, -1, -1}},
        {0, 99, 3, 250.9f, true, {0, 0, 250, 0, 0, 0, 0, -1, -1}},
        {0, 99, 4, 0.05f, true, {0, 0, 0, 0.05f, 0, 0, 0, -1, -1}},
        {0, 1, 5, 0.2f, true, {0, 0, 0, 0, 0, 0, 0, 0, 0.2f}},  // the Air entry is made
        {0, 1, 1, 9.0f, true, {0, 0, 0, 0, 0, 0, 0, 9, 0}},
        {0, 1, 2, 0.3f, true, {0, 0, 0, 0, 0, 0, 0, -1, -1}},  // crit against one branch: nothing
        {4, 99, 1, 5.0f, true, {0, 0, 0, 0, 0, 0, 0, -1, -1}},
    };
    for (const Case& c : cases) {
        CombineAttr::CombineAttrDef def{1, c.compType, c.unitBranch, c.valueType, c.value, 0};
        // Both sets start at zero for each row, so the collected values are exactly what the
        // definition added.
        BattleAttr unit;
        BattleAttr gun;
        def.AddToBattleAttrs(&unit, c.withGunSet ? &gun : nullptr);
        // The Air entry exists only if the definition made it, so a missing one is shown as -1 and
        // can be told from an entry holding 0.
        const auto air = unit.branchAttrDic.find(UnitBranch::Air);
        const bool hasAir = air != unit.branchAttrDic.end();
        const std::vector<float> got = {static_cast<float>(unit.atk),
                                        unit.crit,
                                        static_cast<float>(unit.hpMAX),
                                        unit.dodgeProb,
                                        unit.dmgReductionP,
                                        static_cast<float>(gun.atk),
                                        gun.crit,
                                        hasAir ? static_cast<float>(air->second->atk) : -1.0f,
                                        hasAir ? air->second->dmgReductionP : -1.0f};
        // Floats are compared exactly, which works because each expected value is the same literal
        // added to zero.
        EXPECT_EQ(got, c.expect) << c.compType << "/" << c.unitBranch << "/" << c.valueType;
        if (hasAir) {
            // A new entry must record its own branch as well as being stored under the key.
            EXPECT_EQ(air->second->branch, 1);
        }
    }
    CombineAttr::CombineAttrDef def{1, 0, 99, 1, 5.0f, 0};
    def.AddToBattleAttrs(nullptr, nullptr);  // absent sets are ignored
}

TEST(GemAttributes, ValueTextsAndStacking) {
    using Util = CombineAttr::CombineAttrUtil;
    // Value types 2 and 5 are shown as percentages, so 0.125 becomes 12.5%. Types 1 and 3 are
    // plain numbers, and a type outside the known range gives an empty text.
    EXPECT_EQ(Util::GetFormattedValueString(2, 0.125f), "+12.5%");
    EXPECT_EQ(Util::GetFormattedValueString(5, 0.3f), "+30%");
    EXPECT_EQ(Util::GetFormattedValueString(1, 12.0f), "+12");
    EXPECT_EQ(Util::GetFormattedValueString(3, 1.5f), "+1.5");
    EXPECT_EQ(Util::GetFormattedValueString(0, 5.0f), "");
    EXPECT_EQ(Util::GetFormattedValueString(6, 5.0f), "");

    std::vector<CombineAttr> attrs;
    const CombineAttr::CombineAttrDef atk{1, 0, 99, 1, 5.0f, 0};
    Util::ExtractAttrDefToAttrs(attrs, atk, 2, true);
    // With stacking on, the same attribute is merged: 5 + 5 = 10. The unlock level of the first
    // entry, 2, stays, and the 9 is dropped.
    Util::ExtractAttrDefToAttrs(attrs, atk, 9, true);
    ASSERT_EQ(attrs.size(), 1u);
    EXPECT_FLOAT_EQ(attrs[0].value, 10.0f);
    EXPECT_EQ(attrs[0].unlockLevel, 2);
    // With stacking off, an equal attribute is appended as an entry of its own.
    Util::ExtractAttrDefToAttrs(attrs, atk, 9, false);
    EXPECT_EQ(attrs.size(), 2u);

    EXPECT_EQ(Util::ConvertEmittingPartTypeToEquipCompType(EmittingPartType::Sub), 1);
    EXPECT_EQ(Util::ConvertEmittingPartTypeToEquipCompType(EmittingPartType::UAV_R), 4);
    EXPECT_EQ(Util::ConvertEmittingPartTypeToEquipCompType(EmittingPartType::UltimateBomb), 6);
    // Parts with no matching component type give 0.
    EXPECT_EQ(Util::ConvertEmittingPartTypeToEquipCompType(EmittingPartType::Unused), 0);
    EXPECT_EQ(Util::ConvertEmittingPartTypeToEquipCompType(EmittingPartType::ActiveSkill), 0);
}

TEST(GemAttributes, LocalisedDescriptionLines) {
    // The resolver is shared by the whole process, so it is reset at the end of the test. It
    // returns an unknown key unchanged, so a lookup that should not happen would show up in the
    // text.
    TextLocalizationResolvers::SetGetLocalization([](const std::string& key) {
        if (key == "gem_attr_part_1") return std::string("Main gun ");
        if (key == "gem_attr_type_1") return std::string("vs air ");
        if (key == "gem_attr_value_1") return std::string("attack");
        if (key == "gem_attr_unlock") return std::string("level {0}");
        return key;
    });
    using Util = CombineAttr::CombineAttrUtil;
    // Branch 99 and value type 0 have no key, so nothing is asked for them.
    EXPECT_EQ(Util::ToFormattedDescString(1, 99, 0), "Main gun ");
    EXPECT_EQ(Util::ToFormattedDescString(1, 1, 1), "Main gun vs air attack");
    // None of the three numbers has a text; the line is empty rather than filled with key names.
    EXPECT_EQ(Util::ToFormattedDescString(7, 4, 6), "");

    std::vector<CombineAttr> attrs(2);
    // The values are component type, branch, value type, value and unlock level.
    attrs[0] = {1, 1, 1, 5.0f, 3};
    attrs[1] = {1, 99, 1, 2.0f, 6};
    EXPECT_EQ(Util::GetFormattedDescStringList({}, "#FFFFFF", false), "");
    // Unlocked lines colour only the value and are joined by a line break, with none after the
    // last.
    EXPECT_EQ(
        Util::GetFormattedDescStringList(attrs, "#00FF00", false),
        "Main gun vs air attack  <color=#00FF00>+5</color>\nMain gun attack  <color=#00FF00>+2</color>");
    // In the locked form the whole line is grey and the unlock level fills the placeholder in its
    // text; the given colour is not used.
    EXPECT_EQ(Util::GetFormattedDescStringList({attrs[0]}, "#00FF00", true),
              "<color=grey>Main gun vs air attack  +5</color><color=grey> (level 3)</color>");
    TextLocalizationResolvers::Reset();
}

TEST(ExtraSkillRules, ConstraintArrays) {
    struct Case {
        std::vector<int32_t> constraints;
        bool expect;
    };
    // The value tested is 7. An empty list or a lone -1 accepts anything, but -1 does not cancel
    // other entries: with 5 beside it, 7 is still refused.
    const Case cases[] = {{{-1}, true},    {{}, true},       {{3, 5}, false},
                          {{-1, 7}, true}, {{-1, 5}, false}, {{7}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(CommonDefsExt::ValidateIntArrayConstraints(c.constraints, 7), c.expect)
            << c.constraints.size();
    // A constraint of 0 accepts any value; otherwise the two must be equal.
    EXPECT_TRUE(CommonDefsExt::ValidateIntConstraints(0, 3));
    EXPECT_TRUE(CommonDefsExt::ValidateIntConstraints(3, 3));
    EXPECT_FALSE(CommonDefsExt::ValidateIntConstraints(2, 3));
}

TEST(ExtraSkillRules, SetsPresetsAndBuffsByTriggerFormAndEquipment) {
    // The per-part arrays run in parallel: the first entry of the attributes and presets belongs
    // to part 0, the main gun, and the second to part 2, the assistant gun.
    const BattleExtraSkill skill = Skill(R"({"id": 1, "trigger": 1, "type": [0, 1, 5, 9], "formConstrains": 0,
        "unitBattleAttr": {"atk": 10}, "emittingPart": [0, 2], "equipConstrains": [31],
        "esBattleAttrs": [{"atk": 3}, {"atk": 4}], "esEmitAttrs": [{"bulletNum": 1}, {"bulletNum": 2}],
        "emittingPreset": ["main_preset", "assist_preset"], "battleBuffs": [5, 6], "battleBuffTarget": 2,
        "battleSkillSet": [7, 8, 7]})");
    FakeEquipped equipped;
    // The skill requires component 31, so the main gun qualifies and the assistant gun, with 40,
    // does not.
    equipped.equipCompDic[EmittingPartType::Main] = 31;
    equipped.equipCompDic[EmittingPartType::Assist] = 40;

    BattleAttr unit;
    CommonDefsExt::AddToBattleAttr(skill, SkillTrigger::Active, equipped, unit);
    EXPECT_EQ(unit.atk, 0);  // another trigger
    CommonDefsExt::AddToBattleAttr(skill, SkillTrigger::BattleStart, equipped, unit);
    EXPECT_EQ(unit.atk, 10);

    BattleAttr main;
    EmitAttr mainEmit;
    CommonDefsExt::AddToESAttrs(skill, SkillTrigger::BattleStart, EmittingPartType::Main, equipped, main,
                                &mainEmit);
    EXPECT_EQ(main.atk, 3);
    EXPECT_EQ(mainEmit.bulletNum, 1);
    BattleAttr assist;
    // The emit set is optional and may be null.
    CommonDefsExt::AddToESAttrs(skill, SkillTrigger::BattleStart, EmittingPartType::Assist, equipped, assist,
                                nullptr);
    EXPECT_EQ(assist.atk, 0);  // the assistant gun is not component 31

    std::map<EmittingPartType, std::string> presets;
    CommonDefsExt::OverrideEmittingPresets(skill, SkillTrigger::BattleStart, equipped, presets);
    // Equipment is checked for each part, so the main gun's preset is applied even though the
    // assistant's is withheld.
    EXPECT_EQ(presets, (std::map<EmittingPartType, std::string>{{EmittingPartType::Main, "main_preset"}}));

    EXPECT_FALSE(CommonDefsExt::ValidateConditions(skill, SkillTrigger::BattleStart,
                                                   {BattleSkillType::Danmaku},
                                                   equipped));  // one part fails its equipment
    // Now both parts carry component 31, and the same check passes.
    equipped.equipCompDic[EmittingPartType::Assist] = 31;
    EXPECT_TRUE(CommonDefsExt::ValidateConditions(skill, SkillTrigger::BattleStart,
                                                  {BattleSkillType::Danmaku}, equipped));
    // The trigger and equipment fit, but the skill's types do not include the requested one.
    EXPECT_FALSE(CommonDefsExt::ValidateConditions(skill, SkillTrigger::BattleStart, {BattleSkillType::Pet},
                                                   equipped));

    std::vector<int32_t> unitBuffs;
    std::map<EmittingPartType, std::vector<int32_t>> partBuffs;
    // Target 2 sends the buff ids to the gun parts and leaves the unit's list alone.
    CommonDefsExt::AddToBattleBuffIds(skill, &unitBuffs, &partBuffs, nullptr);
    EXPECT_TRUE(unitBuffs.empty());
    EXPECT_EQ(partBuffs[EmittingPartType::Assist], (std::vector<int32_t>{5, 6}));

    BattleExtraSkill petSkill = skill;
    // Target 3 is neither the unit nor a gun part. Its own list is passed as null, so the ids are
    // dropped.
    petSkill.battleBuffTarget = 3;
    // Emptied first, because the previous call left ids here that would hide a wrong write.
    partBuffs.clear();
    CommonDefsExt::AddToBattleBuffIds(petSkill, &unitBuffs, &partBuffs, nullptr);
    EXPECT_TRUE(unitBuffs.empty());
    EXPECT_TRUE(partBuffs.empty());

    // The list already holds 8 and the skill brings 7, 8 and 7. Only ids not yet present are
    // appended, so the result is 8 followed by a single 7.
    std::vector<int32_t> sets = {8};
    CommonDefsExt::GetSkillSetIds(skill, sets);
    EXPECT_EQ(sets, (std::vector<int32_t>{8, 7}));

    // A form the fighter is not in.
    BattleExtraSkill formed = skill;
    // The unchanged skill has form 0 and applied in any form; this one needs form 2 while the
    // fighter is in form 0.
    formed.formConstrains = 2;
    BattleAttr none;
    CommonDefsExt::AddToBattleAttr(formed, SkillTrigger::BattleStart, equipped, none);
    EXPECT_EQ(none.atk, 0);
    // Only the form changes here, so the attack added below comes from that condition alone.
    equipped.fighterForm = 2;
    CommonDefsExt::AddToBattleAttr(formed, SkillTrigger::BattleStart, equipped, none);
    EXPECT_EQ(none.atk, 10);
}
