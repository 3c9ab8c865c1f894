/*
 * Creates the config holders, loads the table texts, descrambles them and has each holder parse
 * its own. PreinitConfig must run first, since the parse steps look for their holders among those
 * it made. SetConfigTables then checks the key, yields once and goes through LoadTexts and
 * ParseContent. The texts wait in contentDic between these stages and are dropped at the end,
 * whether the load succeeds or fails. Every outcome is recorded in result_, which Describe and
 * Summary turn into log lines.
 */
#include "config/DataInitializer.h"

#include <algorithm>
#include <utility>

#include "config/ActivityConfig.h"
#include "config/BaseConfig.h"
#include "config/BattleBuffDef.h"
#include "config/BattleConfig.h"
#include "config/BattleStarShopConfig.h"
#include "config/BattleUnitConfig.h"
#include "config/DailyGiftConfig.h"
#include "config/DailyMissionConfig.h"
#include "config/EquipConfig.h"
#include "config/FighterConfig.h"
#include "config/GameConst.h"
#include "config/GemConfig.h"
#include "config/ItemUtil.h"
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
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/json/JsonRecord.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "foundation/CodingUtil.h"
#include "foundation/CoroutineStarter.h"
#include "foundation/GameContext.h"

namespace {

// Both the least key length accepted and the period of the XOR; units of a longer key past the
// sixteenth are not used.
constexpr size_t kKeyUnits = 16;

// A text asset as the game's runtime reads it: UTF-16 when the bytes start with a UTF-16 byte-order mark
// (the scrambled tables are stored that way, as their units need not be valid text), else UTF-8.
std::u16string StoredText(const engine::TextAsset& asset) {
    // The low byte sits at offset lo of each pair and the high byte at the other. After a
    // big-endian mark, lo is 1, so the bytes 00 41 give 0x41 | (0x00 << 8) = 0x0041.
    const std::span<const uint8_t> b = asset.bytes();
    const bool little = b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE;
    const bool big = b.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF;
    if (!little && !big) return engine::Utf8ToUtf16(asset.text());
    // Either mark implies at least two bytes, so the subtraction cannot wrap. An odd byte at the
    // end is dropped: 5 bytes give (5 - 2) / 2 = 1 unit.
    std::u16string units((b.size() - 2) / 2, u'\0');
    const uint8_t* in = b.data() + 2;
    const size_t lo = little ? 0 : 1;
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(in[2 * i + lo] | (in[2 * i + 1 - lo] << 8));
    return units;
}

// The UTF-8 text of a scrambled body: descrambled and converted a piece at a time through a buffer that
// stays in the cache, so the descrambled units of a table of megabytes never exist whole.
std::string DescrambledUtf8(std::u16string_view body, std::u16string_view key) {
    // A multiple of the key's length, so every piece starts at the key's first unit again.
    constexpr size_t kPiece = 256 * kKeyUnits;
    char16_t k[kKeyUnits];
    // Reads sixteen units without a check, so the caller must have made sure that the key is long
    // enough.
    std::copy_n(key.begin(), kKeyUnits, k);
    std::string out;
    // One byte per unit is enough for ASCII text; other characters make the string grow.
    out.reserve(body.size());
    // The extra unit is room for a surrogate carried over in front of a full piece.
    char16_t piece[kPiece + 1];
    size_t held = 0;  // a high surrogate kept back from the last piece, to meet its low half
    for (size_t at = 0; at < body.size(); at += kPiece) {
        const size_t n = std::min(kPiece, body.size() - at);
        const char16_t* in = body.data() + at;
        // New units go after the carried one, if there is one, so both halves of a pair end up
        // side by side.
        char16_t* plain = piece + held;
        // Key-sized rows, so the compiler sees a fixed key and vectorizes the row.
        size_t j = 0;
        for (; j + kKeyUnits <= n; j += kKeyUnits)
            for (size_t t = 0; t < kKeyUnits; ++t) plain[j + t] = static_cast<char16_t>(in[j + t] ^ k[t]);
        // The rest, shorter than a key, occurs only in the last piece. It starts at a multiple of
        // sixteen, so the key starts at its first unit here as well.
        for (size_t t = 0; j + t < n; ++t) plain[j + t] = static_cast<char16_t>(in[j + t] ^ k[t]);
        size_t units = held + n;
        const char16_t last = piece[units - 1];
        // A high surrogate at the end of a piece waits for the next one; converted alone, it would
        // not form its character. With 5000 units, the first piece has 4096. If its last unit is
        // 0xD83D, 4095 are converted now and 1 + 904 = 905 in the next round. In the final piece
        // nothing is held back, since no other half can follow.
        held = at + n < body.size() && last >= 0xD800 && last <= 0xDBFF ? 1 : 0;
        units -= held;
        engine::AppendUtf16AsUtf8(out, std::u16string_view(piece, units));
        if (held != 0) piece[0] = last;
    }
    return out;
}

// The stored text begins with the scrambler's header and has a body after it.
bool HasScrambledBody(std::u16string_view stored) {
    // The size test must come first, because std::equal reads as many units from the stored text
    // as the header has. A text that is only the header counts as not scrambled.
    const auto& head = CodingUtil::charHeadArray;
    return stored.size() > head.size() && std::equal(head.begin(), head.end(), stored.begin());
}

}  // namespace

