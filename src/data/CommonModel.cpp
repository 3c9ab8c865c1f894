/*
 * Keeps the player's state in shared record parts and wraps them with rules, saving and change
 * marks. Preinit loads the language table and the running record, so text lookup works before Init
 * resolves the injected models and loads the core, equipment, gem and user property parts. Setters
 * write into a part and many save it at once; some also mark a type flag bit as waiting to be
 * sent. Those bits are cleared by mark count, so a part changed while a save is out stays marked.
 * Account calls pass straight to CommonService.
 */
#include "data/CommonModel.h"

#include <algorithm>
#include <cctype>

#include "config/BaseConfig.h"
#include "config/CostDiamondParameter.h"
#include "config/GameConst.h"
#include "config/ItemUtil.h"
#include "config/LanguageConfig.h"
#include "data/BattleModel.h"
#include "data/DataSeams.h"
#include "data/DataStorage.h"
#include "data/DomainServices.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/IModelProxy.h"
#include "data/ModelData.h"
#include "data/ModelEvents.h"
#include "data/ModelSeams.h"
#include "data/PrstDataUtil.h"
#include "data/RemoteRequestPreprocessor.h"
#include "data/UserAttribute.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "foundation/GameContext.h"
#include "net/AesCrypt.h"

using Veltrane::Data::ItemType;
using Veltrane::Data::ItemUtil;

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// AES takes keys of 128, 192 or 256 bits, which is 16, 24 or 32 bytes. A 20-byte key is refused
// here, before the cipher is called.
bool AesKeySize(size_t n) { return n == 16 || n == 24 || n == 32; }
}  // namespace

// Ties each injected member to its type. The members are filled when Init calls
// GameContext::Resolve, so Preinit must not use them and fetches the language table itself.
void CommonModel::DeclareInjection(InjectionTable<CommonModel>& t) {
    t.Inject<IModelProxy>("modelProxy", &CommonModel::modelProxy);
    t.Inject<IActorModel>("actorModel", &CommonModel::actorModel);
    t.Inject<BaseConfig>("baseConfig", &CommonModel::baseConfig);
    t.Inject<OtherConfig>("otherConfig", &CommonModel::otherConfig);
    t.Inject<FighterModel>("fighterModel", &CommonModel::fighterModel);
    t.Inject<EquipModel>("equipModel", &CommonModel::equipModel);
}

// Must run before any text lookup or running counter is used, since both langConf and
// runningPrstData are set here. The model must already be owned by a shared_ptr, because
// shared_from_this and weak_from_this depend on it.
void CommonModel::Preinit() {
    langConf = GameContext::Retrieve<LanguageConfig>();
    runningPrstData = GetRecordPart<PrstData::RunningPrstData>(PrstDataKey::RUNNING);
    // Index 0 stands for both "not found" and the first entry of the id array, so a saved language
    // at either is replaced by one chosen from the system language.
    if (runningPrstData->curLanguage.empty() || GetLanguageIndex(runningPrstData->curLanguage) == 0)
        SetCurrLanguage(GetLanguageBySystemLanguage());
    // An ITextLocalization registered earlier is kept; the resolvers below are installed in either
    // case.
    if (!GameContext::Main().Contains<ITextLocalization>())
        GameContext::Register<ITextLocalization>(
            std::static_pointer_cast<ITextLocalization>(shared_from_this()));
    // The resolvers hold the model weakly: a model gone (a test's) falls back to the keys themselves.
    std::weak_ptr<CommonModel> self = weak_from_this();
    TextLocalizationResolvers::SetGetLocalization([self](const std::string& key) {
        auto model = self.lock();
        return model ? model->GetLocalization(key) : key;
    });
    TextLocalizationResolvers::SetFormatLocalization(
        [self](const std::string& key, const LocalizationArgs& args) {
            auto model = self.lock();
            return model ? model->FormatLocalization(key, args)
                         : TextLocalizationResolvers::FormatText(key, args);
        });
}

