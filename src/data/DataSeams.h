#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/EquipData.h"
#include "engine/core/DateTime.h"
#include "foundation/GameContext.h"

namespace GemData {
class GemEntity;
}
namespace QVConfig {
struct ItemBundle;
struct ItemDropBundle;
}  // namespace QVConfig
namespace PrstData {
class GemUsedRecord;
}
namespace RmtUserData {
class ItemData;
struct GemComp;
}  // namespace RmtUserData
namespace QVConfig {
struct ItemBundle;
struct ItemDropBundle;
}  // namespace QVConfig

// What the player records call in the layers above them. Each seam is registered in the service locator
// under its interface type by the layer that provides it (GameContext::Register<IAppData>(...)). The
// records run without any of them: a missing seam is skipped (the app data falls back to an empty token).

// The start-up's app data: the token of the current login. The requests' time stamps do not come through
// here: every sender draws them from RequestTimestamp::Shared(), so one rule holds for all of them.
//
// The game clock lives here too. Until the start-up's own clock (advanced from the device's uptime and
// reset at the server time check) registers itself, the defaults read the device clock.
class IAppData {
public:
    virtual ~IAppData() = default;
    virtual std::string Token() = 0;

    // Whole seconds since 1970, UTC and local.
    virtual int32_t NowUtcSec();
    virtual int32_t NowLocalSec();
    // The local now as a date-time.
    virtual engine::DateTime LocalNow();
    // Whole days from 1 January of year 1 to the local now: the day number of the daily missions.
    virtual int32_t DateZeroToNowDays();
    // Whole hours of the time zone's base offset from UTC (daylight saving not applied, truncated).
    virtual int32_t LocalTimeZoneBaseOffsetHours();
    virtual std::string GetOS() { return "android"; }
    // Whether the server has verified the clock. A clock registered without such a check (a test's, an
    // offline set's) is taken as it is; the device clock of the fallback never is.
    virtual bool IsTimeReliable() { return true; }
};

// The registered app data, or a device-clock one with an empty token when none is registered.
IAppData& CurrentAppData();

// The analytics calls of the player records. The gem calls hand over the gem itself: the analytics side
// reports the id of the gem's definition (its ownDef once resolved).
class IPlayerDataAnalytics {
public:
    virtual ~IPlayerDataAnalytics() = default;
    // The user property "Gem_Place_<slotId>" set to the gem's definition id.
    virtual void TrackUsedGem(int32_t slotId, const GemData::GemEntity& gem) = 0;
    // The same for every used-gem record; the owned gems let the analytics side find each record's gem.
    virtual void TrackUsedGem(const std::vector<PrstData::GemUsedRecord>& usedGems,
                              const std::vector<GemData::GemEntity>& ownedGems) = 0;
    virtual void TrackUserEmail(const std::string& email) = 0;
    virtual void TrackUserWxOpenId(const std::string& wxOpenId) = 0;
    // The guide step the player reached.
    virtual void TrackGuide(int32_t /*guideId*/) {}
    // The entity now in an equipment place; component 0 (and grade and level 0) when it was emptied.
    virtual void TrackUsedEquip(int32_t /*placeId*/, int32_t /*compId*/, int32_t /*grade*/,
                                int32_t /*level*/) {}
    // Items spent at a GameConst::ItemCostPoint (0 equipment level-up, 1 fighter level-up, 2 star-up).
    virtual void TrackItemCost(int32_t /*costPoint*/,
                               const std::vector<QVConfig::ItemBundle>& /*itemBundles*/) {}
    // A transfer: each piece before (an unstored copy) and after.
    virtual void TrackEquipChange(const QVConfig::EquipData::CompEntity& /*oldEquip*/,
                                  const QVConfig::EquipData::CompEntity& /*newEquip*/) {}
    // Diamonds spent at a GameConst::DiamondCostPoint, with the point's detail text (may be empty).
    virtual void TrackDiamondCost(int32_t /*costPoint*/, int32_t /*count*/,
                                  const std::string& /*extraData*/) {}
    // A fighter got in a UnitData::BuyFighterType way (0 star, 1 diamond, 2 money, 3 pieces, 4 chest).
    virtual void TrackFighterGet(int32_t /*fighterId*/, int32_t /*getType*/) {}
    // Gems given at a GameConst::GemOutputPoint (0 stage finish, 1 gem chest): as the server's gem records
    // or as drop bundles of gem definitions.
    virtual void TrackGemOutput(int32_t /*outputPoint*/,
                                const std::vector<RmtUserData::GemComp>& /*gemComps*/) {}
    virtual void TrackGemOutput(int32_t /*outputPoint*/,
                                const std::vector<QVConfig::ItemDropBundle>& /*itemDropBundles*/) {}
    // Items gained at a GameConst::ItemOutputPoint, as an item record.
    virtual void TrackItemOutputByItemData(int32_t /*outputPoint*/,
                                           const RmtUserData::ItemData& /*itemData*/) {}
    // Diamonds gained at a GameConst::DiamondOutputPoint, with the point's detail text (the stages of a
    // stage finish).
    virtual void TrackDiamondOutput(int32_t /*outputType*/, int32_t /*count*/,
                                    const std::string& /*extraData*/) {}
    // A login refused with this code (client too old, account closed).
    virtual void TrackLoginFailed(int32_t /*failureCode*/) {}
    // The server judged sent battles invalid (state below 0): at login the offline battles, at a settle
    // the battle data, as sent.
    virtual void TrackBattleCheat(int32_t /*cheatCode*/, const std::string& /*battleInfo*/) {}
};

// The platform services' account side; without it the WeChat open id is the empty text.
class IPlatformController {
public:
    virtual ~IPlatformController() = default;
    virtual std::string GetWxOpenId() = 0;
};

// The server choice of the start-up ("service_setting"), which survives a wipe of the local data.
class IServiceSetting {
public:
    virtual ~IServiceSetting() = default;
    virtual std::string ToJson() = 0;
    // Takes the text back and stores it again; an unreadable text changes nothing.
    virtual void FromJsonOverwrite(const std::string& json) = 0;
};

// The seam registered under T, or null when no layer has registered one.
template <class T>
std::shared_ptr<T> FindSeam() {
    if (!GameContext::Main().Contains<T>()) return nullptr;
    return GameContext::Retrieve<T>();
}
