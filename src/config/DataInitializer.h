#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "config/ConfigSeams.h"
#include "config/ConfigTableRegistry.h"
#include "engine/routine/Routine.h"

namespace engine {
class Engine;
}

class LanguageConfig;
class OtherConfig;
class BaseConfig;
class BattleUnitConfig;
class StageConfig;
class TalentConfig;
class BattleConfig;
class DailyGiftConfig;
class ActivityConfig;
class SevenDaysLoginConfig;
class BattleStarShopConfig;
class BattleBuffConfig;
namespace Veltrane::Data {
class FighterConfig;
class EquipConfig;
class OpenChestChanceConfig;
class OpenChestConfig;
class StoreConfig;
class PurchaseConfig;
class DailyMissionConfig;
}  // namespace Veltrane::Data
namespace QVConfig {
class GemConfig;
}

// What one table of the load gave.
struct ConfigTableReport {
    std::string key;
    std::string step;   // "OtherConfig.FromJson"
    int32_t rows = -1;  // rows read (texts for "language"); -1 when the step did not count them
};

// How the table load ended. A failed load names the table (when known), the step and the reason.
struct ConfigLoadResult {
    bool finished = false;
    bool succeeded = false;
    std::string table;
    std::string step;
    std::string reason;
    std::vector<ConfigTableReport> tables;  // in load order, up to where the load stopped
    std::vector<std::string> unusedTexts;   // "Config" texts no table key names
    std::optional<HotResInfo> hotResInfo;   // the "_hot_res_info" values, when the text was read
};

// The start-up owner of the table holders: creates and registers them, loads every text labelled
// "Config" from the asset catalog, hands the texts to the holders in the fixed load order and to the
// scripts, and then lets the texts go. Afterwards the holders are only read. Main thread only.
//
// A load that cannot go on (a missing text, a text that does not parse, a repeated id, no usable
// descrambling key) logs the table and the reason as an error and ends as failed; it never waits.
class DataInitializer {
public:
    DataInitializer();
    ~DataInitializer();
    DataInitializer(const DataInitializer&) = delete;
    DataInitializer& operator=(const DataInitializer&) = delete;

    // The two neighbours the load hands over to; either may be absent (then nothing is handed over).
    void SetScriptSide(std::shared_ptr<IConfigScriptSide> scripts) { scriptSide_ = std::move(scripts); }
    void SetPlayerDataSide(std::shared_ptr<IConfigPlayerDataSide> data) { playerDataSide_ = std::move(data); }

    // Creates the holders and registers them in the service locator; once, before any model exists.
    void PreinitConfig();
    // The multi-frame load (two frames). The initializer must outlive the routine. The outcome is in
    // result() once the routine has ended.
    engine::Routine SetConfigTables();
    // The text of a table: the stored text descrambled with DK, or as stored when it is plain or when
    // skipDecrypt is set; none (after a red log line) when the key has no text.
    std::optional<std::string> GetConfigText(const std::string& key, bool skipDecrypt) const;

    // The load over the texts already in contentDic (the caller stored them and set DK): the scripts'
    // Init, the hot-resource info, every holder in load order and the scripts' SetConfigTables, then the
    // texts are let go. For loaders whose texts come from elsewhere than the catalog (the benchmark).
    // Answers success; the outcome is in result().
    bool ParseStoredTexts();

    // The program's start: runs SetConfigTables on the CoroutineStarter and steps the engine until it
    // ends, at most maxFrames frames (a load still running then is stopped and fails). Answers success.
    bool LoadConfigTables(engine::Engine& engine, float dt = 1.0f / 60.0f, int32_t maxFrames = 10);

    const ConfigLoadResult& result() const { return result_; }
    // Lines for the console: the outcome, a summary of what the tables hold, then one line per table
    // with its row count.
    std::vector<std::string> Describe() const;
    // The summary alone: fighters, equipment, stages, shop, chests and gems (empty before a successful
    // load).
    std::vector<std::string> Summary() const;

    // A created holder by type (none before PreinitConfig).
    template <class T>
    std::shared_ptr<T> Get() const {
        for (const Entry& entry : holders_)
            if (entry.slot.type == std::type_index(typeid(T)))
                return std::static_pointer_cast<T>(entry.object);
        return nullptr;
    }
    // The holders by their names (none before PreinitConfig).
    std::shared_ptr<LanguageConfig> langConfig() const;
    std::shared_ptr<OtherConfig> otherConfig() const;
    std::shared_ptr<BaseConfig> baseConfig() const;
    std::shared_ptr<Veltrane::Data::FighterConfig> fighterConfig() const;
    std::shared_ptr<BattleUnitConfig> unitConfig() const;
    std::shared_ptr<StageConfig> stageConfig() const;
    std::shared_ptr<TalentConfig> talentConfig() const;
    std::shared_ptr<Veltrane::Data::EquipConfig> equipConfig() const;
    std::shared_ptr<BattleConfig> battleConfig() const;
    std::shared_ptr<Veltrane::Data::OpenChestChanceConfig> openChestChanceConfig() const;
    std::shared_ptr<Veltrane::Data::OpenChestConfig> openChestConfig() const;
    std::shared_ptr<DailyGiftConfig> dailyGiftConfig() const;
    std::shared_ptr<Veltrane::Data::StoreConfig> storeConfig() const;
    std::shared_ptr<Veltrane::Data::PurchaseConfig> purchaseConfig() const;
    std::shared_ptr<ActivityConfig> activityConfig() const;
    std::shared_ptr<SevenDaysLoginConfig> sevenDaysLoginConfig() const;
    std::shared_ptr<Veltrane::Data::DailyMissionConfig> dailyMissionConfig() const;
    std::shared_ptr<BattleStarShopConfig> battleStarShopConfig() const;
    std::shared_ptr<QVConfig::GemConfig> gemConfig() const;
    std::shared_ptr<BattleBuffConfig> battleBuffConfig() const;
    // Takes the holders out of the service locator again (a fresh start for tests and restarts).
    void UnregisterHolders();

    ConfigContentDic contentDic{64};
    std::string DK;  // the descrambling key; a secret, never logged

private:
    struct Entry {
        TableHolderSlot slot;
        std::shared_ptr<void> object;
    };

    bool PrepareKey();
    void LoadAndParse();
    void ParseContent();
    bool LoadTexts();
    void ReadHotResInfo();
    bool ParseTables();
    void RegisterEquipSuitConfig();
    void Fail(std::string table, std::string step, std::string reason);
    const Entry* FindHolder(const std::string& name) const;

    std::vector<Entry> holders_;
    std::shared_ptr<IConfigScriptSide> scriptSide_;
    std::shared_ptr<IConfigPlayerDataSide> playerDataSide_;
    ConfigLoadResult result_;
    bool preinitDone_ = false;
    bool equipSuitRegistered_ = false;
};
