#include "engine/core/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Scene.h"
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
    for (size_t si = 0; si < systems_.size(); ++si) {
        FrameSystem* system = systems_[si].get();
        InvokeGuarded(nullptr, [&] { system->OnShutdown(); });
    }
    pendingStarts_.clear();
    pendingDestroy_.clear();
    graveyard_.clear();
    systems_.clear();
    systemIndex_.clear();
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
    if (booted_) {
        return;
    }
    booted_ = true;
    for (auto& [name, fn] : startFunctions_) {
        InvokeGuarded(nullptr, fn);
    }
    if (scenes_.GetSceneCountInBuildSettings() > 0) {
        scenes_.LoadScene(0, LoadSceneMode::Single);
    }
}

template <class Fn>
void Runtime::RunPass(Fn&& call) {
    // Components that join during the pass are not run in it.
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c != nullptr) {
            try {
                call(*c);
            } catch (...) {
                LogException(std::current_exception(), c);
            }
        }
    }
}

void Runtime::Step(double realSeconds) {
    if (quit_) {
        return;
    }
    stepping_ = true;
    const int fixedSteps = clock_.BeginFrame(realSeconds);
    for (size_t si = 0; si < systems_.size(); ++si) {
        FrameSystem* system = systems_[si].get();
        InvokeGuarded(nullptr, [&] { system->OnInput(); });
    }
    scenes_.CompleteReadyOperations(clock_.GetFrameCount());
    RunStarts();
    for (int i = 0; i < fixedSteps; ++i) {
        clock_.BeginFixedStep();
        RunPass([](Component& c) { c.OnFixedUpdate(); });
        for (size_t si = 0; si < systems_.size(); ++si) {
            FrameSystem* system = systems_[si].get();
            InvokeGuarded(nullptr, [&] { system->OnFixedStep(); });
        }
        clock_.EndFixedStep();
    }
    RunPass([](Component& c) { c.OnUpdate(); });
    for (size_t si = 0; si < systems_.size(); ++si) {
        FrameSystem* system = systems_[si].get();
        InvokeGuarded(nullptr, [&] { system->OnAdvance(); });
    }
    ProcessDelayedDestroys();
    RunPass([](Component& c) { c.OnLateUpdate(); });
    for (size_t si = 0; si < systems_.size(); ++si) {
        FrameSystem* system = systems_[si].get();
        InvokeGuarded(nullptr, [&] { system->OnRender(); });
    }
    for (size_t si = 0; si < systems_.size(); ++si) {
        FrameSystem* system = systems_[si].get();
        InvokeGuarded(nullptr, [&] { system->OnEndOfFrame(); });
    }
    ProcessDeferredDestroys();
    CompactLive();
    stepping_ = false;
    if (quitRequested_) {
        Quit();
    }
    // Only now, outside every callback, may destroyed objects be freed.
    graveyard_.clear();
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
            try {
                component->OnStart();
            } catch (...) {
                LogException(std::current_exception(), component.get());
            }
            if (component->live_ && !component->IsDestroyed()) {
                AddLive(*component);
            }
        }
    }
}

void Runtime::AddLive(Component& component) {
    if (component.liveSlot_ >= 0 || !component.wantsFrameCalls_) {
        return;
    }
    component.liveSlot_ = static_cast<int>(live_.size());
    live_.push_back(&component);
    ++liveCount_;
}

void Runtime::RemoveLive(Component& component) {
    if (component.liveSlot_ < 0) {
        return;
    }
    live_[component.liveSlot_] = nullptr;
    component.liveSlot_ = -1;
    --liveCount_;
}

void Runtime::CompactLive() {
    if (liveCount_ == static_cast<int>(live_.size())) {
        return;
    }
    size_t out = 0;
    for (Component* c : live_) {
        if (c != nullptr) {
            c->liveSlot_ = static_cast<int>(out);
            live_[out++] = c;
        }
    }
    live_.resize(out);
}

// --- lifecycle ----------------------------------------------------------------------------------

void Runtime::RegisterNewObject(GameObject& object) {
    if (IsBuilding()) {
        waiting_.push_back(std::static_pointer_cast<GameObject>(object.shared_from_this()));
    } else {
        WakeObject(object);
    }
}

void Runtime::WakeObject(GameObject& object) {
    object.awake_ = true;
    // Index loop: a creation callback may add components to this object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        std::shared_ptr<Component> c = object.components_[i];
        if (c->IsDestroyed() || !object.activeInHierarchy_ || object.IsDestroyed()) {
            continue;
        }
        if (!c->created_) {
            CreateComponent(*c);
        } else if (c->enabled_ && !c->live_) {
            EnableComponent(*c);
        }
    }
}