void CommonModel::Init(std::shared_ptr<ModelData> hub) {
    modelData = std::move(hub);
    // Fills the members listed in DeclareInjection; methods that use baseConfig, otherConfig or
    // modelProxy work only after this.
    GameContext::Resolve(this);
    corePrstData = GetRecordPart<PrstData::CorePrstData>(PrstDataKey::CORE);
    equipPrstData = GetRecordPart<PrstData::EquipPrstData>(PrstDataKey::EQUIP);
    gemPrstData = GetRecordPart<PrstData::GemPrstData>(PrstDataKey::GEM);
    userPropPrstData = GetRecordPart<PrstData::UserPropertyPrstData>(PrstDataKey::USERPROPERTY);
    // The previous values start equal to the current ones, so comparing them right after loading
    // shows no level gained.
    PrevLevel = corePrstData->currLevel;
    PrevExpInLevel = corePrstData->expInLevel;
    rmtRequestPreprocessor_ = std::make_shared<RemoteRequestPreprocessor>();
}

// ---- language ----

void CommonModel::SetCurrLanguage(const std::string& id) {
    runningPrstData->curLanguage = id;
    runningPrstData->Save();
}

// Gives the column of a language in each row of the language table. An unknown id gives 0, the
// same as the first id, so a caller cannot tell the two apart.
int32_t CommonModel::GetLanguageIndex(const std::string& id) const {
    const auto& ids = langConf->languageIdArray;
    auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? 0 : static_cast<int32_t>(it - ids.begin());
}

// The codes returned must match entries of languageIdArray, or GetLanguageIndex gives 0 for them.
// Plain Chinese counts as simplified, and a system language not listed here falls back to English.
std::string CommonModel::GetLanguageBySystemLanguage() {
    using engine::SystemLanguage;
    switch (engine::Application::systemLanguage()) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return "cn";
        case SystemLanguage::ChineseTraditional:
            return "cnt";
        case SystemLanguage::French:
            return "fr";
        case SystemLanguage::German:
            return "ge";
        case SystemLanguage::Japanese:
            return "jp";
        case SystemLanguage::Korean:
            return "kr";
        case SystemLanguage::Portuguese:
            return "pt";
        case SystemLanguage::Russian:
            return "ru";
        case SystemLanguage::Spanish:
            return "es";
        default:
            return "en";
    }
}

std::string CommonModel::GetLocalization(const std::string& key) {
    const int32_t index = GetLanguageIndex(CurrLanguage());
    auto it = langConf->languageDic.find(key);
    // A missing key, or a row with at most one cell, gives the key itself, so the screen shows the
    // key rather than nothing.
    if (it == langConf->languageDic.end() || it->second.size() <= 1) return key;
    const auto& row = it->second;
    // A row may be shorter than the id array. With index 5 and a row of 4 cells there is no text:
    // a warning is logged and an empty string returned, not the key.
    if (index < static_cast<int32_t>(row.size())) return row[static_cast<size_t>(index)];
    if (!key.empty()) engine::Debug::LogWarning("语言" + CurrLanguage() + " 缺少 " + key);
    return {};
}

std::string CommonModel::FormatLocalization(const std::string& key, const LocalizationArgs& args) {
    // For a key missing from the table, GetLocalization returns the key, so the arguments are then
    // formatted into the key's own text.
    return TextLocalizationResolvers::FormatText(GetLocalization(key), args);
}

std::string CommonModel::FormatLocalization(const std::string& key, const std::vector<std::string>& args) {
    LocalizationArgs converted(args.begin(), args.end());
    return FormatLocalization(key, converted);
}

std::vector<std::string> CommonModel::GetLanguageIds() const { return langConf->languageIdArray; }
std::vector<std::string> CommonModel::GetLanguageNames() const { return langConf->languageNameArray; }

// ---- identity ----

std::string CommonModel::GetGameId() { return GameConst::ARC_LANE_ID(); }

