/*
 * Lets scripts load scenes, change the sky box, ambient light and fog, and ask about the platform,
 * through functions of the CommonUtil table. RegisterLuaSceneDevice binds them to one Lua
 * environment and has to run before a script there calls them. The calls go straight to the
 * engine's global state, and nothing is kept here between them. Colour texts pass a shared parsing
 * step before a render setting is touched, while platform and language values come back as text
 * through two name tables.
 */
#include "lua/lib/LuaSceneDevice.h"

#include <exception>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"
#include "lua/LuaEnv.h"
#include "lua/lib/LuaLookup.h"
#include "lua/lib/LuaSharedObjects.h"

namespace QVLua {

namespace {

using engine::RuntimePlatform;
using engine::SystemLanguage;

// The engine's names of its platforms and languages, as scripts compare against them.
constexpr std::pair<RuntimePlatform, const char*> kPlatformNames[] = {
    {RuntimePlatform::OSXEditor, "OSXEditor"},         {RuntimePlatform::OSXPlayer, "OSXPlayer"},
    {RuntimePlatform::WindowsPlayer, "WindowsPlayer"}, {RuntimePlatform::WindowsEditor, "WindowsEditor"},
    {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},   {RuntimePlatform::Android, "Android"},
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},     {RuntimePlatform::LinuxEditor, "LinuxEditor"},
};
// Unknown has a row of its own, so that value reaches scripts as a word and not as a number.
// Chinese, ChineseSimplified and ChineseTraditional are separate values, so a script that wants
// Chinese in general has to compare against all three.
constexpr std::pair<SystemLanguage, const char*> kLanguageNames[] = {
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Unknown, "Unknown"},
};

// Scans from the front and returns the first match. The array is taken by reference so that N
// follows the table: a new row needs no other change.
template <class E, size_t N>
std::string NameOf(const std::pair<E, const char*> (&names)[N], E value) {
    for (const auto& [v, name] : names)
        if (v == value) return name;
    return std::to_string(static_cast<int>(value));  // a value without a name prints as its number
}

// Set is a callable taking a colour, here a pointer to one of the RenderSettings setters. It runs
// only once the parse has succeeded, so the default-built colour is not written when the text is
// bad.
template <class Set>
void SetColorFromText(std::string_view text, Set set) {
    engine::Color c;
    if (engine::ColorUtility::TryParseHtmlString(text, c)) set(c);
}

}  // namespace

std::string LuaSceneDevice::GetActiveSceneName() { return engine::SceneManager::GetActiveScene().name(); }

int32_t LuaSceneDevice::GetActiveSceneIndex() { return engine::SceneManager::GetActiveScene().buildIndex(); }

void LuaSceneDevice::LoadSceneByIndex(int32_t index) {
    engine::SceneManager::LoadScene(index, engine::LoadSceneMode::Single);
}

void LuaSceneDevice::LoadSceneByName(std::string_view sceneName) {
    engine::SceneManager::LoadScene(std::string(sceneName), engine::LoadSceneMode::Single);
}

// The hold is set in the same statement that starts the load, so it is in place before control
// returns to the script.
void LuaSceneDevice::LoadSceneAsyncByName(std::string_view sceneName) {
    // The scene system keeps the pending load alive; the held scene waits at 90 % until released there.
    engine::SceneManager::LoadSceneAsync(std::string(sceneName), engine::LoadSceneMode::Additive)
        ->SetAllowSceneActivation(false);
}

// Nothing is reported back; a script that must know whether the switch took place can compare
// GetActiveSceneName afterwards.
void LuaSceneDevice::SetActiveScene(std::string_view sceneName) {
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(sceneName));
}

// The caller's share of the material is moved on to the render settings. UpdateEnvironmentGI is
// not called from here, so a script that wants it after a new sky box calls it itself.
void LuaSceneDevice::SetSkybox(std::shared_ptr<engine::Material> material, float ambientIntensity) {
    engine::RenderSettings::SetSkybox(std::move(material));
    engine::RenderSettings::SetAmbientIntensity(ambientIntensity);
}

void LuaSceneDevice::SetAmbientLight(std::string_view colorText) {
    SetColorFromText(colorText, &engine::RenderSettings::SetAmbientLight);
}
void LuaSceneDevice::SetAmbientSkyColor(std::string_view colorText) {
    SetColorFromText(colorText, &engine::RenderSettings::SetAmbientSkyColor);
}
void LuaSceneDevice::SetAmbientEquatorColor(std::string_view colorText) {
    SetColorFromText(colorText, &engine::RenderSettings::SetAmbientEquatorColor);
}
void LuaSceneDevice::SetAmbientGroundColor(std::string_view colorText) {
    SetColorFromText(colorText, &engine::RenderSettings::SetAmbientGroundColor);
}
void LuaSceneDevice::SetFogColor(std::string_view colorText) {
    SetColorFromText(colorText, &engine::RenderSettings::SetFogColor);
}

