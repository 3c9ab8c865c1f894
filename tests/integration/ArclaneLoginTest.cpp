// The real program against the reference servers on 127.0.0.1: it logs in, its stored records match
// what the server keeps, and every way the login can fail ends the run at once with a non-zero exit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/json.hpp>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/SystemInfo.h"
#include "main/ExitCodes.h"
#include "server/ContentServer.h"
#include "server/GameServer.h"
#include "server/LoginOperation.h"

namespace {

namespace bj = boost::json;
namespace fs = std::filesystem;

struct ProgramRun {
    int exitCode = -1;
    std::string out;
};

class ArclaneLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = std::make_unique<testsupport::ContentServer>(std::string(ARCLANE_CONTENT) + "/remote");
        content->Start();
        server.Start();
        server.ServeSampleContentFrom(content->url());
        root = fs::temp_directory_path() / ("arclane-login-" + std::to_string(::getpid()));
        fs::remove_all(root);
    }
    void TearDown() override {
        server.Stop();
        content->Stop();
        fs::remove_all(root);
    }

    // At the debug log level, so that the player id is printed in full.
    ProgramRun Arclane(const std::string& folder, int frames, const std::string& extra = "",
                       const std::string& logLevel = "debug") {
        const std::string command = "ARCLANE_LOG_LEVEL=" + logLevel + " " + std::string(ARCLANE_PROGRAM) +
                                    " --seed 7 " + extra + "--frames " + std::to_string(frames) +
                                    " --content " + contentDir + " --data " + (root / folder).string() +
                                    " --server " + server.url() + " 2>&1";
        ProgramRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) return run;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
        const int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    // A stored record of a data folder, as JSON.
    bj::value Record(const std::string& folder, const std::string& key) {
        std::ifstream in(root / folder / "prefs.json");
        std::stringstream text;
        text << in.rdbuf();
        const bj::value store = bj::parse(text.str());
        return bj::parse(store.at("values").at(key).at("string").as_string());
    }

    bj::object ServerData(const std::string& playerId) { return server.Snapshot().players.at(playerId).data; }

    static std::string PlayerIdOf(const std::string& out) {
        const std::string marker = "player id ";
        const size_t at = out.find("logged in as");
        if (at == std::string::npos) return {};
        const size_t id = out.find(marker, at) + marker.size();
        return out.substr(id, out.find('\n', id) - id);
    }

    size_t Count(const std::string& opType) {
        size_t n = 0;
        for (const auto& r : server.requests()) n += r.opType == opType ? 1 : 0;
        return n;
    }

    std::unique_ptr<testsupport::ContentServer> content;
    testsupport::GameServer server;
    fs::path root;
    std::string contentDir = ARCLANE_CONTENT;
};

TEST_F(ArclaneLoginTest, TheIdsAreShortenedAtTheDefaultLogLevel) {
    const ProgramRun run = Arclane("ids", 30, "--stages 0 ", "info");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string shown = PlayerIdOf(run.out);
    ASSERT_EQ(server.Snapshot().players.size(), 1u);
    const std::string id = server.Snapshot().players.begin()->first;
    EXPECT_EQ(shown, id.substr(0, 4) + "…");
    EXPECT_EQ(run.out.find(id), std::string::npos) << run.out;
    const size_t pseudo = run.out.find("player pseudo id ");
    ASSERT_NE(pseudo, std::string::npos);
    EXPECT_EQ(run.out.substr(pseudo + 17 + 4, 3), "…");
}

