// The player's identity texts as the preference store may hold them after a crash, a disk fault or an
// edit: the platform user info, the user group and the pseudo id, read by UserAttribute. Reading must
// never throw or crash (an unreadable text is kept aside and the defaults apply), every reader answers, and
// what is written back after reading reads again without being kept aside.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/PrstDataBase.h"
#include "data/UserAttribute.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

void ReadEverything() {
    (void)UserAttribute::Get();
    (void)UserAttribute::GetGroup();
    (void)UserAttribute::GetRemoteGroup();
    (void)UserAttribute::GetPlayerId();
    (void)UserAttribute::UniquePlayerId();
    (void)UserAttribute::GameCenterUserId();
    (void)UserAttribute::IsTourist();
    (void)UserAttribute::PlatformUserInfoToJson();
}

bool AnyKeptAside() {
    for (std::string_view key : {UserAttribute::kPlatformUserInfoKey, UserAttribute::kPseudoUserGroupKey})
        if (PlayerPrefs::HasKey(PrstDataBase::RecoveryKey(key))) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(UserAttribute::kPlatformUserInfoKey, text);
    PlayerPrefs::SetString(UserAttribute::kPseudoUserGroupKey, text);
    PlayerPrefs::SetString(UserAttribute::kPseudoUniqueIdKey, text);
    UserAttribute::Reset();
    ReadEverything();

    // Written back by the setters, then read as a restart would: both texts must be readable now.
    UserAttribute::SetIsTourist(UserAttribute::IsTourist());
    UserAttribute::SetRemoteGroup(UserAttribute::GetRemoteGroup());
    for (std::string_view key : {UserAttribute::kPlatformUserInfoKey, UserAttribute::kPseudoUserGroupKey})
        PlayerPrefs::DeleteKey(PrstDataBase::RecoveryKey(key));
    UserAttribute::Reset();
    ReadEverything();
    if (AnyKeptAside()) std::abort();

    // A text handed over by the platform layer, the same way.
    UserAttribute::PlatformUserInfoFromJsonOverwrite(text);
    UserAttribute::Reset();
    PlayerPrefs::DeleteAll();
    return 0;
}
