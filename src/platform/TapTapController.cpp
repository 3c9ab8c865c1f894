/*
 * Builds the store and review links for the TapTap edition and picks between app links and web
 * pages. The constructor reads the app id and asks Android once whether the client is installed;
 * the link methods rely on those two stored values.
 */
#include "platform/TapTapController.h"

#include <exception>

#include "engine/android/AndroidFakes.h"
#include "engine/android/AndroidJava.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace Tarvolin::PlatformContorller {

namespace {
constexpr const char* kTapWeb = "https://www.taptap.cn";
}  // namespace

bool TapTapController::IsPackageInstalled(const std::string& packageName) {
    // Walks from the current activity to its package manager and asks for the package's info. Any
    // exception on that way, including a failure of the bridge itself, counts as not installed.
    try {
        engine::AndroidJavaClass player(engine::AndroidFakes::kPlayerClass);
        const auto activity = player.GetStatic<engine::AndroidJavaObject>("currentActivity");
        const auto manager = activity.Call<engine::AndroidJavaObject>("getPackageManager");
        const auto info = manager.Call<engine::AndroidJavaObject>("getPackageInfo", packageName, 0);
        return !info.IsNull();
    } catch (const std::exception& e) {
        // A package the manager does not know is an exception there too.
        engine::Debug::LogError(std::string("Error: ") + e.what());
        return false;
    }
}

TapTapController::TapTapController() {
    platformName = "TapTap";
    tapAppId = Settings::Get(TapAppIdSetting);
    // Asked only here, so a client installed or removed later does not change the links of this
    // controller.
    isHaveTap = IsPackageInstalled(kTapPackage);
}

void TapTapController::LoginToPlatform(std::function<void(int32_t)> callback) {
    // No sign-in takes place, but the callback still runs, so a caller waiting for the result can
    // go on.
    if (callback) callback(LoginCode::FirstOrNone);
}

void TapTapController::OpenStore() {
    // With the id 218403 and no client this opens the web page path /app/218403; the review link
    // below adds /review to it.
    engine::Application::OpenURL(isHaveTap ? "taptap://taptap.com/app?app_id=" + tapAppId + "&source=outer|update"
                                           : std::string(kTapWeb) + "/app/" + tapAppId);
}

void TapTapController::OpenWriteReviewPage() {
    engine::Application::OpenURL(isHaveTap ? "taptap://taptap.com/app?tab_name=review&app_id=" + tapAppId
                                           : std::string(kTapWeb) + "/app/" + tapAppId + "/review");
}

}  // namespace Tarvolin::PlatformContorller
