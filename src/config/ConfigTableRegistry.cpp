#include "config/ConfigTableRegistry.h"

#include <algorithm>
#include <unordered_set>

#include "config/ActivityConfig.h"
#include "config/BaseConfig.h"
#include "config/BattleBuffDef.h"
#include "config/BattleConfig.h"
#include "config/BattleStarShopConfig.h"
#include "config/BattleUnitConfig.h"
#include "config/ConfigExceptions.h"
#include "config/DailyGiftConfig.h"
#include "config/DailyMissionConfig.h"
#include "config/FighterConfig.h"
#include "config/LanguageConfig.h"
#include "config/OtherConfig.h"
#include "config/SevenDaysLoginConfig.h"
#include "config/TableText.h"
#include "config/TalentConfig.h"
#include "engine/json/Json.h"
#include "engine/text/Format.h"

const std::string& TableTexts::Required(size_t i) const {
    if (i >= texts.size() || !texts[i].has_value()) {
        const std::string key = i < keys.size() ? keys[i] : std::string("?");
        TableReadLog::Enter(key);
        throw ConfigTextException(key + ": the text is missing");
    }
    return *texts[i];
}

void TableTexts::ExpectCount(size_t count) const {
    if (texts.size() != count)
        throw ConfigTextException(engine::Format("the operation takes {0} texts, the step gives {1}",
                                                 static_cast<int64_t>(count),
                                                 static_cast<int64_t>(texts.size())));
}

namespace {

void CheckStandIn(const TableTexts& texts, const std::vector<UniqueIdRule>& rules) {
    std::vector<std::unordered_set<int64_t>> seen(rules.size());
    for (size_t i = 0; i < texts.keys.size(); ++i) {
        const std::string& key = texts.keys[i];
        const boost::json::value table = ReadTableValue(texts.Required(i), key);
        const boost::json::array& rows = table.as_object().at("array").as_array();
        for (size_t r = 0; r < rules.size(); ++r) {
            const UniqueIdRule& rule = rules[r];
            if (std::find(rule.keys.begin(), rule.keys.end(), key) == rule.keys.end()) continue;
            for (const boost::json::value& row : rows) {
                const int64_t id = engine::json::GetInt64(row, rule.field, 0);
                if (!seen[r].insert(id).second) throw DuplicatedIdException(engine::Format(rule.message, id));
            }
        }
    }
}

}  // namespace

TableHolderSlot NotBuiltYet(std::string name, std::vector<UniqueIdRule> rules) {
    TableHolderSlot slot;
    slot.name = std::move(name);
    slot.built = false;
    slot.bind = [rules = std::move(rules)](const std::shared_ptr<void>&, std::string_view) -> TableParse {
        return [rules](const TableTexts& texts) { CheckStandIn(texts, rules); };
    };
    return slot;
}

std::vector<TableHolderSlot> ConfigTableHolders() {
    using Veltrane::Data::DailyMissionConfig;
    using Veltrane::Data::FighterConfig;
    // Building a holder replaces its NotBuiltYet line with a Holder<...> line; the steps stay as they are.
    std::vector<TableHolderSlot> holders;
    holders.push_back(Holder<LanguageConfig>(
        "LanguageConfig", {Op("ParseLanguageTable", &LanguageConfig::ParseLanguageTable)}));
    holders.push_back(Holder<OtherConfig>("OtherConfig", {Op("FromJson", &OtherConfig::FromJson)}));
    holders.push_back(Holder<BaseConfig>("BaseConfig", {Op("FromJson", &BaseConfig::FromJson)}));
    holders.push_back(Holder<FighterConfig>("FighterConfig", {Op("FromJson", &FighterConfig::FromJson)}));
    holders.push_back(
        Holder<BattleUnitConfig>("BattleUnitConfig", {Op("FromJson", &BattleUnitConfig::FromJson)}));
    holders.push_back(NotBuiltYet(
        "StageConfig",
        {{{"stage_config"}, "id", "Duplicated id, stageId={0}"},
         {{"infinite_stage_config"}, "id", "Duplicated id, stageId={0}"},
         {{"tower_stage_config"}, "id", "Duplicated id, stageId={0}"},
         {{"stage_wave_config", "stage_wave_c2", "tower_stage_wave"}, "id", "Duplicated id, waveId={0}"}}));
    holders.push_back(Holder<TalentConfig>("TalentConfig", {Op("FromJson", &TalentConfig::FromJson)}));
    holders.push_back(NotBuiltYet("EquipConfig"));
    holders.push_back(Holder<BattleConfig>("BattleConfig",
                                           {Op("SkillConfFromJson", &BattleConfig::SkillConfFromJson),
                                            Op("UltimateSkillFromJson", &BattleConfig::UltimateSkillFromJson),
                                            Op("EquipConfFromJson", &BattleConfig::EquipConfFromJson),
                                            Op("SkillPool2FromJson", &BattleConfig::SkillPool2FromJson)}));
    holders.push_back(NotBuiltYet("OpenChestChanceConfig"));
    holders.push_back(NotBuiltYet("OpenChestConfig"));
    holders.push_back(
        Holder<DailyGiftConfig>("DailyGiftConfig", {Op("FromJson", &DailyGiftConfig::FromJson)}));
    holders.push_back(NotBuiltYet("StoreConfig"));
    holders.push_back(NotBuiltYet("PurchaseConfig"));
    holders.push_back(Holder<ActivityConfig>("ActivityConfig", {Op("FromJson", &ActivityConfig::FromJson)}));
    holders.push_back(Holder<SevenDaysLoginConfig>("SevenDaysLoginConfig",
                                                   {Op("FromJson", &SevenDaysLoginConfig::FromJson)}));
    holders.push_back(
        Holder<DailyMissionConfig>("DailyMissionConfig", {Op("FromJson", &DailyMissionConfig::FromJson)}));
    holders.push_back(Holder<BattleStarShopConfig>("BattleStarShopConfig",
                                                   {Op("FromJson", &BattleStarShopConfig::FromJson)}));
    holders.push_back(NotBuiltYet("GemConfig"));
    holders.push_back(
        Holder<BattleBuffConfig>("BattleBuffConfig", {Op("FromJson", &BattleBuffConfig::FromJson)}));
    return holders;
}

