// A reply of the game server as it arrives, read into the result record of one operation. The first byte
// picks the record (every operation's, and the system query's); the rest is the reply text. A bad reply
// gives a ServiceError (the caller's error path), never a throw or a crash.
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "data/RmtResults.h"
#include "engine/core/Debug.h"
#include "net/ServiceRequest.h"
#include "net/SysRmtData.h"

namespace {

using Records = std::tuple<
    RmtUserData::LoginResult,
    RmtUserData::FecthDataResult,
    RmtUserData::SaveMinorResult,
    RmtUserData::VerifyBattleResult,
    RmtUserData::EnterBattleResult,
    RmtUserData::RefreshOfflineRewardResult,
    RmtUserData::CollectOfflineRewardResult,
    RmtUserData::CollectStageRewardResult,
    RmtUserData::CollectRewardResult,
    RmtUserData::ConsumeItemResult,
    RmtUserData::GetEnergyResult,
    RmtUserData::UpgradeEquipResult,
    RmtUserData::ComposeEquipResult,
    RmtUserData::EquipGradeUpgradeResult,
    RmtUserData::QuickEquipGradeUpgradeResult,
    RmtUserData::EquipGradeRollbackResult,
    RmtUserData::DecomposeEquipResult,
    RmtUserData::UpgradeTalentSkillResult,
    RmtUserData::GetChestInfoResult,
    RmtUserData::OpenChestResult,
    RmtUserData::GetLuckyLotteryResult,
    RmtUserData::GetDailyBoxInfoResult,
    RmtUserData::OpenDailyBoxResult,
    RmtUserData::GetActivityInfoResult,
    RmtUserData::GetActivityCountResult,
    RmtUserData::EnterActivityResult,
    RmtUserData::UpgradeFighterStarResult,
    RmtUserData::UpgradeFighterLevelResult,
    RmtUserData::ExchangeFighterResult,
    RmtUserData::ExchangeItemsResult,
    RmtUserData::UserFeedbackResult,
    RmtUserData::ClaimSevenDaysRewardResult,
    RmtUserData::GetUpdateSevenDaysLoginInfoResult,
    RmtUserData::MergeGemResult,
    RmtUserData::AntiIndulgenceResult,
    RmtUserData::ResetFighterResult,
    RmtUserData::RankListResult,
    RmtUserData::BindToPlatformResult,
    RmtUserData::SwitchAccountResult,
    RmtUserData::DeleteAccountResult,
    RmtUserData::ChangeEquipNumResult,
    RmtUserData::ChangeEquipResult,
    RmtUserData::UpdatePlayerExtralInfoResult,
    SysRmtData::PostData,
    SysRmtData::SysInfoResult,
    SysRmtData::TimeResult,
    SysRmtData::TokenResult>;

// The parsed record is thrown away, because the check is only that ParseResponse comes back for
// this record type. The text is a view into the fuzzer's own buffer and holds only for the length
// of the call.
template <class Record>
void Read(std::string_view text) {
    (void)ServiceRequest::ParseResponse<Record>(text);
}

// Turns a run-time number into a compile-time type. The fold compares every index with `which` and
// parses just for the one that matches, so 2 reads SaveMinorResult. Both arms of the conditional
// are void, as it needs one common type.
template <size_t... I>
void ReadAs(size_t which, std::string_view text, std::index_sequence<I...>) {
    ((which == I ? Read<std::tuple_element_t<I, Records>>(text) : void()), ...);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without this, data[0] would read past an empty input and size - 1 would wrap round to a huge
    // length.
    if (size == 0) return 0;
    // Taken from the tuple, so a new record is covered once it is listed there. With 47 records
    // one byte reaches each of them: 48 % 47 = 1 picks FecthDataResult. Adding or reordering
    // records changes what saved inputs pick.
    constexpr size_t kCount = std::tuple_size_v<Records>;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    ReadAs(data[0] % kCount, text, std::make_index_sequence<kCount>{});
    return 0;
}