// Encrypts the player id and encodes it as Base64. An unusable key or IV, or an exception from the
// cipher, gives the plain id instead, so callers get a text to show and no exception from the
// encryption.
std::string CommonModel::GetEncodedPlayerId() {
    const std::string playerId = UserAttribute::GetPlayerId();
    const std::vector<uint8_t> key = Bytes(GameConst::AESKEY);
    const std::vector<uint8_t> iv = Bytes(GameConst::AESIV);
    // The IV must be 16 bytes, the AES block size, whatever the key length.
    if (!AesKeySize(key.size()) || iv.size() != 16) {
        // The key itself is never written to the log.
        if (!encodeWarned_)
            engine::Debug::LogWarning(
                "The base row gives no usable key and IV for the encoded player id; the "
                "plain id is shown.");
        // Set on the first failure, so the warning appears once per model and not each time the id
        // is shown.
        encodeWarned_ = true;
        return playerId;
    }
    try {
        return AesCrypt::EncryptStringToBase64(playerId, key, iv);
    } catch (const std::exception&) {
        return playerId;
    }
}

// Makes a short label for display. An encoded id starting "aB3dE9xy" with length 6 gives
// "ID:AB3DE9...". Base64 is case-sensitive, so the upper-cased text cannot be decoded back to the
// id.
std::string CommonModel::GetFormattedPlayerId(int32_t length) {
    // A negative length becomes 0 and gives "ID:..."; cast directly to size_t it would become huge
    // and take the whole id. A length beyond the end takes what there is.
    std::string id = GetEncodedPlayerId().substr(0, static_cast<size_t>(std::max(length, 0)));
    // The lambda takes unsigned char because toupper is undefined for negative values other than
    // EOF, which a plain char may hold.
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "ID:" + id + "...";
}

int32_t CommonModel::GetLocalTimeZone() { return CurrentAppData().LocalTimeZoneBaseOffsetHours(); }

bool CommonModel::CheckIfReachMaxItemCount() const {
    const size_t owned = gemPrstData->ownedGems.size() + equipPrstData->ownedComps.size();
    // A negative limit is raised to 0 before the cast; otherwise it would turn into a huge size_t
    // and the bag would never count as full.
    return owned >= static_cast<size_t>(std::max(GameConst::MAX_ITEM_COUNT, 0));
}

// Builds one list from four sources, told apart by the leading string: "1" equipment, "2" the
// fighter, "3" gems, "4" the actor. The last value is the place or slot; the fighter uses -1 and
// the actor 0.
std::vector<RmtUserData::UsedEquipInfo> CommonModel::GetLocalUsedEquipInfos() {
    std::vector<RmtUserData::UsedEquipInfo> infos;
    for (const auto& used : equipPrstData->usedComps)
        infos.push_back({"1", std::to_string(used.compEntityID), used.placeID});
    const int32_t fighterId = corePrstData->fighterId;
    // The fighter is listed only when its model holds an entity for the id, so a stale id in the
    // core record adds no entry.
    if (fighterModel && fighterModel->GetFighterEntity(fighterId))
        infos.push_back({"2", std::to_string(fighterId), -1});
    for (const auto& used : gemPrstData->usedGems) infos.push_back({"3", used.uniqueId, used.slotId});
    const int32_t actorId = actorModel ? actorModel->GetUsedActorId() : 0;
    if (actorId > 0) infos.push_back({"4", std::to_string(actorId), 0});
    return infos;
}

// ---- record values ----

void CommonModel::SetLoginUserId(const std::string& id) {
    userPropPrstData->loginUserId = id;
    userPropPrstData->Save();
}

void CommonModel::SetOpenGameCount(int32_t v) {
    runningPrstData->openGameCount = v;
    runningPrstData->Save();
    // The mark comes after the record is saved, and saves the running record again with the
    // changed flag in it.
    MarkMinorDataChange(RmtUserData::TypeFlag::RUNNING);
}

void CommonModel::SetGuideId(int32_t v) {
    corePrstData->guideId = v;
    corePrstData->Save();
    MarkMinorDataChange(RmtUserData::TypeFlag::CORE);
    // Analytics is optional: without that seam the step is still stored and marked.
    if (auto analytics = FindSeam<IPlayerDataAnalytics>()) analytics->TrackGuide(v);
}

