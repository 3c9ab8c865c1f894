#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "data/DomainServices.h"
#include "data/PostData.h"
#include "data/RmtResults.h"

class CommonModel;
class FighterModel;
class BattleModel;
class EquipModel;
class GemModel;
class TalentModel;
class ProductModel;
class DailyMissionModel;
class CombatPowerModel;
class IActorModel;
class ActivityConfig;
namespace Veltrane::Data {
class OpenChestConfig;
}

// The account-level exchanges with the game server: LOGIN and the full sync that follows it, the plain
// and the verifying FETCH_DATA, SAVE_MINOR_DATA, the new-day refresh, and the platform bind, switch and
// account deletion. Each request is kept under its handle until its reply; a reply for a handle that is
// not pending is not applied. Main thread only.
class CommonServiceRmt : public CommonService, public std::enable_shared_from_this<CommonServiceRmt> {
public:
    static constexpr std::string_view kRemoteSyncLine = "--Remote user data will be synchronized--";
    // The code of a LOGIN reply that cannot be applied (no item part, or unreadable).
    static constexpr int32_t kUnusableLoginReply = -100;

    void FetchUserData(int32_t typeFlag, bool needVerify) override;
    void SaveMinorData(int32_t dataTypeFlag) override;
    bool IsMinorDataSaving() const override { return !saveMinorDic.empty(); }
    void UserLogin(bool isReLogin) override;
    void GetInfosForNewDay() override;
    void BindToPlatform() override;
    void DeleteAccount(std::function<void(bool)> callback) override;
    void SwitchAccount() override;

    // The daily resets when the local date has moved on since the last one.
    void UpdateLocalInfosForNewDay();
    // Applies the fetched parts whose bits are set, raising each part's change event.
    void SyncLocalPrstData(int32_t typeFlag, const RmtUserData::AirData& airData, bool syncMinorData);

    // The minor-data request body for the parts of the mask (public for the tests of its layout).
    PostData::SaveMinor BuildSaveMinor(int32_t dataTypeFlag);

    // Reply handlers; public so that a replayed reply is applied the same way.
    void OnLoginSucceeded(int32_t handle, const std::string& resultJson);
    void OnLoginFailed(int32_t handle, const Service::ServiceError& error);
    void OnFetchSucceeded(int32_t handle, const RmtUserData::FecthDataResult& result, bool needVerify);
    void OnFetchFailed(int32_t handle, const Service::ServiceError& error, bool needVerify);
    void OnSaveMinorSucceeded(int32_t handle, const RmtUserData::SaveMinorResult& result);
    void OnSaveMinorFailed(int32_t handle, const Service::ServiceError& error);
    void OnBindSucceeded(int32_t handle, const RmtUserData::BindToPlatformResult& result);
    void OnBindFailed(int32_t handle, const Service::ServiceError& error);
    void OnSwitchSucceeded(int32_t handle, const RmtUserData::SwitchAccountResult& result);
    void OnSwitchFailed(int32_t handle, const Service::ServiceError& error);
    void OnDeleteSucceeded(int32_t handle, const RmtUserData::DeleteAccountResult& result);
    void OnDeleteFailed(int32_t handle, const Service::ServiceError& error);

    // Whether the last applied login was the server's first of this player.
    bool lastLoginWasNewPlayer() const { return lastLoginWasNewPlayer_; }

    const std::map<int32_t, PostData::Login>& PendingLogins() const { return loginDataDic; }
    const std::map<int32_t, PostData::FetchData>& PendingFetches() const { return fetchDataTypeDic; }
    // What a minor-data save sent: its parts, and the common model's mark count when they were read.
    struct SentMinorData {
        int32_t parts = 0;
        uint64_t markCount = 0;
    };
    const std::map<int32_t, SentMinorData>& PendingMinorSaves() const { return saveMinorDic; }

private:
    void Resolve();
    bool ModelsReady(std::string_view what) const;
    // The lists of the verified data that a login reply may leave out; an absent one is not synced.
    struct SentLists {
        bool chests = true, gifts = true, activities = true, lotteries = true;
    };
    void ApplyLogin(const PostData::Login& sent, const RmtUserData::LoginResult& result,
                    const SentLists& lists);
    // Queues a request whose reply parses into TResult; the handlers are this service's members.
    template <class TResult, class Success, class Failure>
    int32_t Enqueue(std::string body, Success success, Failure failure, bool forceWait);

    std::shared_ptr<IModelProxy> modelProxy;
    std::shared_ptr<CommonModel> commonModel;
    std::shared_ptr<FighterModel> fighterModel;
    std::shared_ptr<BattleModel> battleModel;
    std::shared_ptr<EquipModel> equipModel;
    std::shared_ptr<GemModel> gemModel;
    std::shared_ptr<TalentModel> talentModel;
    std::shared_ptr<ProductModel> productModel;
    std::shared_ptr<DailyMissionModel> dailyMissionModel;
    std::shared_ptr<CombatPowerModel> combatPowerModel;
    std::shared_ptr<IActorModel> actorModel;
    std::shared_ptr<ActivityConfig> activityConfig;
    std::shared_ptr<Veltrane::Data::OpenChestConfig> chestConfig;

    std::map<int32_t, PostData::Login> loginDataDic;
    std::map<int32_t, PostData::FetchData> fetchDataTypeDic;
    std::map<int32_t, SentMinorData> saveMinorDic;
    std::map<int32_t, PostData::DeleteAccountData> deleteAccountDataDic;
    std::map<int32_t, PostData::SwitchAccountData> switchAccountDataDic;
    bool preprocessorStarted = false;
    bool lastLoginWasNewPlayer_ = false;
};