const std::vector<TableStep>& ConfigTableSteps() {
    static const std::vector<TableStep> steps = {
        {"LanguageConfig", "ParseLanguageTable", {"language"}},
        {"OtherConfig", "FromJson", {"game_base_config", "sound_config", "user_level_config"}},
        {"BaseConfig",
         "FromJson",
         {"item_def", "item_drop_def", "item_drop_group", "firebase_custom_event", "obj_preview",
          "actor_piece_def", "equip_material_def"}},
        {"FighterConfig",
         "FromJson",
         {"fighter_def", "fighter_extra_attr", "fighter_extra_skill", "fighter_rarity_def"}},
        {"TalentConfig", "FromJson", {"talent_skill_config", "talent_def_config"}},
        {"EquipConfig",
         "FromJson",
         {"equip_comp_def", "equip_place_def", "equip_battle_levels", "equip_attr_levels", "equip_stage",
          "equip_extra_skill"}},
        {"BattleConfig",
         "SkillConfFromJson",
         {"battle_skill_def", "battle_skill_pool", "battle_skill_cost", "assist_skill_config"}},
        {"BattleConfig", "UltimateSkillFromJson", {"ultimate_skill_def"}},
        {"BattleConfig", "EquipConfFromJson", {"battle_equip_pool", "battle_equipupd_pool"}},
        {"BattleConfig", "SkillPool2FromJson", {"battle_skill_pool_config"}},
        {"BattleUnitConfig", "FromJson", {"entity_property", "entity_property_levels"}},
        {"StageConfig", "BattleEventFromJson", {"battle_event"}},
        {"StageConfig", "StageFromJson", {"stage_config", "infinite_stage_config", "tower_stage_config"}},
        // One operation argument: the list of the three wave texts.
        {"StageConfig", "StageWaveFromJson", {"stage_wave_config", "stage_wave_c2", "tower_stage_wave"}},
        {"StageConfig",
         "BatchFromJson",
         {"batch_group_config", "batch_factory_config", "batch_trigger_land_config",
          "batch_land_factory_config", "batch_trigger_parkour_config", "batch_parkour_factory_config"}},
        {"StageConfig", "VirusBatchFromJson", {"virus_batch_config", "virus_relation_config"}},
        {"StageConfig", "BattleAIFromJson", {"ai_config", "virus_ai_config"}},
        {"StageConfig", "LvAndRewardFromJson", {"stage_level_config", "stage_rewards", "infinite_rewards"}},
        {"OpenChestChanceConfig", "FromJson", {"open_chest_chance"}},
        {"OpenChestConfig", "FromJson", {"open_chest_config"}},
        {"StoreConfig", "FromJson", {"store"}},
        {"PurchaseConfig", "FromJson", {"purchase"}},
        {"DailyGiftConfig", "FromJson", {"daily_gift_config"}},
        {"ActivityConfig", "FromJson", {"activity_config"}},
        {"SevenDaysLoginConfig", "FromJson", {"seven_days_login_config"}},
        {"BattleStarShopConfig", "FromJson", {"battle_store"}},
        {"DailyMissionConfig", "FromJson", {"daily_mission_def", "daily_mission_reward"}},
        {"BattleBuffConfig", "FromJson", {"battle_buff"}},
        {"GemConfig", "FromJson", {"gem_def", "gem_group_def"}},
    };
    return steps;
}

std::vector<std::string> ConfigTableKeys() {
    std::vector<std::string> keys;
    for (const TableStep& step : ConfigTableSteps())
        keys.insert(keys.end(), step.keys.begin(), step.keys.end());
    return keys;
}
