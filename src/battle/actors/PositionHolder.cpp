#include "battle/actors/PositionHolder.h"

#include <utility>

#include "battle/core/BattleUtil.h"
#include "engine/core/RunScope.h"
#include "engine/core/Transform.h"
#include "engine/math/Plane.h"

namespace {

// The view depth at which the held point is taken before it is laid onto the plane.
constexpr float kHoldDepth = 10.0f;

std::function<engine::Camera*()>& StageCameraSource() {
    static std::function<engine::Camera*()> source;
    return source;
}
// The stage's camera source is set for one run.
const engine::RunScope::Entry sourceEntry =
    engine::RunScope::Hook("PositionHolder::stageCameraSource", StageCameraSource());

}  // namespace

void PositionHolder::SetStageCameraSource(std::function<engine::Camera*()> source) {
    StageCameraSource() = std::move(source);
}

void PositionHolder::Awake() {
    const auto& source = StageCameraSource();
    battleCam = source ? source() : engine::Camera::main();
}

void PositionHolder::HoldPosition() {
    const engine::Camera* cam = battleCam.get();
    if (cam == nullptr) return;
    const engine::Vector3 w = cam->ViewportToWorldPoint({m_HoldPos.x, m_HoldPos.y, kHoldDepth});
    const engine::Plane plane(engine::Vector3(0.0f, 1.0f, 0.0f), engine::Vector3(0.0f, m_HoldPosY, 0.0f));
    transform()->SetPosition(BattleUtil::CalcPosInPlane(*cam, plane, w));
}

ENGINE_COMPONENT_DEFINE(PositionHolder)
