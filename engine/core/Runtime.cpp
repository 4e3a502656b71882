#include "engine/core/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/Snapshot.h"
#include "engine/core/Transform.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Index
//  - construction and the current runtime
//  - boot, step and the frame passes
//  - lifecycle: wake, sleep, create, enable, disable
//  - destruction: deferred, delayed, immediate; the graveyard
//  - application pause and quit
//  - templates and build scopes
// ---------------------------------------------------------------------------------------------

namespace {
Runtime* current = nullptr;
}

Runtime::Runtime() : scenes_(*this) {
    if (current != nullptr) {
        throw std::logic_error("a runtime already exists; only one may run at a time");
    }
    current = this;
}

Runtime::~Runtime() {
    shuttingDown_ = true;
    scenes_.DestroyAll();
    ProcessDeferredDestroys();
    ForEachSystem(&FrameSystem::OnShutdown);
    pendingStarts_.clear();
    pendingDestroy_.clear();
    joiners_.clear();
    waiting_.clear();
    graveyard_.clear();
    systems_.clear();
    systemSlots_.clear();
    templates_.clear();
    current = nullptr;
}

Runtime& Runtime::Current() {
    if (current == nullptr) {
        throw std::logic_error("no runtime exists");
    }
    return *current;
}

Runtime* Runtime::TryCurrent() {
    return current;
}

// --- boot, step and the frame passes ----------------------------------------------------------

void Runtime::AddStartFunction(std::string name, std::function<void()> fn) {
    startFunctions_.emplace_back(std::move(name), std::move(fn));
}

void Runtime::Boot() {
    Boot(scenes_.GetSceneCountInBuildSettings() > 0 ? 0 : -1);
}

void Runtime::Boot(int firstBuildIndex) {
    if (booted_) {
        return;
    }
    booted_ = true;
    for (auto& [name, fn] : startFunctions_) {
        InvokeGuarded(nullptr, fn);
    }
    if (firstBuildIndex >= 0) {
        scenes_.LoadScene(firstBuildIndex, LoadSceneMode::Single);
    }
}

template <class... Params, class... Args>
void Runtime::ForEachSystem(void (FrameSystem::*hook)(Params...), Args&&... args) {
    // By index: a hook may add a system, which then takes part from this hook on.
    for (size_t i = 0; i < systems_.size(); ++i) {
        FrameSystem* system = systems_[i].get();
        InvokeGuarded(nullptr, [&] { (system->*hook)(args...); });
    }
}

template <class Fn>
void Runtime::RunPass(FrameHook hook, Fn&& call) {
    // A pass runs the components of its hook's list that were listed when it began, in wake
    // order: kIdle tells, kept by List and Unlist while the pass runs. One listed later waits for
    // the next pass, and appended ones lie past `count` anyway. By index: the array may grow.
    FrameList& list = frameLists_[static_cast<int>(hook)];
    passList_ = &list;
    const size_t count = list.entries.size();
    for (size_t i = 0; i < count; ++i) {
        const std::uintptr_t entry = list.entries[i];
        if ((entry & kEntryFlags) == 0) [[likely]] {
            Component* c = reinterpret_cast<Component*>(entry);
            InvokeGuarded(c, [&] { call(*c); });
        }
    }
    passList_ = nullptr;
    // After the pass, an entry runs in the next one exactly when it is listed.
    for (const auto& change : passChanges_) {
        std::uintptr_t& entry = list.entries[change.first];
        entry = (entry & kUnlisted) != 0 ? entry | kIdle : entry & ~kIdle;
    }
    passChanges_.clear();
}