DataInitializer::DataInitializer() = default;
DataInitializer::~DataInitializer() = default;

// Creates and registers the holders once, before any table is loaded. The flag is set before the
// work starts, so a second call only logs a warning and never replaces objects that others may
// already hold.
void DataInitializer::PreinitConfig() {
    if (preinitDone_) {
        engine::Debug::LogWarning("DataInitializer.PreinitConfig runs once; the holders already exist.");
        return;
    }
    preinitDone_ = true;
    if (playerDataSide_) playerDataSide_->PrepareVersionData();

    std::vector<TableHolderSlot> slots = ConfigTableHolders();
    holders_.clear();
    holders_.reserve(slots.size());
    for (TableHolderSlot& slot : slots) holders_.push_back(Entry{std::move(slot), nullptr});

    // The language table comes first and is usable at once: the packed texts are there before the
    // downloadable tables arrive.
    for (Entry& entry : holders_) {
        // Only the language holder is handled in this pass, so its localization is set up and
        // registered before any other holder is constructed.
        if (entry.slot.type != std::type_index(typeid(LanguageConfig))) continue;
        entry.object = entry.slot.create();
        std::static_pointer_cast<LanguageConfig>(entry.object)->InitLocalization();
        entry.slot.registerInContext(entry.object);
    }
    // The language entry already has its object and is skipped; creating it again would separate
    // the registered object from the one the steps parse into.
    for (Entry& entry : holders_)
        if (!entry.object) entry.object = entry.slot.create();
    Veltrane::Data::ItemUtil::Init();
    // Registration is a pass of its own, so these holders appear in the service locator only after
    // all of them exist and ItemUtil::Init has run.
    for (Entry& entry : holders_)
        if (entry.slot.type != std::type_index(typeid(LanguageConfig)))
            entry.slot.registerInContext(entry.object);
}

// Takes the registrations back but keeps the objects in holders_. The suit table is withdrawn only
// if RegisterEquipSuitConfig put it there, and the flag is reset so that a second call does not
// try again.
void DataInitializer::UnregisterHolders() {
    for (Entry& entry : holders_)
        if (entry.object) entry.slot.unregisterFromContext(entry.object);
    if (equipSuitRegistered_) GameContext::Unregister<IEquipSuitConfig>();
    equipSuitRegistered_ = false;
}

// The load as a coroutine. A bad key ends it before the yield with the failure already recorded;
// otherwise everything after the yield runs to its end in a single resume.
engine::Routine DataInitializer::SetConfigTables() {
    result_ = ConfigLoadResult{};
    TableReadLog::Reset();
    if (!PrepareKey()) co_return;
    co_yield nullptr;
    LoadAndParse();
}

