#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <string_view>

// The game server's system requests, which are no player-data operations: the system query at start-up
// ("sysconfig"), the clock check ("GET_TIME") and the heartbeat ("HEART_BEAT"). All three send the same
// body; each has its own result, the "result" member of the reply. The body has no time stamp, so system
// requests carry none.
namespace SysRmtData {

inline constexpr std::string_view OP_SYSCONFIG = "sysconfig";
inline constexpr std::string_view OP_GET_TIME = "GET_TIME";
inline constexpr std::string_view OP_HEART_BEAT = "HEART_BEAT";

// The request body. gameID, token and playerID are the base fields the player data fills just before the
// body is written; a field an operation does not fill goes out empty, false or 0.
struct PostData {
    std::string opType;
    std::string gameID;
    std::string token;
    std::string playerID;
    std::string gameCenterUserId;
    std::string gameCenterLegacyId;
    std::string googlePlayGameUserId;
    std::string googlePlayGameUserName;
    std::string googlePlayGameEmail;
    std::string appleUserId;
    std::string appleUserName;
    std::string appleEmail;
    std::string version;
    std::string os;  // "android"
    int32_t channelID = 0;
    std::string bundleID;
    bool isTourist = false;
};
BOOST_DESCRIBE_STRUCT(PostData, (),
                      (opType, gameID, token, playerID, gameCenterUserId, gameCenterLegacyId,
                       googlePlayGameUserId, googlePlayGameUserName, googlePlayGameEmail, appleUserId,
                       appleUserName, appleEmail, version, os, channelID, bundleID, isTourist))

// The answer of the system query.
struct SysInfoResult {
    std::string downloadUrl;  // where a newer client can be had
    bool forceUpdate = false;
    std::string version;  // the newest client version
    bool indulge = false;
    int32_t abtestGroup = 0;      // the user group the server assigns
    std::string hot_res_version;  // empty: no resource update
    std::string hot_res_min_version;
    std::string appConfigCode;
    std::string appConfigPath;      // the remote asset catalog of the resource update
    std::string uniquePlayerId;     // kept when not empty
    std::string auditServerUrl;     // when not empty, the game-server address used instead of any other
    int32_t userAccountStatus = 0;  // 3: ask the player to confirm an account switch
    std::string token;
};
BOOST_DESCRIBE_STRUCT(SysInfoResult, (),
                      (downloadUrl, forceUpdate, version, indulge, abtestGroup, hot_res_version,
                       hot_res_min_version, appConfigCode, appConfigPath, uniquePlayerId, auditServerUrl,
                       userAccountStatus, token))

// The answer of the clock check: the server's Unix seconds; 0 or less is a failed check.
struct TimeResult {
    int32_t timestamp = 0;
};
BOOST_DESCRIBE_STRUCT(TimeResult, (), (timestamp))

// The answer of the heartbeat.
struct TokenResult {
    int32_t result = 0;
    bool haveMail = false;
    int32_t mailTotal = 0;
    int32_t purchase_idle_diamond = 0;  // 0 raises the purchase mark
    int32_t idle_time = 0;
    bool isTugFuelFull = false;
    bool haveGatherCenterNewEvent = false;
    bool isOpenTugFunc = false;
    bool isOpenPiggyBank = false;
};
BOOST_DESCRIBE_STRUCT(TokenResult, (),
                      (result, haveMail, mailTotal, purchase_idle_diamond, idle_time, isTugFuelFull,
                       haveGatherCenterNewEvent, isOpenTugFunc, isOpenPiggyBank))

}  // namespace SysRmtData
