#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/path/PathCreator.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

// The engine fixture of the small components: a straight path, and components configured before they wake.
namespace foundation_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class SmallComponentsTest : public testsupport::EngineTest {
protected:
    // A straight path of length 10 along +x.
    engine::PathCreator* StraightPath() {
        GameObject* go = GameObject::Create("path");
        auto* path = go->AddComponent<engine::PathCreator>();
        engine::BezierPathData data;
        data.points = {{0, 0, 0}, {3, 0, 0}, {7, 0, 0}, {10, 0, 0}};
        path->m_BezierPath = data;
        return path;
    }
    // A component whose designer fields must be in place before it wakes: made on an inactive object.
    template <class T, class Setup>
    T* AddConfigured(GameObject* go, Setup&& setup) {
        go->SetActive(false);
        T* component = go->AddComponent<T>();
        setup(*component);
        go->SetActive(true);
        return component;
    }
};

}  // namespace foundation_test
