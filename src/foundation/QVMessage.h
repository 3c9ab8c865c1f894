/*
 * Compile-time message ids, grouped in nested structs, and receiver names as text. The group is
 * part of a constant's identity, because short names repeat between groups while the id values do
 * not.
 */
#pragma once

#include <cstdint>
#include <string_view>

// The ids and channel names of the message bus. Ids without a compiled sender or listener are the
// scripts' own; they are kept so both sides share one table.
struct QVMessage {
    // These are text constants, unlike the numeric ids of the sibling structs.
    // Receiver::ProductController is a string, while QVMessage::ProductController is a group of
    // ids, so the qualifier decides which of them is meant.
    struct Receiver {
        static constexpr std::string_view ProductController = "ProductController";
        static constexpr std::string_view FirstChargeView = "FirstChargeView";
    };

    // The values run from 1001 to 1029 but leave out 1002, 1003, 1009 and 1015, so an id cannot be
    // worked out from its position in the list.
    struct ProductController {
        static constexpr int32_t OnDailyGiftCDUpdate = 1001;
        static constexpr int32_t OnChestCDUpdate = 1004;
        static constexpr int32_t OnLuckyLotteryCDUpdate = 1005;
        static constexpr int32_t OnAdsCardDurationUpdate = 1006;
        static constexpr int32_t OnTick = 1007;
        static constexpr int32_t OpenChest = 1008;
        static constexpr int32_t OnLocalDayChanged = 1010;
        static constexpr int32_t PurchaseItem = 1011;
        static constexpr int32_t PurchaseFighter = 1012;
        static constexpr int32_t StartLuckyLottery = 1013;
        static constexpr int32_t OpenDailyGiftBox = 1014;
        static constexpr int32_t ExchangeFighter = 1016;
        static constexpr int32_t OnBeforeShowPurchaseReward = 1017;
        static constexpr int32_t CheckMailRedDot = 1018;
        static constexpr int32_t LoadMail = 1019;
        static constexpr int32_t SetPurchaseIdleRewardDot = 1020;
        static constexpr int32_t SetCollectIdleReward = 1021;
        static constexpr int32_t OnNowUtcSecUpdate = 1022;
        static constexpr int32_t TitanChallengeRewardTips = 1023;
        static constexpr int32_t RefreshChangeEquipNum = 1024;
        static constexpr int32_t RefreshTitanChallengeShop = 1025;
        static constexpr int32_t SetGatherCenterTugFuelFull = 1026;
        static constexpr int32_t GatherCenterNewEvent = 1027;
        static constexpr int32_t GatherCenterRefreshMain = 1028;
        static constexpr int32_t GatherCenterRefreshLevel = 1029;
    };

    // Starts at 2001, clear of the range used by ProductController, so the two groups share no
    // value.
    struct DailyMission {
        static constexpr int32_t OnDailyMissionPointGeted = 2001;
    };

    struct UpdatePlayerInfo {
        static constexpr int32_t UpdatePlayerExtralInfo = 3001;
    };

    // OnTick exists here as 900001 and in ProductController as 1007; they are different messages
    // despite the equal short name.
    struct Common {
        static constexpr int32_t OnTick = 900001;
        static constexpr int32_t PurchaseANewFighter = 900002;
        static constexpr int32_t Refresh = 900003;
    };
};
