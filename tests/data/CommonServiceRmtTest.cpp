/*
 * Drives the login, minor-data save, fetch, account and new-day paths of CommonServiceRmt against
 * a test server, and checks the events raised, the local store and the server's data. The fixture
 * installs a new service as the CommonService instance and notes the proxy's events by name in one
 * list, so the tests can compare their order as well as their presence. Calls followed by
 * StepUntilIdle make the whole round trip, while direct calls to the service's result handlers
 * feed it a hand-made result. A hand-made login reply needs the handle of a login that is still
 * pending, so those tests do not step the queue first and clear it at the end.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <stdexcept>

#include "ServerModelsFixture.h"
#include "data/CommonServiceRmt.h"
#include "data/PostDataExt.h"
#include "engine/json/JsonRecord.h"

namespace modelstest {
namespace {

namespace bj = boost::json;

// Logs the two requests in call order instead of sending them, so a test can check what was asked
// for without a reply changing the records.
class RecordingProductService : public ProductService {
public:
    std::vector<std::string> calls;
    void GetChestInfo() override { calls.push_back("chest info"); }
    void GetDailyBoxInfo() override { calls.push_back("daily box info"); }
};

// GoogleTest builds a new fixture object for each test, so events and stopAt start empty every
// time; state behind static instances does not have that protection.
class CommonServiceRmtTest : public ServerModelsTest {
protected:
    void SetUp() override {
        ServerModelsTest::SetUp();
        // Kept under its concrete type so that the tests can read the pending records and call the
        // handlers, which they do not reach through common.
        service = std::make_shared<CommonServiceRmt>();
        CommonService::SetInstance(service);
        Listen();
    }
    void TearDown() override {
        service.reset();
        ServerModelsTest::TearDown();
    }

    // The events of a login, by name, in the order they came.
    void Listen() {
        // Listen runs again after a restart inside a test, and clearing here keeps the first run's
        // names out of the second run's list.
        events.clear();
        // Builds one listener per event name. The auto&&... parameters let the same lambda fit
        // events of different signatures. The listener captures this, so it must not be called
        // once the fixture is gone.
        auto note = [this](const char* name) {
            return [this, name](auto&&...) {
                events.emplace_back(name);
                // The name is already noted when the throw happens, so the step that was cut still
                // shows in events. stopAt is emptied before the throw, which makes the cut happen
                // once: the login after the restart passes the same step undisturbed.
                if (stopAt == name) {
                    stopAt.clear();
                    throw std::runtime_error("the run was cut here");
                }
            };
        };
        proxy->onItemDataChanged().AddListener(note("items"));
        proxy->onCoreDataChanged().AddListener(note("core"));
        proxy->onEquipDataChanged().AddListener(note("equip"));
        proxy->onTalentDataChanged().AddListener(note("talent"));
        proxy->onActorDataChanged().AddListener(note("actor"));
        proxy->onRunningDataChanged().AddListener(note("running"));
        proxy->onChestInfosChanged().AddListener(note("chests"));
        proxy->onDailyGiftInfosChanged().AddListener(note("gifts"));
        proxy->onActivityInfosChanged().AddListener(note("activities"));
        proxy->onLuckyLotteryInfosChanged().AddListener(note("lottery"));
        proxy->onGemDataChanged().AddListener(note("gems"));
        proxy->onUserDataVerifyNotCorrect().AddListener(note("verify failed"));
        // The error code becomes part of the text, as in "login failed 1004", so one string
        // comparison checks both the outcome and the code.
        proxy->onLoginResponsed().AddListener([this](int32_t, bool ok, const Service::ServiceError& e) {
            events.push_back(ok ? "login" : "login failed " + std::to_string(e.code));
        });
    }

    // The server keeps this player already, with another device's choice of stage.
    void KnownOnServer(int32_t selectedStage) {
        server.Update([&](testsupport::ServerState& s) {
            testsupport::ServerPlayer& p = s.players.at(kPlayer);
            testsupport::EnsureParts(p, testsupport::LoadPlayerSeed(testsupport::SampleConfigDir()), kNowSec);
            // as_object needs airCoreData to be an object already, which is why EnsureParts fills
            // in the player's parts first.
            p.data["airCoreData"].as_object()["sel_stage_id"] = selectedStage;
        });
    }

    // Returns -1 when no login is pending. With several pending it gives the first in the
    // container's order, so it is meant for tests that have a single login out.
    int32_t PendingLoginHandle() {
        return service->PendingLogins().empty() ? -1 : service->PendingLogins().begin()->first;
    }

    // A reply of the login with the new player's items.
    static std::string LoginReply(int32_t offlineRewardStars) {
        // Only the offline reward varies between callers; the 500 stars are fixed, and the
        // expected balances in the tests are worked out from them.
        RmtUserData::LoginResult r;
        r.verifiedData.isNewPlayer = true;
        r.verifiedData.airItemData.SetItem("item_star", 500);
        r.verifiedData.airCoreData.curr_level = 1;
        r.offlineRewardStars = offlineRewardStars;
        return engine::json::ToJson(r);
    }

    std::shared_ptr<CommonServiceRmt> service;
    // Grows over the whole test, so a test that compares the full list after a second action has
    // to clear it in between.
    std::vector<std::string> events;
    // Name of the event at which the next run is cut. Empty means no cut, because no listener is
    // registered under an empty name.
    std::string stopAt;
};

TEST_F(CommonServiceRmtTest, ANewPlayersLoginSyncsInOrderKeepsTheLocalChoicesAndStartsTheUpkeepOnce) {
    const int32_t localStage = hub->SelectedStageID();
    // The hook is reached through the class and may already have other subscribers, so the test
    // compares with this starting count, not with a fixed number.
    const size_t hooks = RemoteService::onPrepareProcessQueue().Count();
    common->UserLogin(false);
    ASSERT_TRUE(StepUntilIdle());
    // The comparison is exact: a missing, repeated or swapped event fails. "login" has to come
    // last, after the eleven data events, so that whoever listens to it finds the data already
    // synced.
    const std::vector<std::string> expected = {"items",  "core",  "equip",      "talent",  "actor", "running",
                                               "chests", "gifts", "activities", "lottery", "gems",  "login"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(hub->SelectedStageID(), localStage) << "a new player never takes the server's minor data";
    EXPECT_EQ(common->LoginUserId(), kPlayer);
    // Looks in the store and not in the model, which shows that the id was written out and would
    // survive a restart.
    EXPECT_NE(Stored("userproperty").find(kPlayer), std::string::npos);
    EXPECT_TRUE(service->lastLoginWasNewPlayer());
    EXPECT_TRUE(service->PendingLogins().empty());
    EXPECT_EQ(RemoteService::onPrepareProcessQueue().Count(), hooks + 1);
    // The first login made the player known to the server, so this one is answered as a returning
    // player. It must not subscribe the upkeep a second time.
    common->UserLogin(false);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_FALSE(service->lastLoginWasNewPlayer());
    EXPECT_EQ(RemoteService::onPrepareProcessQueue().Count(), hooks + 1) << "started once per run";
}

TEST_F(CommonServiceRmtTest, AKnownPlayerOnAFreshDeviceTakesTheServersMinorData) {
    KnownOnServer(10002);
    // The empty login user id is what marks the device as fresh; the rest of the test depends on
    // it.
    ASSERT_TRUE(common->LoginUserId().empty());
    common->UserLogin(false);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(hub->SelectedStageID(), 10002);
    EXPECT_EQ(common->LoginUserId(), kPlayer);
}

// A run killed at any step of the sync leaves the login user id unwritten, so the next start takes the
// server's minor data again and completes the sync.
TEST_F(CommonServiceRmtTest, ALoginCutShortAtAnySyncStepIsCompletedByTheNextStart) {
    // The steps run from the first data event to the last, so the sync is cut with almost nothing
    // applied, with nearly everything applied, and at points between.
    for (const char* step : {"items", "core", "equip", "running", "gems"}) {
        SCOPED_TRACE(step);
        KnownOnServer(10002);
        stopAt = step;
        common->UserLogin(false);
        // The listener's exception is raised while the reply is being applied. It must not escape
        // from there, and the queue still has to become idle.
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_TRUE(Stored("userproperty").find(kPlayer) == std::string::npos);

        // The restart: the models read the store again.
        StartModels();
        // The models were just rebuilt from the store, so the hub has to be handed over again and
        // a new service installed. Without that, the second login would run with the pending
        // records of the cut run.
        PrstDataUtil::SetModelData(hub);
        service = std::make_shared<CommonServiceRmt>();
        CommonService::SetInstance(service);
        Listen();
        common->UserLogin(false);
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(events.back(), "login");
        EXPECT_EQ(hub->SelectedStageID(), 10002);
        EXPECT_NE(Stored("userproperty").find(kPlayer), std::string::npos);
        // Next case: a fresh device again.
        common->SetLoginUserId("");
        // Makes the local stage differ from the server's 10002 again, so the next step passes only
        // if the server's value is really taken.
        hub->SetSelectedStageID(10001);
    }
}

TEST_F(CommonServiceRmtTest, OfflineBattlesSentAtLoginCountOncePerBattle) {
    RmtUserData::BattleSettleStageInfo offline;
    offline.battle_id = "B-offline";
    offline.stage_id = 10001;
    offline.passed_wave_count = 3;
    offline.is_victory = true;
    offline.acquired_items.SetItem("item_star", 50);
    // Both rounds send the same battle_id. Its 50 stars bring the balance to 550 in the first
    // round, and the second must leave it at 550, not 600.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        battle->AddOfflineBattleStageInfo(offline);
        common->UserLogin(false);
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(common->StarCount(), 550);
        // A repeated battle has to be cleared locally too, or it would be sent again with every
        // later login.
        EXPECT_TRUE(battle->IsOfflineDataCleared());
        ASSERT_TRUE(battle->GetStageRecord(10001).has_value());
        EXPECT_TRUE(battle->GetStageRecord(10001)->isFinished);
    }
    // A settle carrying a battle the login already took adds nothing either.
    BattleService::SetInstance(BattleService::CreateInstance());
    battle->AddOfflineBattleStageInfo(offline);
    battle->VerifyUnclearedOfflineData();
    ASSERT_TRUE(StepUntilIdle());
    // A single FIGHT_RESULT in the whole test shows that the two logins carried the battle
    // themselves and only this last path sent a request of its own.
    EXPECT_EQ(Requests("FIGHT_RESULT"), 1u);
    EXPECT_TRUE(battle->IsOfflineDataCleared());
    EXPECT_EQ(ServerData().at("airItemData").at("item_star"), 550);
    // The instance is static and would stay installed for the tests that follow.
    BattleService::SetInstance(nullptr);
}

TEST_F(CommonServiceRmtTest, TheOfflineRewardStarsAreTakenOffTheSyncedStars) {
    // With 120 offline stars the synced 500 must end as 380; with 0 the balance stays at 500. The
    // second round also shows that the first deduction does not carry over.
    for (const auto& [stars, left] : {std::pair{120, 380}, std::pair{0, 500}}) {
        common->UserLogin(false);
        const int32_t h = PendingLoginHandle();
        // The queue has not been stepped, so the login is still pending under h and this is the
        // first reply it gets.
        service->OnLoginSucceeded(h, LoginReply(stars));
        EXPECT_EQ(common->StarCount(), left);
        EXPECT_TRUE(service->PendingLogins().empty());
        // The real request is still queued and would otherwise go out in a later step and bring a
        // second reply.
        RemoteService::ClearRequestQueue();
    }
}

TEST_F(CommonServiceRmtTest, ListsTheReplyLeavesOutKeepTheirLocalRecords) {
    product->SetOpenChestRecord(3, 1, 500, 0, true, 0, 0);
    product->SetDailyGiftOpenCount(1, 2, true);
    common->UserLogin(false);
    bj::value reply = bj::parse(LoginReply(0));
    // A reference into reply, so the edits below end up in the serialized text.
    bj::object& verified = reply.at("verifiedData").as_object();
    // A missing key and an empty array mean different things. The missing chest_infos leaves the
    // one local record alone and raises no event; the empty daily_gift_infos replaces the local
    // records with nothing and does raise one.
    verified.erase("chest_infos");
    verified["daily_gift_infos"] = bj::array{};
    service->OnLoginSucceeded(PendingLoginHandle(), bj::serialize(reply));
    EXPECT_EQ(product->GetOpenChestRecords().size(), 1u) << "no chest infos came";
    EXPECT_TRUE(product->GetDailyGiftRecords().empty()) << "an empty list came";
    EXPECT_EQ(std::count(events.begin(), events.end(), "chests"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "gifts"), 1);
    RemoteService::ClearRequestQueue();
}

TEST_F(CommonServiceRmtTest, AnUnusableOrUnexpectedLoginReplyAppliesNothing) {
    RmtUserData::BattleSettleStageInfo offline;
    offline.battle_id = "B1";
    offline.stage_id = 10001;
    battle->AddOfflineBattleStageInfo(offline);
    // A snapshot of the stored text, compared at the end to show that none of the bad replies
    // wrote anything to it.
    const std::string core = Stored("core");
    common->UserLogin(false);
    const int32_t h = PendingLoginHandle();

    // A reply for an unknown handle is dropped without a sound: not even a failure event is
    // raised.
    service->OnLoginSucceeded(h + 100, LoginReply(0));
    EXPECT_TRUE(events.empty()) << "a handle that is not pending";

    // This reply parses but lacks nearly all of its parts. It is reported with the same code,
    // -100, as text that is not JSON at all.
    service->OnLoginSucceeded(h, R"({"verifiedData":{"isNewPlayer":true}})");
    EXPECT_EQ(events, std::vector<std::string>{"login failed -100"});
    service->OnLoginSucceeded(h, "not json");
    EXPECT_EQ(events.back(), "login failed -100");
    EXPECT_EQ(Stored("core"), core);
    EXPECT_FALSE(battle->IsOfflineDataCleared()) << "the offline battles are sent again next time";
    // The pending record outlives an unusable reply, which is why the same handle could be
    // answered twice above.
    EXPECT_EQ(service->PendingLogins().count(h), 1u);
    RemoteService::ClearRequestQueue();
}

TEST_F(CommonServiceRmtTest, AFailedLoginRaisesItsErrorExceptForTheViewsOf101And102) {
    // Codes 101 and 102 must leave the event list empty, while 1004 has to arrive as "login failed
    // 1004".
    for (const auto& [code, raised] : {std::pair{101, false}, std::pair{102, false}, std::pair{1004, true}}) {
        SCOPED_TRACE(code);
        events.clear();
        // Set before the login, so that the request finds this answer waiting.
        server.AnswerOp("LOGIN", testsupport::ServerAnswer::Fail(code));
        common->UserLogin(false);
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(events, raised ? std::vector<std::string>{"login failed " + std::to_string(code)}
                                 : std::vector<std::string>{});
        EXPECT_EQ(common->LoginUserId(), "");
    }
    // One record for each of the three failed codes, the silent ones included.
    EXPECT_EQ(service->PendingLogins().size(), 3u) << "a failed login keeps its record";
}

TEST_F(CommonServiceRmtTest, TheMinorDataSaveListsItsPartsInOrderWithATextTimeStamp) {
    const bj::value all = bj::parse(PostDataExt::ToJson(service->BuildSaveMinor(RmtUserData::TypeFlag::ALL)));
    std::vector<std::string> keys;
    // Boost.JSON keeps an object's members in the order they were inserted, so this loop sees the
    // order in which the parts were written.
    for (const auto& part : all.at("airData").as_object()) keys.emplace_back(part.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"airCoreData", "airEquipData", "airActorData", "airRunningData",
                                        "airBattlingData", "airUserSettingData", "airDailyMissionData"}));
    EXPECT_TRUE(all.at("timestamp").is_string());
    EXPECT_EQ(all.at("airData").at("airCoreData").at("fighter_id"), fighter->UsedFighterId());
    // A mask of 0 still yields the airData object, only without members, so a reader of the body
    // can rely on the key.
    const bj::value none = bj::parse(PostDataExt::ToJson(service->BuildSaveMinor(0)));
    EXPECT_TRUE(none.at("airData").as_object().empty());
}

TEST_F(CommonServiceRmtTest, ASaveClearsOnlyWhatItSentAndOnlyWhenTheServerSavedIt) {
    common->MarkMinorDataChange(RmtUserData::TypeFlag::RUNNING);
    // The mask sent is RUNNING alone. The reply may clear just that bit, so the USERSETTING bit
    // set during the flight has to remain.
    service->SaveMinorData(common->MinorDataChangedFlag());
    common->MarkMinorDataChange(RmtUserData::TypeFlag::USERSETTING);  // while the save is in flight
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(common->MinorDataChangedFlag(), RmtUserData::TypeFlag::USERSETTING);
    EXPECT_EQ(Requests("SAVE_MINOR_DATA"), 1u);

    server.AnswerOp("SAVE_MINOR_DATA", testsupport::ServerAnswer::HttpStatus(500));
    service->SaveMinorData(common->MinorDataChangedFlag());
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(common->MinorDataChangedFlag(), RmtUserData::TypeFlag::USERSETTING)
        << "a failed save keeps the mask";

    service->SaveMinorData(common->MinorDataChangedFlag());
    const int32_t h = service->PendingMinorSaves().begin()->first;
    // The request itself succeeded here, yet a saved_result of 0 must not clear the mask. The
    // pending record goes all the same, since the save has been answered.
    service->OnSaveMinorSucceeded(h, RmtUserData::SaveMinorResult{0});
    EXPECT_EQ(common->MinorDataChangedFlag(), RmtUserData::TypeFlag::USERSETTING)
        << "saved_result 0 saved nothing";
    EXPECT_TRUE(service->PendingMinorSaves().empty());
}

// The selected stage moves on while its save is out: whatever the save's reply, the newer value is
// never cleared unsent, and the body the save sends is the one built before the move.
TEST_F(CommonServiceRmtTest, AMarkMadeWhileItsSaveIsOutIsNeverClearedUnsent) {
    using testsupport::ServerAnswer;
    // Tells when the second change is made, relative to the save. Before means there is no second
    // change, only the one made ahead of sending.
    enum class Mark { Before, During, After };
    enum class Reply { Success, ErrorReply, TransportFailure };
    struct Case {
        Mark mark;
        Reply reply;
        // The expected CORE bit once the reply is handled and a late mark, if the case has one, is
        // made.
        bool coreStaysMarked;
        int32_t serverStage;  // after the reply; 0: the server never had one
    };
    constexpr int32_t kCore = RmtUserData::TypeFlag::CORE;
    // All nine pairings of mark and reply. Only an untouched mark with a successful save ends up
    // cleared. A successful save leaves 10001 on the server whatever the mark, because the move to
    // 10002 comes after the body was built.
    const Case cases[] = {
        {Mark::Before, Reply::Success, false, 10001},     {Mark::Before, Reply::ErrorReply, true, 0},
        {Mark::Before, Reply::TransportFailure, true, 0}, {Mark::During, Reply::Success, true, 10001},
        {Mark::During, Reply::ErrorReply, true, 0},       {Mark::During, Reply::TransportFailure, true, 0},
        {Mark::After, Reply::Success, true, 10001},       {Mark::After, Reply::ErrorReply, true, 0},
        {Mark::After, Reply::TransportFailure, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mark " << static_cast<int>(c.mark) << ", reply " << static_cast<int>(c.reply));
        // Empties the player's data in each round, so that a failed save can be told by the
        // missing airCoreData and not by a value left from an earlier case.
        server.Update([](testsupport::ServerState& s) { s.players.at(kPlayer).data = {}; });
        common->ClearMinorDataChangedFlag();
        hub->SetSelectedStageID(10001);
        common->MarkMinorDataChange(kCore);
        // Built at stage 10001, before anything moves, as the reference for the body that is
        // really sent.
        const bj::value built = bj::parse(PostDataExt::ToJson(service->BuildSaveMinor(kCore)));

        ServerAnswer answer = c.reply == Reply::Success      ? ServerAnswer::Normal()
                              : c.reply == Reply::ErrorReply ? ServerAnswer::Fail(2001)
                                                             : ServerAnswer::Drop();
        // Holding the answer keeps the save open until Release, which gives the During cases a
        // window in which the request is certainly out.
        server.AnswerOp("SAVE_MINOR_DATA", answer.Hold());
        const size_t before = server.requestCount();
        service->SaveMinorData(common->MinorDataChangedFlag());
        // The reference server answers on its own thread: wait on the wall clock, not a frame count, so a
        // loaded machine does not fail the case before the request has even arrived.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (server.requestCount() == before && std::chrono::steady_clock::now() < deadline) {
            Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(server.requestCount(), before + 1) << "the save reached the server";
        if (c.mark == Mark::During) {
            hub->SetSelectedStageID(10002);
            common->MarkMinorDataChange(kCore);
        }
        server.Release();
        ASSERT_TRUE(StepUntilIdle());
        // The reply has been handled by now, so a successful save has cleared the bit and this
        // mark has to set it afresh.
        if (c.mark == Mark::After) {
            hub->SetSelectedStageID(10002);
            common->MarkMinorDataChange(kCore);
        }

        const bj::value sent = bj::parse(server.requests().back().body);
        EXPECT_EQ(sent.at("airData"), built.at("airData"));
        EXPECT_EQ(sent.at("airData").at("airCoreData").at("sel_stage_id"), 10001);
        // Only the names of the top-level members are compared, and in order; their values are
        // left out apart from airData, which was checked above.
        std::vector<std::string> sentKeys, builtKeys;
        for (const auto& m : sent.as_object()) sentKeys.emplace_back(m.key());
        for (const auto& m : built.as_object()) builtKeys.emplace_back(m.key());
        EXPECT_EQ(sentKeys, builtKeys) << "the body carries nothing new";
        EXPECT_EQ(common->MinorDataChangedFlag() & kCore, c.coreStaysMarked ? kCore : 0);
        const bj::object data = ServerData();
        const bj::value* core = data.if_contains("airCoreData");
        // A part the server never received reads as 0, matching the table.
        EXPECT_EQ(core ? testsupport::IntOf(core->as_object(), "sel_stage_id") : 0, c.serverStage);
        EXPECT_TRUE(service->PendingMinorSaves().empty());

        // What stays marked goes with the next save, and then nothing is left to send.
        if (c.coreStaysMarked) {
            service->SaveMinorData(common->MinorDataChangedFlag());
            ASSERT_TRUE(StepUntilIdle());
            EXPECT_EQ(common->MinorDataChangedFlag(), 0);
            EXPECT_EQ(ServerData().at("airCoreData").at("sel_stage_id"), hub->SelectedStageID());
        }
        RemoteService::ClearFailedRequestHistory();
    }
}

TEST_F(CommonServiceRmtTest, AVerifyingFetchThatFindsAMismatchEmptiesTheQueue) {
    common->UserLogin(false);
    ASSERT_TRUE(StepUntilIdle());
    events.clear();
    // Local 999 against the server's 100 gives the verifying fetch a mismatch to find.
    common->SetDiamondCount(999);  // the server still counts 100
    service->FetchUserData(RmtUserData::TypeFlag::RUNNING, false);
    // The handle is noted while it is the only pending fetch, so begin() is certain to be this
    // one.
    const int32_t dropped = service->PendingFetches().begin()->first;
    service->FetchUserData(RmtUserData::TypeFlag::ALL, true);
    EXPECT_TRUE(common->IsUserDataFetchingForVerify);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_NE(std::find(events.begin(), events.end(), "verify failed"), events.end());
    EXPECT_EQ(service->PendingFetches().count(dropped), 0u) << "the dropped fetch ran its failure path";
    // Of the two fetches only the verifying one reached the server, although it was asked for
    // second; the other was dropped while it waited.
    EXPECT_EQ(Requests("FETCH_DATA"), 1u);
    EXPECT_EQ(common->DiamondCount(), 100) << "the server's data is applied";
    EXPECT_FALSE(common->IsUserDataFetchingForVerify);

    events.clear();
    // The first fetch applied the server's data, so the two sides now agree and no failure may be
    // raised.
    service->FetchUserData(RmtUserData::TypeFlag::ALL, true);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(std::find(events.begin(), events.end(), "verify failed"), events.end()) << "now they match";

    // Covers the way out without a reply: if the flag stayed set here, it would still claim that a
    // verification is running.
    server.AnswerOp("FETCH_DATA", testsupport::ServerAnswer::Drop());
    service->FetchUserData(RmtUserData::TypeFlag::ALL, true);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_FALSE(common->IsUserDataFetchingForVerify) << "a failed one lets the next one start";
    EXPECT_TRUE(service->PendingFetches().empty());
}

TEST_F(CommonServiceRmtTest, BindAcceptsStatusOneOrTwoAndSwitchOnlyOne) {
    std::vector<std::pair<bool, int32_t>> bound;
    std::vector<int32_t> switched;
    proxy->onBindedPlatformEvent().AddListener([&](bool b, int32_t s) { bound.emplace_back(b, s); });
    proxy->onSwitchPlatformEvent().AddListener([&](int32_t s) { switched.push_back(s); });
    struct Case {
        int32_t result, status;
        std::string unique;
        bool bound, tourist;
    };
    // Only the first row is bound: it reports true and ends the tourist state. The other two
    // report false with their own status and leave the tourist state as it was. The third carries
    // a player id, but its result of 0 is enough to refuse it.
    for (const Case& c :
         {Case{1, 2, "U-2", true, false}, Case{1, 1, "", false, true}, Case{0, 1, "U-0", false, true}}) {
        SCOPED_TRACE(c.unique);
        // Set again for each row, because a successful bind clears it and would hide a later wrong
        // change.
        UserAttribute::SetIsTourist(true);
        service->OnBindSucceeded(1, {c.result, c.status, c.unique});
        EXPECT_EQ(bound.back(), std::make_pair(c.bound, c.status));
        EXPECT_EQ(UserAttribute::IsTourist(), c.tourist);
    }
    // Still the id from the first row, so the refused U-0 was not taken over.
    EXPECT_EQ(UserAttribute::UniquePlayerId(), "U-2");
    service->OnBindFailed(1, {});
    // A failed request has no status of its own and is reported as -1, as is a failed switch
    // below.
    EXPECT_EQ(bound.back(), std::make_pair(false, -1));

    UserAttribute::SetIsTourist(true);
    RmtUserData::SwitchAccountResult two;
    two.result = 1;
    two.userAccountStatus = 2;
    two.uniquePlayerId = "U-x";
    service->OnSwitchSucceeded(1, two);
    // Listeners still hear about status 2, even though the identity stays unchanged.
    EXPECT_EQ(switched.back(), 2);
    EXPECT_TRUE(UserAttribute::IsTourist()) << "status 2 changes no identity on a switch";
    // A copy that differs only in its status, so the changed identity can come from nothing else.
    RmtUserData::SwitchAccountResult one = two;
    one.userAccountStatus = 1;
    service->OnSwitchSucceeded(1, one);
    EXPECT_FALSE(UserAttribute::IsTourist());
    EXPECT_EQ(UserAttribute::UniquePlayerId(), "U-x");
    service->OnSwitchFailed(1, {});
    EXPECT_EQ(switched.back(), -1);
}

TEST_F(CommonServiceRmtTest, DeletingTheAccountAnswersTheCallback) {
    std::vector<bool> answers;
    common->DeleteAccount([&](bool deleted) { answers.push_back(deleted); });
    ASSERT_TRUE(StepUntilIdle());
    server.AnswerOp("DELETE_ACCOUNT", testsupport::ServerAnswer::Fail(1004));
    common->DeleteAccount([&](bool deleted) { answers.push_back(deleted); });
    ASSERT_TRUE(StepUntilIdle());
    // The callback has to run once for each request, with true for the deletion and false for the
    // refusal with 1004.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(ServerData().empty());
}

TEST_F(CommonServiceRmtTest, ANewDayAsksForTheDaysInfosAndResetsTheDailyCountsOnce) {
    auto products = std::make_shared<RecordingProductService>();
    ProductService::SetInstance(products);
    // 86400 seconds are one day, so the last recorded day is yesterday and the call below sees a
    // new one.
    common->SetLatestDayTime(appData->NowLocalSec() - 86400);
    hub->SetShowRewardAdCountOneDay(3);
    service->GetInfosForNewDay();
    EXPECT_EQ(products->calls, (std::vector<std::string>{"daily box info", "chest info"}));
    EXPECT_NE(std::find(proxy->calls.begin(), proxy->calls.end(), "GetSevenDaysLoginInfo"),
              proxy->calls.end());
    // The queue is not stepped, so the fetch for the running data is still pending and can be
    // inspected.
    ASSERT_EQ(service->PendingFetches().size(), 1u);
    EXPECT_EQ(service->PendingFetches().begin()->second.typeFlag, RmtUserData::TypeFlag::RUNNING);
    EXPECT_EQ(common->LatestDayTime(), appData->NowLocalSec());
    EXPECT_EQ(hub->ShowRewardAdCountOneDay(), 0);

    hub->SetShowRewardAdCountOneDay(2);
    // The recorded day was moved to today by the first call, so the 2 shown ads must survive this
    // one.
    service->UpdateLocalInfosForNewDay();
    EXPECT_EQ(hub->ShowRewardAdCountOneDay(), 2) << "the same day resets nothing";
}

// The server-backed product service carries the new day's requests; the answers replace the records.
TEST_F(CommonServiceRmtTest, ANewDayTakesTheServersChestAndDailyBoxInfos) {
    ProductService::SetInstance(ProductService::CreateInstance());
    // Openings earlier today: the server's count of a past day would start again.
    server.Update([](testsupport::ServerState& s) { s.info.timestamp = kNowSec; });
    testsupport::SeedPlayerParts(
        server, kPlayer,
        bj::parse(R"({"chest_infos": [{"chest_id": 1, "open_count": 2, "last_open_time": )" +
                  std::to_string(kNowSec - 500) + "}]}")
            .as_object());
    // The local record still has 3 openings left. The server counted 2 today, so its answer has to
    // replace the 3 with 1.
    product->SetOpenChestRecord(1, 3, 0, 0, true, 0, 0);
    common->SetLatestDayTime(appData->NowLocalSec() - 86400);
    service->GetInfosForNewDay();
    ASSERT_TRUE(StepUntilIdle());
    std::vector<std::string> asked;
    for (const auto& r : server.requests())
        if (r.opType == "GET_DAILY_BOX_INFO" || r.opType == "GET_BOX_INFO") asked.push_back(r.opType);
    EXPECT_EQ(asked, (std::vector<std::string>{"GET_DAILY_BOX_INFO", "GET_BOX_INFO"}));
    EXPECT_EQ(product->GetOpenChestRecord(1).remainCount, 1) << "a daily count of 3 less the 2 openings";
    EXPECT_EQ(std::count(events.begin(), events.end(), "chests"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "gifts"), 1);
}

}  // namespace
}  // namespace modelstest
