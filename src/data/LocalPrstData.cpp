/*
 * Makes the persisted records and publishes them in DataStorage in two phases, and hands the table
 * load its version record and hot resource codes. ModelData's Preinit and Init fetch records under
 * the same keys, so each phase here has to run before its counterpart there.
 */
#include "data/LocalPrstData.h"

#include <memory>

#include "data/CorePrstData.h"
#include "data/DataStorage.h"
#include "data/GemPrstData.h"
#include "data/PrstRecords.h"
#include "data/RunningPrstData.h"
#include "data/UserAttribute.h"
#include "data/VersionData.h"
#include "foundation/GameContext.h"

namespace {

// T needs a constructor that takes the key and a Read method. Registration and reading share one
// object, so whoever fetches the part sees the loaded values.
template <class T>
void CreateAndRead(std::string_view key) {
    auto record = std::make_shared<T>(std::string(key));
    DataStorage::AddPart(std::string(key), record);
    record->Read();
}

}  // namespace

void LocalPrstData::PreinitLocalPrstData() {
    CreateAndRead<PrstData::CorePrstData>(PrstDataKey::CORE);
    CreateAndRead<PrstData::RunningPrstData>(PrstDataKey::RUNNING);
    CreateAndRead<PrstData::TrackUserPrstData>(PrstDataKey::TRACKUSER);
}

void LocalPrstData::InitLocalPrstData(const std::function<void()>& scriptInit) {
    // Calling an empty std::function throws, hence the test.
    if (scriptInit) scriptInit();
    CreateAndRead<PrstData::EquipPrstData>(PrstDataKey::EQUIP);
    CreateAndRead<PrstData::TalentPrstData>(PrstDataKey::TALENT);
    CreateAndRead<PrstData::StagePrstData>(PrstDataKey::STAGE);
    CreateAndRead<PrstData::UserPropertyPrstData>(PrstDataKey::USERPROPERTY);
    CreateAndRead<PrstData::BattlingPrstData>(PrstDataKey::BATTLING);
    CreateAndRead<PrstData::InfBattlingPrstData>(PrstDataKey::INFBATTLING);
    CreateAndRead<PrstData::UserSettingPrstData>(PrstDataKey::USERSETTING);
    CreateAndRead<PrstData::OfflinePrstData>(PrstDataKey::OFFLINE);
    CreateAndRead<PrstData::GemPrstData>(PrstDataKey::GEM);
}

void PlayerDataConfigSide::PrepareVersionData() {
    auto versionData = std::make_shared<VersionData>();
    // Init comes before registration, so whoever finds the record in the locator gets it
    // initialised.
    versionData->Init();
    GameContext::Register<VersionData>(versionData);
}

void PlayerDataConfigSide::SetValidHotResInfo(const std::string& validConfigCode,
                                              const std::string& validHotResVersion) {
    UserAttribute::validConfigCode = validConfigCode;
    UserAttribute::validHotResVersion = validHotResVersion;
}
