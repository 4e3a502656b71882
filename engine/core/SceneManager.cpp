/*
 * Loads and unloads scenes and keeps track of the active one. A direct load runs at once through
 * DoLoad, or joins a queue while busy_ shows that another load or unload is under way;
 * asynchronous requests wait in pending_ until CompleteReadyOperations sees a later frame. DoLoad
 * creates the new scene, tears the others down with DoUnload in Single mode, runs the builder and
 * then tells the listeners. Scenes loaded by index use positions in the build list, so an index
 * must be checked before it reaches RequestLoad. The keep-alive scene is hidden from the lookups
 * and spared by Single loads.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// The manager recognises this scene by its pointer, not by this name, so a build list entry with
// the same name is not mistaken for it.
constexpr const char* kKeepAliveSceneName = "KeptAcrossLoads";
// Teardown callbacks that keep making objects in their own unloading scene get this many rounds.
constexpr int kMaxTeardownPasses = 16;
}  // namespace

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime) {
    // Objects made before the first load (by start functions, or by tests) live here.
    active_ = CreateScene("Untitled", -1);
}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() {
    return Runtime::Current().GetSceneManager();
}

void SceneManager::SetBuildList(std::vector<SceneBuildEntry> entries) {
    buildList_ = std::move(entries);
}

int SceneManager::GetBuildIndex(std::string_view name) const {
    return ResolveName(name);
}

std::string SceneManager::GetBuildName(int buildIndex) const {
    // An index outside the list gives an empty string and logs nothing, unlike CheckIndex.
    return buildIndex >= 0 && buildIndex < static_cast<int>(buildList_.size())
               ? buildList_[buildIndex].name
               : std::string();
}

// Exact, case-sensitive match from the front, so the first of two entries with one name wins. -1
// means no match.
int SceneManager::ResolveName(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool SceneManager::CheckIndex(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list (" +
                   std::to_string(buildList_.size()) + " scenes)");
        return false;
    }
    return true;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const int index = ResolveName(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it is not in the build list");
        return false;
    }
    return RequestLoad(index, mode);
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (!CheckIndex(buildIndex)) {
        return false;
    }
    return RequestLoad(buildIndex, mode);
}

// Returns true when the request must be dropped, so callers can use it as an early exit.
bool SceneManager::RefuseWhileQuitting(const std::string& what) const {
    if (!runtime_.IsQuitting()) {
        return false;
    }
    Log::Warning(what + " was dropped: the application is quitting");
    return true;
}

// The index must already be valid, since it is used on the build list directly. True means
// accepted: the load has either run already or is waiting in the queue.
bool SceneManager::RequestLoad(int buildIndex, LoadSceneMode mode) {
    if (RefuseWhileQuitting("Loading scene '" + buildList_[buildIndex].name + "'")) {
        return false;
    }
    if (busy_ > 0) {
        queuedLoads_.emplace_back(buildIndex, mode);
        return true;
    }
    DoLoad(buildIndex, mode);
    return true;
}

void SceneManager::RunQueuedLoads() {
    // Only the outermost operation drains the queue, one load at a time, in the order asked.
    while (busy_ == 0 && !queuedLoads_.empty() && !runtime_.IsQuitting()) {
        // The pair is copied and erased before the load runs, because DoLoad calls back into this
        // function when it ends. An entry still at the front would be loaded again.
        const auto [buildIndex, mode] = queuedLoads_.front();
        queuedLoads_.erase(queuedLoads_.begin());
        DoLoad(buildIndex, mode);
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
    const int index = ResolveName(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it is not in the build list");
        return nullptr;
    }
    return LoadSceneAsync(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    // The range check has to come first: the message on the right reads the build list entry.
    if (!CheckIndex(buildIndex) ||
        RefuseWhileQuitting("Loading scene '" + buildList_[buildIndex].name + "'")) {
        return nullptr;
    }
    PendingOperation op;
    op.operation = std::make_shared<AsyncOperation>();
    op.buildIndex = buildIndex;
    op.mode = mode;
    op.requestedFrame = runtime_.GetClock().GetFrameCount();
    pending_.push_back(op);
    return op.operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (scene == nullptr) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be unloaded because it is not loaded");
        return nullptr;
    }
    if (RefuseWhileQuitting("Unloading scene '" + std::string(name) + "'")) {
        return nullptr;
    }
    PendingOperation op;
    op.operation = std::make_shared<AsyncOperation>();
    // The scene is remembered by handle, not by pointer or name. If it is gone by the time the
    // operation runs, or was loaded anew, the handle matches nothing and no other scene is
    // unloaded by mistake.
    op.unloadHandle = scene->GetHandle();
    op.requestedFrame = runtime_.GetClock().GetFrameCount();
    pending_.push_back(op);
    return op.operation;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (scene == nullptr || !scene->IsLoaded() || scene == keepAlive_) {
        return false;
    }
    active_ = scene;
    return true;
}

int SceneManager::GetSceneCount() const {
    return static_cast<int>(scenes_.size()) - (keepAlive_ != nullptr ? 1 : 0);
}

// Counts positions with the keep-alive scene left out, matching GetSceneCount. With scenes A,
// keep-alive, B, index 1 gives B and index 2 gives nullptr.
Scene* SceneManager::GetSceneAt(int index) const {
    int i = 0;
    for (const auto& scene : scenes_) {
        if (scene.get() == keepAlive_) {
            continue;
        }
        if (i++ == index) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene.get() != keepAlive_ && scene->GetName() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

void SceneManager::KeepAcrossLoads(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    object->ThrowIfDestroyed();
    if (object->GetParent() != nullptr) {
        Log::Warning("Only root objects can be kept across loads: '" + object->GetNameUnchecked() +
                     "' is not one");
        return;
    }
    if (keepAlive_ == nullptr) {
        // Created on first use, so scene lists hold no keep-alive scene until some object needs
        // one.
        keepAlive_ = CreateScene(kKeepAliveSceneName, -1);
    }
    Scene* from = object->GetScene();
    if (from == keepAlive_) {
        return;
    }
    // Holding the owning pointer here keeps the object alive between leaving its old root list and
    // joining the new one.
    auto owned = object->DetachFromOwner();
    keepAlive_->roots_.push_back(std::move(owned));
    // Each object stores its own scene pointer, so the whole subtree is updated, not just the
    // root.
    object->VisitHierarchy(true, [&](const GameObject& go) {
        const_cast<GameObject&>(go).scene_ = keepAlive_;
        return true;
    });
}

// Both listener kinds draw ids from one counter, so an id is unique across the two lists and
// RemoveListener needs no hint about which one to search.
int SceneManager::AddLoadedListener(LoadedListener listener) {
    loadedListeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

int SceneManager::AddUnloadedListener(UnloadedListener listener) {
    unloadedListeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void SceneManager::RemoveListener(int id) {
    std::erase_if(loadedListeners_, [id](const auto& p) { return p.first == id; });
    std::erase_if(unloadedListeners_, [id](const auto& p) { return p.first == id; });
}

void SceneManager::CompleteReadyOperations(int frame) {
    // Operations queued while completing others wait for a later frame.
    std::vector<PendingOperation> ready;
    std::vector<PendingOperation> later;
    for (auto& op : pending_) {
        (op.requestedFrame < frame ? ready : later).push_back(std::move(op));
    }
    // pending_ is replaced before any operation runs, so requests made by callbacks below land in
    // the live list and not in the batch being walked. A request made in frame 7 is ready from
    // frame 8 on.
    pending_ = std::move(later);
    for (auto& op : ready) {
        if (runtime_.IsQuitting()) {
            break;
        }
        // A non-negative build index marks a load; otherwise the operation is an unload,
        // identified by its handle.
        if (op.buildIndex >= 0) {
            DoLoad(op.buildIndex, op.mode);
        } else {
            auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) {
                return s->GetHandle() == op.unloadHandle;
            });
            if (it != scenes_.end()) {
                // DoUnload does not raise busy_ itself, so it is raised here to hold back loads
                // requested by teardown callbacks and listeners. They run just below, once the
                // scene is gone.
                ++busy_;
                DoUnload(**it);
                --busy_;
                RunQueuedLoads();
            }
        }
        op.operation->Complete();
    }
}

// Scenes are held through unique_ptr, so the returned pointer stays valid when the vector grows or
// other scenes are erased.
Scene* SceneManager::CreateScene(std::string name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex, nextHandle_++));
    return scenes_.back().get();
}

void SceneManager::DoLoad(int buildIndex, LoadSceneMode mode) {
    // Loads asked for from here on (teardown callbacks, the builder, creation callbacks, the
    // listeners) wait for this one to end.
    ++busy_;
    // The new scene exists before the old ones go, so there is always an active scene.
    Scene* scene = CreateScene(buildList_[buildIndex].name, buildIndex);
    if (mode == LoadSceneMode::Single) {
        // Switching first means that unloading the old active scene does not make DoUnload pick a
        // successor or create an empty one. An additive load leaves the active scene as it was.
        active_ = scene;
        // DoUnload erases from scenes_, so the scenes to drop are collected before the first one
        // goes.
        std::vector<Scene*> others;
        for (const auto& s : scenes_) {
            if (s.get() != keepAlive_ && s.get() != scene) {
                others.push_back(s.get());
            }
        }
        for (Scene* other : others) {
            DoUnload(*other);
        }
    }
    {
        // Objects made by the builder wake when this block closes, in creation order, so the
        // loaded listeners below meet a scene that is already awake.
        Runtime::BuildScope build(runtime_);
        Scene* previousTarget = buildTarget_;
        buildTarget_ = scene;
        if (buildList_[buildIndex].build) {
            InvokeGuarded(nullptr, [&] { buildList_[buildIndex].build(*scene); });
        }
        buildTarget_ = previousTarget;
    }
    if (scene->IsLoaded()) {
        // Walks a copy, since a listener may add or remove listeners. One removed during the round
        // is still called in it.
        auto listeners = loadedListeners_;
        for (auto& entry : listeners) {
            InvokeGuarded(nullptr, [&] { entry.second(*scene, mode); });
        }
    }
    // The count must drop first: RunQueuedLoads does nothing while busy_ is above zero.
    --busy_;
    RunQueuedLoads();
}

void SceneManager::DoUnload(Scene& scene) {
    // Objects made by the scene's own OnDisable/OnDestroy callbacks belong to it and go with it,
    // rather than slipping into whichever scene is active.
    Scene* previousTarget = buildTarget_;
    buildTarget_ = &scene;
    for (int pass = 0; !scene.roots_.empty(); ++pass) {
        if (pass == kMaxTeardownPasses) {
            Log::Error("Scene '" + scene.GetName() + "' kept making objects while unloading; " +
                       std::to_string(scene.roots_.size()) + " were left behind");
            break;
        }
        // Destroying roots changes the scene's list, so each round walks a copy. Roots made by
        // callbacks during the round are picked up by the next one.
        auto roots = scene.roots_;
        for (const auto& root : roots) {
            Object::DestroyImmediate(root.get());
        }
    }
    buildTarget_ = previousTarget;
    // Cleared before the listeners run, so they see the scene as unloaded and SetActiveScene
    // refuses it.
    scene.loaded_ = false;
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const auto& s) { return s.get() == &scene; });
    // Ownership is taken out before the erase, which would otherwise free the scene while it is
    // still used below.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    // The first remaining scene other than the keep-alive one takes over. When none remains, the
    // replacement is created only after the listeners have run.
    if (active_ == &scene) {
        active_ = nullptr;
        for (const auto& s : scenes_) {
            if (s.get() != keepAlive_) {
                active_ = s.get();
                break;
            }
        }
    }
    auto listeners = unloadedListeners_;
    for (auto& entry : listeners) {
        InvokeGuarded(nullptr, [&] { entry.second(scene); });
    }
    if (active_ == nullptr) {
        // There is always a scene to put new objects in.
        active_ = CreateScene("Untitled", -1);
    }
    // Whatever the teardown kept making past its rounds moves on rather than being freed unseen.
    for (auto& root : scene.roots_) {
        root->VisitHierarchy(true, [&](const GameObject& go) {
            const_cast<GameObject&>(go).scene_ = active_;
            return true;
        });
        active_->roots_.push_back(std::move(root));
    }
    scene.roots_.clear();
    // The scene is parked here instead of being freed on return, so pointers to it still held by
    // callers can be asked whether it is loaded.
    unloaded_.push_back(std::move(owned));
}

// Destroys the objects of every scene, the keep-alive one included, but leaves the scenes
// themselves in place. Waiting loads and operations are discarded first, without being completed.
void SceneManager::DestroyAll() {
    pending_.clear();
    queuedLoads_.clear();
    // Teardown callbacks may make objects (or the keep-alive scene): walk snapshots, and go round
    // again while anything is left, a bounded number of times.
    for (int pass = 0; pass < kMaxTeardownPasses; ++pass) {
        std::vector<std::shared_ptr<GameObject>> roots;
        for (const auto& scene : scenes_) {
            roots.insert(roots.end(), scene->roots_.begin(), scene->roots_.end());
        }
        if (roots.empty()) {
            return;
        }
        for (const auto& root : roots) {
            Object::DestroyImmediate(root.get());
        }
    }
    Log::Error("Objects kept being made while every scene was torn down; some were left behind");
}

}  // namespace engine
