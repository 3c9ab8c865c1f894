/*
 * Ties table names to the code that parses them, in two catalogues that meet only through strings.
 * ConfigTableHolders pairs a holder name with its bound parse operations, and ConfigTableSteps
 * lists in load order which operation of which holder takes the texts of which keys.
 * DataInitializer creates the holders first, then walks the steps, binds each operation by name
 * and passes it a TableTexts. The TableTexts checks turn a missing text or a wrong number of texts
 * into an exception that the loader reports together with the step.
 */
#include "config/ConfigTableRegistry.h"

#include "config/ActivityConfig.h"
#include "config/BaseConfig.h"
#include "config/BattleBuffDef.h"
#include "config/BattleConfig.h"
#include "config/BattleStarShopConfig.h"
#include "config/BattleUnitConfig.h"
#include "config/ConfigExceptions.h"
#include "config/DailyGiftConfig.h"
#include "config/DailyMissionConfig.h"
#include "config/EquipConfig.h"
#include "config/FighterConfig.h"
#include "config/GemConfig.h"
#include "config/LanguageConfig.h"
#include "config/OpenChestChanceConfig.h"
#include "config/OpenChestConfig.h"
#include "config/OtherConfig.h"
#include "config/PurchaseConfig.h"
#include "config/SevenDaysLoginConfig.h"
#include "config/StageConfig.h"
#include "config/StoreConfig.h"
#include "config/TableText.h"
#include "config/TalentConfig.h"
#include "engine/text/Format.h"

// Gives an operation one text it cannot do without. The returned reference points into this
// object, so it lasts only as long as the TableTexts and its list stay unchanged.
const std::string& TableTexts::Required(size_t i) const {
    // Two cases end here: an index past the list, and a key whose text was not found and is stored
    // as none. An empty string that is present passes and is left to the parser.
    if (i >= texts.size() || !texts[i].has_value()) {
        // The key list is checked separately because it may be shorter than the index asks for;
        // "?" then stands in for the name.
        const std::string key = i < keys.size() ? keys[i] : std::string("?");
        // The key is entered in the log before the throw because ParseTables names the failing
        // table from TableReadLog::Current(). Without it, a missing second text would be blamed on
        // whichever key was entered last.
        TableReadLog::Enter(key);
        throw ConfigTextException(key + ": the text is missing");
    }
    return *texts[i];
}

// Op calls this before it unpacks the texts into parameters. Required alone would notice too few
// texts but not too many: an operation with two parameters in a step of three keys would silently
// ignore the third.
void TableTexts::ExpectCount(size_t count) const {
    if (texts.size() != count)
        throw ConfigTextException(engine::Format("the operation takes {0} texts, the step gives {1}",
                                                 static_cast<int64_t>(count),
                                                 static_cast<int64_t>(texts.size())));
}