void CommonModel::SetPlayerName(const std::string& v) {
    corePrstData->playerName = v;
    corePrstData->Save();
}

void CommonModel::SetChangeNameCount(int32_t v) {
    corePrstData->changeNameCount = v;
    corePrstData->Save();
}

bool CommonModel::HaveActorExpCard() const {
    for (int32_t type : ItemUtil::actorExpCardItemTypes())
        if (GetItemCount(type) > 0) return true;
    return false;
}

int64_t CommonModel::TotalActorExpOfCards() const {
    // Summed in 32 bits, as the stored totals always were.
    uint32_t total = 0;
    for (int32_t type : ItemUtil::actorExpCardItemTypes()) {
        const int32_t count = GetItemCount(type);
        if (count <= 0) continue;
        const int32_t itemId = ItemUtil::ToItemId(type);
        // A card missing from the item table counts as value 0, so it adds nothing but does not
        // stop the sum. For example, 3 cards of value 100 and 2 without a definition give 300.
        const auto def = itemId > 0 ? baseConfig->GetItemDef(itemId) : nullptr;
        total += static_cast<uint32_t>(count) * static_cast<uint32_t>(def ? def->value : 0);
    }
    // The unsigned sum wraps without undefined behaviour, and the cast then reads its bits as
    // signed: a sum of 2147483648 comes back as -2147483648.
    return static_cast<int32_t>(total);
}

void CommonModel::GetActorExpCardViewInfos(std::vector<QVConfig::ItemViewInfo>& coll) const {
    for (int32_t type : ItemUtil::actorExpCardItemTypes()) {
        if (ItemUtil::ToItemId(type) <= 0) continue;  // a card the item table does not hold has no view
        QVConfig::ItemViewInfo info =
            ItemUtil::ToItemViewInfo(QVConfig::ItemBundle(type, GetItemCount(type)));
        // Cards with a count of 0 are listed too, with the count shown.
        info.isShowCount = true;
        coll.push_back(info);
    }
}

void CommonModel::GetOwnedTrainingMaterial(std::vector<QVConfig::ItemViewInfo>& coll) const {
    std::vector<QVConfig::ItemViewInfo> found;
    for (const auto& item : corePrstData->itemBundles) {
        const int32_t type = item.itemType;
        // The two star materials are left out of this list although IsMaterial may accept them, as
        // are entries with no stock.
        if (!ItemUtil::IsMaterial(type) || type == static_cast<int32_t>(ItemType::ActorStarMaterial) ||
            type == static_cast<int32_t>(ItemType::FighterStarModule) || item.itemCount < 1)
            continue;
        found.push_back(ItemUtil::ToItemViewInfo(item.ToItemBundle()));
    }
    for (const auto& piece : corePrstData->itemPieces)
        if (piece.count > 0) found.push_back(ItemUtil::ToItemViewInfo(piece));
    // Stable, so entries with the same sort index keep record order, with items before pieces.
    // Sorting a separate list leaves what the caller already had in coll untouched.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.sortIndex < b.sortIndex; });
    coll.insert(coll.end(), found.begin(), found.end());
}

int32_t CommonModel::EquipMaterialCompType(int32_t materialId) const {
    const auto def = baseConfig->GetEquipMaterialDef(materialId);
    // A material without a definition gets type 0, which sorts it ahead of materials with a
    // positive type.
    return def ? def->compType : 0;
}

void CommonModel::GetOwnedEquipMaterial(std::vector<QVConfig::ItemViewInfo>& coll) const {
    std::vector<std::pair<int32_t, QVConfig::ItemViewInfo>> found;
    for (const auto& piece : corePrstData->itemPieces) {
        if (piece.count <= 0) continue;
        QVConfig::ItemViewInfo info = ItemUtil::ToItemViewInfo(piece);
        if (info.isEquipMaterial()) found.emplace_back(EquipMaterialCompType(piece.id), info);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [type, info] : found) coll.push_back(std::move(info));
}

