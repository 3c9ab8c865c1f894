#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <utility>

// A plain record kept in the foundation, below the server client, so the foundation's typed events and
// everything above can carry it without reaching up to the client. The wire records of the server client
// join this namespace.
namespace Service {

// The error value of a failed server request. Failures are values handed to callbacks, never exceptions.
struct ServiceError {
    // Every code the client knows. The client produces UnknowResponse (unreadable reply), PostDataError
    // (the reply carried an "Error" text), NetError (the exchange failed) and ServerResponseError (a
    // failure reply whose code is below 100) itself; the rest are the server's own.
    enum class Type : int32_t {
        UnknowResponse = -100,
        PostDataError = -101,
        NetError = -102,
        ServerResponseError = -1,
        NoPlayer = -2,
        PlayerOperationError = -3,
        IpRejected = 101,
        AccountClosure = 102,
        TokenError = 103,
        InvalidTimestamp = 105,
        RewardReceived = 1001,
        RewardConditionError = 1002,
        NoReward = 1003,
        ConditionError = 1004,
        IsPurchased = 1005,
        NotEnoughMaterial = 2001,
        NoEquipment = 2002,
        EquipmentLvConditionError = 2003,
        NotEnoughPlayerLevel = 3002,
        NotEnoughTimes = 4001,
        TimeCd = 4002,
        Synchronized = 6001,
        SynchronizedError = 6002,
        NameIllegal = 7001,
        NameRepeat = 7002,
        NameNotEnoughDiamond = 7003,
        HaveGuild = 8001,
        GuildNameRepeat = 8002,
        GuildNameIllegal = 8003,
        NotHaveGuild = 8004,
        NoGuild = 8005,
        NoGuildJurisdiction = 8006,
        GuildNoPlayer = 8007,
        GuildPlayerFull = 8008,
        GuildOfficialFull = 8009,
        GuildApplyListNoPlayer = 8010,
        GuildTimeCd = 8011,
        GuildNoticeIllegal = 8012,
        TitanNotEnoughTimes = 9000,
        BackpackFull = 9001,
        TitanCannotBattle = 9002,
        TitanNoProduct = 9003,
        TitanNotEnoughScore = 9004,
        TugDataError = 10000,
        TugUpgradeMaterialNotEnough = 10001,
        TugRefreshTimeNotEnough = 10002,
        TugTransportDataError = 10003,
        TugTransportFuelNotEnough = 10004,
        TugGetRewardDataError = 10005,
        TugCantRepeatRob = 10006,
        TugExistOtherRobber = 10007,
        TugBoxInProtect = 10008,
        TugBoxCantCancel = 10009,
        TugBoxNotExist = 10010,
    };

    int32_t code = 0;
    std::string message;
    std::string resultStr;

    ServiceError() = default;
    ServiceError(int32_t code, std::string message, std::string resultStr)
        : code(code), message(std::move(message)), resultStr(std::move(resultStr)) {}
    ServiceError(Type code, std::string message, std::string resultStr)
        : ServiceError(static_cast<int32_t>(code), std::move(message), std::move(resultStr)) {}

    friend bool operator==(const ServiceError&, const ServiceError&) = default;
};

BOOST_DESCRIBE_STRUCT(ServiceError, (), (code, message, resultStr))

}  // namespace Service
