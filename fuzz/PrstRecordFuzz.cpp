// A stored record text as the preference store may hold it after a crash, a disk fault or an edit: read by
// every persisted record. Reading must never throw or crash (an unreadable text is kept aside), and what a
// record saves after reading must read back without error and save to the very same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/CorePrstData.h"
#include "data/GemPrstData.h"
#include "data/PrstRecords.h"
#include "data/RunningPrstData.h"
#include "data/VersionData.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

template <class Record>
void ReadAndSaveBack(std::string_view key, std::string_view text) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(key, text);
    Record first{std::string(key)};
    first.Read();
    first.Save();
    const std::string saved = PlayerPrefs::GetString(key);

    const std::string recovery = PrstDataBase::RecoveryKey(key);
    PlayerPrefs::DeleteKey(recovery);
    Record second{std::string(key)};
    second.Read();
    if (PlayerPrefs::HasKey(recovery)) std::abort();  // a record could not read its own text
    second.Save();
    if (PlayerPrefs::GetString(key) != saved) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAndSaveBack<PrstData::CorePrstData>(PrstDataKey::CORE, text);
    ReadAndSaveBack<PrstData::RunningPrstData>(PrstDataKey::RUNNING, text);
    ReadAndSaveBack<PrstData::TrackUserPrstData>(PrstDataKey::TRACKUSER, text);
    ReadAndSaveBack<PrstData::EquipPrstData>(PrstDataKey::EQUIP, text);
    ReadAndSaveBack<PrstData::TalentPrstData>(PrstDataKey::TALENT, text);
    ReadAndSaveBack<PrstData::StagePrstData>(PrstDataKey::STAGE, text);
    ReadAndSaveBack<PrstData::UserPropertyPrstData>(PrstDataKey::USERPROPERTY, text);
    ReadAndSaveBack<PrstData::BattlingPrstData>(PrstDataKey::BATTLING, text);
    ReadAndSaveBack<PrstData::InfBattlingPrstData>(PrstDataKey::INFBATTLING, text);
    ReadAndSaveBack<PrstData::UserSettingPrstData>(PrstDataKey::USERSETTING, text);
    ReadAndSaveBack<PrstData::OfflinePrstData>(PrstDataKey::OFFLINE, text);
    ReadAndSaveBack<PrstData::GemPrstData>(PrstDataKey::GEM, text);

    // The version record moves itself on at start-up; any stored text must leave it with a version.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(VersionData::PREFS_KEY_VERSION, text);
    VersionData version;
    version.Init();
    PlayerPrefs::DeleteAll();
    return 0;
}
