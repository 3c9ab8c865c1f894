#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "config/ItemBundle.h"
#include "config/ItemDropBundle.h"
#include "config/ItemType.h"
#include "config/ItemViewInfo.h"
#include "config/OtherConfig.h"
#include "config/TextLocalizationResolvers.h"
#include "data/CorePrstData.h"
#include "data/GemPrstData.h"
#include "data/IActorModel.h"
#include "data/ModelRef.h"
#include "data/PrstRecords.h"
#include "data/RmtResults.h"
#include "data/RmtUserData.h"
#include "data/RunningPrstData.h"
#include "engine/math/Vector3.h"
#include "foundation/ReflectionMapper.h"
#include "net/ServiceSeams.h"

class LanguageConfig;
class BaseConfig;
class ModelData;
class IModelProxy;
class FighterModel;
class EquipModel;
class RemoteRequestPreprocessor;

// The player's general state: items, pieces and currencies, level and experience, guide step, name,
// language and the localisation of language keys, the running counters and clocks, the mask of minor
// data waiting for the server, the encoded player id and the flags of the last login reply. Account
// operations go to the common service unchanged. It serves the language table as ITextLocalization and
// as the class-wide localisation resolvers. Main thread only.
class CommonModel : public ITextLocalization, public std::enable_shared_from_this<CommonModel> {
public:
    ModelRef<IModelProxy> modelProxy;
    std::shared_ptr<IActorModel> actorModel;
    std::shared_ptr<BaseConfig> baseConfig;
    std::shared_ptr<OtherConfig> otherConfig;
    ModelRef<FighterModel> fighterModel;
    ModelRef<EquipModel> equipModel;
    static void DeclareInjection(InjectionTable<CommonModel>& t);

    // In-memory state.
    bool IsUserDataFetchingForVerify = false;
    int32_t PrevLevel = 0;
    int64_t PrevExpInLevel = 0;
    int32_t offlineTime = 0;
    int32_t offlineRewardStars = 0;
    bool haveMail = false;
    bool openMail = false;
    bool haveIdleReward = false;
    bool isOpenTugFunc = false;
    engine::Vector3 posNavEquipBtn{};
    engine::Vector3 posNavStarIcon{};
    int32_t titanChallengeState = 0;
    int32_t titanChallengeTimeStamp = 0;
    int32_t titanChallengeRemainingNum = 0;

    // The language table and the running record; chooses the language and installs the resolvers, and
    // registers the model as ITextLocalization when nothing is registered under it.
    void Preinit();
    void Init(std::shared_ptr<ModelData> modelData);

    // Language.
    const std::string& CurrLanguage() const { return runningPrstData->curLanguage; }
    void SetCurrLanguage(const std::string& id);
    int32_t GetLanguageIndex(const std::string& id) const;
    static std::string GetLanguageBySystemLanguage();
    std::string GetLocalization(const std::string& key) override;
    std::string FormatLocalization(const std::string& key, const std::vector<std::string>& args) override;
    std::string FormatLocalization(const std::string& key, const LocalizationArgs& args);
    std::vector<std::string> GetLanguageIds() const;
    std::vector<std::string> GetLanguageNames() const;

    // Identity.
    static std::string GetGameId();
    std::string GetEncodedPlayerId();
    std::string GetFormattedPlayerId(int32_t length);
    static int32_t GetLocalTimeZone();
    std::vector<RmtUserData::UsedEquipInfo> GetLocalUsedEquipInfos();
    // Owned gems and equipment together have reached the bag limit.
    bool CheckIfReachMaxItemCount() const;

    // Record values.
    const std::string& LoginUserId() const { return userPropPrstData->loginUserId; }
    void SetLoginUserId(const std::string& id);
    int32_t MinorDataChangedFlag() const { return runningPrstData->minorDataChangedFlag; }
    int32_t OpenGameCount() const { return runningPrstData->openGameCount; }
    void SetOpenGameCount(int32_t v);
#define ARCLANE_COMMON_RUNNING(Name, field)                 \
    int32_t Name() const { return runningPrstData->field; } \
    void Set##Name(int32_t v) {                             \
        runningPrstData->field = v;                         \
        runningPrstData->Save();                            \
    }
    ARCLANE_COMMON_RUNNING(PlayingTimeForOfflineReward, playingTimeForOfflineReward)
    ARCLANE_COMMON_RUNNING(TotalGameTime, totalGameTime)
    ARCLANE_COMMON_RUNNING(LastRefreshOfflineRewardTime, lastRefreshOfflineRewardTime)
    ARCLANE_COMMON_RUNNING(LastPowerRcvrSec, lastPowerRcvrSec)
    ARCLANE_COMMON_RUNNING(LastQuitGameTime, lastQuitGameTime)
    ARCLANE_COMMON_RUNNING(LatestDayTime, latestDayTime)
    ARCLANE_COMMON_RUNNING(RemainFreeEnergyCount, remainFreeEnergyCount)