// Fetches the key and checks its length in UTF-16 units, the same measure GetConfigText applies
// after its conversion: 15 units fail, 16 or more pass.
bool DataInitializer::PrepareKey() {
    DK = GameConst::GetDK();
    const size_t units = engine::Utf16Length(DK);
    if (units >= kKeyUnits) return true;
    // Never the key itself: only its length reaches the log.
    Fail("", "GameConst.GetDK",
         engine::Format("the descrambling key (setting \"{0}\") has {1} characters, {2} are needed",
                        GameConst::DK, static_cast<int64_t>(units), static_cast<int64_t>(kKeyUnits)));
    return false;
}

void DataInitializer::LoadAndParse() {
    if (!LoadTexts()) return;
    ParseContent();
}

// Parses texts that are already in contentDic, without loading assets or fetching the key.
// ParseContent empties contentDic on success and on failure, so the texts must be supplied again
// before another call.
bool DataInitializer::ParseStoredTexts() {
    result_ = ConfigLoadResult{};
    TableReadLog::Reset();
    ParseContent();
    return result_.succeeded;
}

// The stages run in a fixed order: the script side receives the stored texts, the hot-resource
// info is read, the holders parse, and only then does the script side set up its own tables. A
// failure in the script side or in the tables goes through Fail and ends the load, while bad
// hot-resource info does not.
void DataInitializer::ParseContent() {
    if (scriptSide_) {
        try {
            scriptSide_->Init(DK, contentDic);
        } catch (const std::exception& e) {
            Fail("", std::string(IConfigScriptSide::kInitEntry), e.what());
            return;
        }
    }
    ReadHotResInfo();
    if (!ParseTables()) return;
    if (scriptSide_) {
        try {
            scriptSide_->SetConfigTables();
        } catch (const std::exception& e) {
            Fail("", std::string(IConfigScriptSide::kSetConfigTablesEntry), e.what());
            return;
        }
    }
    const std::vector<std::string> keys = ConfigTableKeys();
    // This must run before contentDic is cleared. The hot-resource info belongs to no step but is
    // read separately, so it is left out of the unused names.
    for (const auto& [name, text] : contentDic)
        if (name != kHotResInfoKey && std::find(keys.begin(), keys.end(), name) == keys.end())
            result_.unusedTexts.push_back(name);
    contentDic.clear();
    engine::AssetCatalog::UnloadUnusedAssets();
    // Comes after the script side has set its tables. A missing suit object only logs a warning,
    // so the load still counts as successful.
    RegisterEquipSuitConfig();
    result_.finished = true;
    result_.succeeded = true;
}

// Copies every text of the label into contentDic and returns false after recording the failure
// when the load operation failed.
bool DataInitializer::LoadTexts() {
    engine::OrderedMap<std::string, engine::TextAsset*> assets(64);
    engine::AssetHandle handle = engine::AssetCatalog::LoadAssets<engine::TextAsset>(kConfigLabel, assets);
    contentDic.clear();
    // StoredText makes a separate string of each asset, so the texts remain usable once the handle
    // is released.
    for (const auto& [name, asset] : assets) contentDic.insert_or_assign(name, StoredText(*asset));
    assets.clear();
    // Status and error are read out before the release, since the handle is not to be used after
    // it.
    const bool failed = handle->status() == engine::AsyncOperationStatus::Failed;
    const std::string error = handle->error();
    engine::AssetCatalog::Release(handle);
    if (!failed) return true;
    Fail("", engine::Format("loading the \"{0}\" texts", kConfigLabel), error);
    return false;
}

// Optional information: without the text nothing happens, and a text that does not parse is logged
// and skipped, leaving result_.hotResInfo unset. The player data side is told only about info that
// parsed.
void DataInitializer::ReadHotResInfo() {
    auto it = contentDic.find(std::string(kHotResInfoKey));
    if (it == contentDic.end()) return;
    HotResInfo info;
    try {
        info = engine::json::FromJson<HotResInfo>(engine::Utf16ToUtf8(it->second), kHotResInfoKey);
    } catch (const std::exception& e) {
        engine::Debug::LogError("<color=red>Hot resources info file format error!</color>");
        // The line above is the one every build has logged; the reason follows on a line of its own.
        engine::Debug::LogError(std::string(kHotResInfoKey) + ": " + e.what());
        return;
    }
    result_.hotResInfo = info;
    if (playerDataSide_) playerDataSide_->SetValidHotResInfo(info.config_code, info.hot_res_version);
}

