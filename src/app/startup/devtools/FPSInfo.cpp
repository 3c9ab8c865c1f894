/*
 * Samples the frame rate and memory figures at intervals and draws them as one label. ShowFPS
 * creates the single overlay when needed and switches it; Awake publishes it through the shared
 * instance pointer. While shown, Update decides when Sample refreshes the figures, and OnGUI
 * formats whatever figures were sampled last.
 */
#include "app/startup/devtools/FPSInfo.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/MemoryStats.h"
#include "engine/core/RunScope.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/text/Format.h"

namespace {
constexpr engine::Color kLabelBackground{0.0f, 0.0f, 0.0f, 0.7f};
constexpr int32_t kLabelFontSize = 25;
constexpr float kLabelInset = 20.0f;
constexpr engine::Rect kLabelRect{kLabelInset, kLabelInset, 760.0f, 80.0f};
constexpr size_t kBuilderCapacity = 100;

std::string Megabytes(float value) { return engine::Format("{0:F2}M", value); }
// The overlay is the run's.
const engine::RunScope::Entry overlayEntry = engine::RunScope::Value("FPSInfo::instance", FPSInfo::instance);
}  // namespace

void FPSInfo::ShowFPS(bool show) {
    if (!instance) engine::GameObject::Create(std::string(kObjectName))->AddComponent<FPSInfo>();
    // Read only after AddComponent, because it is the new component's Awake that sets instance.
    FPSInfo* overlay = instance.get();
    if (overlay == nullptr) return;
    overlay->showFPS = show;
    overlay->fpsInfoBuilder.clear();
    overlay->fpsInfoBuilder.reserve(kBuilderCapacity);
}

std::string_view FPSInfo::FpsColor(int32_t value) {
    if (value > 30) return "#00ff33";
    if (value > 15) return "yellow";
    return "red";
}

void FPSInfo::Awake() {
    instance = this;
    // Keeps the overlay alive across scene changes, so instance stays usable.
    engine::Object::DontDestroyOnLoad(gameObject());
    // The headless texture keeps no pixels: the style carries the fill the texture would hold.
    labelBgTex = std::make_shared<engine::Texture2D>(3, 3, engine::TextureFormat::RGBA32, false);
    labelStyle.fontSize = kLabelFontSize;
    labelStyle.textColor = engine::Color::white();
    labelStyle.background = kLabelBackground;
    labelStyle.richText = true;
}

void FPSInfo::OnDestroy() {
    // Only the overlay that is still current clears the pointer; one replaced by a later Awake
    // leaves its successor in place.
    if (instance.get() == this) instance = nullptr;
}

void FPSInfo::Update() {
    if (!showFPS) return;
    // Unscaled time keeps the sampling going when game time is slowed or paused.
    const float now = engine::Time::unscaledTime();
    if (now <= fpsTime + fpsUpdateDelay) return;
    fpsTime = now;
    Sample();
}

void FPSInfo::Sample() {
    const float frame = engine::Time::unscaledDeltaTime();
    // A frame of no length has no rate; it leaves the samples as they are.
    if (frame <= 0.0f) return;
    // The rate comes from this one frame, not from the whole interval: a frame of 0.016 s gives
    // 62.5, rounded to 63.
    fps = static_cast<int32_t>(std::lround(1.0f / frame));
    // Room is made before the push, so with a limit of 50 the 51st sample drops the oldest. The
    // loop also trims several at once after the limit is lowered.
    while (!fpsList.empty() && static_cast<int32_t>(fpsList.size()) >= std::max(fpsCacheCount, 1))
        fpsList.pop_front();
    fpsList.push_back(fps);
    // The push above guarantees at least one sample, so both iterators can be dereferenced.
    const auto [low, high] = std::minmax_element(fpsList.begin(), fpsList.end());
    minFps = *low;
    maxFps = *high;
    if (static_cast<int32_t>(fpsList.size()) >= kAverageSamples) {
        // Takes the newest 15 samples, and the integer division drops the remainder: a sum of 899
        // gives 59. With fpsCacheCount below 15 the average stays 0.
        const int64_t sum = std::accumulate(fpsList.end() - kAverageSamples, fpsList.end(), int64_t{0});
        averageFps = static_cast<int32_t>(sum / kAverageSamples);
    } else {
        averageFps = 0;
    }
    const engine::MemoryFigures memory = engine::MemoryStats::Read();
    // Despite its name, mKBSize holds 1048576, so a reading of 268435456 becomes 256.
    totalReservedMemory = static_cast<float>(memory.reserved) / mKBSize;
    totalAllocatedMemory = static_cast<float>(memory.allocated) / mKBSize;
    totalUnusedReservedMemory = static_cast<float>(memory.unusedReserved) / mKBSize;
}

std::string FPSInfo::InfoText() {
    // Emptied first, or each call would append another copy of the text.
    fpsInfoBuilder.clear();
    // The argument order must match placeholders {0} to {9} in fpsInfoFromat.
    fpsInfoBuilder += engine::Format(fpsInfoFromat, FpsColor(fps), fps, averageFps, FpsColor(minFps), minFps,
                                     FpsColor(maxFps), maxFps, Megabytes(totalReservedMemory),
                                     Megabytes(totalAllocatedMemory), Megabytes(totalUnusedReservedMemory));
    return fpsInfoBuilder;
}

void FPSInfo::OnGUI() {
    if (!showFPS) return;
    engine::GUI::Label(kLabelRect, InfoText(), labelStyle);
}

ENGINE_COMPONENT_DEFINE(FPSInfo)
