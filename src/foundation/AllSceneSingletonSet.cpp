/*
 * Keeps a process-wide list of objects for one joint teardown; Add does not filter duplicates, and
 * the run-scope entry only clears the list without destroying the objects in it.
 */
#include "foundation/AllSceneSingletonSet.h"

#include "engine/core/RunScope.h"

namespace {
const engine::RunScope::Entry ddolObjectsEntry(
    "AllSceneSingletonSet", [] { AllSceneSingletonSet::ddolObjects.clear(); },
    [] { return !AllSceneSingletonSet::ddolObjects.empty(); });
}  // namespace

void AllSceneSingletonSet::DestroyAll() {
    for (size_t i = ddolObjects.size(); i-- > 0;) {
        if (engine::GameObject* go = ddolObjects[i].get()) engine::Object::Destroy(go);
    }
    ddolObjects.clear();
}

void AllSceneSingletonSet::Add(engine::GameObject* go) { ddolObjects.emplace_back(go); }
