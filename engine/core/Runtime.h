#pragma once
// The frame loop. One runtime exists at a time (Current()); it owns the clocks, the scenes, the
// resources, the frame systems and the frame lists. Each Step(real seconds) runs:
//  1 clocks advance   2 input   3 scene operations from earlier frames complete
//  4 pending OnStart   5 fixed steps (OnFixedUpdate, then the systems' fixed step)
//  6 OnUpdate   7 systems advance (tasks, routines, tweens, delayed calls), due delayed destroys
//  8 OnLateUpdate   9 render   10 end of frame: systems, then deferred destruction
// Nothing the runtime destroys is freed before the end of the Step that destroyed it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"

namespace engine {

class Component;
class GameObject;
class Object;

class Runtime {
public:
    // Becomes the current runtime; raises std::logic_error when another one exists.
    Runtime();
    // Destroys every object (OnDisable, OnDestroy), then the systems.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Raises std::logic_error when no runtime exists.
    static Runtime& Current();
    static Runtime* TryCurrent();

    Clock& GetClock() { return clock_; }
    SceneManager& GetSceneManager() { return scenes_; }

    // Start functions run once, in registration order, in Boot() before the first scene.
    void AddStartFunction(std::string name, std::function<void()> fn);
    // Runs the start functions, then loads build index 0 when the build list has one.
    void Boot();
    // The same, but loads `firstBuildIndex` instead; a negative one loads no scene.
    void Boot(int firstBuildIndex);
    bool IsBooted() const { return booted_; }

    // One frame of `realSeconds` of wall time.
    void Step(double realSeconds);

    // Adds a frame system (owned); systems are stepped in the order they were added. A system
    // added while the systems are being stepped joins from the next hook on.
    template <class S>
    S* AddSystem(std::unique_ptr<S> system) {
        S* raw = system.get();
        const std::size_t slot = SystemSlot<S>();
        if (systemSlots_.size() <= slot) {
            systemSlots_.resize(slot + 1, nullptr);
        }
        systemSlots_[slot] = raw;
        systems_.push_back(std::move(system));
        return raw;
    }
    // The system of exactly that type, or nullptr. Game code asks this many times a frame (every
    // Input::Get()), so it is an index into a small table, not a hash of the type.
    template <class S>
    S* GetSystem() const {
        const std::size_t slot = SystemSlot<S>();
        return slot < systemSlots_.size() ? static_cast<S*>(systemSlots_[slot]) : nullptr;
    }
    // The system of that type, added on first use (built from the runtime when it takes one).
    template <class S>
    S& GetOrAddSystem() {
        if (S* existing = GetSystem<S>()) {
            return *existing;
        }
        if constexpr (std::is_constructible_v<S, Runtime&>) {
            return *AddSystem(std::make_unique<S>(*this));
        } else {
            return *AddSystem(std::make_unique<S>());
        }
    }

    // Application state.
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return paused_; }
    void RequestQuit() { quitRequested_ = true; }
    bool IsQuitRequested() const { return quitRequested_; }
    // Runs the quit callbacks on every active component, then destroys every object. Once only.
    void Quit();
    bool HasQuit() const { return quit_; }
    int targetFrameRate = -1;
    bool runInBackground = false;

    // Listens to application pause changes (after the components heard it).
    void AddPauseListener(std::function<void(bool)> listener);
    // Listens to quit (after the components' quit callbacks, before objects are destroyed).
    void AddQuitListener(std::function<void()> listener);

    // Templates registered by name (see Resources).
    Template* RegisterTemplate(std::string name, Template::Builder builder);
    Template* FindTemplate(std::string_view name) const;

    // Number of components currently in the frame lists (for diagnostics and tests).
    int GetLiveComponentCount() const { return liveCount_; }
    // Number of components currently in the frame list of one hook: those whose class overrides
    // it (for diagnostics and tests).
    int GetFrameListCount(FrameHook hook) const {
        return frameLists_[static_cast<int>(hook)].listed;
    }

    // While a build scope is open, new objects and components wait; when the outermost scope
    // closes, every waiting object that is active in the hierarchy wakes in creation order.
    class BuildScope {
    public:
        explicit BuildScope(Runtime& runtime);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Runtime& runtime_;
    };
    bool IsBuilding() const { return buildDepth_ > 0; }

    // True from the start of Quit() (or of shutdown) on: scene loads asked for then are dropped.
    bool IsQuitting() const { return quit_ || shuttingDown_; }

private:
    friend class Object;
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Transform;