void LuaSceneDevice::SetFogMod(std::string_view mode) {
    try {
        // The parsed number is cast straight to FogMode, so the numbers in this list must stay
        // equal to the engine's. Both "exponential" and "2" give 2. The parser throws before
        // SetFogMode is reached, and the catch below keeps that exception from travelling on into
        // the binding.
        engine::RenderSettings::SetFogMode(static_cast<engine::FogMode>(LuaLookup::ParseEnumName(
            mode, "FogMode", {{"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3}})));
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

void LuaSceneDevice::SetFogDistance(float start, float end) {
    engine::RenderSettings::SetFogStartDistance(start);
    engine::RenderSettings::SetFogEndDistance(end);
}

void LuaSceneDevice::UpdateEnvironmentGI() { engine::DynamicGI::UpdateEnvironment(); }

int32_t LuaSceneDevice::GetSleepTimeout() { return engine::Screen::sleepTimeout(); }
void LuaSceneDevice::SetSleepTimeout(int32_t timeout) { engine::Screen::SetSleepTimeout(timeout); }
void LuaSceneDevice::QuitGame() { engine::Application::Quit(); }

bool LuaSceneDevice::IsAndroid() { return engine::Application::platform() == RuntimePlatform::Android; }

bool LuaSceneDevice::IsIPhone() { return engine::Application::platform() == RuntimePlatform::IPhonePlayer; }

// In the macOS editor this and IsEditor are both true while IsIPhone is false, so a script that
// means the device itself asks IsIPhone.
bool LuaSceneDevice::IsIOS() {
    const RuntimePlatform p = engine::Application::platform();
    return p == RuntimePlatform::IPhonePlayer || p == RuntimePlatform::OSXEditor ||
           p == RuntimePlatform::OSXPlayer;
}

bool LuaSceneDevice::IsEditor() {
    const RuntimePlatform p = engine::Application::platform();
    return p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::OSXEditor;
}

std::string LuaSceneDevice::GetPlatformName() {
    return NameOf(kPlatformNames, engine::Application::platform());
}

std::string LuaSceneDevice::GetSystemLanguage() {
    return NameOf(kLanguageNames, engine::Application::systemLanguage());
}

// The quoted names are what scripts call, so renaming one breaks them even if the C++ method keeps
// its name. BindCommonUtil deduces the signature from the pointer, which means an overload of one
// of these methods would make its address ambiguous here.
void RegisterLuaSceneDevice(LuaEnv& env) {
    lua_State* L = env.L();
    using S = LuaSceneDevice;
    BindCommonUtil(L, "GetActiveSceneName", &S::GetActiveSceneName);
    BindCommonUtil(L, "GetActiveSceneIndex", &S::GetActiveSceneIndex);
    BindCommonUtil(L, "LoadSceneByIndex", &S::LoadSceneByIndex);
    BindCommonUtil(L, "LoadSceneByName", &S::LoadSceneByName);
    BindCommonUtil(L, "LoadSceneAsyncByName", &S::LoadSceneAsyncByName);
    BindCommonUtil(L, "SetActiveScene", &S::SetActiveScene);
    BindCommonUtil(L, "SetSkybox", &S::SetSkybox);
    BindCommonUtil(L, "SetAmbientLight", &S::SetAmbientLight);
    BindCommonUtil(L, "SetAmbientSkyColor", &S::SetAmbientSkyColor);
    BindCommonUtil(L, "SetAmbientEquatorColor", &S::SetAmbientEquatorColor);
    BindCommonUtil(L, "SetAmbientGroundColor", &S::SetAmbientGroundColor);
    BindCommonUtil(L, "SetFogColor", &S::SetFogColor);
    BindCommonUtil(L, "SetFogMod", &S::SetFogMod);
    BindCommonUtil(L, "SetFogDistance", &S::SetFogDistance);
    BindCommonUtil(L, "UpdateEnvironmentGI", &S::UpdateEnvironmentGI);
    BindCommonUtil(L, "GetSleepTimeout", &S::GetSleepTimeout);
    BindCommonUtil(L, "SetSleepTimeout", &S::SetSleepTimeout);
    BindCommonUtil(L, "QuitGame", &S::QuitGame);
    BindCommonUtil(L, "IsAndroid", &S::IsAndroid);
    BindCommonUtil(L, "IsIPhone", &S::IsIPhone);
    BindCommonUtil(L, "IsIOS", &S::IsIOS);
    BindCommonUtil(L, "IsEditor", &S::IsEditor);
    BindCommonUtil(L, "GetPlatformName", &S::GetPlatformName);
    BindCommonUtil(L, "GetSystemLanguage", &S::GetSystemLanguage);
}

}  // namespace QVLua