void Runtime::Step(double realSeconds) {
    if (quit_) {
        return;
    }
    stepping_ = true;
    const int fixedSteps = clock_.BeginFrame(realSeconds);
    ForEachSystem(&FrameSystem::OnInput);
    scenes_.CompleteReadyOperations(clock_.GetFrameCount());
    RunStarts();
    for (int i = 0; i < fixedSteps; ++i) {
        clock_.BeginFixedStep();
        RunPass(FrameHook::FixedUpdate, [](Component& c) { c.OnFixedUpdate(); });
        ForEachSystem(&FrameSystem::OnFixedStep);
        clock_.EndFixedStep();
    }
    RunPass(FrameHook::Update, [](Component& c) { c.OnUpdate(); });
    ForEachSystem(&FrameSystem::OnAdvance);
    ProcessDelayedDestroys();
    RunPass(FrameHook::LateUpdate, [](Component& c) { c.OnLateUpdate(); });
    ForEachSystem(&FrameSystem::OnRender);
    ForEachSystem(&FrameSystem::OnEndOfFrame);
    ProcessDeferredDestroys();
    CompactLists();
    stepping_ = false;
    if (quitRequested_) {
        Quit();
    }
    // Only now, outside every callback, may destroyed objects and unloaded scenes be freed.
    graveyard_.clear();
    scenes_.ReleaseUnloaded();
}

void Runtime::RunStarts() {
    // A start may create components whose starts are due before this frame's updates too.
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& component : batch) {
            component->startQueued_ = false;
            if (component->IsDestroyed() || !component->live_ || component->started_) {
                continue;
            }
            component->started_ = true;
            InvokeGuarded(component.get(), [&] { component->OnStart(); });
            if (component->live_ && !component->IsDestroyed()) {
                List(*component);
            }
        }
    }
}

// --- the frame lists ----------------------------------------------------------------------------

bool Runtime::ListedAtPassStart(FrameList& list, std::size_t slot) {
    for (auto it = passChanges_.rbegin(); it != passChanges_.rend(); ++it) {
        if (it->first == slot) {
            return it->second;
        }
    }
    const bool listed = (list.entries[slot] & kUnlisted) == 0;
    passChanges_.emplace_back(slot, listed);
    return listed;
}

void Runtime::List(Component& component) {
    if (component.frameHooks_ == 0 || component.listed_) {
        return;
    }
    component.listed_ = true;
    ++liveCount_;
    for (int hook = 0; hook < kFrameHookCount; ++hook) {
        if ((component.frameHooks_ & FrameHookBit(static_cast<FrameHook>(hook))) == 0) {
            continue;
        }
        FrameList& list = frameLists_[hook];
        int& slot = component.frameSlots_[hook];
        if (slot < 0) {
            slot = static_cast<int>(list.entries.size());
            list.entries.push_back(reinterpret_cast<std::uintptr_t>(&component) | kHole);
        }
        // During this list's pass it runs in it only if it was listed when the pass began (a
        // quick disable and re-enable keeps its turn); otherwise from the next pass on.
        const auto index = static_cast<std::size_t>(slot);
        const bool runs = passList_ != &list || ListedAtPassStart(list, index);
        std::uintptr_t& entry = list.entries[index];
        entry &= ~(kUnlisted | kIdle);
        if (!runs) {
            entry |= kIdle;
        }
        ++list.listed;
    }
}

void Runtime::Unlist(Component& component) {
    if (!component.listed_) {
        return;
    }
    component.listed_ = false;
    --liveCount_;
    for (int hook = 0; hook < kFrameHookCount; ++hook) {
        const int slot = component.frameSlots_[hook];
        if (slot < 0) {
            continue;
        }
        FrameList& list = frameLists_[hook];
        const auto index = static_cast<std::size_t>(slot);
        if (passList_ == &list) {
            ListedAtPassStart(list, index);
        }
        list.entries[index] |= kUnlisted | kIdle;
        --list.listed;
    }
}

void Runtime::DropFromList(Component& component) {
    Unlist(component);
    for (int hook = 0; hook < kFrameHookCount; ++hook) {
        int& slot = component.frameSlots_[hook];
        if (slot >= 0) {
            frameLists_[hook].entries[slot] = kHole;  // its pass marks, if any, are harmless there
            slot = -1;
        }
    }
}

