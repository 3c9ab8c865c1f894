/*
 * Runs the complete configuration load over folders of tables and checks what it leaves behind:
 * filled holders, constants, the result record and the log. A test usually combines its own table
 * texts with the valid ones from FillMissingTables and then calls Load; after a failure the result
 * names the table, step and reason. The recording doubles replace the script and player-data sides
 * and are assigned to the fixture before Load. Where one test loads several times,
 * AssetCatalog::Reset separates the rounds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "config/ActivityConfig.h"
#include "config/DailyMissionConfig.h"
#include "config/LanguageConfig.h"
#include "config/OtherConfig.h"
#include "config/SevenDaysLoginConfig.h"
#include "foundation/GameContext.h"

using config_test::ConfigLoadTest;
using config_test::ScratchTables;

namespace {

const std::string kSounds =
    R"({"array": [{"id": 1, "res": "bgm_lobby", "type": 1}, {"id": 101, "res": "ui_click", "type": 2}]})";

// Copies the key and the number of texts during Init, since the loader empties its contentDic
// before the load ends and nothing could be read from it afterwards.
struct RecordingScripts : IConfigScriptSide {
    std::vector<std::string> calls;
    std::string dk;
    size_t texts = 0;
    bool soundStillScrambled = false;
    void Init(const std::string& key, const ConfigContentDic& contentDic) override {
        calls.emplace_back(kInitEntry);
        dk = key;
        texts = contentDic.size();
        auto it = contentDic.find("sound_config");
        // Only the first header character is compared. An absent sound_config leaves the flag
        // false, so a true flag proves that the text was there and still carried its header.
        soundStillScrambled = it != contentDic.end() && it->second.starts_with(CodingUtil::charHeadArray[0]);
    }
    void SetConfigTables() override { calls.emplace_back(kSetConfigTablesEntry); }
};

// Counts version preparations to show that a load makes exactly one; hotRes stays empty until
// SetValidHotResInfo is called, which is how a skipped hand-over is recognised.
struct RecordingPlayerData : IConfigPlayerDataSide {
    int32_t versionData = 0;
    std::vector<std::string> hotRes;
    void PrepareVersionData() override { ++versionData; }
    void SetValidHotResInfo(const std::string& code, const std::string& version) override {
        hotRes = {code, version};
    }
};

// Flattens the rows into plain pairs so that two loads can be compared by value, not by the
// addresses of their row objects. The pairs keep soundDic's iteration order, so a changed order
// shows up too.
std::vector<std::pair<std::string, int32_t>> SoundRows(const OtherConfig& other) {
    std::vector<std::pair<std::string, int32_t>> rows;
    for (const auto& [id, sound] : other.soundDic) rows.emplace_back(sound->res, sound->type);
    return rows;
}

}  // namespace

TEST(ConfigRegistry, EveryKeyOnceAndEveryStepBound) {
    const std::vector<std::string> keys = ConfigTableKeys();
    EXPECT_EQ(keys.size(), 66u);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 66u);
    EXPECT_EQ(ConfigTableSteps().size(), 29u);
    EXPECT_EQ(keys.front(), kLanguageTableKey);

    const std::vector<TableHolderSlot> holders = ConfigTableHolders();
    EXPECT_EQ(holders.size(), 20u);
    // Each step names its holder and operation as text. Creating the holder and binding the
    // operation finds a misspelt name here, without running a load.
    for (const TableStep& step : ConfigTableSteps()) {
        auto slot =
            std::find_if(holders.begin(), holders.end(), [&](auto& h) { return h.name == step.holder; });
        ASSERT_NE(slot, holders.end()) << step.Name();
        const auto object = slot->create();
        EXPECT_TRUE(slot->bind(object, step.operation)) << step.Name();
    }
}

TEST_F(ConfigLoadTest, LoadsPlainAndScrambledTablesAndHandsThemOver) {
    ScratchTables tables;
    tables.WriteScrambled("sound_config", kSounds);
    tables.Write("seven_days_login_config.json", R"({"array": [{"id": 1, "day": 1}, {"id": 2, "day": 2}]})");
    tables.FillMissingTables();
    auto scripts = std::make_shared<RecordingScripts>();
    auto data = std::make_shared<RecordingPlayerData>();
    scripts_ = scripts;
    data_ = data;

    ASSERT_TRUE(Load(tables.path())) << init().result().reason;

    auto other = init().Get<OtherConfig>();
    ASSERT_TRUE(other);
    EXPECT_EQ(SoundRows(*other),
              (std::vector<std::pair<std::string, int32_t>>{{"bgm_lobby", 1}, {"ui_click", 2}}));
    EXPECT_EQ(GameConst::ENERGY_LIMIT, 30);
    EXPECT_EQ(GameConst::SHOP_UNLOCK_STAGE, 4);
    EXPECT_EQ(GameConst::CHANGE_NAME_COST, 0);
    EXPECT_EQ(GameConst::AESKEY, "fixture-aes-key!");
    EXPECT_EQ(other->maxUserLevel, 3);
    EXPECT_EQ(init().Get<SevenDaysLoginConfig>()->sevenDaysDefDic.size(), 2u);
    EXPECT_EQ(init().Get<ActivityConfig>()->firstActivityIds, (std::vector<int32_t>{10001}));

    // The packed texts and the downloaded table merge.
    auto language = init().Get<LanguageConfig>();
    EXPECT_EQ(language->languageDic.at("greeting")[2], "Hello, pilot");
    EXPECT_EQ(language->languageDic.at("farewell")[2], "See you\nsoon");
    EXPECT_EQ(language->languageDic.at("packed_only")[2], "packed text");

    // The holders are in the service locator under their own types.
    EXPECT_EQ(GameContext::Retrieve<OtherConfig>(), other);
    EXPECT_EQ(GameContext::Retrieve<LanguageConfig>(), language);
    EXPECT_EQ(GameContext::Retrieve<Veltrane::Data::DailyMissionConfig>(),
              init().Get<Veltrane::Data::DailyMissionConfig>());

    // The scripts get the key and the stored texts, scrambled ones still scrambled, before the holders
    // parse; the player data gets the version record first and then the hot-resource values.
    EXPECT_EQ(scripts->calls,
              (std::vector<std::string>{"DataInitializer.Init", "DataInitializer.SetConfigTables"}));
    EXPECT_EQ(scripts->dk, GameConst::GetDK());
    // One text more than the 66 tables counted below, so the size of the store is not a count of
    // tables.
    EXPECT_EQ(scripts->texts, 67u);
    EXPECT_TRUE(scripts->soundStillScrambled);
    EXPECT_EQ(data->versionData, 1);
    EXPECT_EQ(data->hotRes, (std::vector<std::string>{"fixture-code", "2.3.4"}));

    const ConfigLoadResult& result = init().result();
    EXPECT_EQ(result.tables.size(), 66u);
    // The raw texts are released once the load has ended; the failing load in
    // DuplicateStageIdStopsTheLoad empties them as well.
    EXPECT_TRUE(init().contentDic.empty());
    auto stage = std::find_if(result.tables.begin(), result.tables.end(),
                              [](auto& t) { return t.key == "stage_config"; });
    ASSERT_NE(stage, result.tables.end());
    EXPECT_EQ(stage->rows, 3);
    EXPECT_EQ(stage->step, "StageConfig.StageFromJson");
    EXPECT_FALSE(log().Contains(engine::LogType::Error, "fixture-aes"));
}

TEST_F(ConfigLoadTest, PlainAndScrambledTextsGiveTheSameRows) {
    std::vector<std::vector<std::pair<std::string, int32_t>>> rows;
    for (bool scrambled : {false, true}) {
        ScratchTables tables;
        if (scrambled)
            tables.WriteScrambled("sound_config", kSounds);
        else
            tables.Write("sound_config.json", kSounds);
        tables.FillMissingTables();
        ASSERT_TRUE(Load(tables.path())) << init().result().reason;
        rows.push_back(SoundRows(*init().Get<OtherConfig>()));
        engine::AssetCatalog::Reset();
    }
    EXPECT_EQ(rows[0], rows[1]);
    // Rules out that both lists are equal merely because both are empty.
    EXPECT_EQ(rows[0].size(), 2u);
}

TEST_F(ConfigLoadTest, DuplicateStageIdStopsTheLoad) {
    ScratchTables tables;
    tables.Write("stage_config.json", R"({"array": [{"id": 10000}, {"id": 10001}, {"id": 10001}]})");
    tables.FillMissingTables();
    auto scripts = std::make_shared<RecordingScripts>();
    scripts_ = scripts;

    EXPECT_FALSE(Load(tables.path()));
    const ConfigLoadResult& result = init().result();
    // finished tells that the load has ended, not that it succeeded; a failed load sets it too.
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.table, "stage_config");
    EXPECT_EQ(result.step, "StageConfig.StageFromJson");
    EXPECT_EQ(result.reason, "Duplicated id, stageId=10001");
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "Duplicated id, stageId=10001"));
    // Nothing after the failing step ran.
    EXPECT_TRUE(init().Get<ActivityConfig>()->activityDefDic.empty());
    // Init comes before the tables are parsed and SetConfigTables after, so a load that stops at a
    // table leaves just the first call.
    EXPECT_EQ(scripts->calls, (std::vector<std::string>{"DataInitializer.Init"}));
    EXPECT_TRUE(init().contentDic.empty());
    EXPECT_NE(init().Describe().front().find("stage_config"), std::string::npos);
}

TEST_F(ConfigLoadTest, BrokenTablesNameTheTableAndTheReason) {
    struct Case {
        std::string name;
        std::function<void(const ScratchTables&)> change;
        std::string table;
        std::string reason;
    };
    // Each case breaks one thing in an otherwise valid set, so the named table can only come from
    // that change. The reasons are fragments matched with find, which lets them leave out details
    // such as a parse position.
    const std::vector<Case> cases = {
        {"missing text", [](auto& t) { t.Remove("gem_def.json"); }, "gem_def",
         "gem_def: the text is missing"},
        {"malformed JSON", [](auto& t) { t.Write("daily_gift_config.json", R"({"array": [{"id": 1,}]})"); },
         "daily_gift_config", "malformed JSON"},
        {"wrong member kind", [](auto& t) { t.Write("activity_config.json", R"({"array": [{"id": "x"}]})"); },
         "activity_config", "activity_config.array[0].id: expected integer"},
        {"repeated key",
         [](auto& t) { t.Write("user_level_config.json", R"({"array": [{"level": 2}, {"level": 2}]})"); },
         "user_level_config", "An item with the same key has already been added. Key: 2"},
        {"no base row", [](auto& t) { t.Write("game_base_config.json", R"({"array": []})"); },
         "game_base_config", "has no row"},
        {"not a table", [](auto& t) { t.Write("store.json", "[]"); }, "store", "{\"array\": [rows]}"},
        {"wave ids across texts",
         [](auto& t) {
             // Each text is valid alone. The two share one id space, so the second one parsed,
             // tower_stage_wave, is named as the table that repeats wave 5.
             t.Write("stage_wave_config.json", R"({"array": [{"id": 5}]})");
             t.Write("tower_stage_wave.json", R"({"array": [{"id": 5}]})");
         },
         "tower_stage_wave", "Duplicated id, waveId=5"},
        {"scrambled with another key",
         [](auto& t) {
             // The plain copy has to go so that the scrambled one is read. Text decoded with the
             // wrong key is not recognised as such; it surfaces as JSON that cannot be parsed.
             t.Remove("sound_config.json");
             t.WriteScrambled("sound_config", kSounds, "another-16-chars");
         },
         "sound_config", "malformed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchTables tables;
        tables.FillMissingTables();
        c.change(tables);
        EXPECT_FALSE(Load(tables.path()));
        EXPECT_EQ(init().result().table, c.table);
        EXPECT_NE(init().result().reason.find(c.reason), std::string::npos) << init().result().reason;
        engine::AssetCatalog::Reset();
    }
    // The log is not cleared between the cases, so the message from the first one is still there.
    EXPECT_TRUE(log().Contains(engine::LogType::Error,
                               "<color=red>The config with key gem_def was not found.</color>"));
}

TEST_F(ConfigLoadTest, ShortKeySettingFailsWithoutShowingTheKey) {
    ScratchTables tables;
    tables.FillMissingTables();
    // The setting has to be changed before Load, which derives the key from it. The value has 8
    // characters, and the reason reports that length instead of the text.
    Settings::Set("scramble_key", "tooshort");
    EXPECT_FALSE(Load(tables.path()));
    EXPECT_EQ(init().result().step, "GameConst.GetDK");
    EXPECT_NE(init().result().reason.find("8 characters"), std::string::npos);
    EXPECT_FALSE(log().Contains("tooshort"));
}

TEST_F(ConfigLoadTest, HotResourceInfoMalformedOrAbsent) {
    auto data = std::make_shared<RecordingPlayerData>();
    data_ = data;
    {
        ScratchTables tables;
        // Valid JSON of the wrong kind: an array where an object is needed. This record is
        // optional, so the load succeeds, logs two errors and hands no values over.
        tables.Write("_hot_res_info.json", R"(["not", "an", "object"])");
        tables.FillMissingTables();
        EXPECT_TRUE(Load(tables.path())) << init().result().reason;
        const std::vector<std::string> errors = log().Messages(engine::LogType::Error);
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0], "<color=red>Hot resources info file format error!</color>");
        // The reason follows: what the reader found wrong, naming the table.
        EXPECT_EQ(errors[1].rfind("_hot_res_info: ", 0), 0u) << errors[1];
        // Asks for more than 5 characters after the prefix, so that a bare table name does not
        // pass as a reason.
        EXPECT_GT(errors[1].size(), std::string("_hot_res_info: ").size() + 5) << errors[1];
        EXPECT_FALSE(init().result().hotResInfo);
        EXPECT_TRUE(data->hotRes.empty());
        engine::AssetCatalog::Reset();
    }
    // Otherwise the two errors from the malformed file would count against the zero expected
    // below.
    log().Clear();
    {
        ScratchTables tables;
        // Removed before the filling, which does not bring the file back: hotRes stays empty and
        // nothing is logged as an error.
        tables.Remove("_hot_res_info.json");
        tables.FillMissingTables();
        EXPECT_TRUE(Load(tables.path()));
        EXPECT_TRUE(data->hotRes.empty());
        EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
    }
}

TEST_F(ConfigLoadTest, TextsAreDescrambledUnlessSkippedOrPlain) {
    DataInitializer loader;
    loader.DK = std::string(CodingUtil::ScrambleKeySetting.defaultValue);
    const std::u16string key = engine::Utf8ToUtf16(loader.DK);
    const std::u16string scrambled = CodingUtil::CharXorEncrypt(u"{\"array\": []}", key);
    loader.contentDic.Add("scrambled", scrambled);
    loader.contentDic.Add("plain", u"id,cn\n");
    // A text made of nothing but the header has no content to decode; it is expected back
    // unchanged, like plain text.
    loader.contentDic.Add("header only",
                          std::u16string(CodingUtil::charHeadArray.begin(), CodingUtil::charHeadArray.end()));

    EXPECT_EQ(loader.GetConfigText("scrambled", false), "{\"array\": []}");
    // "language" is fetched this way: the stored text as it is, even when it is scrambled.
    EXPECT_EQ(loader.GetConfigText("scrambled", true), engine::Utf16ToUtf8(scrambled));
    EXPECT_EQ(loader.GetConfigText("plain", false), "id,cn\n");
    EXPECT_EQ(loader.GetConfigText("header only", false),
              engine::Utf16ToUtf8(loader.contentDic.at("header only")));
    EXPECT_FALSE(loader.GetConfigText("absent", false));
    EXPECT_TRUE(log().Contains(engine::LogType::Error,
                               "<color=red>The config with key absent was not found.</color>"));
}

TEST_F(ConfigLoadTest, ALoadThatCannotEndInTimeFails) {
    ScratchTables tables;
    tables.FillMissingTables();
    ASSERT_TRUE(engine::AssetCatalog::Initialize(tables.path()));
    init_ = std::make_unique<DataInitializer>();
    init_->PreinitConfig();
    // With an allowance of 0 even a complete and valid set fails, so the reason is the time and
    // not the content.
    EXPECT_FALSE(init_->LoadConfigTables(engine(), kFrame, 0));
    EXPECT_NE(init_->result().reason.find("did not end"), std::string::npos);
}

TEST_F(ConfigLoadTest, SampleContentLoadsEveryTable) {
    // Reads the content folder of the source tree, so counts such as the 8 sounds and the 100
    // items of day 7 must follow edits to those tables.
    ASSERT_TRUE(Load(config_test::SourceDir() + "/content")) << init().result().reason;
    const ConfigLoadResult& result = init().result();
    EXPECT_EQ(result.tables.size(), 66u);
    // The scripts' own suit table and the reference server's starting gems ride along under the label;
    // only the scripts and the server read them.
    EXPECT_EQ(result.unusedTexts, (std::vector<std::string>{"equip_suit_script", "new_player_gems"}));
    ASSERT_TRUE(result.hotResInfo);
    EXPECT_EQ(init().Get<OtherConfig>()->soundDic.size(), 8u);
    EXPECT_EQ(init().Get<SevenDaysLoginConfig>()->GetSevenDaysDef(7)->rewards.itemCount, 100);
    EXPECT_FALSE(GameConst::AESKEY.empty());
    EXPECT_EQ(GameConst::ENERGY_LIMIT, 30);
    const std::vector<std::string> lines = init().Describe();
    EXPECT_NE(lines.front().find("loaded 66 tables"), std::string::npos);
}
