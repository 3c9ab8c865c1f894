#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/AsyncOperation.h"

namespace engine {

class GameObject;
class Transform;

enum class LoadSceneMode { Single = 0, Additive = 1 };

namespace detail {
struct SceneData {
    int32_t handle = 0;
    std::string name;
    std::string path;
    int32_t buildIndex = -1;
    bool loaded = false;  // objects of a scene that is still loading stay inactive
    bool unloading = false;
    bool alive = true;  // false once unloaded; the record stays so stale handles read as invalid
    std::vector<Transform*> roots;
};
}  // namespace detail

// A value naming one scene (invalid once it is unloaded).
class Scene {
public:
    Scene() = default;
    explicit Scene(int32_t handle) : handle_(handle) {}

    bool IsValid() const;
    int32_t handle() const { return handle_; }
    std::string name() const;
    std::string path() const;
    int32_t buildIndex() const;
    bool isLoaded() const;
    int32_t rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a.handle_ == b.handle_; }

private:
    int32_t handle_ = 0;
};

// Fills a scene that is being loaded (the asset catalog provides these; tests and code can register
// builders by name). Answers false when it does not know the scene.
using SceneProvider = std::function<bool(std::string_view name, Scene scene)>;

// A scene load in flight; finishes over frames. With allowSceneActivation off it stops at 0.9.
class SceneLoadOperation : public AsyncOperation {
public:
    Scene scene;
    bool failed = false;
    std::string error;
};

class SceneManager {
public:
    static Scene CreateScene(std::string name);
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static int32_t sceneCount();  // loaded scenes, without the one that survives loads
    static Scene GetSceneAt(int32_t index);
    static Scene GetSceneByName(std::string_view name);
    static std::vector<Scene> GetAllScenes();

    // Loads by name through the registered providers. Single unloads every other scene first (objects
    // kept across loads survive). The objects' Awake and OnEnable run when the load completes, after
    // which sceneLoaded is raised.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string name,
                                                              LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    // By the scene's index in the build list; an index the list does not have logs and loads nothing.
    static bool LoadScene(int32_t buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

    // The build list: the scenes of the build by index. A scene loaded under a listed name gets its index
    // as its buildIndex; other scenes keep -1.
    static void SetBuildScenes(std::vector<std::string> names);
    static std::string GetBuildSceneName(int32_t buildIndex);  // "" when the list has no such index
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static void MoveGameObjectToScene(GameObject* go, Scene scene);
    // Moves every root object of the loaded source scene, in order, to the end of the loaded destination
    // scene, raises scenesMerged and unloads the then empty source (sceneUnloaded is raised); no object is
    // destroyed, enabled or disabled. An active source hands the active role to the destination. Refused
    // with an error line, changing nothing, when either scene is not loaded (or is unloading), when both
    // are the same scene, or when either is the scene of objects kept across loads.
    static bool MergeScenes(Scene source, Scene destination);

    static int AddProvider(SceneProvider provider);
    static void RemoveProvider(int id);
    // Frames an asynchronous load takes before it can activate (default 2).
    static void SetLoadFrames(int frames);

    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();
    // Raised by MergeScenes with (source, destination) once the roots moved, before the source unloads.
    static Event<Scene, Scene>& scenesMerged();
    static Event<Scene, Scene>& activeSceneChanged();
};

}  // namespace engine
