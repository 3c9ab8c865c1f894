/*
 * Loads the sample content and follows the references between its tables, so that a missing row
 * fails here. The first test walks the loaded configs, from item drops to unit levels. The second
 * reads a scrambled script table straight from disk, decodes it and compares it with the fighter
 * skills and the default equipment. Both need Load to succeed first, because the configs are taken
 * from init() afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/json.hpp>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "config/BaseConfig.h"
#include "config/BattleBuffDef.h"
#include "config/BattleConfig.h"
#include "config/BattleStarShopConfig.h"
#include "config/BattleUnitConfig.h"
#include "config/ConfigTestSupport.h"
#include "config/DailyGiftConfig.h"
#include "config/DailyMissionConfig.h"
#include "config/FighterConfig.h"
#include "config/SevenDaysLoginConfig.h"
#include "config/TalentConfig.h"
#include "engine/text/Utf.h"
#include "foundation/CodingUtil.h"

using config_test::ConfigLoadTest;

// The sample content's tables name each other's rows; a broken reference there is a content error the
// program would only meet in a battle.
TEST_F(ConfigLoadTest, SampleTablesReferToRowsThatExist) {
    // On failure the loader's reason is printed and the test stops, since the lookups below
    // dereference the configs.
    ASSERT_TRUE(Load(config_test::SourceDir() + "/content")) << init().result().reason;
    auto base = init().Get<BaseConfig>();
    auto battle = init().Get<BattleConfig>();
    auto units = init().Get<BattleUnitConfig>();
    auto fighters = init().Get<Veltrane::Data::FighterConfig>();
    auto buffs = init().Get<BattleBuffConfig>();
    ASSERT_TRUE(base && battle && units && fighters && buffs);
    // The context must hand out the very instance that init() holds, not a second one.
    EXPECT_EQ(GameContext::Retrieve<BaseConfig>(), base);
    EXPECT_TRUE(init().Get<TalentConfig>()->GetTalentSkillAttrLevel(1, 3));
    EXPECT_TRUE(init().Get<BattleStarShopConfig>()->GetBattleStarShopDef(46));

    for (const auto& [id, drop] : base->itemDropDic) {
        // A positive itemId is taken as a reference; drops with 0 or less are skipped.
        if (drop->itemId > 0) {
            EXPECT_TRUE(base->itemDic.contains(drop->itemId)) << "drop " << id;
        }
    }
    for (const auto& [id, group] : base->itemDropGroupDic) {
        // DropID may be absent, and the loop below dereferences it, so a missing list has to stop
        // the test.
        ASSERT_TRUE(group->DropID) << "group " << id;
        for (int32_t dropId : *group->DropID)
            EXPECT_TRUE(base->itemDropDic.contains(dropId)) << "group " << id;
    }
    for (const auto& [id, gift] : init().Get<DailyGiftConfig>()->dailyGiftDic)
        for (int32_t group : gift->dropgroupid) EXPECT_TRUE(base->GetItemDropGroup(group)) << "gift " << id;
    // Every reward item type of the other tables has an item definition.
    for (const auto& [day, def] : init().Get<SevenDaysLoginConfig>()->sevenDaysDefDic) {
        // ToItemId turns an item type into an item id; a result of 0 or less counts as a missing
        // definition.
        EXPECT_GT(base->ToItemId(def->rewards.itemType), 0) << "day " << day;
        EXPECT_GT(base->ToItemId(def->extraRewards.itemType), 0) << "day " << day;
    }
    for (const auto& [id, reward] : init().Get<Veltrane::Data::DailyMissionConfig>()->dailyRewardDic)
        for (const auto& item : reward->itemShow)
            EXPECT_GT(base->ToItemId(item.itemType), 0) << "reward " << id;

    // The default fighter of the base row, with its skills and rarity.
    const auto fighter = fighters->GetFighterDef(GameConst::DEFAULT_FIGHTER);
    ASSERT_TRUE(fighter);
    EXPECT_TRUE(fighter->rarityDef);
    EXPECT_TRUE(fighters->GetExtraSkill(fighter->extraSkillId));
    for (const auto& [id, def] : fighters->defDic) {
        EXPECT_GT(base->ToItemId(def->piece.itemType), 0) << "fighter " << id;
        // extraSkill is tested directly, without a lookup: it has to be filled in by the time
        // loading is done.
        for (const auto& attr : def->levelExtraAttrs) EXPECT_TRUE(attr.extraSkill) << "fighter " << id;
        for (const auto& attr : def->starExtraAttrs) EXPECT_TRUE(attr.extraSkill) << "fighter " << id;
    }
    for (const auto& [id, skill] : fighters->extraSkillDic)
        for (int32_t buff : skill->battleBuffs) EXPECT_TRUE(buffs->GetDefById(buff)) << "skill " << id;

    // Every card of the pools and ladders has a card row, and assist cards their configuration.
    for (const auto& [id, pool] : battle->skillPoolDic) {
        // Pools name cards by kind, not by card id, so one card row of that kind is enough.
        for (const auto& entry : pool->cardConf)
            EXPECT_TRUE(battle->GetFirstSkillDefByKind(entry.kindId)) << id;
        for (const auto& r : pool->waveRestraints)
            for (int32_t kind : r.kindIds) EXPECT_TRUE(battle->GetFirstSkillDefByKind(kind)) << id;
    }
    for (const auto& [kind, ladder] : battle->skillCostDic) EXPECT_TRUE(battle->GetFirstSkillDefByKind(kind));
    for (const auto& [id, card] : battle->skillDefDic) {
        if (card->ContainsType(BattleSkillType::Assist)) {
            EXPECT_TRUE(battle->assistConfigDic.contains(card->assistConfigId)) << "card " << id;
        }
    }
    for (const auto& [id, buff] : buffs->buffDefDic)
        for (int32_t child : buff->childBuffIds) EXPECT_TRUE(buffs->GetDefById(child)) << "buff " << id;

    // The sample units' entity properties have their levels from 1 on.
    for (const auto& [id, property] : units->entityPropertyDic) {
        // Stops here if the levels are missing, because at() on the next line would throw for an
        // unknown id.
        ASSERT_TRUE(units->entityLevelDic.contains(id)) << "property " << id;
        EXPECT_EQ(units->entityLevelDic.at(id).front()->levelValue, 1) << "property " << id;
    }
    // Checked last so that a "Not found" error logged by the lookups above fails the test too.
    EXPECT_FALSE(log().Contains(engine::LogType::Error, "Not found"));
}

// The suit table the scripts read (stored scrambled) names rows of the fighter skills, and the start
// loadout wears the default fighter's suit with enough pieces to wake its three-piece skill.
TEST_F(ConfigLoadTest, TheStartLoadoutWearsASuitWhoseSkillsAreFighterSkills) {
    ASSERT_TRUE(Load(config_test::SourceDir() + "/content")) << init().result().reason;
    auto fighters = init().Get<Veltrane::Data::FighterConfig>();
    ASSERT_TRUE(fighters);
    // Stored as UTF-16 (little-endian, with its byte-order mark), scrambled with the built-in key.
    std::ifstream file(config_test::SourceDir() + "/content/Config_QUILLON/equip_suit_script.txt",
                       std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The loop below skips two bytes for the byte-order mark, so at least those must be there.
    ASSERT_GE(bytes.size(), 2u);
    std::u16string stored;
    // Joins two bytes into one unit, low byte first: 0x41 0x00 becomes 0x0041. The casts to
    // unsigned char keep a low byte such as 0xE9 from being sign-extended to 0xFFE9, and a
    // trailing odd byte is left out.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        stored.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                               (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    const std::optional<std::u16string> plain = CodingUtil::CharXorDecrypt(
        stored, engine::Utf8ToUtf16(CodingUtil::ScrambleKeySetting.defaultValue));
    ASSERT_TRUE(plain);
    // The parser takes UTF-8, so the decoded UTF-16 text is converted first.
    const boost::json::value doc = boost::json::parse(engine::Utf16ToUtf8(*plain));
    int32_t wornPieces = 0;
    for (const boost::json::value& row : doc.at("array").as_array()) {
        const boost::json::object& suit = row.as_object();
        const auto id = suit.at("id").to_number<int32_t>();
        const auto suit3 = suit.at("suit3").to_number<int32_t>();
        const auto suit5 = suit.at("suit5").to_number<int32_t>();
        for (const int32_t skill : {suit3, suit5}) {
            if (skill > 0) EXPECT_TRUE(fighters->GetExtraSkill(skill)) << "suit " << id << " skill " << skill;
        }
        bool ofTheFighter = false;
        for (const boost::json::value& f : suit.at("fighters").as_array())
            ofTheFighter = ofTheFighter || f.to_number<int32_t>() == GameConst::DEFAULT_FIGHTER;
        // The skill check above covers every suit; from here on just those listing the default
        // fighter matter.
        if (!ofTheFighter) continue;
        EXPECT_GT(suit3, 0) << "suit " << id;
        // Counting starts at 1, so two comps found in DEFAULT_EQUIP reach the 3 asked for below.
        // It restarts for each matching suit, so the last one decides, and with no matching suit
        // the count stays 0 and the test fails.
        wornPieces = 1;
        for (const boost::json::value& c : suit.at("comps").as_array())
            if (std::find(GameConst::DEFAULT_EQUIP.begin(), GameConst::DEFAULT_EQUIP.end(),
                          c.to_number<int32_t>()) != GameConst::DEFAULT_EQUIP.end())
                ++wornPieces;
    }
    EXPECT_GE(wornPieces, 3);
}