TEST_F(ArclaneLoginTest, ANewPlayerIsStoredAsTheServerKeepsItAndIsKnownNextTime) {
    const ProgramRun first = Arclane("a", 30, "--stages 0 ");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_NE(first.out.find("logged in as a new player"), std::string::npos) << first.out;
    const std::string id = PlayerIdOf(first.out);
    ASSERT_FALSE(id.empty());
    const bj::object data = ServerData(id);

    const bj::value core = Record("a", "core");
    const bj::object& air = data.at("airCoreData").as_object();
    EXPECT_EQ(core.at("currLevel"), air.at("curr_level"));
    EXPECT_EQ(core.at("stageRewardId"), air.at("curr_stage_reward_id"));
    ASSERT_EQ(core.at("fighterRecords").as_array().size(), air.at("fighter_records").as_array().size());
    for (size_t i = 0; i < air.at("fighter_records").as_array().size(); ++i) {
        EXPECT_EQ(core.at("fighterRecords").at(i).at("id"), air.at("fighter_records").at(i).at("id"));
        EXPECT_EQ(core.at("fighterRecords").at(i).at("level"), air.at("fighter_records").at(i).at("level"));
    }
    // Every item the server counts above 0 is stored with that count, and nothing else is.
    const bj::object& items = data.at("airItemData").as_object();
    const std::map<int64_t, std::string> keys = {{1, "item_star"}, {2, "item_energy"}, {14, "item_diamond"}};
    size_t positive = 0;
    for (const auto& item : items)
        if (item.value().is_int64() && item.value().as_int64() > 0) ++positive;
    EXPECT_EQ(core.at("itemBundles").as_array().size(), positive);
    for (const bj::value& bundle : core.at("itemBundles").as_array()) {
        const auto key = keys.find(bundle.at("itemType").as_int64());
        ASSERT_NE(key, keys.end());
        EXPECT_EQ(bundle.at("itemCount"), items.at(key->second));
    }
    const bj::value equip = Record("a", "equip");
    const bj::array& owned = data.at("airEquipData").at("owned_equip_comps").as_array();
    ASSERT_EQ(equip.at("ownedComps").as_array().size(), owned.size());
    for (size_t i = 0; i < owned.size(); ++i) {
        EXPECT_EQ(equip.at("ownedComps").at(i).at("id"), owned[i].at("id"));
        EXPECT_EQ(equip.at("ownedComps").at(i).at("compId"), owned[i].at("comp_id"));
        EXPECT_EQ(equip.at("ownedComps").at(i).at("lv"), owned[i].at("lv"));
        EXPECT_EQ(equip.at("ownedComps").at(i).at("gr"), owned[i].at("gr"));
    }
    EXPECT_EQ(Record("a", "gem").at("ownedGems").as_array().size(),
              data.at("airGemData").at("owned_gems").as_array().size());
    EXPECT_EQ(Record("a", "talent").at("upgradeCount"), data.at("airTalentData").at("talent_upgrade_count"));
    EXPECT_EQ(Record("a", "stage").at("records").as_array().size(),
              data.at("airCoreData").at("stage_records").as_array().size());
    EXPECT_EQ(Record("a", "userproperty").at("loginUserId").as_string(), id);

    const ProgramRun second = Arclane("a", 30, "--stages 0 ");
    ASSERT_EQ(second.exitCode, 0) << second.out;
    EXPECT_NE(second.out.find("logged in as a known player"), std::string::npos) << second.out;
    EXPECT_EQ(PlayerIdOf(second.out), id);
    EXPECT_EQ(second.out.find("--Remote user data will be synchronized--"), std::string::npos)
        << "the folder's own records belong to this player";
}

