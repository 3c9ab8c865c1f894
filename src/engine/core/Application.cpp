/*
 * Keeps the program's and the display's settings in two process-wide structs that the static
 * methods read and write directly. QualitySettings shares the Application struct, so
 * Application::Reset restores its values too, while Screen has its own state and reset. Both are
 * registered with RunScope, each with a reset and a test for having left the defaults. Nothing
 * here acts on the host: quitting and opening pages are only recorded for others to read.
 */
#include "engine/core/Application.h"

#include "engine/core/RunScope.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

// The initialisers are the defaults that Reset restores and the RunScope test compares with.
// Equality is defaulted, so a new field joins both without further code.
struct AppState {
    RuntimePlatform platform = RuntimePlatform::Android;
    bool editor = false;
    std::string persistentDataPath = "data";
    std::string streamingAssetsPath = "content";
    std::string dataPath = "content";
    std::string version = "1.0.0";
    std::string identifier = "com.arclane.game";
    std::string productName = "arclane";
    SystemLanguage language = SystemLanguage::ChineseSimplified;
    int32_t targetFrameRate = -1;
    bool runInBackground = false;
    bool quitRequested = false;
    int32_t exitCode = 0;
    int32_t vSyncCount = 1;
    int32_t pixelLightCount = 4;
    std::vector<std::string> openedURLs;
    bool operator==(const AppState&) const = default;
};

// Works like AppState: a value changed and then set back to its default counts as unchanged.
struct ScreenState {
    int32_t width = 1080;
    int32_t height = 1920;
    float dpi = 440.0f;
    int32_t refreshRate = 60;
    int32_t sleepTimeout = -2;
    bool customSafeArea = false;
    // Read only while customSafeArea is set.
    float sx = 0, sy = 0, sw = 0, sh = 0;
    bool operator==(const ScreenState&) const = default;
};

// Built on first call, so code running during static initialisation in another source file can use
// it too.
AppState& app() {
    static AppState s;
    return s;
}
ScreenState& screen() {
    static ScreenState s;
    return s;
}
Event<>& quittingEvent() {
    static Event<> e;
    return e;
}

// The event lies outside AppState, so its listeners are counted separately; one left behind is
// enough to report a change.
const RunScope::Entry appEntry(
    "Application", [] { Application::Reset(); },
    [] { return !(app() == AppState{}) || quittingEvent().Count() > 0; });
const RunScope::Entry screenEntry(
    "Screen", [] { Screen::Reset(); }, [] { return !(screen() == ScreenState{}); });

}  // namespace

RuntimePlatform Application::platform() { return app().platform; }
void Application::SetPlatform(RuntimePlatform p) { app().platform = p; }
bool Application::isEditor() { return app().editor; }
void Application::SetIsEditor(bool editor) { app().editor = editor; }
// Depends on the platform alone; the editor flag has no say in it.
bool Application::isMobilePlatform() {
    return app().platform == RuntimePlatform::Android || app().platform == RuntimePlatform::IPhonePlayer;
}
bool Application::isPlaying() { return true; }
bool Application::isFocused() { return true; }
// The string getters return references into the live state: after a setter or Reset the same
// reference reads the new value. Copy the string to keep the old one.
const std::string& Application::persistentDataPath() { return app().persistentDataPath; }
void Application::SetPersistentDataPath(std::string path) { app().persistentDataPath = std::move(path); }
const std::string& Application::streamingAssetsPath() { return app().streamingAssetsPath; }
void Application::SetStreamingAssetsPath(std::string path) { app().streamingAssetsPath = std::move(path); }
const std::string& Application::dataPath() { return app().dataPath; }
void Application::SetDataPath(std::string path) { app().dataPath = std::move(path); }
const std::string& Application::version() { return app().version; }
void Application::SetVersion(std::string v) { app().version = std::move(v); }
const std::string& Application::identifier() { return app().identifier; }
void Application::SetIdentifier(std::string id) { app().identifier = std::move(id); }
const std::string& Application::productName() { return app().productName; }
SystemLanguage Application::systemLanguage() { return app().language; }
void Application::SetSystemLanguage(SystemLanguage language) { app().language = language; }
int32_t Application::targetFrameRate() { return app().targetFrameRate; }
void Application::SetTargetFrameRate(int32_t fps) { app().targetFrameRate = fps; }
bool Application::runInBackground() { return app().runInBackground; }
void Application::SetRunInBackground(bool on) { app().runInBackground = on; }
// Only leaves the request and returns, so the caller's code runs on and quitting is not raised
// here. After several calls the last exit code stands.
void Application::Quit(int32_t exitCode) {
    app().quitRequested = true;
    app().exitCode = exitCode;
}
bool Application::quitRequested() { return app().quitRequested; }
void Application::OpenURL(std::string url) { app().openedURLs.push_back(std::move(url)); }
// The reference sees later additions, but references to single entries may dangle once OpenURL
// makes the vector grow.
const std::vector<std::string>& Application::openedURLs() { return app().openedURLs; }
int32_t Application::exitCode() { return app().exitCode; }
Event<>& Application::quitting() { return quittingEvent(); }

// Also withdraws a pending quit, forgets the opened pages and drops every quitting listener, so
// whoever needs the event must subscribe again.
void Application::Reset() {
    app() = AppState{};
    quittingEvent().RemoveAllListeners();
}

int32_t QualitySettings::vSyncCount() { return app().vSyncCount; }
void QualitySettings::SetVSyncCount(int32_t count) { app().vSyncCount = count; }
int32_t QualitySettings::pixelLightCount() { return app().pixelLightCount; }
void QualitySettings::SetPixelLightCount(int32_t count) { app().pixelLightCount = count < 0 ? 0 : count; }

int32_t Screen::width() { return screen().width; }
int32_t Screen::height() { return screen().height; }
// Dpi and refresh rate stay as they are. The default safe area follows the new size, a custom one
// does not.
void Screen::SetResolution(int32_t width, int32_t height) {
    screen().width = width;
    screen().height = height;
}
float Screen::dpi() { return screen().dpi; }
void Screen::SetDpi(float dpi) { screen().dpi = dpi; }
Resolution Screen::currentResolution() { return {screen().width, screen().height, screen().refreshRate}; }
void Screen::SetRefreshRate(int32_t hz) { screen().refreshRate = hz; }
int32_t Screen::sleepTimeout() { return screen().sleepTimeout; }
void Screen::SetSleepTimeout(int32_t value) { screen().sleepTimeout = value; }
void Screen::safeArea(float& x, float& y, float& w, float& h) {
    auto& s = screen();
    if (s.customSafeArea) {
        x = s.sx;
        y = s.sy;
        w = s.sw;
        h = s.sh;
    } else {
        // Computed at each call from the current size: with the defaults this gives 0, 0, 1080,
        // 1920.
        x = 0;
        y = 0;
        w = static_cast<float>(s.width);
        h = static_cast<float>(s.height);
    }
}
// The values are stored as given, without clamping to the screen. From then on the custom area
// holds until Reset, the only way back to the whole screen.
void Screen::SetSafeArea(float x, float y, float w, float h) {
    auto& s = screen();
    s.customSafeArea = true;
    s.sx = x;
    s.sy = y;
    s.sw = w;
    s.sh = h;
}
void Screen::Reset() { screen() = ScreenState{}; }

}  // namespace engine