#undef ARCLANE_COMMON_RUNNING
    int32_t GuideId() const { return corePrstData->guideId; }
    void SetGuideId(int32_t v);
    int32_t DiamondCount() const { return corePrstData->DiamondCount(); }
    void SetDiamondCount(int32_t v) { corePrstData->SetDiamondCount(v); }
    int32_t StarCount() const { return corePrstData->StarCount(); }
    void SetStarCount(int32_t v) { corePrstData->SetStarCount(v); }
    int32_t EnergyCount() const { return corePrstData->EnergyCount(); }
    void SetEnergyCount(int32_t v) { corePrstData->SetEnergyCount(v); }
    int32_t CurrLevel() const { return corePrstData->currLevel; }
    void SetCurrLevel(int32_t v) { corePrstData->currLevel = v; }
    int64_t ExpInLevel() const { return corePrstData->expInLevel; }
    void SetExpInLevel(int64_t v) { corePrstData->expInLevel = v; }
    int64_t ExpTotal() const { return corePrstData->expTotal; }
    void SetExpTotal(int64_t v) { corePrstData->expTotal = v; }
    const std::string& PlayerName() const { return corePrstData->playerName; }
    void SetPlayerName(const std::string& v);
    int32_t ChangeNameCount() const { return corePrstData->changeNameCount; }
    void SetChangeNameCount(int32_t v);

    // Items and pieces: the core record's operations; no event is raised and no minor data marked.
    int32_t GetItemCount(int32_t type) const { return corePrstData->GetItemCount(type); }
    int32_t GetItemCount(Veltrane::Data::ItemType type) const {
        return GetItemCount(static_cast<int32_t>(type));
    }
    void SetItemCount(int32_t type, int32_t count) { corePrstData->SetItemCount(type, count); }
    void ConsumeItem(int32_t type, int32_t count) { corePrstData->ConsumeItem(type, count); }
    void ConsumeItem(std::span<const QVConfig::ItemBundle> bundles) { corePrstData->ConsumeItems(bundles); }
    void AddItemCount(int32_t type, int32_t count, bool nowSave) {
        corePrstData->AddItemCount(type, count, nowSave);
    }
    void AddItemsCount(std::span<const QVConfig::ItemBundle> bundles) {
        corePrstData->AddItemsCount(bundles);
    }
    void ConsumePiece(PrstData::ItemPieceType type, int32_t id, int32_t count) {
        corePrstData->ConsumePiece(static_cast<int32_t>(type), id, count);
    }
    void AddPieceCount(PrstData::ItemPieceType type, int32_t id, int32_t count) {
        corePrstData->AddPieceCount(static_cast<int32_t>(type), id, count, true);
    }
    int32_t GetPieceCount(PrstData::ItemPieceType type, int32_t id) const {
        return corePrstData->GetPieceCount(static_cast<int32_t>(type), id);
    }
    bool CheckItems(std::span<const QVConfig::ItemBundle> b) const { return corePrstData->CheckItems(b); }
    bool CheckItemDropBundles(std::span<const QVConfig::ItemDropBundle> b) const {
        return corePrstData->CheckItems(b);
    }
    bool CheckItemArray(std::span<const QVConfig::ItemBundle> b) const {
        return corePrstData->CheckItemArray(b);
    }
    bool CheckItemDropBundleArray(std::span<const QVConfig::ItemDropBundle> b) const {
        return corePrstData->CheckItemArray(b);
    }
    bool CheckItem(int32_t type, int32_t count) const { return corePrstData->CheckItem(type, count); }
    bool CheckItem(const QVConfig::ItemBundle& ib) const { return CheckItem(ib.itemType, ib.itemCount); }
    void ReplaceAllItems(std::span<const QVConfig::ItemBundle> b) { corePrstData->SetAllItems(b); }
    void ReplaceAllPieces(std::span<const PrstData::PieceRecord> p) { corePrstData->SetAllPieces(p); }
    void ReplaceAllItemsAndPieces(std::span<const QVConfig::ItemDropBundle> b) {
        corePrstData->SetAllItemsAndPieces(b);
    }
    // The core record is saved whatever isSave says.
    void AddItemsAndPieces(std::span<const QVConfig::ItemDropBundle> b, bool /*isSave*/) {
        corePrstData->AddItemsAndPieces(b, true);
    }
    void ConsumeItemsAndPieces(std::span<const QVConfig::ItemDropBundle> b) {
        corePrstData->ConsumeItemsAndPieces(b);
    }

    bool HaveActorExpCard() const;
    int64_t TotalActorExpOfCards() const;
    void GetActorExpCardViewInfos(std::vector<QVConfig::ItemViewInfo>& coll) const;
    // Owned materials as item views, appended to coll: training materials (items, then pieces, by sort
    // index); equipment materials (by component type, or only those of compType, in record order).
    void GetOwnedTrainingMaterial(std::vector<QVConfig::ItemViewInfo>& coll) const;
    void GetOwnedEquipMaterial(std::vector<QVConfig::ItemViewInfo>& coll) const;
    void GetOwnedEquipMaterial(std::vector<QVConfig::ItemViewInfo>& coll, int32_t compType) const;

    // Level and experience.
    void IncreaseExp(int64_t expValue);
    void SetCurrLevelAndExp(int32_t lv, int64_t expInLevel, int64_t expTotal, int32_t prevLv);
    void ClearPlayerLevelHistory();
    OtherConfig::UserLevelPtr GetCurrUserLevelDef() const;

    // Forwarded to the common service.
    void FetchUserData(int32_t typeFlag, bool needVerify);
    void SaveMinorData(int32_t dataTypeFlag);
    // True while a minor-data save is out.
    bool IsMinorDataSaving() const;
    void UserLogin(bool isReLogin);
    void BindToPlatform();
    void DeleteAccount(std::function<void(bool)> callback);
    void SwitchAccount();
    void GetInfosForNewDay();

    // Minor data: marks are saved with the running record, so unsent marks survive a restart.
    void MarkMinorDataChange(int32_t typeFlag);
    void ClearMinorDataChangedFlag();
    // Every mark counts; a save notes the count when it reads the parts it sends.
    uint64_t MinorDataMarkCount() const { return minorDataMarks_; }
    // After a successful save of these parts, read when the count was markCount: clears each part not
    // marked since, saving the running record. A part marked again while the save was out stays marked,
    // since the save carried its earlier value.
    void ClearMinorDataChangedBits(int32_t typeFlag, uint64_t markCount);

    // The request preprocessor: made by Init, started by the first successful login of the run.
    RemoteRequestPreprocessor* rmtRequestPreprocessor() const { return rmtRequestPreprocessor_.get(); }
    void StartRequestPreprocessor();

    // Compares the local records with fetched data, part by part (fighters, items, equipment, gems) and
    // stopping at the first mismatch; parts not asked for count as matching.
    bool VerifyLocalPrstData(int32_t typeFlag, const RmtUserData::FecthDataResult& result) const;

    // Runs the callback at once when no tip is due for the check type, else opens the confirmation.
    void ShowDiamondCheckView(std::function<void()> callback, int32_t diamondNum,
                              const std::string& checkType);

private:
    int32_t EquipMaterialCompType(int32_t materialId) const;

    ModelRef<ModelData> modelData;
    std::shared_ptr<LanguageConfig> langConf;
    std::shared_ptr<PrstData::RunningPrstData> runningPrstData;
    std::shared_ptr<PrstData::CorePrstData> corePrstData;
    std::shared_ptr<PrstData::EquipPrstData> equipPrstData;
    std::shared_ptr<PrstData::UserPropertyPrstData> userPropPrstData;
    std::shared_ptr<PrstData::GemPrstData> gemPrstData;
    bool encodeWarned_ = false;
    std::shared_ptr<RemoteRequestPreprocessor> rmtRequestPreprocessor_;
    // Marks of this run: the count so far and, by bit, the count of the last mark. A run starts with no
    // save out, so these need not outlive it.
    uint64_t minorDataMarks_ = 0;
    std::array<uint64_t, 32> minorDataLastMark_{};
};
