/*
 * Checks how a fire warning stretches from an emitter past the unit it aims at, and when it stops
 * following them. Each test calls OnRetrieve, SetTargets and then UpdateState, and reads the
 * result from the warning's transform or from the points of a line renderer. The last test
 * invalidates the emitter between two updates and expects the length to hold.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "battle/core/BattleUnit.h"
#include "battle/core/FireWarningEffect.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector3;

// An emitter whose bullet plane is the ground (y = 0).
class Emitter : public IFireWarningEmitter {
public:
    engine::Transform* emitTransform() const override { return at; }
    float currentEmitAngle() const override { return angle; }
    Vector3 MapToBulletPlane(const Vector3& p) const override { return {p.x, 0.0f, p.z}; }
    int32_t warningEmitterId() const override { return id; }
    engine::Transform* at = nullptr;
    // A new value on the same object stands for an emitter that was set up again, which a bound
    // warning must treat as a different one.
    int32_t id = 1;
    float angle = 0.0f;
};

class FireWarningEffectTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        emitter->at = engine::GameObject::Create("muzzle")->transform();
        emitter->at->SetPosition(Vector3(0, 3, 0));
        unit = engine::GameObject::Create("fighter")->AddComponent<BattleUnit>();
        unit->transform()->SetPosition(Vector3(0, 1, 6));
    }
    std::shared_ptr<Emitter> emitter = std::make_shared<Emitter>();
    BattleUnit* unit = nullptr;
};

TEST_F(FireWarningEffectTest, TheScaledWarningReachesBeyondTheAimedUnit) {
    auto* warning = engine::GameObject::Create("warning")->AddComponent<FireWarningEffect>();
    warning->OnRetrieve();
    warning->SetTargets(emitter, unit);
    warning->UpdateState(0.1f);
    EXPECT_EQ(warning->transform()->position(), Vector3(0, 0, 0));
    // On the ground the muzzle is at z = 0 and the unit at z = 6, so a length of 16 runs 10 units
    // past the unit.
    EXPECT_NEAR(warning->transform()->localScale().z, 16.0f, 1e-4f);
    // The emit angle turns the warning the other way about the vertical.
    emitter->angle = 30.0f;
    warning->UpdateState(0.1f);
    // Euler angles read back between 0 and 360, so a turn of -30 degrees shows as 330.
    EXPECT_NEAR(warning->transform()->eulerAngles().y, 330.0f, 1e-3f);
}

TEST_F(FireWarningEffectTest, TheLineWarningDrawsTwoPointsAndClearDropsThem) {
    engine::GameObject* go = engine::GameObject::Create("warning");
    auto* line = go->AddComponent<engine::LineRenderer>();
    auto* warning = go->AddComponent<FireWarningEffect>();
    warning->m_EffectWay = FireWarningEffect::EffectWay::LineRenderer;
    warning->m_LineRenderer = line;
    warning->OnRetrieve();
    warning->SetTargets(emitter, unit);
    warning->UpdateState(0.1f);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), Vector3(0, 0, 0));
    EXPECT_LT(Vector3::Distance(line->GetPosition(1), Vector3(0, 0, 16)), 1e-4f);
    warning->Clear();
    EXPECT_EQ(line->positionCount(), 0);
    // Without targets it only ages.
    warning->UpdateState(0.1f);
    EXPECT_EQ(line->positionCount(), 0);
}

// A pooled enemy spawned again sets its emitters up anew (or frees them) while the old emitter's warning
// still shows: the warning stops following instead of reading the emitter's new pattern or the freed one.
TEST_F(FireWarningEffectTest, AWarningWhoseEmitterIsGoneOrSetUpAgainStaysWhereItWas) {
    // The lambdas capture this rather than the emitter, so each acts on the emitter that the loop
    // has just made.
    const std::vector<std::pair<const char*, std::function<void()>>> ends = {
        {"gone", [this] { emitter.reset(); }},
        {"set up again", [this] { emitter->id = 2; }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        // The first case leaves this pointer empty, so each pass needs a fresh emitter, which also
        // starts with id 1 again.
        emitter = std::make_shared<Emitter>();
        emitter->at = engine::GameObject::Create("muzzle")->transform();
        emitter->at->SetPosition(Vector3(0, 3, 0));
        unit->transform()->SetPosition(Vector3(0, 1, 6));
        auto* warning = engine::GameObject::Create("warning")->AddComponent<FireWarningEffect>();
        warning->OnRetrieve();
        warning->SetTargets(emitter, unit);
        warning->UpdateState(0.1f);
        const float before = warning->transform()->localScale().z;
        end();
        // Moving the unit from z = 6 to z = 20 would lengthen a warning that still followed it, so
        // an unchanged length shows that it has let go.
        unit->transform()->SetPosition(Vector3(0, 1, 20));
        warning->UpdateState(0.1f);
        EXPECT_FLOAT_EQ(warning->transform()->localScale().z, before);
    }
}

}  // namespace
