/*
 * Turns the engine's frame times into three parallel clocks (scaled, unscaled and fixed) and
 * drives the registered bullet and pattern updaters with the one the current mode selects. Waking
 * hooks Step into the engine's Update phase, and each Step refreshes the times before it reads a
 * delta, so updaters that ask the static getters see the same frame. A pause makes the deltas read
 * 0 and holds the totals, but the hook keeps firing.
 */
#include "battle/core/GameTimer.h"

#include "battle/core/BulletUpdater.h"
#include "battle/core/EmittingSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/RunScope.h"
#include "engine/core/Time.h"

void GameTimer::DoAwake() {
    s_live = this;
    UpdateTimes();
    // The lambda holds a raw this, so the hook must come off in OnDestroy before the object goes.
    hookId_ = engine::Engine::Current().AddPhaseHook(engine::Engine::Phase::Update, [this] { Step(); });
}

void GameTimer::OnDestroy() {
    if (hookId_ >= 0)
        if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->RemovePhaseHook(hookId_);
    hookId_ = -1;
    // Another timer may have taken the slot since; that one must stay live.
    if (s_live == this) s_live = nullptr;
    SingletonMono<GameTimer>::OnDestroy();
}

float GameTimer::deltaTime() const {
    if (m_pausing) return 0.0f;
    switch (m_deltaTimeType) {
        case TIME::UNSCALED_DELTA_TIME:
            return m_deltaTimeUnscaled;
        case TIME::FIXED_DELTA_TIME:
            return m_deltaTimeFixed;
        default:
            return m_deltaTime;
    }
}

float GameTimer::deltaFrameCount() const {
    if (m_pausing) return 0.0f;
    switch (m_deltaTimeType) {
        case TIME::UNSCALED_DELTA_TIME:
            return m_deltaFrameCountUnscaled;
        case TIME::FIXED_DELTA_TIME:
            return m_deltaFrameCountFixed;
        default:
            return m_deltaFrameCount;
    }
}

// The three totals run side by side, so a change of mode jumps to that mode's own count.
float GameTimer::totalFrameCount() const {
    switch (m_deltaTimeType) {
        case TIME::UNSCALED_DELTA_TIME:
            return m_totalFrameCountUnscaled;
        case TIME::FIXED_DELTA_TIME:
            return m_totalFrameCountFixed;
        default:
            return m_totalFrameCount;
    }
}

float GameTimer::CurrentDeltaFrameCount() { return s_live != nullptr ? s_live->deltaFrameCount() : 0.0f; }
float GameTimer::CurrentTotalFrameCount() { return s_live != nullptr ? s_live->totalFrameCount() : 0.0f; }

void GameTimer::RestartTotals() {
    m_totalFrameCount = 0.0f;
    m_totalFrameCountUnscaled = 0.0f;
    m_totalFrameCountFixed = 0.0f;
}

void GameTimer::AddShootUpdater(EmittingUpdater* emittingUpdater, BulletUpdater* bulletUpdater) {
    emittingUpdaters.emplace_back(emittingUpdater);
    bulletUpdaters.emplace_back(bulletUpdater);
}

void GameTimer::UpdateTimes() {
    m_deltaTime = engine::Time::deltaTime();
    m_deltaTimeUnscaled = engine::Time::unscaledDeltaTime();
    float r = 0.0f;
    const int32_t vSync = engine::QualitySettings::vSyncCount();
    if (vSync == 2)
        r = static_cast<float>(engine::Screen::currentResolution().refreshRate) * 0.5f;
    else if (vSync == 1)
        r = static_cast<float>(engine::Screen::currentResolution().refreshRate);
    else
        r = static_cast<float>(engine::Application::targetFrameRate());
    // This is 1/r seconds: 120 Hz with vSync 2 gives r = 60 and a fixed frame count of 1, while a
    // target rate of 30 gives 2. A rate of 0 or below yields 0.
    m_deltaTimeFixed = r > 0.0f ? 60.0f / r * FIXED_DELTA_TIME_BASE : 0.0f;
    m_deltaFrameCount = m_deltaTime / FIXED_DELTA_TIME_BASE;
    m_deltaFrameCountUnscaled = m_deltaTimeUnscaled / FIXED_DELTA_TIME_BASE;
    m_deltaFrameCountFixed = m_deltaTimeFixed / FIXED_DELTA_TIME_BASE;
    if (!m_pausing) {
        m_totalFrameCount += m_deltaFrameCount;
        m_totalFrameCountUnscaled += m_deltaFrameCountUnscaled;
        m_totalFrameCountFixed += m_deltaFrameCountFixed;
    }
}

void GameTimer::Step() {
    UpdateTimes();
    // While paused this is 0, yet live pairs are still called and dead ones still dropped.
    const float dt = deltaTime();
    // An erase shifts the next pair into i, so i advances only past a live pair. The size is read
    // again each pass, so a pair added during the step still runs in it.
    for (size_t i = 0; i < bulletUpdaters.size();) {
        BulletUpdater* bullets = bulletUpdaters[i].get();
        EmittingUpdater* patterns = emittingUpdaters[i].get();
        if (bullets == nullptr || patterns == nullptr) {
            bulletUpdaters.erase(bulletUpdaters.begin() + static_cast<std::ptrdiff_t>(i));
            emittingUpdaters.erase(emittingUpdaters.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        bullets->UpdateBullets(dt);
        patterns->UpdateShots(dt);
        ++i;
    }
}

// The live timer is the run's battle's.
const engine::RunScope::Entry GameTimer::runScope_ =
    engine::RunScope::Value("GameTimer::s_live", GameTimer::s_live, static_cast<GameTimer*>(nullptr));

ENGINE_COMPONENT_DEFINE(GameTimer)
