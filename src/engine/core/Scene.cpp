/*
 * Turns scene handles into the records kept by the Engine and moves scenes through load,
 * activation, merge and unload. A Scene holds just a number, which is looked up again on use, so a
 * stale one yields defaults instead of a dangling pointer. Immediate and asynchronous loads meet
 * in FinishLoad, which has a provider fill a new record before any old scene is given up.
 * Providers, build list, frame count and events sit in one process-wide struct that a RunScope
 * entry resets.
 */
#include "engine/core/Scene.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// The map is ordered by id, so providers are asked in the order they were added.
struct SceneGlobals {
    std::map<int, SceneProvider> providers;
    int nextProvider = 1;
    int loadFrames = 2;
    std::vector<std::string> buildScenes;
    Event<Scene, LoadSceneMode> loaded;
    Event<Scene> unloaded;
    Event<Scene, Scene> merged;
    Event<Scene, Scene> activeChanged;
};
SceneGlobals& globals() {
    static SceneGlobals g;
    return g;
}
// The provider ids keep counting, so a stale id of an earlier run removes nothing of this one.
const RunScope::Entry globalsEntry(
    "SceneManager",
    [] {
        SceneGlobals& g = globals();
        g.providers.clear();
        g.loadFrames = 2;
        g.buildScenes.clear();
        g.loaded.RemoveAllListeners();
        g.unloaded.RemoveAllListeners();
        g.merged.RemoveAllListeners();
        g.activeChanged.RemoveAllListeners();
    },
    [] {
        const SceneGlobals& g = globals();
        // The 2 must match both the initialiser and the reset above, or a clean state would be
        // reported as held.
        return !g.providers.empty() || g.loadFrames != 2 || !g.buildScenes.empty() || g.loaded.Count() > 0 ||
               g.unloaded.Count() > 0 || g.merged.Count() > 0 || g.activeChanged.Count() > 0;
    });
// Null when there is no engine, for handle 0 (a default Scene), for an unknown handle and for an
// unloaded scene. A scene that is still loading does resolve, so callers that need it ready must
// also test loaded.
detail::SceneData* data(int32_t handle) {
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr || handle == 0) return nullptr;
    detail::SceneData* s = e->FindScene(handle);
    return (s != nullptr && s->alive) ? s : nullptr;
}
// The first provider to answer true wins and later ones are not asked. An exception passes through
// to FinishLoad.
bool Provide(std::string_view name, Scene scene) {
    auto providers = globals().providers;  // a provider may register another
    for (auto& [id, p] : providers)
        if (p && p(name, scene)) return true;
    return false;
}
}  // namespace

bool Scene::IsValid() const { return data(handle_) != nullptr; }
std::string Scene::name() const {
    auto* s = data(handle_);
    return s ? s->name : std::string();
}
std::string Scene::path() const {
    auto* s = data(handle_);
    return s ? s->path : std::string();
}
int32_t Scene::buildIndex() const {
    auto* s = data(handle_);
    return s ? s->buildIndex : -1;
}
bool Scene::isLoaded() const {
    auto* s = data(handle_);
    return s != nullptr && s->loaded;
}
int32_t Scene::rootCount() const {
    auto* s = data(handle_);
    return s ? static_cast<int32_t>(s->roots.size()) : 0;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (auto* s = data(handle_))
        for (Transform* t : s->roots) out.push_back(t->gameObject());
    return out;
}

Scene SceneManager::CreateScene(std::string name) {
    Engine& e = Engine::Current();
    // Scenes still loading and the one kept across loads are checked too, so their names also
    // count as taken.
    for (auto& s : e.scenes()) {
        if (s->alive && s->name == name) {
            Debug::LogError("Cannot create a scene named '" + name +
                            "': a scene with that name is already loaded.");
            return Scene();
        }
    }
    return Scene(e.CreateSceneData(std::move(name), true)->handle);
}

Scene SceneManager::GetActiveScene() {
    Engine* e = Engine::CurrentOrNull();
    return (e != nullptr && e->activeScene() != nullptr) ? Scene(e->activeScene()->handle) : Scene();
}

bool SceneManager::SetActiveScene(Scene scene) {
    Engine& e = Engine::Current();
    detail::SceneData* s = data(scene.handle());
    if (s == nullptr || !s->loaded || s == e.dontDestroySceneIfAny()) return false;
    // Read before the switch, since listeners are given the old scene; it is an invalid Scene if
    // none was active.
    Scene previous = GetActiveScene();
    e.SetActiveSceneData(s);
    // Choosing the scene that is already active succeeds without raising the event.
    if (!(previous == scene)) globals().activeChanged.Invoke(previous, scene);
    return true;
}

std::vector<Scene> SceneManager::GetAllScenes() {
    std::vector<Scene> out;
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr) return out;
    detail::SceneData* survivors = e->dontDestroySceneIfAny();
    for (auto& s : e->scenes())
        if (s->alive && s.get() != survivors) out.emplace_back(s->handle);
    return out;
}

