#pragma once

// CommonUtil's reach into the engine's global state: the active scene and scene loads, the scene's render
// settings (sky box, ambient light, fog), the screen's sleep time-out, quitting, and the platform and system
// language the game runs on. No start object or path.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.h"

namespace QVLua {

class LuaEnv;

class LuaSceneDevice {
public:
    static std::string GetActiveSceneName();
    static int32_t GetActiveSceneIndex();
    // In place of all loaded scenes.
    static void LoadSceneByIndex(int32_t index);
    static void LoadSceneByName(std::string_view sceneName);
    // Added to the loaded scenes in the background with its activation held: nothing is handed back, so the
    // scene waits until something in the scene system lets it activate.
    static void LoadSceneAsyncByName(std::string_view sceneName);
    static void SetActiveScene(std::string_view sceneName);

    static void SetSkybox(std::shared_ptr<engine::Material> material, float ambientIntensity);
    // Colour texts go through the engine's colour parser; one that does not parse changes nothing.
    static void SetAmbientLight(std::string_view colorText);
    static void SetAmbientSkyColor(std::string_view colorText);
    static void SetAmbientEquatorColor(std::string_view colorText);
    static void SetAmbientGroundColor(std::string_view colorText);
    static void SetFogColor(std::string_view colorText);
    // Linear, Exponential or ExponentialSquared in any case, or their numbers; anything else (the empty
    // text too) is logged as an exception and the mode stays.
    static void SetFogMod(std::string_view mode);
    static void SetFogDistance(float start, float end);
    static void UpdateEnvironmentGI();

    static int32_t GetSleepTimeout();
    static void SetSleepTimeout(int32_t timeout);
    static void QuitGame();

    static bool IsAndroid();
    static bool IsIPhone();
    // iPhone or iPad, and the macOS editor and player.
    static bool IsIOS();
    static bool IsEditor();
    static std::string GetPlatformName();
    static std::string GetSystemLanguage();
};

void RegisterLuaSceneDevice(LuaEnv& env);

}  // namespace QVLua