void CommonModel::GetOwnedEquipMaterial(std::vector<QVConfig::ItemViewInfo>& coll, int32_t compType) const {
    // Type 0 asks for all equipment materials, sorted by type, so it cannot be used to pick out
    // just those without a definition.
    if (compType == 0) {
        GetOwnedEquipMaterial(coll);
        return;
    }
    for (const auto& piece : corePrstData->itemPieces) {
        if (piece.count <= 0) continue;
        QVConfig::ItemViewInfo info = ItemUtil::ToItemViewInfo(piece);
        if (info.isEquipMaterial() && EquipMaterialCompType(piece.id) == compType)
            coll.push_back(std::move(info));
    }
}

// ---- level and experience ----

OtherConfig::UserLevelPtr CommonModel::GetCurrUserLevelDef() const {
    if (corePrstData->currLevel <= 0) return nullptr;
    return otherConfig->GetUserLevelTemplate(corePrstData->currLevel);
}

// Adds experience and climbs as many levels as it pays for. From level 1 with 30 held, needs of
// 100 and 150 and a gain of 250: 280 pays 100, 180 pays 150, and level 3 starts with 30.
void CommonModel::IncreaseExp(int64_t expValue) {
    PrevLevel = corePrstData->currLevel;
    PrevExpInLevel = corePrstData->expInLevel;
    const int64_t gain = expValue;
    while (corePrstData->currLevel < otherConfig->maxUserLevel) {
        const auto def = GetCurrUserLevelDef();
        // A level without a definition costs nothing, so the loop passes it and carries the whole
        // amount on.
        const int64_t required = def ? def->requiredExp : 0;
        // On the first round this adds the experience already held; after a level-up expInLevel is
        // 0, so nothing is counted twice.
        expValue += corePrstData->expInLevel;
        if (expValue < required) {
            corePrstData->expInLevel = expValue;
            break;
        }
        corePrstData->currLevel += 1;
        corePrstData->expInLevel = 0;
        // On reaching the top level the rest is dropped and expInLevel stays 0.
        if (corePrstData->currLevel >= otherConfig->maxUserLevel) break;
        expValue -= required;
    }
    // The total takes the full gain, kept apart in gain because expValue is used up by the loop.
    // It grows even at the top level, where the loop does not run.
    corePrstData->expTotal += gain;
    corePrstData->Save();
    modelProxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::PlayerExp | CoreDataChangeFlag::PlayerLevel);
}

// Writes memory only: it does not save the core record or raise an event, and PrevExpInLevel keeps
// its value.
void CommonModel::SetCurrLevelAndExp(int32_t lv, int64_t expInLevel, int64_t expTotal, int32_t prevLv) {
    PrevLevel = prevLv;
    corePrstData->currLevel = lv;
    corePrstData->expInLevel = expInLevel;
    corePrstData->expTotal = expTotal;
}

// Call once a level change has been dealt with, so that the previous and current values agree
// again.
void CommonModel::ClearPlayerLevelHistory() {
    PrevLevel = corePrstData->currLevel;
    PrevExpInLevel = corePrstData->expInLevel;
}

// ---- forwarded ----

void CommonModel::FetchUserData(int32_t typeFlag, bool needVerify) {
    CommonService::GetInstance().FetchUserData(typeFlag, needVerify);
}
void CommonModel::SaveMinorData(int32_t dataTypeFlag) {
    CommonService::GetInstance().SaveMinorData(dataTypeFlag);
}
bool CommonModel::IsMinorDataSaving() const { return CommonService::GetInstance().IsMinorDataSaving(); }
void CommonModel::UserLogin(bool isReLogin) { CommonService::GetInstance().UserLogin(isReLogin); }
void CommonModel::BindToPlatform() { CommonService::GetInstance().BindToPlatform(); }
void CommonModel::DeleteAccount(std::function<void(bool)> callback) {
    CommonService::GetInstance().DeleteAccount(std::move(callback));
}
void CommonModel::SwitchAccount() { CommonService::GetInstance().SwitchAccount(); }
void CommonModel::GetInfosForNewDay() {
    CommonService::GetInstance().GetInfosForNewDay();
    // Runs on every call, whether or not the service found a new day.
    modelProxy->ClearDailyOpenWin();
}