int32_t SceneManager::sceneCount() { return static_cast<int32_t>(GetAllScenes().size()); }

Scene SceneManager::GetSceneAt(int32_t index) {
    // The list is rebuilt on each call, so an index holds only until a scene is added or unloaded.
    auto all = GetAllScenes();
    if (index < 0 || index >= static_cast<int32_t>(all.size())) return Scene();
    return all[static_cast<size_t>(index)];
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (Scene s : GetAllScenes())
        if (s.name() == name) return s;
    return Scene();
}

namespace {
// Builds the scene's objects (inactive until the scene counts as loaded), then switches scenes.
void FinishLoad(Engine& e, SceneLoadOperation& op, const std::string& name, LoadSceneMode mode) {
    // The new record exists beside the old scenes until a provider has filled it, so a failed load
    // leaves the running scenes in place.
    detail::SceneData* s = e.CreateSceneData(name, false);
    const auto& build = globals().buildScenes;
    // The first match wins: with the list Menu, Level, Level, loading Level gives index 1.
    for (size_t i = 0; i < build.size(); ++i)
        if (build[i] == name) {
            s->buildIndex = static_cast<int32_t>(i);
            break;
        }
    Scene scene(s->handle);
    op.scene = scene;
    bool found = false;
    try {
        found = Provide(name, scene);
    } catch (const std::exception& ex) {
        Debug::LogError("Scene '" + name + "' failed to load: " + ex.what());
        found = false;
    }
    if (!found) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build settings or the "
                        "AssetBundle has not been loaded.");
        // Takes along whatever a provider had built before it threw or answered false.
        e.UnloadSceneNow(s);
        // The outcome is stored before Complete, so code that reacts to completion can read it.
        op.failed = true;
        op.error = "scene not found: " + name;
        op.scene = Scene();
        op.Complete();
        return;
    }
    if (mode == LoadSceneMode::Single) {
        // Gathered first, because sceneUnloaded listeners may create scenes and so change the list
        // being walked.
        std::vector<detail::SceneData*> old;
        detail::SceneData* survivors = e.dontDestroySceneIfAny();
        for (auto& other : e.scenes())
            if (other->alive && other.get() != s && other.get() != survivors) old.push_back(other.get());
        for (auto* o : old) {
            // The handle is copied out for the listeners, who can compare it but no longer read
            // the unloaded scene's name.
            Scene gone(o->handle);
            e.UnloadSceneNow(o);
            globals().unloaded.Invoke(gone);
        }
    }
    // This must come before SetActiveScene, which refuses a scene that is not loaded. Old scenes
    // are already gone here, so the new objects do not wake up beside them.
    e.ActivateLoadedScene(s);
    if (mode == LoadSceneMode::Single || e.activeScene() == nullptr || !e.activeScene()->alive)
        SceneManager::SetActiveScene(scene);
    globals().loaded.Invoke(scene, mode);
    // Completing last means sceneLoaded listeners have run before waiting code goes on.
    op.Complete();
}
}  // namespace

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode) {
    Engine& e = Engine::Current();
    auto op = std::make_shared<SceneLoadOperation>();
    // Read once, so a later SetLoadFrames does not affect this load.
    int frames = globals().loadFrames;
    auto counter = std::make_shared<int>(0);
    std::weak_ptr<SceneLoadOperation> weak = op;
    // The operation is kept alive by the pending load even when the caller drops it.
    e.AddPendingLoad([op, counter, frames, name, mode, &e]() {
        ++*counter;
        // With 2 frames the first call reports 0.45 and the second 0.9. With 0 frames the guard
        // avoids dividing by zero and the first call reports 0.9.
        float p = frames <= 0 ? 0.9f : 0.9f * static_cast<float>(std::min(*counter, frames)) / frames;
        op->SetProgress(p);
        // Returning false keeps the load pending, so with activation held back this runs again and
        // stays at 0.9.
        if (*counter < frames || !op->allowSceneActivation()) return false;
        FinishLoad(e, *op, name, mode);
        return true;
    });
    return op;
}

bool SceneManager::LoadScene(std::string name, LoadSceneMode mode) {
    Engine& e = Engine::Current();
    // A local operation is enough because the whole load happens inside this call, with no frame
    // count or activation gate. After a Single load the caller's old scene is gone on return.
    SceneLoadOperation op;
    FinishLoad(e, op, name, mode);
    return !op.failed;
}

bool SceneManager::LoadScene(int32_t buildIndex, LoadSceneMode mode) {
    std::string name = GetBuildSceneName(buildIndex);
    // An empty name in the build list is refused just like an index outside it.
    if (name.empty()) {
        Debug::LogError("Scene with build index: " + std::to_string(buildIndex) +
                        " couldn't be loaded because it has not been added to the build settings.");
        return false;
    }
    return LoadScene(std::move(name), mode);
}