// Runs the steps in order and stops at the first failure. Holders filled by earlier steps keep
// their new content, and result_.tables keeps the reports of those steps.
bool DataInitializer::ParseTables() {
    for (const TableStep& step : ConfigTableSteps()) {
        const Entry* holder = FindHolder(step.holder);
        // An unknown holder and an unknown operation both give an empty function, so one check
        // covers both.
        TableParse parse =
            holder != nullptr ? holder->slot.bind(holder->object, step.operation) : TableParse{};
        if (!parse) {
            Fail(step.keys.front(), step.Name(), "no holder has this operation");
            return false;
        }
        TableTexts texts;
        texts.keys = step.keys;
        // A text that was not found is passed on as none and does not fail here. Operations with
        // separate parameters throw in Required, while one that takes the whole list decides for
        // itself.
        for (const std::string& key : step.keys)
            texts.texts.push_back(GetConfigText(key, key == kLanguageTableKey));
        // Entering the first key makes an exception thrown before any table is entered, such as a
        // wrong text count, point at this step and not at the previous one.
        TableReadLog::Enter(step.keys.front());
        try {
            parse(texts);
        } catch (const std::exception& e) {
            Fail(TableReadLog::Current(), step.Name(), e.what());
            return false;
        }
        for (const std::string& key : step.keys) {
            // The row count stays -1 when the log has none for the key, which differs from a table
            // that was counted and has 0 rows.
            ConfigTableReport report{key, step.Name(), -1};
            auto counted = TableReadLog::Counts().find(key);
            if (counted != TableReadLog::Counts().end()) report.rows = counted->second;
            result_.tables.push_back(std::move(report));
        }
    }
    return true;
}

// Makes the suit table available under its C++ interface. An object that already implements the
// interface is used directly; otherwise the script side, if there is one, is asked to adapt it.
// When neither works, a warning is logged and nothing is registered.
void DataInitializer::RegisterEquipSuitConfig() {
    const std::string key(IEquipSuitConfig::kContextKey);
    if (!GameContext::Main().Contains(key)) {
        engine::Debug::LogWarning(
            "No script object is registered as \"EquipSuitConfig\"; the equipment-suit table stays "
            "unavailable.");
        return;
    }
    std::shared_ptr<IEquipSuitConfig> suits = GameContext::Retrieve<IEquipSuitConfig>(key);
    if (!suits && scriptSide_) suits = scriptSide_->AsEquipSuitConfig(GameContext::Retrieve(key));
    if (!suits) {
        engine::Debug::LogWarning("The object registered as \"EquipSuitConfig\" is no equipment-suit table.");
        return;
    }
    GameContext::Register<IEquipSuitConfig>(suits);
    equipSuitRegistered_ = true;
}

// Gives the table text in UTF-8, or none with a logged error when the key is unknown. A text is
// descrambled only if the caller does not skip it, the key is long enough and the header is
// followed by a body; in the other cases it is converted as stored.
std::optional<std::string> DataInitializer::GetConfigText(const std::string& key, bool skipDecrypt) const {
    auto it = contentDic.find(key);
    if (it == contentDic.end()) {
        engine::Debug::LogError("<color=red>The config with key " + key + " was not found.</color>");
        return std::nullopt;
    }
    const std::u16string& stored = it->second;
    if (skipDecrypt) return engine::Utf16ToUtf8(stored);
    const std::u16string dk = engine::Utf8ToUtf16(DK);
    // Without a usable key nothing can be descrambled; a scrambled text then fails in its parse.
    if (dk.size() < kKeyUnits) return engine::Utf16ToUtf8(stored);
    // No header (or nothing after it): the table is stored plain.
    if (!HasScrambledBody(stored)) return engine::Utf16ToUtf8(stored);
    // The header is cut off first, because the key starts at the first unit of the body.
    return DescrambledUtf8(std::u16string_view(stored).substr(CodingUtil::charHeadArray.size()), dk);
}

