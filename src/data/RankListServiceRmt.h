#pragma once

#include <cstdint>
#include <string>

#include "data/DomainServices.h"
#include "data/RmtResults.h"

// The rank list through the game server: FETCH_RANK_LIST with the player's combat power and a sign that
// ties the power to the player id. Every request ends in exactly one onRankListReceived of the model
// proxy, with the reply or with the failure answer; nothing is stored.
class RankListServiceRmt : public RankListService {
public:
    // Resolves the injected properties of the service.
    RankListServiceRmt();

    void FetchRankList(int32_t power) override;

    // The text the sign digests: the power in decimal, ":" and the player id.
    static std::string SignText(int32_t power, const std::string& playerId);
    // The lower-case hex MD5 of SignText.
    static std::string Sign(int32_t power, const std::string& playerId);
    // What a failed request hands to the listeners.
    static RmtUserData::RankListResult FailedResult();
};