    // Lifecycle, called by objects and components.
    void RegisterNewObject(GameObject& object);
    void WaitForBuild(GameObject& object);
    void WakeObject(GameObject& object);
    void SleepObject(GameObject& object);
    void CreateComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void DestroyGameObject(GameObject& object);
    void DestroyComponent(Component& component);
    void QueueDestroy(Object& object, float delaySeconds);
    void Bury(std::shared_ptr<Object> object);
    void NotifyDestroyed(Component& component);
    // A reparent under or out of a subtree being destroyed joins or leaves that destruction; true
    // when it left it (the subtree is spared and must be brought to a consistent state).
    bool NoteReparented(GameObject& object, GameObject* oldParent, GameObject* newParent);
    // Brings every object of a spared subtree to the active state its place gives it.
    void Reconcile(GameObject& root);

    // Destruction of one object's subtree, in phases (see Runtime.cpp).
    using ObjectList = std::vector<std::shared_ptr<GameObject>>;
    void MarkForTeardown(GameObject& root, GameObject::Teardown state, ObjectList& out);
    void RunTeardownCallbacks(ObjectList& batch, ObjectList& committed);
    ObjectList TakeJoiners(const ObjectList& committed);
    void FinishTeardown(ObjectList& committed);

    // The frame lists.
    struct FrameList;
    void List(Component& component);
    void Unlist(Component& component);
    void DropFromList(Component& component);
    // During the list's pass: records the entry's state at the pass's start (once) and returns it.
    bool ListedAtPassStart(FrameList& list, std::size_t slot);
    void CompactLists();
    void RunStarts();
    template <class Fn>
    void RunPass(FrameHook hook, Fn&& call);
    // Calls one hook on every system, in order; a system added meanwhile is called too.
    template <class... Params, class... Args>
    void ForEachSystem(void (FrameSystem::*hook)(Params...), Args&&... args);
    void ProcessDelayedDestroys();
    void ProcessDeferredDestroys();
    void ForEachActiveComponent(const std::function<void(Component&)>& fn);
    void EndBuild();

    Clock clock_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<FrameSystem>> systems_;
    // A small number of its own for every system type, handed out on first use, the same for
    // every runtime of the process.
    static std::size_t NextSystemSlot() {
        static std::size_t next = 0;
        return next++;
    }
    template <class S>
    static std::size_t SystemSlot() {
        static const std::size_t slot = NextSystemSlot();
        return slot;
    }
    // The system of each type, by the type's slot (SystemSlot); nullptr where none was added.
    std::vector<FrameSystem*> systemSlots_;
    std::vector<std::pair<std::string, std::function<void()>>> startFunctions_;
    std::unordered_map<std::string, std::shared_ptr<Template>> templates_;

    // One list per frame hook: the started components of active objects whose class overrides
    // that hook, in wake order. A disabled one keeps its entry (a tombstone) until the frame ends;
    // a destroyed one leaves a hole. Each entry is the component's address with its state in the
    // low bits, set so that an entry that runs in the pass under way is the bare address: a pass
    // reads and tests one word per component, as a plain list of pointers would.
    static constexpr std::uintptr_t kIdle = 1;      // does not run in the pass under way
    static constexpr std::uintptr_t kUnlisted = 2;  // disabled (a tombstone), or a hole
    static constexpr std::uintptr_t kEntryFlags = 7;
    static constexpr std::uintptr_t kHole = kIdle | kUnlisted;
    static Component* EntryComponent(std::uintptr_t entry) {
        return reinterpret_cast<Component*>(entry & ~kEntryFlags);
    }
    struct FrameList {
        std::vector<std::uintptr_t> entries;
        int listed = 0;  // entries that are neither tombstones nor holes
    };
    FrameList frameLists_[kFrameHookCount];
    FrameList* passList_ = nullptr;  // the list whose pass is under way
    // The entries of that list listed or unlisted in its pass, with whether each was listed when
    // the pass began (a short list: few components change in one pass).
    std::vector<std::pair<std::size_t, bool>> passChanges_;
    int liveCount_ = 0;  // components in the frame lists
    std::vector<std::shared_ptr<Component>> pendingStarts_;
    std::vector<std::shared_ptr<Object>> pendingDestroy_;
    struct DelayedDestroy {
        std::weak_ptr<Object> object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<std::shared_ptr<Object>> graveyard_;
    ObjectList joiners_;  // objects that moved under a subtree being destroyed
    int buildDepth_ = 0;
    ObjectList waiting_;

    std::vector<std::function<void(bool)>> pauseListeners_;
    std::vector<std::function<void()>> quitListeners_;
    bool booted_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool quit_ = false;
    bool stepping_ = false;
    bool shuttingDown_ = false;
};

}  // namespace engine