// Runs the whole load by stepping the engine until the coroutine ends or maxFrames steps have
// passed. The result is success only if the load itself recorded it.
bool DataInitializer::LoadConfigTables(engine::Engine& engine, float dt, int32_t maxFrames) {
    engine::Coroutine load = CoroutineStarter::StartCoroutine(SetConfigTables());
    for (int32_t frame = 0; frame < maxFrames && load.IsRunning(); ++frame) engine.Step(dt);
    if (load.IsRunning()) {
        // The routine is stopped before the failure is recorded, so it cannot continue later and
        // overwrite the result.
        CoroutineStarter::StopCoroutine(load);
        Fail("", "DataInitializer.SetConfigTables",
             engine::Format("the load did not end within {0} frames", maxFrames));
    } else if (!result_.finished) {
        // Reached when the routine ended without recording any outcome. A load that failed on its
        // own has set finished and keeps its more exact reason.
        Fail("", "DataInitializer.SetConfigTables", "the load routine ended before the load did");
    }
    return result_.succeeded;
}

// The single place where a failed load is recorded. An empty table means the failure belongs to no
// table, and the step alone is named; otherwise the text reads like: table "gem_def"
// (GemConfig.FromJson).
void DataInitializer::Fail(std::string table, std::string step, std::string reason) {
    // Built before the moves below, which leave the parameters without their content.
    const std::string where = table.empty() ? step : engine::Format("table \"{0}\" ({1})", table, step);
    engine::Debug::LogError("<color=red>The configuration load failed at " + where + ": " + reason +
                            "</color>");
    result_.finished = true;
    result_.succeeded = false;
    result_.table = std::move(table);
    result_.step = std::move(step);
    result_.reason = std::move(reason);
    // The stored texts are dropped on failure too, so a new attempt has to load them again.
    contentDic.clear();
}

// The pointer refers into holders_ and is valid only until that list changes. Before PreinitConfig
// has filled the list, the result is null.
const DataInitializer::Entry* DataInitializer::FindHolder(const std::string& name) const {
    for (const Entry& entry : holders_)
        if (entry.slot.name == name) return &entry;
    return nullptr;
}

// Gives one line when no load has finished or when it failed, and the full report after a success.
std::vector<std::string> DataInitializer::Describe() const {
    std::vector<std::string> lines;
    if (!result_.finished) {
        lines.push_back("config: the table load has not run");
        return lines;
    }
    if (!result_.succeeded) {
        const std::string where = result_.table.empty()
                                      ? result_.step
                                      : engine::Format("table \"{0}\" ({1})", result_.table, result_.step);
        lines.push_back("config: the table load failed at " + where + ": " + result_.reason);
        return lines;
    }
    // Tables without a count carry -1 and are left out, so they do not lower the total: 10, -1 and
    // 5 give 15.
    int64_t rows = 0;
    for (const ConfigTableReport& t : result_.tables)
        if (t.rows > 0) rows += t.rows;
    lines.push_back(engine::Format("config: loaded {0} tables with {1} rows",
                                   static_cast<int64_t>(result_.tables.size()), rows));
    for (const std::string& line : Summary()) lines.push_back(line);
    for (const ConfigTableReport& t : result_.tables)
        lines.push_back(engine::Format("config:   {0}: {1} {2}, {3}", t.key, t.rows,
                                       t.rows == 1 ? "row" : "rows", t.step));
    if (result_.hotResInfo)
        lines.push_back(engine::Format("config: hot resources: config code \"{0}\", version \"{1}\"",
                                       result_.hotResInfo->config_code, result_.hotResInfo->hot_res_version));
    if (!result_.unusedTexts.empty())
        lines.push_back("config: texts no table reads: " + engine::Join(", ", result_.unusedTexts));
    return lines;
}