void Runtime::CompactLists() {
    for (int hook = 0; hook < kFrameHookCount; ++hook) {
        std::vector<std::uintptr_t>& entries = frameLists_[hook].entries;
        if (frameLists_[hook].listed == static_cast<int>(entries.size())) {
            continue;
        }
        size_t out = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::uintptr_t entry = entries[i];
            Component* c = EntryComponent(entry);
            if (c == nullptr) {
                continue;
            }
            if ((entry & kUnlisted) == 0) {
                c->frameSlots_[hook] = static_cast<int>(out);
                entries[out++] = reinterpret_cast<std::uintptr_t>(c);
            } else {
                c->frameSlots_[hook] = -1;  // a tombstone: re-enabled later, it goes to the end
            }
        }
        entries.resize(out);
    }
}

// --- lifecycle ----------------------------------------------------------------------------------

void Runtime::RegisterNewObject(GameObject& object) {
    if (IsBuilding()) {
        WaitForBuild(object);
    } else {
        WakeObject(object);
    }
}

void Runtime::WaitForBuild(GameObject& object) {
    waiting_.push_back(std::static_pointer_cast<GameObject>(object.shared_from_this()));
}

void Runtime::WakeObject(GameObject& object) {
    object.awake_ = true;
    // A snapshot: a callback may add, remove or destroy components. One added meanwhile to this
    // awake, active object is created by AddComponent itself.
    const Snapshot<Component> components(object.components_);
    for (Component* c : components) {
        if (object.IsDestroyed() || !object.activeInHierarchy_) {
            return;  // a callback switched it off again (or destroyed it)
        }
        if (c->IsDestroyed() || c->owner_ != &object) {
            continue;
        }
        if (!c->created_) {
            CreateComponent(*c);
        } else if (c->enabled_) {
            EnableComponent(*c);
        }
    }
}

void Runtime::SleepObject(GameObject& object) {
    const Snapshot<Component> components(object.components_);
    for (Component* c : components) {
        if (object.activeInHierarchy_) {
            // Switched on again from an OnDisable: the nested wake re-enabled those already
            // disabled, and the rest are still live, as they should be.
            return;
        }
        if (!c->IsDestroyed() && c->owner_ == &object) {
            DisableComponent(*c);
        }
    }
    // Destroyed meanwhile (by one of its OnDisable calls), the systems have heard of it already.
    if (object.awake_ && !object.activeInHierarchy_ && !object.IsDestroyed()) {
        ForEachSystem(&FrameSystem::OnObjectDeactivated, object);
    }
}

void Runtime::NotifyDestroyed(Component& component) {
    ForEachSystem(&FrameSystem::OnComponentDestroyed, component);
}

void Runtime::CreateComponent(Component& component) {
    if (component.created_ || component.destroyStarted_) {
        return;
    }
    component.created_ = true;
    InvokeGuarded(&component, [&] { component.OnCreate(); });
    if (component.enabled_ && !component.IsDestroyed() && component.owner_ != nullptr &&
        component.owner_->activeInHierarchy_) {
        EnableComponent(component);
    }
}

void Runtime::EnableComponent(Component& component) {
    if (component.live_ || component.IsDestroyed() || component.destroyStarted_ ||
        !component.created_) {
        return;
    }
    component.live_ = true;
    InvokeGuarded(&component, [&] { component.OnEnable(); });
    if (!component.live_ || component.IsDestroyed()) {
        return;
    }
    if (component.started_) {
        List(component);
    } else if (!component.startQueued_) {
        component.startQueued_ = true;
        pendingStarts_.push_back(std::static_pointer_cast<Component>(component.shared_from_this()));
    }
}

void Runtime::DisableComponent(Component& component) {
    if (!component.live_) {
        return;
    }
    component.live_ = false;
    Unlist(component);
    InvokeGuarded(&component, [&] { component.OnDisable(); });
}