void Runtime::SleepObject(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        std::shared_ptr<Component> c = object.components_[i];
        if (c->live_) {
            DisableComponent(*c);
        }
    }
    if (object.awake_) {
        for (size_t si = 0; si < systems_.size(); ++si) {
            FrameSystem* system = systems_[si].get();
            InvokeGuarded(nullptr, [&] { system->OnObjectDeactivated(object); });
        }
    }
}

void Runtime::NotifyDestroyed(Component& component) {
    for (size_t si = 0; si < systems_.size(); ++si) {
        FrameSystem* system = systems_[si].get();
        InvokeGuarded(nullptr, [&] { system->OnComponentDestroyed(component); });
    }
}

void Runtime::CreateComponent(Component& component) {
    if (component.created_) {
        return;
    }
    component.created_ = true;
    try {
        component.OnCreate();
    } catch (...) {
        LogException(std::current_exception(), &component);
    }
    if (component.enabled_ && !component.IsDestroyed() && component.owner_ != nullptr &&
        component.owner_->activeInHierarchy_) {
        EnableComponent(component);
    }
}

void Runtime::EnableComponent(Component& component) {
    if (component.live_ || component.IsDestroyed()) {
        return;
    }
    component.live_ = true;
    try {
        component.OnEnable();
    } catch (...) {
        LogException(std::current_exception(), &component);
    }
    if (!component.live_ || component.IsDestroyed()) {
        return;
    }
    if (component.started_) {
        AddLive(component);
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
    RemoveLive(component);
    try {
        component.OnDisable();
    } catch (...) {
        LogException(std::current_exception(), &component);
    }
}

// --- destruction
// ----------------------------------------------------------------------------------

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

void Runtime::DestroyGameObject(GameObject& object) {
    if (object.IsDestroyed() || object.destroying_) {
        return;
    }
    std::shared_ptr<GameObject> keep =
        std::static_pointer_cast<GameObject>(object.shared_from_this());
    std::vector<std::shared_ptr<GameObject>> subtree;
    object.VisitHierarchy(true, [&](const GameObject& go) {
        auto& g = const_cast<GameObject&>(go);
        if (!g.destroying_ && !g.IsDestroyed()) {
            g.destroying_ = true;
            subtree.push_back(std::static_pointer_cast<GameObject>(g.shared_from_this()));
        }
        return true;
    });
    // Children go with their parent: every OnDisable first, then every OnDestroy.
    for (auto& go : subtree) {
        SleepObject(*go);
    }
    for (auto& go : subtree) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            std::shared_ptr<Component> c = go->components_[i];
            if (c->created_ && !c->IsDestroyed()) {
                try {
                    c->OnDestroy();
                } catch (...) {
                    LogException(std::current_exception(), c.get());
                }
            }
        }
    }
    for (auto& go : subtree) {
        for (auto& c : go->components_) {
            RemoveLive(*c);
            c->live_ = false;
            c->MarkDestroyed();
            NotifyDestroyed(*c);
        }
        go->MarkDestroyed();
    }
    Bury(object.DetachFromOwner());
    for (auto& go : subtree) {
        go->scene_ = nullptr;
    }
    Bury(std::move(keep));
}

void Runtime::DestroyComponent(Component& component) {
    if (component.IsDestroyed()) {
        return;
    }
    GameObject* owner = component.owner_;
    if (owner != nullptr && owner->transform_ == &component && !owner->destroying_) {
        Log::Error("Cannot destroy the Transform of '" + owner->GetNameUnchecked() +
                   "'; destroy the object instead");
        return;
    }
    auto keep = std::static_pointer_cast<Component>(component.shared_from_this());
    DisableComponent(component);
    if (component.created_) {
        try {
            component.OnDestroy();
        } catch (...) {
            LogException(std::current_exception(), &component);
        }
    }
    RemoveLive(component);
    component.MarkDestroyed();
    NotifyDestroyed(component);
    if (owner != nullptr) {
        auto& list = owner->components_;
        auto it = std::find(list.begin(), list.end(), keep);
        if (it != list.end()) {
            list.erase(it);
        }
    }
    Bury(std::move(keep));
}

// --- application pause and quit
// -------------------------------------------------------------------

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
        if (!c->IsDestroyed()) {
            try {
                fn(*c);
            } catch (...) {
                LogException(std::current_exception(), c.get());
            }
        }
    }
}

void Runtime::SetApplicationPaused(bool paused) {
    if (paused_ == paused || quit_) {
        return;
    }
    paused_ = paused;
    ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
    for (auto& listener : pauseListeners_) {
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
    for (auto& listener : quitListeners_) {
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

// --- templates and build scopes
// ---------------------------------------------------------------------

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
        if (!object->IsDestroyed() && object->activeInHierarchy_ && !object->awake_) {
            WakeObject(*object);
        }
    }
}

}  // namespace engine
