#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// The scene objects of the persistent component singletons, so a restart can destroy them all at once.
class AllSceneSingletonSet {
public:
    // Destroys the listed objects from the last to the first (at the end of the frame) and empties the
    // list. Objects destroyed before (a duplicate destroys itself) are skipped.
    static void DestroyAll();
    static void Add(engine::GameObject* go);

    static inline std::vector<engine::Ptr<engine::GameObject>> ddolObjects;
};