// --- destruction
// ----------------------------------------------------------------------------------
//
// Destroying an object takes its whole subtree, in phases that each walk a stable list:
//  1 mark: the object is Committed, every descendant Doomed;
//  2 sleep: every marked object still in the destruction goes inactive (OnDisable);
//  3 destroy: each one still marked becomes Committed and its created components get OnDestroy;
//  4 joiners: objects that moved under a marked one meanwhile are marked and go through 2 and 3;
//  5 finish: the committed ones are flagged destroyed, taken out of every list and buried.
// A Doomed object that moves out of the subtree before phase 3 reaches it is spared (a pooled copy
// given back from an OnDisable lives on). Callbacks run at most once: OnDestroy is guarded by the
// component's own flag, and a destroy asked for an object or component already inside a
// destruction is deferred to the end of the frame (where it is a no-op if it has gone by then).

void Runtime::QueueDestroy(Object& object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        delayedDestroy_.push_back({object.weak_from_this(), clock_.GetTime() + delaySeconds});
    } else {
        pendingDestroy_.push_back(object.shared_from_this());
    }
}

void Runtime::ProcessDelayedDestroys() {
    const double now = clock_.GetTime();
    for (size_t i = 0; i < delayedDestroy_.size();) {
        if (delayedDestroy_[i].due <= now) {
            if (auto object = delayedDestroy_[i].object.lock()) {
                pendingDestroy_.push_back(std::move(object));
            }
            delayedDestroy_.erase(delayedDestroy_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void Runtime::ProcessDeferredDestroys() {
    // Repeats until nothing is pending: a Destroy made from an OnDestroy here still takes effect in
    // this frame.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& object : batch) {
            Object::DestroyImmediate(object.get());
            graveyard_.push_back(std::move(object));
        }
    }
}

void Runtime::Bury(std::shared_ptr<Object> object) {
    if (object) {
        graveyard_.push_back(std::move(object));
    }
}

void Runtime::MarkForTeardown(GameObject& root, GameObject::Teardown state, ObjectList& out) {
    // Pre-order, so parents go inactive before their children, as a deactivation does.
    if (root.IsDestroyed() || root.teardown_ != GameObject::Teardown::None) {
        return;
    }
    root.teardown_ = state;
    out.push_back(std::static_pointer_cast<GameObject>(root.shared_from_this()));
    for (const auto& child : root.children_) {
        MarkForTeardown(*child, GameObject::Teardown::Doomed, out);
    }
}

bool Runtime::NoteReparented(GameObject& object, GameObject* oldParent, GameObject* newParent) {
    using Teardown = GameObject::Teardown;
    const auto doomed = [](const GameObject* go) {
        return go != nullptr && go->teardown_ != Teardown::None;
    };
    if (object.teardown_ == Teardown::Doomed && doomed(oldParent) && !doomed(newParent)) {
        // Moved out before its OnDestroy phase: it lives, with whatever it still carries.
        struct Spare {
            static void Run(GameObject& go) {
                if (go.teardown_ != Teardown::Doomed) {
                    return;
                }
                go.teardown_ = Teardown::None;
                for (const auto& child : go.children_) {
                    Run(*child);
                }
            }
        };
        Spare::Run(object);
        return true;
    }
    if (object.teardown_ == Teardown::None && doomed(newParent)) {
        MarkForTeardown(object, Teardown::Doomed, joiners_);
    }
    return false;
}

void Runtime::Reconcile(GameObject& root) {
    // The destruction put its objects to sleep one by one, setting each flag directly, so a spared
    // subtree may hold awake objects under sleeping ones; a change made from a callback here would
    // then stop at a parent whose own state did not change. Every object is therefore visited, in
    // order, against its parent as it is at that moment.
    std::vector<GameObject*> nodes;
    struct Collect {
        static void Run(GameObject& go, std::vector<GameObject*>& out) {
            out.push_back(&go);
            for (const auto& child : go.children_) {
                Run(*child, out);
            }
        }
    };
    Collect::Run(root, nodes);
    for (GameObject* go : nodes) {
        if (!go->IsDestroyed()) {
            go->UpdateActiveInHierarchy(go->parent_ == nullptr || go->parent_->activeInHierarchy_);
        }
    }
}

void Runtime::RunTeardownCallbacks(ObjectList& batch, ObjectList& committed) {
    using Teardown = GameObject::Teardown;
    for (auto& go : batch) {
        // Even when already inactive: a deactivation under way further up the stack may not have
        // reached all of its components yet.
        if (go->teardown_ != Teardown::None && !go->IsDestroyed()) {
            go->activeInHierarchy_ = false;
            go->TellWatcher();
            SleepObject(*go);
        }
    }
    for (auto& go : batch) {
        if (go->IsDestroyed() || go->teardown_ == Teardown::None ||
            (go->teardown_ == Teardown::Committed && go->teardownCalled_)) {
            continue;  // spared, or already through this phase in another batch
        }
        go->teardown_ = Teardown::Committed;
        go->teardownCalled_ = true;
        committed.push_back(go);
        const Snapshot<Component> components(go->components_);
        for (Component* c : components) {
            if (c->created_ && !c->destroyStarted_ && !c->IsDestroyed() && c->owner_ == go.get()) {
                c->destroyStarted_ = true;
                InvokeGuarded(c, [&] { c->OnDestroy(); });
            }
        }
    }
}

Runtime::ObjectList Runtime::TakeJoiners(const ObjectList& committed) {
    ObjectList next = std::move(joiners_);
    joiners_.clear();
    if (next.empty()) {
        // Nothing joined through a reparent; anything else still hanging under a committed
        // object (it should not happen) is taken along rather than freed with its parent.
        for (const auto& go : committed) {
            for (const auto& child : go->children_) {
                MarkForTeardown(*child, GameObject::Teardown::Doomed, next);
            }
        }
    }
    return next;
}

void Runtime::FinishTeardown(ObjectList& committed) {
    // No callback runs from here until the systems hear of it: every flag first, then the lists.
    for (auto& go : committed) {
        go->MarkDestroyed();
        for (const auto& c : go->components_) {
            c->destroyStarted_ = true;
            c->live_ = false;
            DropFromList(*c);
            c->MarkDestroyed();
        }
    }
    for (auto& go : committed) {
        go->DetachFromOwner();
        // Children still listed here are committed too (by this or an enclosing destruction, which
        // holds them); none of them may keep pointing at this object.
        for (const auto& child : go->children_) {
            child->parent_ = nullptr;
        }
        go->children_.clear();
        go->scene_ = nullptr;
    }
    for (auto& go : committed) {
        for (const auto& c : go->components_) {
            NotifyDestroyed(*c);
            c->owner_ = nullptr;
        }
        Bury(std::move(go));
    }
}

void Runtime::DestroyGameObject(GameObject& object) {
    using Teardown = GameObject::Teardown;
    if (object.IsDestroyed()) {
        return;
    }
    if (object.teardown_ != Teardown::None) {
        if (object.teardown_ == Teardown::Doomed) {
            QueueDestroy(object, 0.0f);  // it still goes if it moves out of that destruction
        }
        return;
    }
    // Sized for a typical pooled copy or template, so the lists grow rarely.
    ObjectList batch;
    batch.reserve(16);
    MarkForTeardown(object, Teardown::Committed, batch);
    ObjectList committed;
    committed.reserve(batch.size());
    while (!batch.empty()) {
        RunTeardownCallbacks(batch, committed);
        batch = TakeJoiners(committed);
    }
    FinishTeardown(committed);
}

void Runtime::DestroyComponent(Component& component) {
    if (component.IsDestroyed() || component.destroyStarted_) {
        return;
    }
    GameObject* owner = component.owner_;
    if (owner != nullptr && owner->teardown_ != GameObject::Teardown::None) {
        QueueDestroy(component, 0.0f);  // it goes with its object, or at the end of the frame
        return;
    }
    if (owner != nullptr && owner->transform_ == &component) {
        Log::Error("Cannot destroy the Transform of '" + owner->GetNameUnchecked() +
                   "'; destroy the object instead");
        return;
    }
    auto keep = std::static_pointer_cast<Component>(component.shared_from_this());
    component.destroyStarted_ = true;
    DisableComponent(component);
    if (component.created_) {
        InvokeGuarded(&component, [&] { component.OnDestroy(); });
    }
    if (component.IsDestroyed()) {
        return;  // its object went meanwhile, and took it along
    }
    component.live_ = false;
    DropFromList(component);
    component.MarkDestroyed();
    NotifyDestroyed(component);
    if (component.owner_ != nullptr) {
        auto& list = component.owner_->components_;
        auto it = std::find(list.begin(), list.end(), keep);
        if (it != list.end()) {
            list.erase(it);
        }
        component.owner_ = nullptr;
    }
    Bury(std::move(keep));
}

// --- application pause and quit -------------------------------------------------------------

void Runtime::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    std::vector<std::shared_ptr<Component>> targets;
    for (const auto& scene : scenes_.GetLoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            root->VisitHierarchy(false, [&](const GameObject& go) {
                for (const auto& c : go.components_) {
                    if (c->live_) {
                        targets.push_back(c);
                    }
                }
                return true;
            });
        }
    }
    for (auto& c : targets) {
        if (!c->IsDestroyed() && c->live_) {
            InvokeGuarded(c.get(), [&] { fn(*c); });
        }
    }
}

