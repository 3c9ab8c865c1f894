#pragma once

#include "data/DomainServices.h"

// The common service of the offline set: the login is made on the device (offline energy and reward
// from the clock, the new day, the login mission, the gem slots); the account and sync operations have
// nothing to do without a server.
class CommonServiceLocal : public CommonService {
public:
    void UserLogin(bool isReLogin) override;
    // The local day reset: once per local calendar day, the daily counters, gifts, chests, missions and
    // the seven-day login move to the new day.
    void GetInfosForNewDay() override;

    // Whether the local date of nowLocalSec is after the one of latestDayLocalSec.
    static bool IsLaterDay(int32_t nowLocalSec, int32_t latestDayLocalSec);
};