// A new player goes from the hub straight into the tutorial battle (the first stage, no "ENTER_BATTLE");
// the auto-play bot plays it, its press of the settlement's return brings the hub back, and what the battle
// earned is in the stored records and the server's alike. The next start is a returning player's: past the
// first tutorial step, so the start-up enters no battle; the bot starts the selected next stage from the
// level window, which asks the server first.
TEST_F(ArclaneLoginTest, ANewPlayersTutorialBattleIsFlownSettledAndKeptForTheNextStart) {
    const ProgramRun first = Arclane("h", 30, "--stages 1 ");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    for (const char* line :
         {"logged in as a new player", "hub started: window LevelView, navigation bar shown",
          "settlement: stage 10001 won", "hub: 1 battles entered, 1 settled, 1 back at the hub",
          "auto-play: played 1 of 1 stages: 10001 (won)",
          "hub: after the battles: guide step 1, top finished stage 10001, selected stage 10002"})
        EXPECT_NE(first.out.find(line), std::string::npos) << line << "\n" << first.out;
    EXPECT_EQ(Count("ENTER_BATTLE"), 0u) << "the first stage loads without asking the server";
    EXPECT_EQ(Count("FIGHT_RESULT"), 1u);
    const std::string id = PlayerIdOf(first.out);
    ASSERT_FALSE(id.empty());

    const bj::object data = ServerData(id);
    const bj::object& air = data.at("airCoreData").as_object();
    const bj::value stage = Record("h", "stage");
    ASSERT_EQ(stage.at("records").as_array().size(), 1u) << bj::serialize(stage);
    EXPECT_EQ(stage.at("records").at(0).at("stageID"), 10001);
    EXPECT_EQ(stage.at("records").at(0).at("isFinished"), true);
    EXPECT_EQ(stage.at("selectedStageID"), 10002);
    ASSERT_EQ(air.at("stage_records").as_array().size(), 1u) << bj::serialize(air);
    EXPECT_EQ(air.at("stage_records").at(0).at("stage_id"), 10001);
    EXPECT_EQ(air.at("stage_records").at(0).at("finished"), true);
    const bj::value core = Record("h", "core");
    // The battle left the tutorial at step 1 (printed above); the tour after it presses the bar's tabs and
    // the talent window's upgrade, which move the steps on as a player's taps do.
    EXPECT_GE(core.at("guideId").to_number<int64_t>(), 1);
    EXPECT_EQ(core.at("currLevel"), air.at("curr_level"));
    // The battle's stars are the player's on both sides.
    int64_t stars = -1;
    for (const bj::value& bundle : core.at("itemBundles").as_array())
        if (bundle.at("itemType") == 1) stars = bundle.at("itemCount").as_int64();
    EXPECT_GT(stars, 500) << "the new player's 500 stars and the battle's";
    EXPECT_EQ(stars, data.at("airItemData").at("item_star").as_int64());
    EXPECT_EQ(Record("h", "battling").at("stageId"), 0) << "no unfinished battle is left";

    const ProgramRun second = Arclane("h", 30, "--stages 1 ");
    ASSERT_EQ(second.exitCode, 0) << second.out;
    for (const char* line : {"logged in as a known player", "player returning",
                             "tester: the pop-up FighterPosterView is closed (the bot does not press it)",
                             "auto-play: played 1 of 1 stages: 10002 (won)"})
        EXPECT_NE(second.out.find(line), std::string::npos) << line << "\n" << second.out;
    EXPECT_EQ(Count("ENTER_BATTLE"), 1u) << "the next stage is entered through the server";
    EXPECT_EQ(Count("FIGHT_RESULT"), 2u);
    const bj::value stages = Record("h", "stage");
    ASSERT_EQ(stages.at("records").as_array().size(), 2u) << bj::serialize(stages);
    EXPECT_EQ(stages.at("records").at(1).at("stageID"), 10002);
}

// A stage flight is entered through the hub: a new player's tutorial entry at start-up gives way to the
// flight's stage, which loads at once; past the tutorial (the bot played it from the hub), the flight's
// stage is asked of the server first, as a player's entry from the level window is.
TEST_F(ArclaneLoginTest, AFlownStageIsEnteredThroughTheHubsBattleEntry) {
    const ProgramRun first = Arclane("s", 6000, "--stage 10001 ");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    for (const char* line : {"logged in as a new player", "hub started: window LevelView",
                             "stage: the start-up's own battle entry gives way to the flight's stage",
                             "stage: a new battle", "settlement: stage 10001 won"})
        EXPECT_NE(first.out.find(line), std::string::npos) << line << "\n" << first.out;
    EXPECT_EQ(Count("ENTER_BATTLE"), 0u) << "the first stage loads without asking the server";

    const ProgramRun tour = Arclane("t", 30, "--stages 1 ");
    ASSERT_EQ(tour.exitCode, 0) << tour.out;
    const size_t beforeFlight = Count("ENTER_BATTLE");
    const ProgramRun flight = Arclane("t", 10000, "--stage 10002 ");
    ASSERT_EQ(flight.exitCode, 0) << flight.out;
    for (const char* line :
         {"logged in as a known player", "stage: a new battle", "settlement: stage 10002 won"})
        EXPECT_NE(flight.out.find(line), std::string::npos) << line << "\n" << flight.out;
    EXPECT_EQ(flight.out.find("gives way"), std::string::npos)
        << "past the tutorial the hub enters nothing itself";
    EXPECT_EQ(Count("ENTER_BATTLE") - beforeFlight, 1u)
        << "the flight's stage is entered through the server\n"
        << tour.out << "\n"
        << flight.out;
}

