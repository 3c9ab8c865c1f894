#pragma once

#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Graphic;
}

class UGUIUtil {
public:
    // Nothing without a parent. Otherwise re-parents without keeping the world placement and aligns the
    // child on the parent: a UI rectangle at anchored position zero with local z 0, another object at local
    // position zero; then no rotation and scale one.
    static void SetParentAndAlign(engine::GameObject* child, engine::GameObject* parent);
    // A new object of that name with a UI rectangle, aligned under the parent.
    static engine::GameObject* CreateUIObject(std::string name, engine::GameObject* parent);
};

class GraphicExtension {
public:
    // Keeps the colour and sets its alpha.
    static void SetAlpha(engine::Graphic* graphic, float alpha);
};
