/*
 * Gives the game one object through which to read and change player state and subscribe to its
 * changes. Most calls pass straight to the hub in modelData, while a few go to an injected model
 * or raise an event as well. Preinit must supply the hub and Init the tables and models before
 * those calls are made, because the forwarders use the pointers unchecked. The events belong to
 * the proxy itself and are generated, accessor and field alike, from one shared macro list.
 */
#pragma once

#include <memory>
#include <vector>

#include "config/ItemDropBundle.h"
#include "config/ItemType.h"
#include "data/IModelProxy.h"
#include "data/ModelData.h"
#include "data/ModelRef.h"
#include "foundation/ReflectionMapper.h"

// Declarations are enough here, as the members below are only handles; the .cpp includes the full
// types because it calls into them.
class CommonModel;
class BattleModel;
class ProductModel;
class DailyMissionModel;
class SevenDaysLoginModel;
class StageConfig;
class BaseConfig;
namespace Veltrane::Data {
// Has to be declared inside its namespace; a global declaration would introduce a different type.
class FighterConfig;
}

// The model proxy without its nine server-backed operations: it makes and holds every event, holds the
// tables and the domain models, and forwards the rest to the model data hub. The remote proxy and the
// offline proxy derive from it.
class EquipModel;
class FighterModel;

// Several methods remain for a derived proxy to implement, so this class is not created on its
// own.
class AbstractModelProxy : public IModelProxy {
public:
    // Attaches nothing: the hub arrives with Preinit, the tables and models with Init.
    AbstractModelProxy() = default;

// Expands to one accessor per list entry: an entry named onX becomes onX(), returning the field
// onX_. It returns a reference, so subscribers and the code that calls Invoke work on the same
// event object.
#define ARCLANE_DEFINE_EVENT(Type, name) \
    Veltrane::BattleCore::Type& name() override { return name##_; }
    // The same list is expanded again at the end of the class to declare the fields, so an event
    // added to the list gets both its accessor and its storage.
    ARCLANE_MODEL_PROXY_EVENTS(ARCLANE_DEFINE_EVENT)
#undef ARCLANE_DEFINE_EVENT

    // Injected by type.
    std::shared_ptr<ActivityConfig> activityConfig;
    std::shared_ptr<Veltrane::Data::FighterConfig> fighterConfig;
    std::shared_ptr<StageConfig> stageConfig;
    std::shared_ptr<BaseConfig> baseConfig;
    ModelRef<CommonModel> commonModel;
    ModelRef<SevenDaysLoginModel> sevenDaysLoginModel;
    ModelRef<DailyMissionModel> dailyMissionModel;
    ModelRef<ProductModel> productModel;
    ModelRef<BattleModel> battleModel;
    ModelRef<EquipModel> equipModel;
    ModelRef<FighterModel> fighterModel;
    // Each injected member above has its line in this table. A new member needs one too, or Init
    // has nothing to fill it from.
    static void DeclareInjection(InjectionTable<AbstractModelProxy>& t);

    // Comes before any forwarding call, since each of them dereferences modelData. The pointer is
    // taken by value and moved, so the caller's copy stays valid.
    void Preinit(std::shared_ptr<ModelData> hub) override { modelData = std::move(hub); }
    void Init() override;

    void ConsumeHiddenLevelEnterCount() override { modelData->ConsumeHiddenLevelEnterCount(); }
    // The choice is stored under activityId, but GetActivitySelectedLevel reads it from the record
    // of the group's first activity. A choice meant for the group must therefore be stored under
    // that first id.
    void SelectActivityLevel(int32_t activityId, int32_t selLevelId) override {
        modelData->SetActivitySelectedLevel(activityId, selLevelId);
    }
    // Can be empty, so test it before reading, as GetActivitySelectedLevel does.
    std::optional<PrstData::ActivityRecord> GetActivityRecord(int32_t id) override {
        return modelData->GetActivityRecord(id);
    }
    void UpdateActivityState(int32_t id, engine::DateTime openTime, engine::DateTime closeTime,
                             bool inOpenTime, bool newActivityOpen) override;
    ActivityState GetActivityState(int32_t id) override { return modelData->GetActivityState(id); }
    int32_t GetActivitySelectedLevel(int32_t activityGroupId) override;

    bool IsLocalNewUser() override { return modelData->IsLocalNewUser(); }
    int32_t RemainHiddenLevelCount() override { return modelData->RemainHiddenLevelEnterCount(); }
    // Not marked override, unlike its getter above, so reach it through this class or a derived
    // proxy.
    void SetRemainHiddenLevelCount(int32_t v) { modelData->SetRemainHiddenLevelEnterCount(v); }
    int32_t StageRewardId() override { return modelData->StageRewardId(); }
    bool HaveGetAchieveReward() override { return modelData->HaveGetAchieveReward(); }
    bool HasShowedUserProfileView() override { return modelData->HasShowedUserProfileView(); }
    void SetHasShowedUserProfileView(bool v) override { modelData->SetHasShowedUserProfileView(v); }
    // curStoreId is handed on by reference and the hub may write to it, so the caller's variable
    // can differ after the call.
    bool ShowFirstCharge(int32_t& curStoreId) override { return modelData->ShowFirstCharge(curStoreId); }
    bool MusicOn() override { return modelData->MusicOn(); }
    void SetMusicOn(bool v) override { modelData->SetMusicOn(v); }
    bool SoundOn() override { return modelData->SoundOn(); }
    void SetSoundOn(bool v) override { modelData->SetSoundOn(v); }
    bool ShakeOn() override { return modelData->ShakeOn(); }
    void SetShakeOn(bool v) override { modelData->SetShakeOn(v); }
    bool ShowDmgOn() override { return modelData->ShowDmgOn(); }
    void SetShowDmgOn(bool v) override { modelData->SetShowDmgOn(v); }
    int32_t RVCompleteCount() override { return modelData->RVCompleteCount(); }
    void SetRVCompleteCount(int32_t v) override { modelData->SetRVCompleteCount(v); }
    int32_t ShowRewardAdCountOneDay() override { return modelData->ShowRewardAdCountOneDay(); }
    void SetShowRewardAdCountOneDay(int32_t v) override { modelData->SetShowRewardAdCountOneDay(v); }
    // Has a setter, unlike the group of lock queries from DailyGiftLocked to PiggyBankLocked.
    bool IsEquipLocked() override { return modelData->IsEquipLocked(); }
    void SetIsEquipLocked(bool v) override { modelData->SetIsEquipLocked(v); }
    bool IsGMVersionInited() override { return modelData->IsGMVersionInited(); }
    void SetIsGMVersionInited(bool v) override { modelData->SetIsGMVersionInited(v); }
    bool IsRated() override { return modelData->IsRated(); }
    void SetIsRated(bool v) override { modelData->SetIsRated(v); }
    bool IsOpenedDiscord() override { return modelData->IsOpenedDiscord(); }
    void SetIsOpenedDiscord(bool v) override { modelData->SetIsOpenedDiscord(v); }
    // A live reference, not a copy: edits made through it need no setter call, and the proxy
    // raises no event for them. Do not keep iterators or element references across
    // SetDailyOpenWinRecord, which replaces the contents.
    std::vector<PrstData::DailyOpenWinRecord>& DailyOpenWinRecord() override {
        return modelData->DailyOpenWinRecord();
    }
    // Replaces the whole list. It is taken by value and moved on, so a caller that no longer needs
    // its list can move it in without a copy.
    void SetDailyOpenWinRecord(std::vector<PrstData::DailyOpenWinRecord> v) override {
        modelData->SetDailyOpenWinRecord(std::move(v));
    }
    // Inert here: a proxy without open-window records counts 0 and always asks for the tip.
    void SetDailyOpenWinCount(const std::string&, int32_t) override {}
    // Stays 0 after SetDailyOpenWinCount(name, 3), as the setter drops its value. A derived proxy
    // that keeps counts has to override the setter and the getter together.
    int32_t GetDailyOpenWinCount(const std::string&) override { return 0; }
    void SetDailyOpenWinTips(const std::string&, bool) override {}
    // Stays true even after SetDailyOpenWinTips(name, false), for the same reason.
    bool GetDailyOpenWinTips(const std::string&) override { return true; }
    // Leaves the list behind DailyOpenWinRecord as it is: that one lives in the hub and has no
    // link to these per-window calls.
    void ClearDailyOpenWin() override {}
    StageMode levelMode() override { return modelData->levelMode(); }
    void SetLevelMode(StageMode v) override { modelData->SetLevelMode(v); }
    int32_t LastChooseSortType() override { return modelData->LastChooseSortType(); }
    void SetLastChooseSortType(int32_t v) override { modelData->SetLastChooseSortType(v); }
    bool IsComposeBtnShow() override { return modelData->IsComposeBtnShow(); }
    void SetIsComposeBtnShow(bool v) override { modelData->SetIsComposeBtnShow(v); }
    // From here to PiggyBankLocked the queries are read-only and nothing is cached in the proxy.
    // The hub is asked on each call, so a caller that holds on to an answer must ask again to
    // notice an unlock.
    bool DailyGiftLocked() override { return modelData->DailyGiftLocked(); }
    bool LuckyLotteryLocked() override { return modelData->LuckyLotteryLocked(); }
    bool ShopNavToggleLocked() override { return modelData->ShopNavToggleLocked(); }
    bool ActivityNavToggleLocked() override { return modelData->ActivityNavToggleLocked(); }
    bool FighterNavToggleLocked() override { return modelData->FighterNavToggleLocked(); }
    bool EquipNavToggleLocked() override { return modelData->EquipNavToggleLocked(); }
    bool GemSystemLocked() override { return modelData->GemSystemLocked(); }
    bool RankListBtnLocked() override { return modelData->RankListBtnLocked(); }
    bool ActorNavToggleLocked() override { return modelData->ActorNavToggleLocked(); }
    bool GuildNavToggleLocked() override { return modelData->GuildNavToggleLocked(); }
    bool TugLocked() override { return modelData->TugLocked(); }
    bool PiggyBankLocked() override { return modelData->PiggyBankLocked(); }
    // Works on the common model, not the hub, so it depends on Init as well as Preinit. It sets
    // the stored stars and time to 0 and raises no event.
    void ClearOfflineReward() override;
    bool IsCustomRegistEventSended() override { return modelData->IsCustomRegistEventSended(); }
    void SetIsCustomRegistEventSended(bool v) override { modelData->SetIsCustomRegistEventSended(v); }
    // Read and written per stage id: SetHiddenLevelBtnAnimRecord below takes the same stageId.
    bool IsTheLevelButtonPlayedAnim(int32_t stageId) override {
        return modelData->IsTheLevelButtonPlayedAnim(stageId);
    }
    void SetHiddenLevelBtnAnimRecord(int32_t stageId) override {
        modelData->SetHiddenLevelBtnAnimRecord(stageId);
    }
    // The answer has two parts, the returned bool and the record passed by reference. Check the
    // bool before relying on the record's contents.
    bool GetSevenDaysLoginRecord(PrstData::SevenDaysLoginRecord& record) override {
        return modelData->GetSevenDaysLoginRecord(record);
    }
    void SetSevenDaysLoginRecord(const PrstData::SevenDaysLoginRecord& record) override {
        modelData->SetSevenDaysLoginRecord(record);
    }
    // Answered by the seven-days model, whereas the two record calls above go to the hub.
    bool HasAvaliableSevenDaysReward() override;
    bool HasActivityEnterChance() override { return modelData->HasActivityEnterChance(); }
    // The list is handed out by reference, so changes to its elements act on the list itself;
    // SetDailyMissionRecord is the way to change one mission by id.
    std::vector<PrstData::DailyMissionRecord>& GetDailyMissionRecords() override {
        return modelData->GetDailyMissionRecords();
    }
    int32_t DailyMissionDayTime() override { return modelData->DailyMissionDayTime(); }
    // Does more than the plain setters around it: it also marks the daily-mission data as changed
    // in the common model. Calling the hub's setter directly would bypass that mark.
    void SetDailyMissionDayTime(int32_t v) override;
    // Returns a copy. Changing its count or flag has no effect until the values are passed to
    // SetDailyMissionRecord.
    PrstData::DailyMissionRecord GetDailyMissionRecord(int32_t id) override {
        return modelData->GetDailyMissionRecord(id);
    }
    void SetDailyMissionRecord(int32_t id, int32_t count, bool isGet) override {
        modelData->SetDailyMissionRecord(id, count, isGet);
    }
    PrstData::DailyMissionRewardRecord GetDailyMissionRewardRecord(int32_t id) override {
        return modelData->GetDailyMissionRewardRecord(id);
    }
    void SetDailyMissionRewardRecord(int32_t id, bool isGet) override {
        modelData->SetDailyMissionRewardRecord(id, isGet);
    }
    // The stored ModelRef converts to a shared_ptr on return, so callers can use the model without
    // knowing about ModelRef.
    std::shared_ptr<DailyMissionModel> GetDailyMissionModel() override { return dailyMissionModel; }
    void RecordTodayPoppedView(const std::string& viewName) override {
        modelData->RecordTodayPoppedView(viewName);
    }
    bool IsPoppedViewToday(const std::string& viewName) override {
        return modelData->IsPoppedViewToday(viewName);
    }
    bool IsStageLevelFinished(int32_t stageLevel) override {
        return modelData->IsStageLevelFinished(stageLevel);
    }
    int32_t GetLastUnlockStageIndex() override { return modelData->GetLastUnlockStageIndex(); }
    // A reference to the list, like GetDailyMissionRecords; the single-record getter below gives a
    // copy instead.
    std::vector<PrstData::FirebaseCustomEventRecord>& GetFirebaseCustomEventRecords() override {
        return modelData->GetFirebaseCustomEventRecords();
    }
    PrstData::FirebaseCustomEventRecord GetFirebaseCustomEventRecord(int32_t id) override {
        return modelData->GetFirebaseCustomEventRecord(id);
    }
    void SetFirebaseCustomEventRecord(int32_t id, bool sended) override {
        modelData->SetFirebaseCustomEventRecord(id, sended);
    }
    int32_t UserRegistTime() override { return modelData->UserRegistTime(); }
    int32_t LastRefreshRankCD() override { return modelData->LastRefreshRankCD(); }
    void SetLastRefreshRankCD(int32_t v) override { modelData->SetLastRefreshRankCD(v); }
    int32_t EnterNormalStageCount() override { return modelData->EnterNormalStageCount(); }
    // This and the count setters below take the new total, not a step. To count one more from 4,
    // pass 5, that is, the getter's value plus 1.
    void SetEnterNormalStageCount(int32_t v) override { modelData->SetEnterNormalStageCount(v); }
    int32_t UpgradeEquipCount() override { return modelData->UpgradeEquipCount(); }
    void SetUpgradeEquipCount(int32_t v) override { modelData->SetUpgradeEquipCount(v); }
    int32_t UpgradeFighterCount() override { return modelData->UpgradeFighterCount(); }
    void SetUpgradeFighterCount(int32_t v) override { modelData->SetUpgradeFighterCount(v); }
    int32_t DailyMissionCompleteCount() override { return modelData->DailyMissionCompleteCount(); }
    void SetDailyMissionCompleteCount(int32_t v) override { modelData->SetDailyMissionCompleteCount(v); }
    int32_t BattleReviveCount() override { return modelData->BattleReviveCount(); }
    void SetBattleReviveCount(int32_t v) override { modelData->SetBattleReviveCount(v); }
    bool IsAntiIndulgencePassed() override { return modelData->IsAntiIndulgencePassed(); }
    void SetIsAntiIndulgencePassed(bool v) override { modelData->SetIsAntiIndulgencePassed(v); }
    bool IsConfrimUserProtocol() override { return modelData->IsConfrimUserProtocol(); }
    void SetIsConfrimUserProtocol(bool v) override { modelData->SetIsConfrimUserProtocol(v); }
    bool IsTouristLogin() override { return modelData->IsTouristLogin(); }
    void SetIsTouristLogin(bool v) override { modelData->SetIsTouristLogin(v); }

    // Local grants, for the offline proxy: the kind granted, None for a kind granted nowhere yet.
    Veltrane::Data::SuperiorItemType GainItemDropBundle(const QVConfig::ItemDropBundle& rewardBundle);
    // Grants every bundle, then raises one change event per distinct kind, in the order kinds first came.
    void GainItemDropBundlesAndNotifyChanged(const std::vector<QVConfig::ItemDropBundle>& bundles);

protected:
    // Protected so that derived proxies can work on the hub directly. What they change that way
    // raises none of the proxy's events unless they invoke them.
    ModelRef<ModelData> modelData;

private:
// The second use of the event list, now declaring the storage. The trailing underscore must match
// the one in the accessor macro above. The events live as long as the proxy, so a reference taken
// from an accessor must not outlive it.
#define ARCLANE_EVENT_FIELD(Type, name) Veltrane::BattleCore::Type name##_;
    ARCLANE_MODEL_PROXY_EVENTS(ARCLANE_EVENT_FIELD)
#undef ARCLANE_EVENT_FIELD
};