TEST_F(ArclaneLoginTest, AFreshFolderOfAKnownDeviceTakesTheServersMinorData) {
    const ProgramRun first = Arclane("a", 30, "--stages 0 ");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    const std::string id = PlayerIdOf(first.out);
    // What another device of this player saved: a second fighter in use, two pieces swapped, music off.
    server.Update([&](testsupport::ServerState& s) {
        bj::object& d = s.players.at(id).data;
        bj::object& core = d["airCoreData"].as_object();
        bj::object fighter = core["fighter_records"].as_array().at(0).as_object();
        fighter["id"] = 2;
        core["fighter_records"].as_array().push_back(fighter);
        core["fighter_id"] = 2;
        bj::object& equip = d["airEquipData"].as_object();
        equip["equip_place_UAV_L"] = 5;
        equip["equip_place_UAV_R"] = 4;
        d["airUserSettingData"].as_object()["user_setting"].as_object()["musicOn"] = false;
    });
    const ProgramRun fresh = Arclane("b", 30, "--stages 0 ");
    ASSERT_EQ(fresh.exitCode, 0) << fresh.out;
    EXPECT_NE(fresh.out.find("logged in as a known player"), std::string::npos) << fresh.out;
    EXPECT_NE(fresh.out.find("--Remote user data will be synchronized--"), std::string::npos) << fresh.out;
    EXPECT_EQ(Record("b", "core").at("fighterId"), 2);
    bool uavLeft = false;
    const bj::value equip = Record("b", "equip");
    for (const bj::value& used : equip.at("usedComps").as_array())
        uavLeft = uavLeft || (used.at("placeID") == 5 && used.at("compEntityID") == 5);
    EXPECT_TRUE(uavLeft) << bj::serialize(equip);
    EXPECT_EQ(Record("b", "usersetting").at("musicOn"), false);
}

