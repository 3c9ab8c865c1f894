#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AllocationCounter.h"
#include "engine/core/CountAllocations.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class Probe : public MonoBehaviour {
    ENGINE_COMPONENT(Probe)
};

// What a battle does every frame to its pooled objects: asks its components and its parents', switches a
// child off and on, moves it between two parents, with engine layers hooked into the frame.
class Churn : public MonoBehaviour {
    ENGINE_COMPONENT(Churn)
public:
    GameObject* pooled = nullptr;
    Transform* shelf = nullptr;
    int found = 0;
    void Update() override {
        found += pooled->GetComponentInParent<Churn>() != nullptr ? 1 : 0;
        found += GetComponent<Probe>() != nullptr ? 1 : 0;
        gameObject()->ForEachComponentInChildren<Probe>([&](Probe*) { ++found; });
        pooled->SetActive(!pooled->activeSelf());
        pooled->transform()->SetParent(pooled->transform()->parent() == shelf ? transform() : shelf, false);
    }
};

using FrameAllocationTest = testsupport::EngineTest;

TEST_F(FrameAllocationTest, AWarmedFrameAllocatesNothing) {
    ASSERT_TRUE(AllocationCounter::installed());
    int hooked = 0;
    for (Engine::Phase phase : {Engine::Phase::PreUpdate, Engine::Phase::Update, Engine::Phase::LateUpdate,
                                Engine::Phase::EndOfFrame})
        engine().AddPhaseHook(phase, [&hooked] { ++hooked; });
    std::vector<Churn*> churns;
    for (int i = 0; i < 20; ++i) {
        GameObject* holder = GameObject::Create("Holder");
        auto* churn = holder->AddComponent<Churn>();
        holder->AddComponent<Probe>();
        churn->shelf = GameObject::Create("Shelf")->transform();
        churn->pooled = GameObject::Create("Pooled");
        churn->pooled->AddComponent<Probe>();
        churn->pooled->transform()->SetParent(holder->transform(), false);
        churns.push_back(churn);
    }
    Step(10);  // starts, first answers, buffers grown
    const AllocationCounter::Scope counted;
    Step(60);
    EXPECT_EQ(counted.Taken(), 0u);
    EXPECT_EQ(hooked, 4 * 70);
    EXPECT_GT(churns.front()->found, 60 * 2);
}

}  // namespace
