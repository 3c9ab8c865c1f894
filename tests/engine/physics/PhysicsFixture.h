/*
 * Builds small trigger scenes for the physics tests and records what they report as text. The
 * fixture's helpers make balls and blocks that carry a probe, and the probe turns the trigger
 * callbacks of a step into lines in one static journal. A test moves objects, steps, then takes
 * the journal and compares its lines in order.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace physicstest {

// Inline with a static local, so the test files that include this share one vector.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Writes "<object>:<Enter|Stay|Exit>:<other object>" for every trigger report it receives.
class Probe : public engine::MonoBehaviour {
    ENGINE_COMPONENT(Probe)
public:
    void OnTriggerEnter(engine::Collider* other) override { Write("Enter", other); }
    void OnTriggerStay(engine::Collider* other) override { Write("Stay", other); }
    void OnTriggerExit(engine::Collider* other) override { Write("Exit", other); }

private:
    void Write(const char* what, engine::Collider* other) {
        Journal().push_back(name() + ":" + what + ":" + (other != nullptr ? other->name() : "null"));
    }
};

// One physics step per frame, and a clean journal.
class PhysicsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        engine::Time::SetFixedDeltaTime(kFrame);
        // The journal outlives a single test, so lines left by an earlier one would show up here.
        Journal().clear();
    }

    // A trigger ball with a kinematic body and a probe.
    engine::GameObject* Ball(const std::string& name, const engine::Vector3& at, float radius = 0.5f,
                             bool body = true) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<engine::SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(true);
        // Kinematic, so gravity and forces leave the ball where the test puts it.
        if (body) go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<Probe>();
        return go;
    }
    // A solid box without a body, with a probe.
    engine::GameObject* Block(const std::string& name, const engine::Vector3& at,
                              const engine::Vector3& size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        go->AddComponent<Probe>();
        return go;
    }
    std::vector<std::string> TakeJournal() {
        std::vector<std::string> out;
        // Swapping empties the journal too, so the next call returns just what was written after
        // this one.
        out.swap(Journal());
        return out;
    }
};

}  // namespace physicstest
