/*
 * Answers a login with one fixed code and opens the game's Play Store page. OpenStore first sends
 * an Android intent to the store app and, when a step of that throws, opens the web address from
 * PlayStoreWebUrl; the review page takes the same path.
 */
#include "platform/GooglePlayController.h"

#include <exception>

#include "engine/android/AndroidJava.h"
#include "engine/android/AndroidFakes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "platform/PlatformSeams.h"

namespace Tarvolin::PlatformContorller {

namespace {
// Intent.FLAG_ACTIVITY_NEW_TASK
constexpr int32_t kNewTaskFlag = 0x10000000;
}  // namespace

GooglePlayController::GooglePlayController() { platformName = "GooglePlayGame"; }

std::string GooglePlayController::PlayStoreWebUrl(const std::string& packageId) {
    return "https://play.google.com/store/apps/details?id=" + packageId;
}

// The callback is answered before this method returns, and the pause flag is cleared after it, not
// before.
void GooglePlayController::LoginToPlatform(std::function<void(int32_t)> callback) {
    if (callback) callback(LoginCode::FirstOrNone);
    CurrentPlatformAppState().SetPauseFlag(IPlatformAppState::PauseFlag::None);
}

void GooglePlayController::OpenStore() {
    const std::string packageId = engine::Application::identifier();
    if (packageId.empty()) return;
    try {
        engine::AndroidJavaClass player(engine::AndroidFakes::kPlayerClass);
        const auto activity = player.GetStatic<engine::AndroidJavaObject>("currentActivity");
        const auto uri = engine::AndroidJavaClass("android.net.Uri")
                             .CallStatic<engine::AndroidJavaObject>("parse", "market://details?id=" + packageId);
        engine::AndroidJavaObject intent("android.content.Intent", std::string("android.intent.action.VIEW"), uri);
        // Ties the intent to the store app, so no other app that handles market links can take it.
        // Without that app startActivity throws and the catch below opens the web page.
        intent.Call<engine::AndroidJavaObject>("setPackage", std::string(kPlayStorePackage));
        intent.Call<engine::AndroidJavaObject>("addFlags", kNewTaskFlag);
        activity.Call("startActivity", intent);
    } catch (const std::exception&) {
        // No store app (or no bridge to it): the store's web page instead.
        engine::Application::OpenURL(PlayStoreWebUrl(packageId));
    }
}

void GooglePlayController::OpenWriteReviewPage() { OpenStore(); }

}  // namespace Tarvolin::PlatformContorller