namespace {

// "1 row", "3 rows".
std::string Counted(size_t n, std::string_view one, std::string_view many) {
    // Only exactly one takes the singular, so zero reads "0 rows".
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace

// Sums up the loaded content by the sizes of the holders' dictionaries. It gives no lines after a
// failed load or when one of the holders it needs is absent, so callers must accept an empty list.
std::vector<std::string> DataInitializer::Summary() const {
    std::vector<std::string> lines;
    if (!result_.succeeded) return lines;
    using namespace Veltrane::Data;
    const auto base = Get<BaseConfig>();
    const auto fighters = Get<Veltrane::Data::FighterConfig>();
    const auto units = Get<BattleUnitConfig>();
    const auto equips = Get<Veltrane::Data::EquipConfig>();
    const auto stages = Get<StageConfig>();
    const auto store = Get<Veltrane::Data::StoreConfig>();
    const auto purchases = Get<Veltrane::Data::PurchaseConfig>();
    const auto chests = Get<Veltrane::Data::OpenChestConfig>();
    const auto chances = Get<Veltrane::Data::OpenChestChanceConfig>();
    const auto gems = Get<QVConfig::GemConfig>();
    if (!base || !fighters || !units || !equips || !stages || !store || !purchases || !chests || !chances ||
        !gems)
        return lines;

    lines.push_back("config: items: " + Counted(base->itemDic.size(), "definition", "definitions") + ", " +
                    Counted(base->itemDropDic.size(), "drop", "drops") + " in " +
                    Counted(base->itemDropGroupDic.size(), "drop group", "drop groups"));
    lines.push_back("config: fighters: " + Counted(fighters->defDic.size(), "fighter", "fighters") +
                    " (default " + std::to_string(GameConst::DEFAULT_FIGHTER) + "), " +
                    Counted(units->entityPropertyDic.size(), "enemy entity", "enemy entities") + " with " +
                    Counted(units->entityLevelDic.size(), "level list", "level lists"));
    // The highest level over all groups: with groups ending at 30 and 60 the line says 60. Without
    // groups it stays 0, and the grade below is found the same way.
    int32_t maxLevel = 0;
    for (const auto& [group, levels] : equips->attributeLevelDic)
        maxLevel = std::max(maxLevel, equips->GetMaxLv(group));
    int32_t maxGrade = 0;
    for (const auto& [group, grades] : equips->equipStageDic)
        maxGrade = std::max(maxGrade, equips->GetMaxGrade(group));
    lines.push_back("config: equipment: " + Counted(equips->compDefDic.size(), "component", "components") +
                    " for " + Counted(equips->placeDefDic.size(), "place", "places") + ", " +
                    Counted(equips->attributeLevelDic.size(), "level group", "level groups") +
                    " up to level " + std::to_string(maxLevel) + ", " +
                    Counted(equips->equipStageDic.size(), "grade group", "grade groups") + " up to grade " +
                    std::to_string(maxGrade) + ", " +
                    Counted(equips->extraSkillDic.size(), "extra skill", "extra skills"));
    // The kinds of stage are adjectives here, so singular and plural are the same word.
    lines.push_back("config: stages: " + Counted(stages->stageDic.size(), "main stage", "main stages") +
                    " (guide " + std::to_string(StageConfig::GetGuideStageId()) + ", first " +
                    std::to_string(stages->GetFirstStageId()) + "), " +
                    Counted(stages->dailyStageDic.size(), "daily", "daily") + ", " +
                    Counted(stages->towerStageDic.size(), "tower", "tower") + ", " +
                    Counted(stages->infiniteStageDic.size(), "infinite", "infinite") + "; " +
                    Counted(stages->waveDic.size(), "wave", "waves") + ", " +
                    Counted(stages->batchGroups.size(), "batch group", "batch groups") + ", " +
                    Counted(stages->batchDic.size(), "flying batch", "flying batches") + ", " +
                    Counted(stages->landBatchDic.size(), "land batch", "land batches") + ", " +
                    Counted(stages->parkourBatchDic.size(), "parkour batch", "parkour batches") + ", " +
                    Counted(stages->virusBatchDic.size(), "virus batch", "virus batches") + "; " +
                    Counted(stages->stageLevels.size(), "battle level", "battle levels") + ", " +
                    Counted(stages->stageRewardDic.size(), "stage reward", "stage rewards"));
    lines.push_back("config: shop: " + Counted(store->storeItemDic.size(), "item", "items") + " in " +
                    Counted(store->storeRowDic.size(), "row", "rows") + ", " +
                    Counted(purchases->purchaseItemDic.size(), "product", "products") +
                    "; chests: " + Counted(chests->openChestDic.size(), "chest", "chests") + " with " +
                    Counted(chances->openChestChanceDic.size(), "content", "contents") +
                    "; gems: " + Counted(gems->gemDefDic.size(), "gem", "gems") + " in " +
                    Counted(gems->gemGoupDefDic.size(), "group", "groups") + ", top level " +
                    std::to_string(QVConfig::GemConfig::maxRating));
    return lines;
}

// These accessors hold no state of their own; each asks Get for its type on every call. Summary
// tests such results for null before using them, and other callers should do the same.
std::shared_ptr<LanguageConfig> DataInitializer::langConfig() const { return Get<LanguageConfig>(); }
std::shared_ptr<OtherConfig> DataInitializer::otherConfig() const { return Get<OtherConfig>(); }
std::shared_ptr<BaseConfig> DataInitializer::baseConfig() const { return Get<BaseConfig>(); }
std::shared_ptr<Veltrane::Data::FighterConfig> DataInitializer::fighterConfig() const {
    return Get<Veltrane::Data::FighterConfig>();
}
std::shared_ptr<BattleUnitConfig> DataInitializer::unitConfig() const { return Get<BattleUnitConfig>(); }
std::shared_ptr<StageConfig> DataInitializer::stageConfig() const { return Get<StageConfig>(); }
std::shared_ptr<TalentConfig> DataInitializer::talentConfig() const { return Get<TalentConfig>(); }
std::shared_ptr<Veltrane::Data::EquipConfig> DataInitializer::equipConfig() const {
    return Get<Veltrane::Data::EquipConfig>();
}
std::shared_ptr<BattleConfig> DataInitializer::battleConfig() const { return Get<BattleConfig>(); }
std::shared_ptr<Veltrane::Data::OpenChestChanceConfig> DataInitializer::openChestChanceConfig() const {
    return Get<Veltrane::Data::OpenChestChanceConfig>();
}
std::shared_ptr<Veltrane::Data::OpenChestConfig> DataInitializer::openChestConfig() const {
    return Get<Veltrane::Data::OpenChestConfig>();
}
std::shared_ptr<DailyGiftConfig> DataInitializer::dailyGiftConfig() const { return Get<DailyGiftConfig>(); }
std::shared_ptr<Veltrane::Data::StoreConfig> DataInitializer::storeConfig() const {
    return Get<Veltrane::Data::StoreConfig>();
}
std::shared_ptr<Veltrane::Data::PurchaseConfig> DataInitializer::purchaseConfig() const {
    return Get<Veltrane::Data::PurchaseConfig>();
}
std::shared_ptr<ActivityConfig> DataInitializer::activityConfig() const { return Get<ActivityConfig>(); }
std::shared_ptr<SevenDaysLoginConfig> DataInitializer::sevenDaysLoginConfig() const {
    return Get<SevenDaysLoginConfig>();
}
std::shared_ptr<Veltrane::Data::DailyMissionConfig> DataInitializer::dailyMissionConfig() const {
    return Get<Veltrane::Data::DailyMissionConfig>();
}
std::shared_ptr<BattleStarShopConfig> DataInitializer::battleStarShopConfig() const {
    return Get<BattleStarShopConfig>();
}
std::shared_ptr<QVConfig::GemConfig> DataInitializer::gemConfig() const { return Get<QVConfig::GemConfig>(); }
std::shared_ptr<BattleBuffConfig> DataInitializer::battleBuffConfig() const {
    return Get<BattleBuffConfig>();
}
