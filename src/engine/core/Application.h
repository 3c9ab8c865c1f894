#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class RuntimePlatform {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
};

enum class SystemLanguage {
    Chinese = 6,
    English = 10,
    French = 14,
    German = 15,
    Japanese = 22,
    Korean = 23,
    Portuguese = 28,
    Russian = 30,
    Spanish = 34,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 43
};

// What the program knows of itself and its host. Values are settable so tests and the command line can
// pose as a phone (the default platform is Android).
class Application {
public:
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);
    static bool isEditor();
    static void SetIsEditor(bool editor);
    static bool isMobilePlatform();
    static bool isPlaying();
    static bool isFocused();

    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static const std::string& streamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);
    static const std::string& dataPath();
    static void SetDataPath(std::string path);

    static const std::string& version();
    static void SetVersion(std::string v);
    static const std::string& identifier();
    static void SetIdentifier(std::string id);
    static const std::string& productName();
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);

    static int32_t targetFrameRate();
    static void SetTargetFrameRate(int32_t fps);
    static bool runInBackground();
    static void SetRunInBackground(bool on);

    // Asks the host loop to stop; the engine then sends the quit callbacks.
    static void Quit(int32_t exitCode = 0);
    static bool quitRequested();
    static int32_t exitCode();
    // Raised once when the program quits, after the components' quit callbacks.
    static Event<>& quitting();

    // Opening a page in the system browser: headless, the address is kept, in order, and nothing opens.
    static void OpenURL(std::string url);
    static const std::vector<std::string>& openedURLs();

    // Back to the defaults (tests).
    static void Reset();
};

class QualitySettings {
public:
    static int32_t vSyncCount();
    static void SetVSyncCount(int32_t count);
    // Lights drawn per pixel (4 by default); a negative count is taken as 0.
    static int32_t pixelLightCount();
    static void SetPixelLightCount(int32_t count);
};

struct Resolution {
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 60;
};

// The headless display: a portrait phone screen unless told otherwise.
class Screen {
public:
    static int32_t width();
    static int32_t height();
    static void SetResolution(int32_t width, int32_t height);
    static float dpi();
    static void SetDpi(float dpi);
    static Resolution currentResolution();
    static void SetRefreshRate(int32_t hz);
    static int32_t sleepTimeout();
    static void SetSleepTimeout(int32_t value);
    // Safe area as x, y, width, height in pixels (the whole screen by default).
    static void safeArea(float& x, float& y, float& w, float& h);
    static void SetSafeArea(float x, float y, float w, float h);
    static void Reset();
};

}  // namespace engine
