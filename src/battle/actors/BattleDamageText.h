#pragma once

#include <boost/describe/class.hpp>
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/ui/StyledText.h"

namespace engine {
class Camera;
}

// One floating damage number over a hit part: a world-space styled text that pops in, holds, then rises
// and fades, turned to the camera. Critical hits are larger, carry the critical mark and draw above.
class BattleDamageText : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(BattleDamageText)
public:
    using EndAction = std::function<void(BattleDamageText*)>;

    static constexpr float kPopDuration = 0.25f;
    static constexpr float kHoldDuration = 0.4f;
    static constexpr float kRiseDuration = 0.3f;
    static constexpr float kRiseDistance = 0.4f;
    static constexpr float kCritFontSize = 52.0f;
    static constexpr float kNormalFontSize = 40.0f;
    static constexpr int32_t kCritSortingOrder = 1000;
    static constexpr int32_t kNormalSortingOrder = 999;
    static constexpr float kTestNumber = 278.0f;

    void Reset();
    void FaceCamera();
    void Play(const engine::Vector3& pos, float number, bool isCrit, engine::Camera* faceCam,
              EndAction endAction);
    void SetRandomOffset();

    // Authored.
    engine::Ptr<engine::StyledText> text;
    float offsetRange = 0.2f;
    bool enableTest = false;
    engine::VertexGradient normalColor{{1.0f, 0.66f, 0.22f, 1.0f},
                                       {1.0f, 0.66f, 0.22f, 1.0f},
                                       {1.0f, 1.0f, 1.0f, 1.0f},
                                       {1.0f, 1.0f, 1.0f, 1.0f}};
    engine::VertexGradient critColor{{1.0f, 0.0f, 0.0f, 1.0f},
                                     {1.0f, 0.0f, 0.0f, 1.0f},
                                     {0.94f, 0.36f, 0.17f, 1.0f},
                                     {0.94f, 0.36f, 0.17f, 1.0f}};

    engine::Vector3 oriScale{1.0f, 1.0f, 1.0f};
    engine::Ptr<engine::Camera> faceCamera;
    // The caller's parameter (the battle screen keeps the part the number shows over).
    engine::Ptr<engine::Object> extendParam;

    BOOST_DESCRIBE_CLASS(BattleDamageText, (engine::MonoBehaviour),
                         (text, offsetRange, enableTest, normalColor, critColor), (), ())

protected:
    void Awake() override;
    void Update() override;
};
