#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/RunScope.h"

// Who the player is on this device: a pseudo unique id made on first use, the A/B user group derived from
// it (or forced, or assigned by the server), the ids the platform sign-ins and the game server gave, and
// the player id every request carries. All of it lives in the preference store under its own keys, outside
// the record registry. Main thread only.
class UserAttribute {
public:
    static constexpr std::string_view kPseudoUniqueIdKey = "pseudo_unique_id";
    static constexpr std::string_view kPseudoUserGroupKey = "pseudo_user_group";
    static constexpr std::string_view kPlatformUserInfoKey = "platform_user_info";
    static constexpr std::string_view kServiceSettingKey = "service_setting";
    static constexpr int32_t CHANNEL_ID = 14;

    // Stored under "pseudo_user_group".
    class GroupInfo {
    public:
        int32_t group = -1;        // derived from the pseudo id: 1 to 4 once derived
        int32_t forceGroup = -1;   // forced from the developer console; wins above 0
        int32_t remoteGroup = -1;  // assigned by the server in the system query answer

        BOOST_DESCRIBE_CLASS(GroupInfo, (), (group, forceGroup, remoteGroup), (), ())
    };

    // Stored under "platform_user_info".
    class PlatformUserInfo {
    public:
        std::string overridedPlayerId;  // forced from the developer console; when set it is the player id
        std::string uniquePlayerId;     // given by the game server after binding or switching an account
        std::string gameCenterUserId;
        std::string gameCenterUserName;
        std::string gameCenterLegacyId;
        std::string googlePlayGameUserId;
        std::string googlePlayGameUserName;
        std::string googlePlayGameEmail;
        std::string appleUserId;
        std::string appleUserName;
        std::string appleEmail;
        std::string wxOpenId;
        bool isTourist = true;
        bool isRefuseLogin = false;

        BOOST_DESCRIBE_CLASS(PlatformUserInfo, (),
                             (overridedPlayerId, uniquePlayerId, gameCenterUserId, gameCenterUserName,
                              gameCenterLegacyId, googlePlayGameUserId, googlePlayGameUserName,
                              googlePlayGameEmail, appleUserId, appleUserName, appleEmail, wxOpenId,
                              isTourist, isRefuseLogin),
                             (), ())
    };

    // Filled by the start-up, read by other parts.
    static inline bool isTestDevice = false;
    static inline std::string validConfigCode;
    static inline std::string validHotResVersion;
    static inline std::string configRemotePath;
    // The store key under which the asset catalog keeps its runtime data path; kept across a wipe. The
    // asset layer names it; empty means there is none to keep.
    static inline std::string assetCatalogDataPathKey;

    // The pseudo unique id: the stored one (trimmed), else a new GUID of 32 lower-case hex digits, stored.
    static std::string Get();
    // The forced group when above 0, else the derived one: (last hex digit of the pseudo id) mod 4 + 1.
    static int32_t GetGroup();
    static void ForceSetGroup(int32_t group);
    static int32_t GetRemoteGroup();
    static void SetRemoteGroup(int32_t group);

    // The overridden id, else the one the server gave, else the device's unique identifier.
    static std::string GetPlayerId();
    static std::string GetDeviceId();
    // An empty id changes nothing; "--" clears the override; any other id becomes the override.
    static void ForceChangePlayerId(const std::string& id);

    // Each setter stores the value and writes the platform user info at once.
    static std::string OverridedPlayerId();
    static std::string UniquePlayerId();
    static void SetUniquePlayerId(const std::string& value);
    static std::string GameCenterUserId();
    static void SetGameCenterUserId(const std::string& value);
    static std::string GameCenterUserName();
    static void SetGameCenterUserName(const std::string& value);
    static std::string GameCenterLegacyId();
    static void SetGameCenterLegacyId(const std::string& value);
    static std::string GooglePlayGameUserId();
    static void SetGooglePlayGameUserId(const std::string& value);
    static std::string GooglePlayGameUserName();
    static void SetGooglePlayGameUserName(const std::string& value);
    static std::string GooglePlayGameEmail();
    // A non-empty address is also reported to analytics as the user's e-mail; so is the Apple one.
    static void SetGooglePlayGameEmail(const std::string& value);
    static std::string AppleUserId();
    static void SetAppleUserId(const std::string& value);
    static std::string AppleUserName();
    static void SetAppleUserName(const std::string& value);
    static std::string AppleEmail();
    static void SetAppleEmail(const std::string& value);
    static bool IsTourist();
    static void SetIsTourist(bool value);
    static bool IsRefuseLogin();
    static void SetIsRefuseLogin(bool value);
    static std::string WxOpenId();
    // A non-empty id is also reported to analytics.
    static void SetWxOpenId(const std::string& value);

    static std::string PlatformUserInfoToJson();
    // Takes the text and stores it; an unreadable text changes nothing.
    static void PlatformUserInfoFromJsonOverwrite(const std::string& json);

    // Wipes the preference store but for the server setting, the asset catalog's data path and "version".
    // The identity in memory stays and is written again at its next change.
    static void DeleteAllLocalData();

    // Forgets the identity in memory, so the next use starts again from the store (a restart, tests).
    static void Reset();

private:
    struct State;
    static State& state();
    static State& stored();  // without reading the store
    static const engine::RunScope::Entry runScope_;
    static void ReadGroupInfo();
    static void SaveGroupInfo();
    static void SavePlatformUserInfo();
    static void SetText(std::string PlatformUserInfo::*field, const std::string& value);
};