void Runtime::SetApplicationPaused(bool paused) {
    if (paused_ == paused || quit_) {
        return;
    }
    paused_ = paused;
    ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
    for (size_t i = 0; i < pauseListeners_.size(); ++i) {
        auto listener = pauseListeners_[i];  // a listener may add another
        InvokeGuarded(nullptr, [&] { listener(paused); });
    }
    if (paused) {
        PreferenceStore::Save();
    }
}

void Runtime::Quit() {
    if (quit_) {
        return;
    }
    quit_ = true;
    quitRequested_ = true;
    ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
    for (size_t i = 0; i < quitListeners_.size(); ++i) {
        auto listener = quitListeners_[i];  // a listener may add another
        InvokeGuarded(nullptr, listener);
    }
    PreferenceStore::Save();
    scenes_.DestroyAll();
    ProcessDeferredDestroys();
}

void Runtime::AddPauseListener(std::function<void(bool)> listener) {
    pauseListeners_.push_back(std::move(listener));
}

void Runtime::AddQuitListener(std::function<void()> listener) {
    quitListeners_.push_back(std::move(listener));
}

// --- templates and build scopes --------------------------------------------------------------

Template* Runtime::RegisterTemplate(std::string name, Template::Builder builder) {
    if (name.empty()) {
        throw ArgumentError("a template needs a name");
    }
    if (!builder) {
        throw ArgumentError("template '" + name + "' needs a builder");
    }
    auto tmpl = std::make_shared<Template>(name, std::move(builder));
    Template* raw = tmpl.get();
    templates_[std::move(name)] = std::move(tmpl);
    return raw;
}

Template* Runtime::FindTemplate(std::string_view name) const {
    auto it = templates_.find(std::string(name));
    return it == templates_.end() ? nullptr : it->second.get();
}

Runtime::BuildScope::BuildScope(Runtime& runtime) : runtime_(runtime) {
    ++runtime_.buildDepth_;
}

Runtime::BuildScope::~BuildScope() {
    if (--runtime_.buildDepth_ == 0) {
        runtime_.EndBuild();
    }
}

void Runtime::EndBuild() {
    // Waking may build more (an OnCreate that instantiates); those wake inside their own scope.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& object : waiting) {
        if (!object->IsDestroyed() && object->activeInHierarchy_ && !object->awake_ &&
            object->teardown_ == GameObject::Teardown::None) {
            WakeObject(*object);
        }
    }
}

}  // namespace engine
