// What the player sees of a failed queued request: nothing, a hint by language key, or one of the views
// for a rejected client (101), a closed account (102) and an invalid token (103).

#include <array>
#include <boost/describe/class.hpp>
#include <optional>
#include <utility>

#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "foundation/GameContext.h"
#include "foundation/QuarnConsole.h"
#include "foundation/TimeUtil.h"
#include "net/RemoteService.h"
#include "net/RemoteServiceState.h"
#include "net/ServiceSeams.h"

using Service::ServiceError;

namespace {

constexpr std::string_view kTag = "net";

// The ban notice a closed-account failure may carry inside its "result".
struct CheatWarningInfo {
    int32_t type = 0;
    int32_t bannedDuration = 0;
    // Converted to local time before it is shown.
    int32_t unbannedTime = 0;  // Unix seconds
};
// Boost.Describe exposes only the members listed here, so a field added to the struct stays
// invisible to reflection until it is listed too.
BOOST_DESCRIBE_STRUCT(CheatWarningInfo, (), (type, bannedDuration, unbannedTime))

using Code = ServiceError::Type;

// The keys are views of string literals, so they never dangle. The table's size is written out: an
// extra row fails to compile, while a missing one leaves a zero-filled entry that maps code 0 to
// an empty key.
struct KeyEntry {
    Code code;
    std::string_view key;
};

// The language key of each service error code; a code not listed falls back to "Data_Errors".
constexpr std::array<KeyEntry, 54> errCodeKeyDic{{
    {Code::UnknowResponse, "UnknowResponse"},
    {Code::PostDataError, "PostDataError"},
    {Code::NetError, "NetError"},
    {Code::ServerResponseError, "ServerOperationFail"},
    {Code::NoPlayer, "wrong_code_2"},
    {Code::PlayerOperationError, "ServerOperationFail"},
    {Code::IpRejected, "ServerOperationFail"},
    {Code::AccountClosure, "wrong_code_102"},
    {Code::TokenError, "ServerOperationFail"},
    {Code::InvalidTimestamp, "ServerOperationFail"},
    {Code::RewardReceived, "stage_reward_max"},
    {Code::RewardConditionError, "wrong_code_1002"},
    {Code::NoReward, "wrong_code_1003"},
    {Code::ConditionError, "ServerOperationFail"},
    {Code::IsPurchased, "owned"},
    {Code::NotEnoughMaterial, "Lack_Material"},
    {Code::NoEquipment, "wrong_code_2002"},
    {Code::EquipmentLvConditionError, "wrong_code_2003"},
    {Code::NotEnoughPlayerLevel, "wrong_code_3002"},
    {Code::NotEnoughTimes, "Times_Limit"},
    {Code::TimeCd, "In_Cooling"},
    {Code::Synchronized, "wrong_code_6001"},
    {Code::SynchronizedError, "tips_sync_error"},
    {Code::NameIllegal, "wrong_name"},
    {Code::NameRepeat, "duplicated_name"},
    {Code::NameNotEnoughDiamond, "diamond_not_enough"},
    {Code::HaveGuild, "ServerOperationFail"},
    {Code::GuildNameRepeat, "guild_name_repeat"},
    {Code::GuildNameIllegal, "guild_name_illegal"},
    {Code::NotHaveGuild, "ServerOperationFail"},
    {Code::NoGuild, "ServerOperationFail"},
    {Code::NoGuildJurisdiction, "ServerOperationFail"},
    {Code::GuildNoPlayer, "ServerOperationFail"},
    {Code::GuildPlayerFull, "guild_people_full"},
    {Code::GuildOfficialFull, "ServerOperationFail"},
    {Code::GuildApplyListNoPlayer, "ServerOperationFail"},
    {Code::GuildTimeCd, "In_Cooling"},
    {Code::GuildNoticeIllegal, "ServerOperationFail"},
    {Code::TitanNotEnoughTimes, "not_enough_titan_ticket"},
    {Code::BackpackFull, "error_9001_bag_full"},
    {Code::TitanCannotBattle, "infinite_battle_end"},
    {Code::TitanNoProduct, "wrong_code_9003"},
    {Code::TitanNotEnoughScore, "wrong_code_9004"},
    {Code::TugDataError, "wrong_code_10000"},
    {Code::TugUpgradeMaterialNotEnough, "not_enough_nano_materail"},
    {Code::TugRefreshTimeNotEnough, "wrong_code_10002"},
    {Code::TugTransportDataError, "wrong_code_10003"},
    {Code::TugTransportFuelNotEnough, "not_enough_fuel"},
    {Code::TugGetRewardDataError, "wrong_code_10005"},
    {Code::TugCantRepeatRob, "cant_repeat_rob"},
    {Code::TugExistOtherRobber, "other_robber_now"},
    {Code::TugBoxInProtect, "box_in_protect"},
    {Code::TugBoxCantCancel, "wrong_code_10009"},
    {Code::TugBoxNotExist, "box_not_exist"},
}};

// The seam registered for T, or null (with a warning naming what is skipped).
template <class T>
std::shared_ptr<T> Seam(std::string_view what) {
    // Asks before retrieving and also checks the result, so an absent registration and a null one
    // end alike: one log line, and a null pointer the caller must test.
    if (GameContext::Main().Contains<T>()) {
        if (std::shared_ptr<T> seam = GameContext::Retrieve<T>()) return seam;
    }
    QuarnConsole::LogError(kTag, "nothing is registered to show " + std::string(what) + "; it is skipped");
    return nullptr;
}

std::shared_ptr<ITextLocalization> Localization() {
    // Unlike Seam this logs nothing, because the callers have a fallback: they show the key.
    if (!GameContext::Main().Contains<ITextLocalization>()) return nullptr;
    return GameContext::Retrieve<ITextLocalization>();
}

// A key without a language table shows as itself.
std::string GetLocalization(const std::string& key) {
    std::shared_ptr<ITextLocalization> table = Localization();
    return table ? table->GetLocalization(key) : key;
}

std::string FormatLocalization(const std::string& key, const std::vector<std::string>& args) {
    std::shared_ptr<ITextLocalization> table = Localization();
    // Without a table the arguments are lost too, and the player sees the bare key, such as
    // login_ban_desc.
    return table ? table->FormatLocalization(key, args) : key;
}

// The ban notice of a closed-account failure, when the reply carries a readable one.
std::optional<CheatWarningInfo> ReadBanNotice(const std::string& resultStr) {
    boost::json::value doc;
    std::string problem;
    // Text that does not parse is logged and gives no notice, so the caller falls back to the
    // plain closed-account view.
    if (!engine::json::TryParse(resultStr, doc, &problem)) {
        QuarnConsole::LogError(kTag, "the reply of a closed account is unreadable: " + problem);
        return std::nullopt;
    }
    const boost::json::value* result = engine::json::Find(doc, "result");
    // A reply without a result or without the notice is an ordinary case here and passes without a
    // log line.
    if (result == nullptr) return std::nullopt;
    const boost::json::value* info = engine::json::Find(*result, "cheatWarningInfo");
    // An explicit JSON null counts as an absent notice and is not reported as a malformed one.
    if (info == nullptr || info->is_null()) return std::nullopt;
    try {
        return engine::json::FromValue<CheatWarningInfo>(*info, "cheatWarningInfo");
    } catch (const std::exception& e) {
        // The account is closed all the same; the plain closed-account view says so.
        QuarnConsole::LogError(kTag,
                               std::string("the ban notice of a closed account is unreadable: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace

std::string RemoteService::ErrorLangkey(const ServiceError& err) {
    for (const KeyEntry& entry : errCodeKeyDic) {
        // Compared as plain numbers, because err.code is an int32_t and may hold a value the enum
        // does not name. The first match wins: code 102 gives wrong_code_102, while an unlisted
        // code runs through the table to the fallback.
        if (static_cast<int32_t>(entry.code) == err.code) return std::string(entry.key);
    }
    return std::string(dataErrorKey);
}

void RemoteService::OpenErrorView(int32_t sendId, const ServiceError& error) {
    // These three codes are acted on whether or not the request was a forced wait, and they return
    // before the hint below. The request's own failure callback, if it has one, has already run by
    // now.
    switch (error.code) {
        case static_cast<int32_t>(Code::IpRejected):
            if (auto views = Seam<IStartupViews>("the version prompt")) views->ShowCheckClientVerView();
            return;
        case static_cast<int32_t>(Code::AccountClosure):
            ShowBanNotice(error.resultStr);
            return;
        case static_cast<int32_t>(Code::TokenError):
            MessageErrorAndCloseGame();
            return;
        default:
            break;
    }
    State& s = CurrentState();
    auto it = s.requestDic.find(sendId);
    // Depends on the caller erasing the entry only after this call. A send id that is not found
    // reads as not forced, and so shows no hint.
    const bool forceWait = it != s.requestDic.end() && it->second->forceWait();
    // Only a request the player was made to wait for gives a hint. NotEnoughMaterial on a forced
    // request passes on Lack_Material; on a background request it stays silent. The callback
    // receives the language key, not translated text.
    if (forceWait && s.showHintMessage) s.showHintMessage(ErrorLangkey(error));
}

void RemoteService::ShowBanNotice(const std::string& resultStr) {
    // Read before the view is looked up, so an unreadable notice is logged even when no view is
    // registered.
    std::optional<CheatWarningInfo> notice = ReadBanNotice(resultStr);
    std::shared_ptr<IStartupViews> views = Seam<IStartupViews>("the closed-account view");
    if (!views) return;
    if (notice) {
        // unbannedTime counts from the Unix epoch in UTC: 86400 is midnight UTC on 2 January 1970,
        // which is then shifted to the device's time zone.
        const std::string until = TimeUtil::SecToDateTime(notice->unbannedTime).ToLocalTime().ToString();
        // The order of the arguments is part of the contract with the language text: the ban's
        // duration first, then the time it ends.
        views->ShowCheatingErrorView(
            FormatLocalization("login_ban_desc", {std::to_string(notice->bannedDuration), until}));
    } else {
        // The code is turned into its key and then into text, so this view uses the same wording
        // as the table entry for a closed account.
        const std::string text = GetLocalization(ErrorLangkey(ServiceError(Code::AccountClosure, "", "")));
        // QuitApp is handed over as the view's callback and does not run here.
        views->ShowNetErrorView(text, &RemoteService::QuitApp, true);
    }
}

void RemoteService::MessageErrorAndCloseGame() {
    State& s = CurrentState();
    // The panel is taken down without asking HasForceWaitRequestInQueue, so forced requests still
    // queued do not hold it open in front of the exit panel.
    s.waitingViewVisible = false;
    // Not guarded here: if this throws, the steps below are skipped. On the reply and failure
    // paths the Guarded call around OpenErrorView catches and logs it.
    if (s.setNetWaitingView) s.setNetWaitingView(false);
    // Each seam is looked up on its own, so a missing battle record is logged and the exit panel
    // still opens.
    if (auto battle = Seam<IBattlingStageRecord>("the battle record clear")) battle->ClearBattlingStage(true);
    if (auto exit = Seam<IExitGameView>("the exit-game panel")) exit->OpenExitGameView(true);
}

// The number is ignored; the parameter is there so the method fits the callback that
// ShowNetErrorView takes.
void RemoteService::QuitApp(int32_t /*detail*/) {
    if (auto views = Seam<IStartupViews>("the quit of the application")) views->QuitApp();
}