void SceneManager::SetBuildScenes(std::vector<std::string> names) {
    // Indices are assigned while loading, so scenes that are already loaded keep the ones they
    // have.
    globals().buildScenes = std::move(names);
}

std::string SceneManager::GetBuildSceneName(int32_t buildIndex) {
    const auto& build = globals().buildScenes;
    if (buildIndex < 0 || buildIndex >= static_cast<int32_t>(build.size())) return {};
    return build[static_cast<size_t>(buildIndex)];
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    Engine& e = Engine::Current();
    auto op = std::make_shared<AsyncOperation>();
    detail::SceneData* s = data(scene.handle());
    if (s == nullptr || s == e.dontDestroySceneIfAny()) {
        Debug::LogError("Unloading an invalid scene.");
        // Completed at once, so code waiting on the operation does not hang.
        op->Complete();
        return op;
    }
    // Set now although the unload comes later, so MergeScenes refuses the scene in the meantime.
    s->unloading = true;
    e.AddPendingLoad([op, handle = scene.handle(), &e]() {
        // Looked up again by handle, as a Single load or a second request may have unloaded the
        // scene since. Then the event is not raised twice, but the operation still completes.
        if (detail::SceneData* sd = data(handle)) {
            e.UnloadSceneNow(sd);
            globals().unloaded.Invoke(Scene(handle));
        }
        op->Complete();
        return true;
    });
    return op;
}

void SceneManager::MoveGameObjectToScene(GameObject* go, Scene scene) {
    if (!IsAlive(go)) return;
    detail::SceneData* s = data(scene.handle());
    Transform* t = go->transform();
    // A child shares the scene of its root, so moving it alone would split a hierarchy across two
    // scenes.
    if (s == nullptr || t->parent() != nullptr) {
        Debug::LogError("Only root objects can be moved to a valid scene.", go);
        return;
    }
    // Leaves its old list before joining the new one, so the root is never listed in two scenes.
    t->DetachFromParentList();
    std::function<void(Transform*)> set = [&](Transform* x) {
        x->gameObject()->scene_ = s;
        for (Transform* c : x->children()) set(c);
    };
    set(t);
    s->roots.push_back(t);
    // The target may still be loading, where objects stay inactive, so the active state has to be
    // worked out again.
    Engine::Current().RefreshActivation(go);
}

bool SceneManager::MergeScenes(Scene source, Scene destination) {
    Engine& e = Engine::Current();
    detail::SceneData* from = data(source.handle());
    detail::SceneData* to = data(destination.handle());
    // A scene marked as unloading is ruled out because its pending unload would take the merged
    // objects with it.
    auto usable = [&](detail::SceneData* s) {
        return s != nullptr && s->loaded && !s->unloading && s != e.dontDestroySceneIfAny();
    };
    if (!usable(from) || !usable(to)) {
        Debug::LogError("Cannot merge scene '" + source.name() + "' into '" + destination.name() +
                        "': both scenes must be loaded (and not the scene of objects kept across loads).");
        return false;
    }
    if (from == to) {
        Debug::LogError("Cannot merge scene '" + source.name() + "' into itself.");
        return false;
    }
    std::function<void(Transform*)> set = [&](Transform* x) {
        x->gameObject()->scene_ = to;
        for (Transform* c : x->children()) set(c);
    };
    // Emptying the source first is what lets UnloadSceneNow remove it below without destroying the
    // moved objects. With A, B in the destination and C, D in the source, the result is A, B, C,
    // D.
    std::vector<Transform*> roots = std::move(from->roots);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly.
    from->roots.clear();
    for (Transform* t : roots) {
        set(t);
        to->roots.push_back(t);
    }
    // Handed over before the unload, so the active scene is never an unloaded one;
    // activeSceneChanged is therefore raised ahead of scenesMerged.
    if (e.activeScene() == from) SetActiveScene(destination);
    // The source is still valid here, so listeners can read its name.
    globals().merged.Invoke(source, destination);
    e.UnloadSceneNow(from);
    globals().unloaded.Invoke(source);
    return true;
}

int SceneManager::AddProvider(SceneProvider provider) {
    int id = globals().nextProvider++;
    globals().providers.emplace(id, std::move(provider));
    return id;
}
// An unknown id does nothing, and 0 is never handed out because ids start at 1.
void SceneManager::RemoveProvider(int id) { globals().providers.erase(id); }
// Negative counts become 0, and both 0 and 1 let a load finish on its first pending call.
void SceneManager::SetLoadFrames(int frames) { globals().loadFrames = frames < 0 ? 0 : frames; }

// These return the shared events themselves, so a listener stays until it is removed or the run
// state is cleared.
Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return globals().loaded; }
Event<Scene>& SceneManager::sceneUnloaded() { return globals().unloaded; }
Event<Scene, Scene>& SceneManager::scenesMerged() { return globals().merged; }
Event<Scene, Scene>& SceneManager::activeSceneChanged() { return globals().activeChanged; }

}  // namespace engine
