#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "ui/screens/common/ICoinFlyingAnim.h"

// Moves copies of item faces from where they were shown to a counter: each call is one group whose
// copies burst to random points around the start, then fly one after another along the curves to the
// target and are destroyed there. `onFinished` is raised once when every copy of every group is gone.
class CoinFlyingAnim : public engine::MonoBehaviour, public ICoinFlyingAnim {
    ENGINE_COMPONENT_DECLARED(CoinFlyingAnim)
public:
    // One copy: its burst point, begin time and elapsed flight time stay with it for its whole life.
    struct Copy {
        engine::Ptr<engine::GameObject> object;
        float elapsed = 0.0f;
        float beginTime = 0.0f;
        engine::Vector3 blastPos;
    };
    // The copies of one call.
    struct AnimGroup {
        float duration = 0.6f;
        float blastDuration = 0.1f;
        engine::Vector2 from;
        engine::Vector2 to;
        engine::Vector3 scaleFrom{1.0f, 1.0f, 1.0f};
        engine::Vector3 scaleTo{1.0f, 1.0f, 1.0f};
        int32_t quantity = 0;
        std::vector<Copy> copies;
        float time = 0.0f;
        float timeForInterval = 0.0f;
    };

    // Designer fields.
    engine::Ptr<engine::GameObject> m_CoinTemplate;
    engine::AnimationCurve m_BlastCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve m_AnimCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Vector2 m_BlastRange{400.0f, 100.0f};

    engine::Event<> onFinished;

    // Copies of m_CoinTemplate.
    void FlyCoin(int32_t quantity, const engine::Vector3& from, const engine::Vector3& to, float scaleFrom,
                 float scaleTo, float duration, float blastDuration, float interval) override;
    // Copies of `temp`, which is deactivated.
    void FlyCoin(engine::GameObject* temp, int32_t quantity, const engine::Vector3& from,
                 const engine::Vector3& to, float scaleFrom, float scaleTo, float duration, float blastDuration,
                 float interval);
    // The first form with both scales 1.
    void FlyCoin(int32_t quantity, const engine::Vector3& from, const engine::Vector3& to, float duration,
                 float blastDuration, float interval);

    const std::vector<AnimGroup>& groups() const { return groups_; }

protected:
    void Update() override;

private:
    void Start(engine::GameObject* temp, int32_t quantity, const engine::Vector3& from, const engine::Vector3& to,
               float scaleFrom, float scaleTo, float duration, float blastDuration, float interval);
    void Step(AnimGroup& group, float delta);

    std::vector<AnimGroup> groups_;

    BOOST_DESCRIBE_CLASS(CoinFlyingAnim, (engine::MonoBehaviour),
                         (m_CoinTemplate, m_BlastCurve, m_AnimCurve, m_BlastRange), (), ())
};
