/*
 * Puts raw JSON text into the preference store, reads it through the persistent records and checks
 * both the fields in memory and the exact text that a save writes back. Because those texts are
 * compared whole, key order and default values are part of the stored format here. Unreadable
 * texts are followed to the copies kept under ".corrupt" keys and to the error log. The later
 * tests cover the registry that hands out one shared instance per key, and the two start-up phases
 * that fill it from the store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/CorePrstData.h"
#include "data/DataFixture.h"
#include "data/DataStorage.h"
#include "data/GemPrstData.h"
#include "data/LocalPrstData.h"
#include "data/PrstRecords.h"
#include "data/RunningPrstData.h"

using namespace datatest;
using PrstData::CorePrstData;
using PrstData::RunningPrstData;
using PrstData::TrackUserPrstData;

namespace {

class RecordStoreTest : public DataTest {};

// One stored text of "core" and what reading it must leave.
struct StoredFormCase {
    const char* name;
    // Written to the store as it stands, so it can be something no save would produce.
    const char* text;
    int32_t currLevel;
    std::string playerName;
    // The untouched value is 1, not 0. The 4 in the "null member" row therefore shows that members
    // after a null one are still taken.
    int32_t stageRewardId;
    // True when the text cannot be read as this record: a copy must then lie under "core.corrupt"
    // and two errors be logged. False demands that neither has happened.
    bool keptAside;
};

// Two outcomes are told apart: a text that is read, with gaps filled by defaults, and a text given
// up as a whole. In the "wrong kind" row currLevel is a valid 5, yet 0 is expected because
// playerName is a number. The "out of range" value is 2^32, which cut to 32 bits would also give
// 0, so there the kept copy and the logged errors show that it was refused.
TEST_F(RecordStoreTest, StoredFormRules) {
    const StoredFormCase cases[] = {
        // Keys of a record written before a field existed keep their defaults.
        {"absent keys", R"({"currLevel":7})", 7, "PlayerX", 1, false},
        {"unknown keys", R"({"currLevel":3,"legacyGold":99,"playerName":"Ann"})", 3, "Ann", 1, false},
        {"null member", R"({"currLevel":null,"stageRewardId":4})", 0, "PlayerX", 4, false},
        // A member of the wrong kind anywhere makes the whole text unreadable: nothing of it is taken.
        {"wrong kind", R"({"currLevel":5,"playerName":12})", 0, "PlayerX", 1, true},
        {"wrong kind in a list", R"({"currLevel":5,"itemBundles":[{"itemType":"star"}]})", 0, "PlayerX", 1,
         true},
        {"not JSON", "{currLevel:5", 0, "PlayerX", 1, true},
        {"not an object", "[1,2]", 0, "PlayerX", 1, true},
        {"out of range", R"({"currLevel":4294967296})", 0, "PlayerX", 1, true},
    };
    for (const StoredFormCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows must not see each other's leftovers. A copy from an earlier row would push the next
        // unreadable text to "core.corrupt.1", and the error counts would add up.
        engine::PlayerPrefs::DeleteAll();
        log().Clear();
        Store("core", c.text);

        CorePrstData core("core");
        core.Read();

        EXPECT_EQ(core.currLevel, c.currLevel);
        EXPECT_EQ(core.playerName, c.playerName);
        EXPECT_EQ(core.stageRewardId, c.stageRewardId);
        // No row mentions isNewUser, so its default of 1 has to survive the readable and the
        // unreadable texts alike.
        EXPECT_EQ(core.isNewUser, 1);
        EXPECT_EQ(Stored("core"), c.text) << "reading never rewrites the stored text";
        if (c.keptAside) {
            EXPECT_EQ(Stored("core.corrupt"), c.text);
            EXPECT_EQ(log().Count(engine::LogType::Error), 2u);
        } else {
            EXPECT_FALSE(engine::PlayerPrefs::HasKey("core.corrupt"));
            EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
        }
    }
}

// A save builds the text from the record's own fields, so "legacy", which has no field to land in,
// is not carried over. Data that must outlive a save needs a field.
TEST_F(RecordStoreTest, UnknownKeysDisappearAtTheNextSave) {
    Store("trackuser", R"({"legacy":true,"showRewardAdCountOneDay":2})");
    TrackUserPrstData track("trackuser");
    track.Read();
    EXPECT_EQ(track.showRewardAdCountOneDay, 2);
    track.Save();
    EXPECT_EQ(Stored("trackuser"), R"({"showRewardAdCountOneDay":2})");
}

TEST_F(RecordStoreTest, FirstRunKeepsTheDefaultsAndWritesNothing) {
    CorePrstData core("core");
    core.Read();
    // Checked between the read and the save: a read that finds nothing must not create the entry,
    // while the save below writes all fields even though none was changed.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("core"));
    core.Save();
    EXPECT_EQ(Stored("core"),
              R"({"isNewUser":1,"fighterId":0,"faceID":0,"currLevel":0,"expInLevel":0,"expTotal":0,)"
              R"("itemBundles":[],"itemPieces":[],"fighterRecords":[],"guideId":0,"stageRewardId":1,)"
              R"("playerName":"PlayerX","changeNameCount":0})");
}

TEST_F(RecordStoreTest, SixtyFourBitValuesStayExact) {
    PrstData::BattlingPrstData battle("battling");
    // The value is 2^53 + 1. Passing through a double on the way out or in would turn it into
    // 9007199254740992, off by one.
    battle.playerHPMax = 9007199254740993;  // not representable as a double
    battle.Save();
    // A second object under the same key, so the value has to come from the store and not from the
    // memory of the first.
    PrstData::BattlingPrstData read("battling");
    read.Read();
    EXPECT_EQ(read.playerHPMax, 9007199254740993);
}

// Copies are numbered by content: the first goes to "running.corrupt", the same text read again
// adds nothing, and a different text goes to "running.corrupt.1" without replacing the first.
TEST_F(RecordStoreTest, AnUnreadableTextIsKeptAsideOnceAndADifferentOneBesideIt) {
    Store("running", "garbage one");
    // Each temporary stands for one start of the game. Nothing is saved in between, so the bad
    // text is still in place for the next read.
    RunningPrstData("running").Read();
    RunningPrstData("running").Read();  // the next start finds the same text
    EXPECT_EQ(Stored("running.corrupt"), "garbage one");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("running.corrupt.1"));

    Store("running", "garbage two");
    RunningPrstData("running").Read();
    EXPECT_EQ(Stored("running.corrupt"), "garbage one");
    EXPECT_EQ(Stored("running.corrupt.1"), "garbage two");
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "kept under \"running.corrupt.1\""));
}

// A failed read does not block the record. It goes on from its defaults, the save overwrites
// "{broken" under "core", and the copy made by the read is what remains of the old text.
TEST_F(RecordStoreTest, TheNextSaveReplacesAnUnreadableText) {
    Store("core", "{broken");
    CorePrstData core("core");
    core.Read();
    core.currLevel = 2;
    core.Save();
    CorePrstData again("core");
    again.Read();
    EXPECT_EQ(again.currLevel, 2);
    EXPECT_EQ(Stored("core.corrupt"), "{broken");
}

TEST_F(RecordStoreTest, ARecordWithoutAKeyCanNeitherBeReadNorSaved) {
    // Built without a key, unlike the other records here; reading and saving both have to refuse
    // it.
    PrstData::UserSettingPrstData settings;
    settings.musicOn = false;
    // Both operations have the same signature, so one loop can call them through member pointers.
    for (auto op : {&PrstData::UserSettingPrstData::Read, &PrstData::UserSettingPrstData::Save}) {
        try {
            (settings.*op)();
            // Reached when the call did not throw. It records the failure without leaving the
            // test, so Save is still tried after Read.
            ADD_FAILURE() << "no error";
        } catch (const engine::ArgumentException& e) {
            EXPECT_STREQ(e.what(), "The storage key for persistent data cannot be empty.");
        }
    }
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(""));
}

TEST_F(RecordStoreTest, TheEquipmentRecordStampsItsVersionOnSave) {
    // Holds no "ver" and no "usedComps", and has an "ownerDef" that the record does not know. The
    // text saved below gains the first two and loses the third.
    Store("equip", R"({"ownedComps":[{"id":5,"compId":101,"lv":3,"gr":1,"ownerDef":7}]})");
    PrstData::EquipPrstData equip("equip");
    equip.Read();
    EXPECT_EQ(equip.ver, 0) << "a record stored before versions reads as 0";
    ASSERT_EQ(equip.ownedComps.size(), 1u);
    // The braces follow the stored order id, compId, lv, gr.
    EXPECT_EQ(equip.ownedComps[0], (RowForms::CompEntity{5, 101, 3, 1}));
    equip.Save();
    EXPECT_EQ(Stored("equip"),
              R"({"ver":2,"ownedComps":[{"id":5,"compId":101,"lv":3,"gr":1}],"usedComps":[]})");
}

// Texts as the records wrote them before they carried the tables' own types; each must read and save back
// to the very same text, whatever the models set on the entities in memory meanwhile.
TEST_F(RecordStoreTest, TextsStoredBeforeTheTableTypesSaveBackUnchanged) {
    struct Case {
        const char* key;
        // A std::string because two of the texts are joined at run time from the common battle
        // part.
        std::string text;
    };
    // The fields shared by both battle records, without the outer braces and without "ver". Each
    // case puts "ver" in front; the endless battle appends its three lists behind.
    const std::string battleBase =
        R"("stageId":30004,"waveIndex":2,"stageLevel":3,"revivalCount":1,"playerHP":80,"playerHPMax":120,)"
        R"("items":[{"itemType":1,"itemCount":9}],"equipItems":[{"compId":101,"itemCount":1,"lv":2,"gr":1}],)"
        R"("gemItems":[{"compId":5,"itemCount":2}],"usedSkills":[4],)"
        R"("dropsumes":[{"dropId":7,"count":1},{"dropId":9,"count":3}],"destroyBattleUnitIds":[11],)"
        R"("prebattleInfo":{"battle_id":"b1","drop_ids":[{"v":[1,2]}],"land_drop_data":[]})";
    const Case cases[] = {
        {"equip",
         R"({"ver":2,"ownedComps":[{"id":5,"compId":101,"lv":3,"gr":1},{"id":6,"compId":204,"lv":1,"gr":2}],)"
         R"("usedComps":[{"placeID":1,"compEntityID":5}]})"},
        {"battling", "{\"ver\":2," + battleBase + "}"},
        {"infbattling", "{\"ver\":2," + battleBase +
                            R"(,"equipPool":[{"id":-1,"compId":101,"lv":1,"gr":1}],)"
                            R"("entryEquipPool":[{"id":-2,"compId":305,"lv":4,"gr":3}],)"
                            R"("usedEquips":[{"placeID":3,"compEntityID":-1}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Store(c.key, c.text);
        // Changes entity members that have no key in the stored texts. If a save wrote one of
        // them, the comparison at the end of the loop would fail.
        auto touch = [](std::vector<RowForms::CompEntity>& comps) {
            for (RowForms::CompEntity& comp : comps) {
                comp.locked = true;
                comp.battleLevel = 3;
                comp.flag = RowForms::CompEntity::kFlagBought;
                comp.battleCostItems.emplace_back(14, 2);
            }
        };
        // Each key needs its own record type. The string_view makes this a comparison of
        // characters; two const char pointers would be compared by address.
        if (std::string_view(c.key) == "equip") {
            PrstData::EquipPrstData equip(c.key);
            equip.Read();
            ASSERT_EQ(equip.ownedComps.size(), 2u);
            EXPECT_EQ(equip.ownedComps[1], (RowForms::CompEntity{6, 204, 1, 2}));
            touch(equip.ownedComps);
            equip.Save();
        } else if (std::string_view(c.key) == "battling") {
            PrstData::BattlingPrstData battle(c.key);
            battle.Read();
            ASSERT_EQ(battle.dropsumes.size(), 2u);
            EXPECT_EQ(battle.dropsumes[1].dropId, 9);
            EXPECT_EQ(battle.dropsumes[1].count, 3);
            battle.Save();
        } else {
            PrstData::InfBattlingPrstData battle(c.key);
            battle.Read();
            ASSERT_EQ(battle.entryEquipPool.size(), 1u);
            // Ids below zero occur in this record's lists and have to come back with their sign.
            EXPECT_EQ(battle.entryEquipPool[0], (RowForms::CompEntity{-2, 305, 4, 3}));
            touch(battle.equipPool);
            touch(battle.entryEquipPool);
            battle.Save();
        }
        EXPECT_EQ(Stored(c.key), c.text);
        EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
    }

    // The running record keeps the stage mode as its number.
    RunningPrstData fresh("running");
    // Saving a fresh record gives a complete, valid text to edit, so the test need not repeat the
    // long list of fields.
    fresh.Save();
    std::string text = Stored("running");
    const size_t at = text.find(R"("levelMode":1,)");
    // Has to stop the test, because replace throws when given npos as its position.
    ASSERT_NE(at, std::string::npos);
    // The 14 characters are the whole match, from the opening quote to the comma. The replacement
    // is just as long, so the rest of the text stays intact.
    text.replace(at, 14, R"("levelMode":3,)");
    Store("running", text);
    RunningPrstData running("running");
    running.Read();
    EXPECT_EQ(running.levelMode, RowForms::StageMode::Elite);
    running.Save();
    EXPECT_EQ(Stored("running"), text);
}

// Pins the key order across inheritance: "ver", then the fields shared with the ordinary battle,
// then the three equipment lists. A field added to the shared part therefore lands in the middle
// of this text.
TEST_F(RecordStoreTest, TheEndlessBattleStoresItsBaseFieldsFirst) {
    PrstData::InfBattlingPrstData battle("infbattling");
    battle.Save();
    EXPECT_EQ(
        Stored("infbattling"),
        R"({"ver":2,"stageId":0,"waveIndex":-1,"stageLevel":1,"revivalCount":0,"playerHP":0,"playerHPMax":0,)"
        R"("items":[],"equipItems":[],"gemItems":[],"usedSkills":[],"dropsumes":[],"destroyBattleUnitIds":[],)"
        R"("prebattleInfo":{"battle_id":"","drop_ids":[],"land_drop_data":[]},)"
        R"("equipPool":[],"entryEquipPool":[],"usedEquips":[]})");
}

TEST_F(RecordStoreTest, RegistryHoldsOneInstancePerKey) {
    auto core = std::make_shared<CorePrstData>("core");
    DataStorage::AddPart("core", core);
    auto inf = std::make_shared<PrstData::InfBattlingPrstData>("infbattling");
    DataStorage::AddPart("infbattling", inf);
    // A part need not be a persistent record; a plain string can be registered and fetched by its
    // type as well.
    auto scriptData = std::make_shared<std::string>("script table");
    DataStorage::AddPart("towerdata", scriptData);

    // Comparing shared pointers compares addresses, so these checks prove that the registered
    // object itself comes back, even when asked for by a base type.
    EXPECT_EQ(DataStorage::GetPart<CorePrstData>("core"), core);
    EXPECT_EQ(DataStorage::GetPart<IPrstData>("core"), core);
    EXPECT_EQ(DataStorage::GetPart<PrstData::BattlingPrstData>("infbattling"), inf);
    EXPECT_EQ(DataStorage::GetPart<std::string>("towerdata"), scriptData);
    EXPECT_EQ(DataStorage::GetPart("towerdata").As<std::string>(), scriptData);

    // Two kinds of failure stay apart: a key that exists but holds another type gives a cast
    // error, and a key never registered gives a key-not-found error.
    EXPECT_THROW(DataStorage::GetPart<RunningPrstData>("core"), InvalidCastException);
    EXPECT_THROW(DataStorage::GetPart<int>("towerdata"), InvalidCastException);
    EXPECT_THROW(DataStorage::GetPart<CorePrstData>("gem"), engine::KeyNotFoundException);
    EXPECT_THROW(DataStorage::AddPart("core", std::make_shared<CorePrstData>("core")),
                 engine::ArgumentException);
    EXPECT_EQ(DataStorage::GetPart<CorePrstData>("core"), core) << "the first registration stays";
}

// The first phase brings in "core", "running" and "trackuser". The others, "gem" among them,
// cannot be fetched until the second phase, even when their text is already stored.
TEST_F(RecordStoreTest, StartUpPhasesRegisterAndReadTheirRecords) {
    Store("core", R"({"currLevel":12})");
    Store("gem", R"({"redDotSlotIds":[3]})");
    LocalPrstData::PreinitLocalPrstData();
    EXPECT_EQ(DataStorage::GetPart<CorePrstData>("core")->currLevel, 12);
    EXPECT_TRUE(DataStorage::HasPart("running"));
    EXPECT_TRUE(DataStorage::HasPart("trackuser"));
    EXPECT_THROW(DataStorage::GetPart<PrstData::GemPrstData>("gem"), engine::KeyNotFoundException);

    // Starts as false, so the test also fails if the callback is never called. Inside it "equip"
    // must still be missing, which places the callback before the second phase's registrations.
    bool scriptsFirst = false;
    LocalPrstData::InitLocalPrstData([&] { scriptsFirst = !DataStorage::HasPart("equip"); });
    EXPECT_TRUE(scriptsFirst);
    for (const char* key : {"equip", "talent", "stage", "userproperty", "battling", "infbattling",
                            "usersetting", "offline", "gem"})
        EXPECT_TRUE(DataStorage::HasPart(key)) << key;
    EXPECT_EQ(DataStorage::GetPart<PrstData::GemPrstData>("gem")->redDotSlotIds, std::vector<int32_t>{3});
}

}  // namespace

namespace {

// What a first save of each record writes: every field with its default, in declaration order. Pinned so
// that a reordered or renamed field shows up here before it reaches a player's store.
template <class Record>
std::string FirstSave(const std::string& key) {
    // With nothing stored under the key, Read leaves the defaults in place, and Save then writes
    // them. The caller must use a key without an entry, or stored values would show up in the
    // result.
    Record record(key);
    record.Read();
    record.Save();
    return engine::PlayerPrefs::GetString(key);
}

TEST_F(RecordStoreTest, EveryRecordSavesItsDefaultsInItsFieldOrder) {
    // All the saves run while this array is built, each under its own key. The default texts of
    // "core" and "infbattling" are pinned in their own tests above.
    const std::pair<std::string, std::string> cases[] = {
        {FirstSave<RunningPrstData>("running"),
         R"({"freeEquipBoxCount":0,"lastFreeEquipTime":0,"remainFreeHighEquipTime":0,"lastQuitGameTime":0,)"
         R"("lastPowerRcvrSec":0,"remainFreeEnergyCount":0,"openGameCount":0,"isRated":false,)"
         R"("isOpenedDiscord":false,"isNoticePurchaseIdleReward":true,"dailyOpenWinRecord":[],)"
         R"("dailyGiftRecord":[],"lastDailyGiftTime":0,"lastChooseSortType":0,"isComposeBtnShow":false,)"
         R"("openChestRecords":[],"getLuckyLotteryRecords":[],"activityRecords":[],"storeItemRecords":[],)"
         R"("hiddenLevelBtnAnimPlayerRecords":[],"sevenDaysLoginRecord":{"currentDay":0,)"
         R"("claimedRewards":[]},"latestDayTime":0,"lastRefreshOfflineRewardTime":0,)"
         R"("playingTimeForOfflineReward":0,"minorDataChangedFlag":0,"rvCompleteCount":0,)"
         R"("isCustomRegistEventSended":false,"isEquipLocked":true,"levelMode":1,"isGMVersionInited":false,)"
         R"("remainHiddenLevelEnterCount":2,"curLanguage":"","dailyMissionDayTime":0,)"
         R"("dailyMissionRecords":[],"dailyMissionRewardRecords":[],"firebaseCustomEventRecords":[],)"
         R"("userRegistTime":0,"totalGameTime":0,"enterNormalStageCount":0,"upgradeEquipCount":0,)"
         R"("upgradeFighterCount":0,"dailyMissionCompleteCount":0,"battleReviveCount":0,"changeNameCount":0,)"
         R"("isAntiIndulgencePassed":false,"isConfrimUserProtocol":false,"todayPoppedViews":[],)"
         R"("isTouristLogin":true,"lastRefreshRankTime":0,"hasShowedUserProfileView":false})"},
        {FirstSave<PrstData::TalentPrstData>("talent"), R"({"upgradeCount":0,"skillAttrLevels":[]})"},
        {FirstSave<PrstData::StagePrstData>("stage"),
         R"({"selectedStageID":0,"selectedEliteStageID":0,"records":[],"guidePrebattleInfo":{"battle_id":"",)"
         R"("drop_ids":[],"land_drop_data":[]}})"},
        {FirstSave<PrstData::UserPropertyPrstData>("userproperty"), R"({"loginUserId":""})"},
        {FirstSave<PrstData::UserSettingPrstData>("usersetting"),
         R"({"musicOn":true,"soundOn":true,"shakeOn":true,"showDmgOn":false})"},
        {FirstSave<PrstData::OfflinePrstData>("offline"),
         R"({"battleStages":[],"unclearedConsumeItems":[],"unclearedPlayerUpdReward":[],)"
         R"("unclearedPlayerUpdData":[]})"},
        {FirstSave<PrstData::GemPrstData>("gem"), R"({"ownedGems":[],"usedGems":[],"redDotSlotIds":[]})"},
    };
    // A mismatch does not end the loop, so one run reports each record whose text has changed.
    for (const auto& [saved, expected] : cases) EXPECT_EQ(saved, expected);
}

}  // namespace
