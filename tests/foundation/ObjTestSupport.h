/*
 * Supplies the fixture for the object helper tests, with a ready-made hierarchy on top of the
 * engine fixture.
 */
#pragma once

#include <gtest/gtest.h>

#include <boost/describe/class.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "support/EngineFixture.h"

// The object fixtures.
namespace foundation_test {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

class ObjExtensionsTest : public testsupport::EngineTest {
protected:
    // root -> a -> a1, root -> b (the names say where each sits)
    GameObject* Tree() {
        GameObject* root = GameObject::Create("root");
        GameObject* a = GameObject::Create("a");
        // This node is called "target", the name the searches look for, and it is the only one at
        // the second level.
        GameObject* a1 = GameObject::Create("target");
        GameObject* b = GameObject::Create("b");
        a->transform()->SetParent(root->transform());
        a1->transform()->SetParent(a->transform());
        // Attached after a, so b is the later sibling and a depth-first walk reaches the target
        // before it.
        b->transform()->SetParent(root->transform());
        return root;
    }
};

}  // namespace foundation_test
