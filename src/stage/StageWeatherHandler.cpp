/*
 * Creates the effect object for a named weather and shows or hides it on request. Init has to run
 * first: it drops the old effect, makes the new one inactive and, for a sandstorm, collects the
 * renderers and their starting tint alpha. SetDisplayWeather then picks the way by the stored
 * name, fading a sandstorm's materials with tweens or switching rain in a coroutine after a wait.
 * Without an effect object it does nothing.
 */
#include "stage/StageWeatherHandler.h"

#include "config/StageUtil.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenManager.h"
#include "foundation/GameUtil.h"

void StageWeatherHandler::Init(const std::string& weather) {
    Veltrane::GameUtil::ClearChild(gameObject());
    currWeatherGo = nullptr;
    sandRenerer.clear();
    sandstormOriAlpha = 0.0f;
    if (weather == StageWeather::Sandstorm) {
        currWeatherGo = Veltrane::GameUtil::CreatePrefab(kSandstormRes, transform());
        InitSandstorm();
    } else if (weather == StageWeather::Rain) {
        currWeatherGo = Veltrane::GameUtil::CreatePrefab(kRainRes, transform());
    }
    if (engine::GameObject* go = currWeatherGo.get()) go->SetActive(false);
    currWeather = weather;
}

void StageWeatherHandler::InitSandstorm() {
    sandRenerer.clear();
    engine::GameObject* go = currWeatherGo.get();
    if (go == nullptr) return;
    for (engine::MeshRenderer* r : go->GetComponentsInChildren<engine::MeshRenderer>())
        sandRenerer.emplace_back(r);
    if (sandRenerer.empty()) return;
    // The first renderer's alpha stands for all of them when the sandstorm is faded in again.
    if (engine::Material* m = sandRenerer.front()->material()) sandstormOriAlpha = m->GetColor(kTintColor).a;
}

void StageWeatherHandler::SetDisplayWeather(bool isDisplay) {
    if (!currWeatherGo) return;
    if (currWeather == StageWeather::Sandstorm)
        HandleSandstorm(isDisplay);
    else if (currWeather == StageWeather::Rain)
        StartCoroutine(HandleRain(isDisplay));
}

void StageWeatherHandler::HandleSandstorm(bool isDisplay) {
    for (const auto& renderer : sandRenerer) {
        engine::MeshRenderer* r = renderer.get();
        if (r == nullptr) continue;
        std::shared_ptr<engine::Material> mat = r->materialShared();
        if (mat == nullptr) continue;
        if (isDisplay) {
            if (engine::GameObject* go = currWeatherGo.get(); go != nullptr && !go->activeSelf())
                go->SetActive(true);
            // An alpha of exactly 0 is what a finished hide leaves behind. With a starting alpha
            // of 0.6, the first show runs from 0 to 0.6 in one second, a hide goes back to 0, and
            // the next show climbs to the stored 0.6 in two.
            if (mat->GetColor(kTintColor).a == 0.0f)
                DoFade(mat, sandstormOriAlpha, 2.0f, false);
            else
                DoFade(mat, 0.0f, 1.0f, true);
        } else {
            DoFade(mat, 0.0f, 1.0f, false);
        }
    }
}

engine::Routine StageWeatherHandler::HandleRain(bool isDisplay) {
    if (isDisplay) {
        if (engine::GameObject* go = currWeatherGo.get(); go == nullptr || go->activeSelf()) co_return;
        co_yield engine::WaitForSeconds{2.0f};
        // The object is fetched again after the wait, since it may have been destroyed in the
        // meantime.
        if (engine::GameObject* go = currWeatherGo.get()) go->SetActive(true);
    } else {
        co_yield engine::WaitForSeconds{1.0f};
        if (engine::GameObject* go = currWeatherGo.get()) go->SetActive(false);
    }
}

engine::TweenerPtr StageWeatherHandler::DoFade(const std::shared_ptr<engine::Material>& colorMat,
                                               float endValue, float time, bool isFrom) {
    if (colorMat == nullptr) return nullptr;
    // The colour is shared by both callbacks and has to outlive this call, as the tween runs them
    // later.
    auto color = std::make_shared<engine::Color>(colorMat->GetColor(kTintColor));
    engine::TweenerPtr tween = engine::Tweens::To([color] { return color->a; },
                                                  [color, colorMat](float alpha) {
                                                      color->a = alpha;
                                                      colorMat->SetColor(kTintColor, *color);
                                                  },
                                                  endValue, time);
    tween->SetTarget(colorMat.get());
    if (isFrom) tween->From();
    return tween;
}

void RegisterStageWeatherTypes() { engine::RegisterComponentType<StageWeatherHandler>(); }

ENGINE_COMPONENT_DEFINE(StageWeatherHandler)
