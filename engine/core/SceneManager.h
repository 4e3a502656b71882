#pragma once
// The build list of scene builders and the loaded scenes. Loads are single (every other scene's
// objects are destroyed, except those kept across loads) or additive, and synchronous or
// asynchronous; an asynchronous one completes at the scene-operation step of a later frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;
class Runtime;

enum class LoadSceneMode { Single, Additive };

// One entry of the build list: a name and the code that creates the scene's objects.
struct SceneBuildEntry {
    std::string name;
    std::function<void(Scene&)> build;
};

class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    // The scene manager of the current runtime.
    static SceneManager& Get();

    // Replaces the build list; index i of the vector is build index i.
    void SetBuildList(std::vector<SceneBuildEntry> entries);
    int GetSceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    // Build index of a name in the build list, -1 when absent.
    int GetBuildIndex(std::string_view name) const;
    // Name at a build index, empty when out of range.
    std::string GetBuildName(int buildIndex) const;

    // Loads now. An unknown name or index logs an error, changes nothing and returns false. Asked
    // for while a scene is loading or unloading (from a scene builder or a teardown callback), the
    // load is queued and runs as soon as the current operation ends, before this call's caller
    // regains the frame. Asked for while the application quits, it is dropped with a warning.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Queues a load for a later frame; nullptr (with an error logged) when the scene is unknown.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Queues the unload of a loaded scene; nullptr (with an error logged) when none has the name.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    // The scene that new root objects go to.
    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    // Loaded scenes, in load order, without the keep-alive scene.
    int GetSceneCount() const;
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByName(std::string_view name) const;
    // Every scene whose objects take part in finds and frames, keep-alive scene included.
    const std::vector<std::unique_ptr<Scene>>& GetLoadedScenes() const { return scenes_; }

    // Moves a root object (with its children) out of reach of single loads. Non-root objects are
    // refused with a warning.
    void KeepAcrossLoads(GameObject* object);

    using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;
    using UnloadedListener = std::function<void(Scene&)>;
    // Called after a scene's objects are built and woken; returns an id for removal.
    int AddLoadedListener(LoadedListener listener);
    // Called after a scene's objects are destroyed.
    int AddUnloadedListener(UnloadedListener listener);
    void RemoveListener(int id);

    // The runtime's scene-operation step: completes queued operations from earlier frames.
    void CompleteReadyOperations(int frame);
    // Destroys every scene's objects (shutdown).
    void DestroyAll();
    // Frees the scenes unloaded so far; the runtime calls it at the end of each frame, so a Scene*
    // stays readable for the rest of the frame in which its scene was unloaded.
    void ReleaseUnloaded() { unloaded_.clear(); }
    // Scenes held in memory, loaded or unloaded this frame (for diagnostics and tests).
    int GetHeldSceneCount() const { return static_cast<int>(scenes_.size() + unloaded_.size()); }
    // Where Create() puts a new root object: the scene being built, else the active scene.
    Scene* GetTargetScene() const { return buildTarget_ != nullptr ? buildTarget_ : active_; }

private:
    struct PendingOperation {
        std::shared_ptr<AsyncOperation> operation;
        int buildIndex = -1;   // a load when >= 0
        int unloadHandle = 0;  // an unload when != 0
        LoadSceneMode mode = LoadSceneMode::Single;
        int requestedFrame = 0;
    };

    int ResolveName(std::string_view name) const;
    bool CheckIndex(int buildIndex) const;
    // Runs a load at once, or queues it behind the operation under way; false when dropped.
    bool RequestLoad(int buildIndex, LoadSceneMode mode);
    bool RefuseWhileQuitting(const std::string& what) const;
    void DoLoad(int buildIndex, LoadSceneMode mode);
    void DoUnload(Scene& scene);
    void RunQueuedLoads();
    Scene* CreateScene(std::string name, int buildIndex);

    Runtime& runtime_;
    std::vector<SceneBuildEntry> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<Scene>> unloaded_;  // freed at the end of the frame
    int busy_ = 0;                                  // depth of load and unload operations under way
    std::vector<std::pair<int, LoadSceneMode>> queuedLoads_;
    Scene* active_ = nullptr;
    Scene* keepAlive_ = nullptr;
    Scene* buildTarget_ = nullptr;
    int nextHandle_ = 1;
    std::vector<PendingOperation> pending_;
    std::vector<std::pair<int, LoadedListener>> loadedListeners_;
    std::vector<std::pair<int, UnloadedListener>> unloadedListeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
