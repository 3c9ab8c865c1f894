#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GUI.h"
#include "engine/core/Object.h"

namespace engine {
class Texture2D;
}

// The developer's frame-rate and memory overlay: a frame-rate sample every 0.2 s of unscaled time, the
// lowest, highest and recent average of the kept samples, and the heap figures in megabytes, drawn as one
// label in the top-left corner. The developer console switches it with ShowFPS.
class FPSInfo : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(FPSInfo)
public:
    static constexpr std::string_view kObjectName = "[FPSInfo]";
    // The samples the average is taken over; the average is 0 until that many are kept.
    static constexpr int32_t kAverageSamples = 15;
    static constexpr std::string_view fpsInfoFromat =
        "<color={0}>fps: {1}</color> <color=white>Ave:{2}</color> <color={3}>min: {4}</color> "
        "<color={5}>max: {6}</color>\nreserved: {7} allocated: {8} unused: {9}";

    static inline engine::Ptr<FPSInfo> instance;

    // Makes the overlay's object on first use, then shows or hides it.
    static void ShowFPS(bool show);
    // "#00ff33" above 30 frames per second, "yellow" above 15, else "red".
    static std::string_view FpsColor(int32_t fps);

    bool showFPS = false;
    float fpsUpdateDelay = 0.2f;
    float fpsTime = 0.0f;
    int32_t fps = 0;
    int32_t minFps = 0;
    int32_t maxFps = 0;
    int32_t averageFps = 0;
    int32_t fpsCacheCount = 50;
    // Oldest first.
    std::deque<int32_t> fpsList;
    float mKBSize = 1048576.0f;
    float totalAllocatedMemory = 0.0f;
    float totalReservedMemory = 0.0f;
    float totalUnusedReservedMemory = 0.0f;
    engine::GUIStyle labelStyle;
    std::shared_ptr<engine::Texture2D> labelBgTex;
    std::string fpsInfoBuilder;

    // The label's text from the current figures.
    std::string InfoText();

    BOOST_DESCRIBE_CLASS(FPSInfo, (engine::MonoBehaviour), (fpsUpdateDelay, fpsCacheCount), (), ())

protected:
    void Awake() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    void Sample();
};
