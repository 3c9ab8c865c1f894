#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Android runtime permissions. Each permission is granted or not (settable by tests and the host); a
// request records itself and, as the user's answer, grants the permission or leaves it refused according
// to the answer set for it (grant by default). Nothing is granted at the start.
class Permission {
public:
    static constexpr const char* Camera = "android.permission.CAMERA";
    static constexpr const char* Microphone = "android.permission.RECORD_AUDIO";
    static constexpr const char* FineLocation = "android.permission.ACCESS_FINE_LOCATION";
    static constexpr const char* CoarseLocation = "android.permission.ACCESS_COARSE_LOCATION";
    static constexpr const char* ExternalStorageRead = "android.permission.READ_EXTERNAL_STORAGE";
    static constexpr const char* ExternalStorageWrite = "android.permission.WRITE_EXTERNAL_STORAGE";

    static bool HasUserAuthorizedPermission(std::string_view permission);
    // Asks the user: the request is recorded and the answer given for it (SetRequestAnswer) applies at once.
    static void RequestUserPermission(std::string_view permission);
    static void RequestUserPermissions(const std::vector<std::string>& permissions);

    static void SetGranted(std::string_view permission, bool granted);
    // What the user answers when asked for `permission` (true: allow).
    static void SetRequestAnswer(std::string_view permission, bool allow);
    // Every request so far, in order.
    static std::vector<std::string> Requests();

    static void Reset();
};

}  // namespace engine