// ---- minor data ----

void CommonModel::MarkMinorDataChange(int32_t typeFlag) {
    // One call counts as one mark even if it sets several bits; all of them then share the same
    // count.
    ++minorDataMarks_;
    for (size_t bit = 0; bit < minorDataLastMark_.size(); ++bit)
        if ((static_cast<uint32_t>(typeFlag) >> bit) & 1u) minorDataLastMark_[bit] = minorDataMarks_;
    runningPrstData->minorDataChangedFlag |= typeFlag;
    runningPrstData->Save();
}

// Drops every bit whatever its mark count, so a part marked while a save was out is forgotten too;
// ClearMinorDataChangedBits keeps such parts.
void CommonModel::ClearMinorDataChangedFlag() {
    runningPrstData->minorDataChangedFlag = 0;
    runningPrstData->Save();
}

void CommonModel::ClearMinorDataChangedBits(int32_t typeFlag, uint64_t markCount) {
    uint32_t clear = 0;
    // If a save noted count 5, a bit last marked at 5 is cleared, while one marked again at 6
    // stays. A bit left over from an earlier run has last mark 0, so any successful save of it
    // clears it.
    for (size_t bit = 0; bit < minorDataLastMark_.size(); ++bit)
        if (((static_cast<uint32_t>(typeFlag) >> bit) & 1u) && minorDataLastMark_[bit] <= markCount)
            clear |= 1u << bit;
    runningPrstData->minorDataChangedFlag =
        static_cast<int32_t>(static_cast<uint32_t>(runningPrstData->minorDataChangedFlag) & ~clear);
    runningPrstData->Save();
}

void CommonModel::StartRequestPreprocessor() {
    // Before Init there is no preprocessor, and the call does nothing.
    if (!rmtRequestPreprocessor_) return;
    rmtRequestPreprocessor_->Init(shared_from_this(), FindSeam<BattleModel>());
    rmtRequestPreprocessor_->Startup();
}

// Each mask test comes first, so a comparison runs only for a part that was asked for; a mask of 0
// gives true. Items are compared from the core record, where they are stored, under their own
// flag.
bool CommonModel::VerifyLocalPrstData(int32_t typeFlag, const RmtUserData::FecthDataResult& result) const {
    using RmtUserData::TypeFlag;
    const RmtUserData::AirData& air = result.airData;
    if ((typeFlag & TypeFlag::CORE) != 0 && !PrstDataUtil::VerifyFighters(*corePrstData, air.airCoreData))
        return false;
    if ((typeFlag & TypeFlag::ITEM) != 0 &&
        !PrstDataUtil::VerifyItems(*corePrstData, air.airItemData.ToItemBundles()))
        return false;
    if ((typeFlag & TypeFlag::EQUIP) != 0 && !PrstDataUtil::VerifyEquips(*equipPrstData, air.airEquipData))
        return false;
    if ((typeFlag & TypeFlag::GEM) != 0 && !PrstDataUtil::VerifyGems(*gemPrstData, air.airGemData))
        return false;
    return true;
}

void CommonModel::ShowDiamondCheckView(std::function<void()> callback, int32_t diamondNum,
                                       const std::string& checkType) {
    if (!modelProxy->GetDailyOpenWinTips(checkType)) {
        // An empty callback is allowed here and simply skipped.
        if (callback) callback();
        return;
    }
    QVConfig::CostDiamondParameter parameter;
    // The callback moves into the window's parameter and is not called here; without a UI frame it
    // is discarded with the parameter and never runs.
    parameter.CostDiamondCallback = std::move(callback);
    parameter.type = checkType;
    parameter.costDiamondNum = diamondNum;
    if (auto frame = FindSeam<IUIFrame>()) {
        frame->OpenWindowOnLua(std::string(IUIFrame::VIEW_COST_DIAMOND_CHECK),
                               std::any(std::move(parameter)));
    } else {
        engine::Debug::LogWarning("No UI frame: the diamond check window is not shown.");
    }
}