// Builds a new list of slots on each call; no holder object exists until a slot's create runs. The
// strings given to Holder and Op must equal the holder and operation strings in ConfigTableSteps,
// since the loader matches them by text at run time and the compiler cannot check them.
std::vector<TableHolderSlot> ConfigTableHolders() {
    using QVConfig::GemConfig;
    using Veltrane::Data::DailyMissionConfig;
    using Veltrane::Data::EquipConfig;
    using Veltrane::Data::FighterConfig;
    using Veltrane::Data::OpenChestChanceConfig;
    using Veltrane::Data::OpenChestConfig;
    using Veltrane::Data::PurchaseConfig;
    using Veltrane::Data::StoreConfig;
    std::vector<TableHolderSlot> holders;
    // An operation's parameter count must equal the number of keys in its step, unless it takes
    // the whole list of texts.
    holders.push_back(Holder<LanguageConfig>(
        "LanguageConfig", {Op("ParseLanguageTable", &LanguageConfig::ParseLanguageTable)}));
    holders.push_back(Holder<OtherConfig>("OtherConfig", {Op("FromJson", &OtherConfig::FromJson)}));
    holders.push_back(Holder<BaseConfig>("BaseConfig", {Op("FromJson", &BaseConfig::FromJson)}));
    holders.push_back(Holder<FighterConfig>("FighterConfig", {Op("FromJson", &FighterConfig::FromJson)}));
    holders.push_back(
        Holder<BattleUnitConfig>("BattleUnitConfig", {Op("FromJson", &BattleUnitConfig::FromJson)}));
    // One StageConfig object serves all seven operations, and each is run by a step of its own.
    // The order within this list has no effect, as binding searches it by name and the steps
    // decide the order of the calls.
    holders.push_back(
        Holder<StageConfig>("StageConfig", {Op("BattleEventFromJson", &StageConfig::BattleEventFromJson),
                                            Op("StageFromJson", &StageConfig::StageFromJson),
                                            Op("StageWaveFromJson", &StageConfig::StageWaveFromJson),
                                            Op("BatchFromJson", &StageConfig::BatchFromJson),
                                            Op("VirusBatchFromJson", &StageConfig::VirusBatchFromJson),
                                            Op("BattleAIFromJson", &StageConfig::BattleAIFromJson),
                                            Op("LvAndRewardFromJson", &StageConfig::LvAndRewardFromJson)}));
    holders.push_back(Holder<TalentConfig>("TalentConfig", {Op("FromJson", &TalentConfig::FromJson)}));
    holders.push_back(Holder<EquipConfig>("EquipConfig", {Op("FromJson", &EquipConfig::FromJson)}));
    // Four steps fill this one holder in turn, so a failure in a later one leaves what the earlier
    // ones stored in the object.
    holders.push_back(Holder<BattleConfig>("BattleConfig",
                                           {Op("SkillConfFromJson", &BattleConfig::SkillConfFromJson),
                                            Op("UltimateSkillFromJson", &BattleConfig::UltimateSkillFromJson),
                                            Op("EquipConfFromJson", &BattleConfig::EquipConfFromJson),
                                            Op("SkillPool2FromJson", &BattleConfig::SkillPool2FromJson)}));
    holders.push_back(Holder<OpenChestChanceConfig>("OpenChestChanceConfig",
                                                    {Op("FromJson", &OpenChestChanceConfig::FromJson)}));
    holders.push_back(
        Holder<OpenChestConfig>("OpenChestConfig", {Op("FromJson", &OpenChestConfig::FromJson)}));
    holders.push_back(
        Holder<DailyGiftConfig>("DailyGiftConfig", {Op("FromJson", &DailyGiftConfig::FromJson)}));
    holders.push_back(Holder<StoreConfig>("StoreConfig", {Op("FromJson", &StoreConfig::FromJson)}));
    holders.push_back(Holder<PurchaseConfig>("PurchaseConfig", {Op("FromJson", &PurchaseConfig::FromJson)}));
    holders.push_back(Holder<ActivityConfig>("ActivityConfig", {Op("FromJson", &ActivityConfig::FromJson)}));
    holders.push_back(Holder<SevenDaysLoginConfig>("SevenDaysLoginConfig",
                                                   {Op("FromJson", &SevenDaysLoginConfig::FromJson)}));
    holders.push_back(
        Holder<DailyMissionConfig>("DailyMissionConfig", {Op("FromJson", &DailyMissionConfig::FromJson)}));
    holders.push_back(Holder<BattleStarShopConfig>("BattleStarShopConfig",
                                                   {Op("FromJson", &BattleStarShopConfig::FromJson)}));
    holders.push_back(Holder<GemConfig>("GemConfig", {Op("FromJson", &GemConfig::FromJson)}));
    holders.push_back(
        Holder<BattleBuffConfig>("BattleBuffConfig", {Op("FromJson", &BattleBuffConfig::FromJson)}));
    return holders;
}

// The list is built on the first call and shared afterwards, so the reference stays valid while
// the program runs and callers may keep pointers to its steps.
const std::vector<TableStep>& ConfigTableSteps() {
    // Each row is holder, operation, keys. The order of the keys is the order of the operation's
    // parameters: for "gem_def", "gem_group_def" the first text goes to the first parameter, so
    // swapping two keys still compiles but feeds each parser the wrong table. A step needs at
    // least one key, because the loader reads the first one to name the table in its reports.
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

// Flattens the steps into one list, keeping their order and any repeated key. The loader compares
// the loaded texts with it to find those that no step reads, so a key added to a step is known
// here at once.
std::vector<std::string> ConfigTableKeys() {
    std::vector<std::string> keys;
    for (const TableStep& step : ConfigTableSteps())
        keys.insert(keys.end(), step.keys.begin(), step.keys.end());
    return keys;
}
