/*
 * Holds the player's identity and user group in memory, loads them from the preference store on
 * first use and writes them back at each change. The platform info is loaded by state() and the
 * group info by ReadGroupInfo, each at most once until Reset. Setters change the copy in memory
 * and then store the whole JSON record, so loading has to come before any write or the other
 * stored fields would be lost. DeleteAllLocalData works on the store alone and carries a few keys
 * across the wipe.
 */
#include "data/UserAttribute.h"

#include <cctype>

#include "data/DataSeams.h"
#include "data/PrstDataBase.h"
#include "data/VersionData.h"
#include "engine/core/Debug.h"
#include "engine/core/Guid.h"
#include "engine/device/SystemInfo.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

// The two flags mark which part has been loaded: started for platformUserInfo, groupInfoRead for
// groupInfo. An empty pseudoUniqueId means that the id has not been looked up yet.
struct UserAttribute::State {
    bool started = false;
    GroupInfo groupInfo;
    PlatformUserInfo platformUserInfo;
    std::string pseudoUniqueId;
    bool groupInfoRead = false;
};

namespace {

// The casts matter: isspace is undefined for a negative char, which a non-ASCII byte can be.
std::string Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

// Returns -1 for a character that is no hex digit; GetGroup relies on that to choose its fallback.
int32_t HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// A function-local static is built on first use, so it doesn't depend on the initialisation order
// of other statics such as runScope_.
UserAttribute::State& UserAttribute::stored() {
    static State s;
    return s;
}

// The identity and what the start-up filled in belong to one run; the asset layer's key stays.
const engine::RunScope::Entry UserAttribute::runScope_(
    "UserAttribute",
    [] {
        Reset();
        isTestDevice = false;
        validConfigCode.clear();
        validHotResVersion.clear();
        configRemotePath.clear();
    },
    [] {
        // Asks stored() and not state(), as the latter would load the identity and set started
        // merely by being asked.
        return stored().started || isTestDevice || !validConfigCode.empty() || !validHotResVersion.empty() ||
               !configRemotePath.empty();
    });

UserAttribute::State& UserAttribute::state() {
    State& s = stored();
    if (!s.started) {
        // Set before the read, so a damaged text is tried, reported and kept aside once, not at
        // every access.
        s.started = true;
        const std::string key(kPlatformUserInfoKey);
        if (PlayerPrefs::HasKey(key)) {
            // An unreadable text leaves the defaults; the next setter writes a good one over it, so the
            // damaged one is kept aside first.
            PlatformUserInfo read = s.platformUserInfo;
            const std::string text = PlayerPrefs::GetString(key);
            try {
                // Decoding goes into a copy: if it throws halfway, the half-filled copy is dropped
                // and the defaults stay whole.
                engine::json::FromJsonOverwrite(text, read, key);
                s.platformUserInfo = std::move(read);
            } catch (const engine::json::JsonError& e) {
                engine::Debug::LogError(e.what());
                PrstDataBase::KeepAside(key, text, "the platform user info starts from the defaults");
            }
        }
    }
    return s;
}

void UserAttribute::Reset() {
    State& s = stored();
    s = State{};
}

// The id is cached after the first call. A stored text of nothing but white space trims to empty
// and is replaced by a new id, like a missing one.
std::string UserAttribute::Get() {
    State& s = state();
    const std::string key(kPseudoUniqueIdKey);
    if (s.pseudoUniqueId.empty() && PlayerPrefs::HasKey(key))
        s.pseudoUniqueId = Trim(PlayerPrefs::GetString(key));
    if (s.pseudoUniqueId.empty()) {
        s.pseudoUniqueId = engine::Guid::NewGuid().ToString('N');
        PrstDataBase::StoreText(key, s.pseudoUniqueId);
    }
    return s.pseudoUniqueId;
}

// Has to run before groupInfo is touched. A setter that skipped it would save -1 over the stored
// values of the other two fields.
void UserAttribute::ReadGroupInfo() {
    State& s = state();
    if (s.groupInfoRead) return;
    // Set before the early return as well, so a missing key is looked up only once.
    s.groupInfoRead = true;
    const std::string key(kPseudoUserGroupKey);
    if (!PlayerPrefs::HasKey(key)) return;
    GroupInfo read = s.groupInfo;
    const std::string text = PlayerPrefs::GetString(key);
    try {
        engine::json::FromJsonOverwrite(text, read, key);
        s.groupInfo = read;
    } catch (const engine::json::JsonError& e) {
        engine::Debug::LogError(e.what());
        PrstDataBase::KeepAside(key, text, "the user group is derived again");
    }
}

void UserAttribute::SaveGroupInfo() {
    PrstDataBase::StoreText(kPseudoUserGroupKey, engine::json::ToJson(state().groupInfo));
}

void UserAttribute::SavePlatformUserInfo() {
    PrstDataBase::StoreText(kPlatformUserInfoKey, engine::json::ToJson(state().platformUserInfo));
}

// The one path for the string setters: the member pointer names the field, and the whole record is
// stored afterwards.
void UserAttribute::SetText(std::string PlatformUserInfo::*field, const std::string& value) {
    state().platformUserInfo.*field = value;
    SavePlatformUserInfo();
}

// A group once derived is stored and returned from then on, even if the pseudo id changes later.
// An id ending in e gives 14 % 4 + 1 = 3. The remote group plays no part in this choice.
int32_t UserAttribute::GetGroup() {
    ReadGroupInfo();
    GroupInfo& info = state().groupInfo;
    if (info.forceGroup > 0) return info.forceGroup;
    if (info.group > 0) return info.group;
    const std::string id = Get();
    // The id is ours and always hex; a stored id edited into something else still gets a stable group.
    int32_t digit = id.empty() ? 0 : HexValue(id.back());
    // The character code stands in for the digit: z is 122 in ASCII, 122 % 16 = 10, and 10 % 4 + 1
    // = 3. The unsigned cast keeps the remainder from going negative. An empty id never gets here,
    // since its digit is 0.
    if (digit < 0) digit = static_cast<unsigned char>(id.back()) % 16;
    info.group = digit % 4 + 1;
    SaveGroupInfo();
    return info.group;
}

// A value of 0 or below lifts the force, and the derived group shows again: with 3 derived,
// forcing 2 gives 2 and forcing 0 gives 3.
void UserAttribute::ForceSetGroup(int32_t group) {
    ReadGroupInfo();
    state().groupInfo.forceGroup = group;
    SaveGroupInfo();
}

// Stays -1 until SetRemoteGroup has stored a value.
int32_t UserAttribute::GetRemoteGroup() {
    ReadGroupInfo();
    return state().groupInfo.remoteGroup;
}

void UserAttribute::SetRemoteGroup(int32_t group) {
    ReadGroupInfo();
    state().groupInfo.remoteGroup = group;
    SaveGroupInfo();
}

std::string UserAttribute::GetPlayerId() {
    const PlatformUserInfo& info = state().platformUserInfo;
    if (!info.overridedPlayerId.empty()) return info.overridedPlayerId;
    if (!info.uniquePlayerId.empty()) return info.uniquePlayerId;
    // The fallback is the device identifier, not the pseudo id that Get returns.
    return GetDeviceId();
}

std::string UserAttribute::GetDeviceId() { return engine::SystemInfo::deviceUniqueIdentifier(); }

void UserAttribute::ForceChangePlayerId(const std::string& id) {
    if (id.empty()) return;
    state().platformUserInfo.overridedPlayerId = id == "--" ? std::string() : id;
    SavePlatformUserInfo();
}

std::string UserAttribute::OverridedPlayerId() { return state().platformUserInfo.overridedPlayerId; }

std::string UserAttribute::UniquePlayerId() { return state().platformUserInfo.uniquePlayerId; }
void UserAttribute::SetUniquePlayerId(const std::string& value) {
    SetText(&PlatformUserInfo::uniquePlayerId, value);
}

std::string UserAttribute::GameCenterUserId() { return state().platformUserInfo.gameCenterUserId; }
void UserAttribute::SetGameCenterUserId(const std::string& value) {
    SetText(&PlatformUserInfo::gameCenterUserId, value);
}

std::string UserAttribute::GameCenterUserName() { return state().platformUserInfo.gameCenterUserName; }
void UserAttribute::SetGameCenterUserName(const std::string& value) {
    SetText(&PlatformUserInfo::gameCenterUserName, value);
}

std::string UserAttribute::GameCenterLegacyId() { return state().platformUserInfo.gameCenterLegacyId; }
void UserAttribute::SetGameCenterLegacyId(const std::string& value) {
    SetText(&PlatformUserInfo::gameCenterLegacyId, value);
}

std::string UserAttribute::GooglePlayGameUserId() { return state().platformUserInfo.googlePlayGameUserId; }
void UserAttribute::SetGooglePlayGameUserId(const std::string& value) {
    SetText(&PlatformUserInfo::googlePlayGameUserId, value);
}

std::string UserAttribute::GooglePlayGameUserName() {
    return state().platformUserInfo.googlePlayGameUserName;
}
void UserAttribute::SetGooglePlayGameUserName(const std::string& value) {
    SetText(&PlatformUserInfo::googlePlayGameUserName, value);
}

std::string UserAttribute::AppleUserId() { return state().platformUserInfo.appleUserId; }
void UserAttribute::SetAppleUserId(const std::string& value) {
    SetText(&PlatformUserInfo::appleUserId, value);
}

std::string UserAttribute::AppleUserName() { return state().platformUserInfo.appleUserName; }
void UserAttribute::SetAppleUserName(const std::string& value) {
    SetText(&PlatformUserInfo::appleUserName, value);
}

std::string UserAttribute::GooglePlayGameEmail() { return state().platformUserInfo.googlePlayGameEmail; }

void UserAttribute::SetGooglePlayGameEmail(const std::string& value) {
    SetText(&PlatformUserInfo::googlePlayGameEmail, value);
    // An empty value still clears the stored address, but is not reported. The address is stored
    // before the analytics lookup, so it is kept even when no analytics is registered.
    if (value.empty()) return;
    if (auto analytics = FindSeam<IPlayerDataAnalytics>()) analytics->TrackUserEmail(value);
}

std::string UserAttribute::AppleEmail() { return state().platformUserInfo.appleEmail; }

void UserAttribute::SetAppleEmail(const std::string& value) {
    SetText(&PlatformUserInfo::appleEmail, value);
    if (value.empty()) return;
    if (auto analytics = FindSeam<IPlayerDataAnalytics>()) analytics->TrackUserEmail(value);
}

std::string UserAttribute::WxOpenId() { return state().platformUserInfo.wxOpenId; }

void UserAttribute::SetWxOpenId(const std::string& value) {
    SetText(&PlatformUserInfo::wxOpenId, value);
    if (value.empty()) return;
    if (auto analytics = FindSeam<IPlayerDataAnalytics>()) analytics->TrackUserWxOpenId(value);
}

bool UserAttribute::IsTourist() { return state().platformUserInfo.isTourist; }

// SetText takes string fields only, so the two flags store the record themselves.
void UserAttribute::SetIsTourist(bool value) {
    state().platformUserInfo.isTourist = value;
    SavePlatformUserInfo();
}

bool UserAttribute::IsRefuseLogin() { return state().platformUserInfo.isRefuseLogin; }

void UserAttribute::SetIsRefuseLogin(bool value) {
    state().platformUserInfo.isRefuseLogin = value;
    SavePlatformUserInfo();
}

std::string UserAttribute::PlatformUserInfoToJson() { return engine::json::ToJson(state().platformUserInfo); }

// Decodes over a copy of the current info, so a text that fails halfway changes neither memory nor
// store. Nothing is kept aside here because the bad text came from the caller, not from the store.
void UserAttribute::PlatformUserInfoFromJsonOverwrite(const std::string& json) {
    PlatformUserInfo read = state().platformUserInfo;
    try {
        engine::json::FromJsonOverwrite(json, read);
    } catch (const engine::json::JsonError&) {
        return;
    }
    state().platformUserInfo = std::move(read);
    SavePlatformUserInfo();
}

// Saves the values to keep, wipes the store, then puts them back. The reads have to stay above
// DeleteAll, after which the store has nothing left to read.
void UserAttribute::DeleteAllLocalData() {
    // Without the start-up's server setting in this run, its stored text is kept as it is.
    auto serviceSetting = FindSeam<IServiceSetting>();
    const std::string serverSetting =
        serviceSetting ? serviceSetting->ToJson() : PlayerPrefs::GetString(kServiceSettingKey);
    const std::string catalogKey = assetCatalogDataPathKey;
    // With no key named by the asset layer the store isn't asked, and the empty path then skips
    // the write further down.
    const std::string catalogPath = catalogKey.empty() ? std::string() : PlayerPrefs::GetString(catalogKey);
    const std::string version = PlayerPrefs::GetString(VersionData::PREFS_KEY_VERSION);

    PlayerPrefs::DeleteAll();

    // A live setting object takes its own snapshot back; without one the raw text is restored
    // under its key.
    if (serviceSetting)
        serviceSetting->FromJsonOverwrite(serverSetting);
    else if (!serverSetting.empty())
        PlayerPrefs::SetString(kServiceSettingKey, serverSetting);
    // Empty values are not written back, so a key that was absent before the wipe stays absent.
    if (!catalogPath.empty()) PlayerPrefs::SetString(catalogKey, catalogPath);
    if (!version.empty()) PlayerPrefs::SetString(VersionData::PREFS_KEY_VERSION, version);
    // One write for the wipe and what it keeps: no caller sees the store in between.
    PrstDataBase::StoreChanges();
}