// A login the server refuses or answers unreadably shows the login dialog; its retry sends the login
// again (the server answers it this time) and the run goes on to the hub. Answers that end the game (a
// client too old, an invalid token) and a refused clock check end the run non-zero before any frame loop.
TEST_F(ArclaneLoginTest, AFailedLoginIsRetriedFromItsDialogAndFatalAnswersEndTheRun) {
    struct Case {
        const char* name;
        testsupport::ServerAnswer answer;
        const char* said;
        bool retried;
        const char* opType = "LOGIN";
    };
    const Case cases[] = {
        {"refused", testsupport::ServerAnswer::Fail(1004), "the login failed: code 1004", true},
        {"client too old", testsupport::ServerAnswer::Fail(101), "the version prompt", false},
        {"invalid token", testsupport::ServerAnswer::Fail(103), "the exit-game panel (forced)", false},
        {"HTTP 500", testsupport::ServerAnswer::HttpStatus(500), "the login failed: code -102", true},
        {"malformed", testsupport::ServerAnswer::Body("H4sI%%garbage"), "the login failed: code -100", true},
        {"no item part",
         testsupport::ServerAnswer::Body(testsupport::GameServer::EncodeReply(
             R"({"result":{"verifiedData":{"isNewPlayer":true}},"response":"LOGIN","desc":"success"})")),
         "the login failed: code -100", true},
        {"clock check refused", testsupport::ServerAnswer::Fail(-1), "the clock check failed: code -1", false,
         "GET_TIME"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.AnswerOp(c.opType, c.answer);
        // The bot stays off: the login is the point.
        const ProgramRun run = Arclane("f" + std::to_string(n++), 30, "--stages 0 ");
        EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
        if (c.retried) {
            EXPECT_EQ(run.exitCode, 0) << run.out;
            EXPECT_NE(run.out.find("\"login_failed_tips\": \"try_again\" pressed"), std::string::npos)
                << run.out;
            EXPECT_NE(run.out.find("hub started"), std::string::npos) << run.out;
        } else {
            EXPECT_NE(run.exitCode, 0) << run.out;
            EXPECT_EQ(run.out.find("ran the frame loop"), std::string::npos)
                << "no frames after a fatal answer";
        }
    }
}

TEST_F(ArclaneLoginTest, ALongRunSendsHeartbeatsAndMinorData) {
    const ProgramRun run = Arclane("a", 4000);  // a little over a minute of game time
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_GE(Count("HEART_BEAT"), 1u) << run.out;
    EXPECT_GE(Count("SAVE_MINOR_DATA"), 1u) << run.out;
    const std::string id = PlayerIdOf(run.out);
    EXPECT_EQ(ServerData(id).at("airRunningData").at("rung_game_open_count"), 1)
        << "the save carried this run's opening";
}

// The heartbeat belongs to the main scene and counts the hub's one-second ticks from the hub's start: the
// 61st tick sends the first beat, none goes out before it.
TEST_F(ArclaneLoginTest, TheFirstHeartbeatGoesOutOnTheHubsSixtyFirstTick) {
    struct Case {
        int frames;  // of a quarter second each, after the hub has started
        size_t beats;
    };
    for (const Case& c : {Case{236, 0}, Case{248, 1}}) {
        const size_t before = Count("HEART_BEAT");
        const ProgramRun run = Arclane("beat", c.frames, "--stages 0 --dt 0.25 ");
        ASSERT_EQ(run.exitCode, 0) << run.out;
        EXPECT_EQ(Count("HEART_BEAT") - before, c.beats) << c.frames << " frames\n" << run.out;
        EXPECT_NE(run.out.find("heartbeats queued " + std::to_string(c.beats)), std::string::npos) << run.out;
    }
}

// The main scene's audio manager plays every sound of a default run through the headless audio layer:
// the hub's music, and in the flown stages the music, the parts' fire sounds and the hit effects' sounds,
// which play on the single sources the stage's loading made. The hub ticks through the battles, so the
// heartbeat beats while the bot flies.
TEST_F(ArclaneLoginTest, ADefaultRunIsHeardAndBeatsThroughItsBattles) {
    const ProgramRun run = Arclane("heard", 60);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const size_t line = run.out.find("arclane: sounds heard: ");
    ASSERT_NE(line, std::string::npos) << run.out;
    const std::string heard = run.out.substr(line, run.out.find('\n', line) - line);
    for (const char* clip : {"bgm_lobby x", "bgm_battle x", "fire x", "hit x"})
        EXPECT_NE(heard.find(clip), std::string::npos) << clip << " in " << heard;
    EXPECT_EQ(run.out.find("No audio clip"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("no single audio source yet"), std::string::npos) << run.out;
    EXPECT_GE(Count("HEART_BEAT"), 1u) << "a second of frame loop alone sends none";
}

TEST_F(ArclaneLoginTest, ARunAcrossMidnightAsksForTheNewDaysDailyBoxAndChestInfos) {
    // The server's clock 100 s before local midnight, and the run's clock moving with its frames: the
    // start-up takes a few hundred frames, so the run is logged in long before its date changes, some
    // 6000 frames into the loop, however fast or slow the machine runs them. The frames after that give
    // the new day's requests time to go out.
    const int32_t offset = engine::SystemInfo::StandardUtcOffsetSeconds();
    const int32_t local = static_cast<int32_t>(std::time(nullptr)) + offset;
    const int32_t beforeMidnight = local - local % 86400 + 86400 - 100 - offset;
    server.Update([&](testsupport::ServerState& s) { s.info.timestamp = beforeMidnight; });
    const ProgramRun run = Arclane("a", 60000, "--frame-clock ");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::vector<std::string> asked;
    for (const auto& r : server.requests())
        if (r.opType == "GET_DAILY_BOX_INFO" || r.opType == "GET_BOX_INFO") asked.push_back(r.opType);
    EXPECT_EQ(asked, (std::vector<std::string>{"GET_DAILY_BOX_INFO", "GET_BOX_INFO"})) << run.out;
}

bj::value ReadJson(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    boost::system::error_code ec;
    bj::value value = bj::parse(text.str(), ec);
    return ec ? bj::value() : value;
}

// The stars of a stored core record; -1 when there is none yet.
int64_t StoredStars(const fs::path& folder) {
    const bj::value store = ReadJson(folder / "prefs.json");
    if (!store.is_object() || !store.as_object().contains("values")) return -1;
    const bj::value* core = store.at("values").as_object().if_contains("core");
    if (core == nullptr) return -1;
    const bj::value record = bj::parse(core->at("string").as_string());
    for (const bj::value& bundle : record.at("itemBundles").as_array())
        if (bundle.at("itemType") == 1) return bundle.at("itemCount").as_int64();
    return -1;
}

// The stars the embedded server has on disk for the folder's one player; -1 when it has none yet.
int64_t ServerStars(const fs::path& folder) {
    const bj::value file = ReadJson(folder / "refserver_players.json");
    if (!file.is_object() || !file.as_object().contains("players")) return -1;
    for (const bj::value& player : file.at("players").as_array())
        if (const bj::value* items = player.at("data").as_object().if_contains("airItemData"))
            if (const bj::value* stars = items->as_object().if_contains("item_star"))
                return stars->as_int64();
    return -1;
}

// The program with its own embedded servers is killed outright (no shutdown) as soon as the server has
// acknowledged the tutorial battle's stars; the next run over the same data folder starts a new embedded
// server that knows the player and the stars, and the player's records take them.
TEST_F(ArclaneLoginTest, AKillAfterASettlementLosesNoStars) {
    const fs::path folder = root / "k";
    const std::vector<std::string> args = {ARCLANE_PROGRAM, "--seed", "7",         "--stages",      "1",
                                           "--frames",      "30",     "--content", ARCLANE_CONTENT, "--data",
                                           folder.string()};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {  // only calls that are safe between fork and exec
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int64_t stars = -1;
    int status = 0;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool keptBeforeTheBattle = false;
    while (std::chrono::steady_clock::now() < deadline) {
        stars = ServerStars(folder);
        if (stars >= 0 && stars <= 500) keptBeforeTheBattle = true;
        if (stars > 500) break;  // the new player's 500 and the battle's
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ASSERT_FALSE(ended) << "the run ended before the server kept its settlement";
    ASSERT_GT(stars, 500);
    EXPECT_TRUE(keptBeforeTheBattle) << "the server keeps the new player as it answers, not at the end";

    const std::string next = std::string(ARCLANE_PROGRAM) + " --seed 7 --stages 0 --frames 30 --content " +
                             ARCLANE_CONTENT + " --data " + folder.string() + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(next.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int rc = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << run.out;
    EXPECT_NE(run.out.find("logged in as a known player"), std::string::npos) << run.out;
    EXPECT_EQ(StoredStars(folder), stars) << run.out;
    EXPECT_EQ(ServerStars(folder), stars);
}

// Why a run stops, each with its own exit code and line: the server no longer knows the folder's player
// (it answers the login as for a new player, or refuses it as no player), the server refuses the login for
// good, or the player lacks the energy of the bot's next stage. None of them plays on or settles anything.
// Each starts from a first run that played the tutorial battle; the device is the same in every folder,
// so each case has a server of its own.
class ArclaneStopTest : public ArclaneLoginTest {
protected:
    struct Stop {
        int exitCode;
        const char* said;
    };
    // A first run over the folder, `change`, then the run that must stop; its output.
    std::string FirstRunThenStop(const std::string& folder,
                                 const std::function<void(const std::string&)>& change, Stop stop) {
        const ProgramRun first = Arclane(folder, 30, "--stages 1 ");
        EXPECT_EQ(first.exitCode, 0) << first.out;
        change(PlayerIdOf(first.out));
        const size_t entries = Count("ENTER_BATTLE"), settles = Count("FIGHT_RESULT");
        const ProgramRun run = Arclane(folder, 30, "--stages 1 ");
        EXPECT_EQ(run.exitCode, stop.exitCode) << run.out;
        EXPECT_NE(run.out.find(stop.said), std::string::npos) << stop.said << "\n" << run.out;
        EXPECT_EQ(run.out.find("within the budget"), std::string::npos) << run.out;
        EXPECT_EQ(Count("ENTER_BATTLE"), entries) << "no stage is entered";
        EXPECT_EQ(Count("FIGHT_RESULT"), settles) << "no battle is settled";
        return run.out;
    }
    void AnswerEveryLogin(const testsupport::ServerAnswer& answer) {
        for (int i = 0; i <= 3; ++i) server.AnswerOp("LOGIN", answer);  // the login and its three retries
    }
};

TEST_F(ArclaneStopTest, AServerThatLostThePlayerEndsTheRunAsAnUnknownPlayer) {
    FirstRunThenStop("a",
                     [&](const std::string& id) {
                         server.Update([&](testsupport::ServerState& s) { s.players.erase(id); });
                     },
                     {arclane::exitcode::kUnknownPlayer, "the game server does not know the player"});
}

TEST_F(ArclaneStopTest, ALoginRefusedAsNoPlayerEndsTheRunAsAnUnknownPlayer) {
    FirstRunThenStop("a", [&](const std::string&) { AnswerEveryLogin(testsupport::ServerAnswer::Fail(-2)); },
                     {arclane::exitcode::kUnknownPlayer, "the game server does not know the player"});
}

TEST_F(ArclaneStopTest, ALoginRefusedForGoodEndsTheRunAsARefusedLogin) {
    FirstRunThenStop("a",
                     [&](const std::string&) { AnswerEveryLogin(testsupport::ServerAnswer::Fail(1004)); },
                     {arclane::exitcode::kLoginRefused, "the game server refused the login: code 1004"});
}

// Without energy the level window refuses the stage and the bot stops; the energy comes back with time,
// so the same player away for five intervals (the sample content's 60 s) gets the stage's five points at
// the login and the bot plays it.
TEST_F(ArclaneStopTest, WithoutEnergyTheBotStopsAndAPlayerAwayLongEnoughPlaysAgain) {
    constexpr int32_t kInterval = 60;
    const int32_t now = static_cast<int32_t>(std::time(nullptr));
    FirstRunThenStop("a",
                     [&](const std::string& id) {
                         server.Update([&](testsupport::ServerState& s) {
                             bj::object& data = s.players.at(id).data;
                             data["airItemData"].as_object()["item_energy"] = 0;
                             data["airRunningData"].as_object()["rung_energy_rcvr_time"] = now;
                             s.info.timestamp = now;
                         });
                     },
                     {arclane::exitcode::kNoEnergy,
                      "auto-play: stopped: not enough energy to start stage 10002 (0 owned, 5 needed)"});
    // A stage flown by --stage is refused the same way, and says so at once instead of waiting its budget.
    const size_t entries = Count("ENTER_BATTLE");
    const ProgramRun refused = Arclane("a", 20000, "--stage 10002 ");
    EXPECT_EQ(refused.exitCode, arclane::exitcode::kNoEnergy) << refused.out;
    EXPECT_NE(refused.out.find("stage: not entered: the player lacks the energy stage 10002 costs"),
              std::string::npos)
        << refused.out;
    EXPECT_EQ(refused.out.find("within the budget"), std::string::npos) << refused.out;
    EXPECT_EQ(Count("ENTER_BATTLE"), entries) << "no stage is entered";
    server.Update([&](testsupport::ServerState& s) { s.info.timestamp = now + 5 * kInterval; });
    const ProgramRun back = Arclane("a", 30, "--stages 1 ");
    EXPECT_EQ(back.exitCode, 0) << back.out;
    EXPECT_NE(back.out.find("auto-play: played 1 of 1 stages: 10002 (won)"), std::string::npos) << back.out;
}

// A damaged file of the content is named with its field at once, and the run ends with the start-up's
// failure code without waiting: a broken fighter template leaves every battle unflyable, so the first
// battle's load ends the run, and nothing is sent to the server as a lost battle; a loading or main scene
// that does not build whole ends the run before it starts.
TEST_F(ArclaneLoginTest, DamagedContentIsNamedAndEndsTheRunAtOnce) {
    struct Case {
        const char* name;
        const char* file;
        std::function<std::string(const std::string&)> damage;
        std::vector<const char*> said;
    };
    const auto replace = [](const char* from, const char* to) {
        return [from, to](const std::string& text) {
            std::string out = text;
            const size_t at = out.find(from);
            if (at != std::string::npos) out.replace(at, std::string(from).size(), to);
            return out;
        };
    };
    const Case cases[] = {
        {"a cut fighter template",
         "templates/battle/fighter_1.json",
         [](const std::string& text) { return text.substr(0, 700); },
         {"templates/battle/fighter_1.json: malformed JSON",
          "hub: stage 10001 could not be flown: the pool has no fighter template"}},
        {"main scene components of the wrong type",
         "scenes/main.json",
         replace(R"({"name": "AppMain", "components": [{"type": "AppMain"}]})",
                 R"({"name": "AppMain", "components": {"type": "AppMain"}})"),
         {"scenes/main.json: objects[1].components: expected a list of components",
          "the start-up's scene \"Main\" (scenes/main.json) does not load whole"}},
        {"a loading scene field of the wrong type",
         "scenes/loading.json",
         replace(R"("m_TargetFrameRate": 60)", R"("m_TargetFrameRate": "sixty")"),
         {"scenes/loading.json: objects[0].components[3].fields.m_TargetFrameRate",
          "the start-up's scene \"Loading\" (scenes/loading.json) does not load whole"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path copy = root / ("content" + std::to_string(n));
        fs::create_directories(root);
        fs::copy(ARCLANE_CONTENT, copy, fs::copy_options::recursive);
        std::ifstream in(copy / c.file);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        const std::string damaged = c.damage(text.str());
        ASSERT_NE(damaged, text.str()) << "the fixture no longer damages " << c.file;
        std::ofstream(copy / c.file, std::ios::trunc) << damaged;
        contentDir = copy.string();
        const auto started = std::chrono::steady_clock::now();
        const ProgramRun run = Arclane("d" + std::to_string(n++), 30, "--stages 2 ");
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
        EXPECT_EQ(run.exitCode, 1) << run.out;
        for (const char* line : c.said)
            EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
        EXPECT_LT(seconds.count(), 60) << "the run waited";
        EXPECT_EQ(run.out.find("settlement: stage"), std::string::npos) << run.out;
        EXPECT_EQ(Count("FIGHT_RESULT"), 0u) << "no battle is sent as lost";
    }
}

// Settled counts what the server acknowledged: a settlement it never takes is not counted, and the run
// names it and ends with its own code.
TEST_F(ArclaneLoginTest, ASettlementTheServerNeverTakesIsNotCountedAsSettled) {
    for (int i = 0; i < 40; ++i) server.AnswerOp("FIGHT_RESULT", testsupport::ServerAnswer::HttpStatus(500));
    const ProgramRun run = Arclane("n", 30, "--stages 1 ");
    EXPECT_EQ(run.exitCode, arclane::exitcode::kUnacknowledged) << run.out;
    EXPECT_NE(run.out.find("hub: 1 battles entered, 0 settled, 1 back at the hub"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("1 settlement(s) not acknowledged by the server: 10001"), std::string::npos)
        << run.out;
}

// Once the hub has started, a server answer that ends the game (an invalid token at the next stage's entry)
// ends the run on its view with its own code, not as a refused login.
TEST_F(ArclaneLoginTest, AGameEndingAnswerAfterTheHubEndsTheRunAsAServerError) {
    for (int i = 0; i < 4; ++i) server.AnswerOp("ENTER_BATTLE", testsupport::ServerAnswer::Fail(103));
    const ProgramRun run = Arclane("e", 30, "--stages 2 ");
    EXPECT_EQ(run.exitCode, arclane::exitcode::kServerError) << run.out;
    EXPECT_NE(run.out.find("hub started"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("; the run ends"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("refused the login"), std::string::npos) << run.out;
}

// The scripts' sample binding: with a WeChat client on the phone stand-in, the open id the reference
// server hands out for the plug-in's code is bound to the player and kept, and never printed.
TEST_F(ArclaneLoginTest, TheScriptsBindTheWeChatAccountTheServerSignedIn) {
    fs::create_directories(root);
    const fs::path settings = root / "wechat-settings.json";
    std::ofstream(settings) << R"({"wechat_standin_installed": true})";
    const ProgramRun run = Arclane("wx", 30, "--stages 0 --settings " + settings.string() + " ");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(Count("WEIXIN_LOGIN"), 1u);
    EXPECT_EQ(Count("BIND_TO_PLATFORM"), 1u);
    const std::string openId = testsupport::WxOpenIdForCode("wxcode-1");
    const bj::value identity = Record("wx", "platform_user_info");
    EXPECT_EQ(identity.at("wxOpenId"), bj::value(openId)) << bj::serialize(identity);
    EXPECT_EQ(identity.at("isTourist"), bj::value(false));
    EXPECT_EQ(run.out.find(openId), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("wxcode-1"), std::string::npos) << run.out;
}

}  // namespace
