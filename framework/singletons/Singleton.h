#pragma once
// Vorn::Common::Utilities::Singleton<T>: the object pool's singleton base. Unlike the manager
// bases it resolves under a lock, logs what it found, destroys later duplicates and keeps its
// object across scene loads.
//
//  - Instance() takes a re-entrant lock; when no instance is held (plain reference test) it takes
//    the first active T in the loaded scenes. Two or more active Ts log an error and the first is
//    kept; one logs "Using instance already created"; none creates "(Singleton) <type>".
//  - Creation handler (OnCreate): if an instance is already held, this component's object is
//    destroyed (end of frame). Otherwise it registers through Instance(), keeps its object across
//    scene loads and records InstanceID(). When Instance() itself creates the object, this handler
//    runs inside the held lock and re-enters Instance(); both warnings are logged for that one
//    creation.
//  - Quit and destroy handlers clear the held instance. The destroy handler does so whichever T is
//    destroyed, so destroying a duplicate makes the next Instance() search again.
// All four hooks (OnStart, OnCreate, OnApplicationQuit, OnDestroy) may be overridden; an override
// replaces the base's behaviour unless it calls the base version.
//
// T must declare its dotted name with ENGINE_TYPE_NAME; the log texts print it.

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace Vorn::Common::Utilities {

template <class T>
class Singleton : public engine::Component {
public:
    // The instance, resolved first when none is held. Raises engine::NullReferenceError when the
    // held component was destroyed and no hook has cleared it yet; errors raised while resolving
    // (a throwing constructor) release the lock and pass to the caller.
    static T& Instance();
    // An instance is held: a plain reference test, true for a destroyed one until a hook clears it.
    static bool HasInstance() { return instance_.IsAssigned(); }

    // This component's engine instance id as decimal text; empty until it registers.
    const std::string& InstanceID() const { return instanceId_; }

protected:
    void OnCreate() override;
    void OnApplicationQuit() override { instance_ = nullptr; }
    void OnDestroy() override { instance_ = nullptr; }

private:
    static inline engine::Ref<T> instance_;
    static inline std::recursive_mutex lock_;
    std::string instanceId_;
};

template <class T>
T& Singleton<T>::Instance() {
    static_assert(T::StaticTypeName() != engine::Component::StaticTypeName(),
                  "a singleton class must declare its name with ENGINE_TYPE_NAME");
    std::lock_guard guard(lock_);
    if (!instance_.IsAssigned()) {
        const std::string typeName(T::StaticTypeName());
        const std::vector<T*> found = engine::FindObjectsByType<T>();
        if (found.size() >= 2) {
            instance_ = found.front();
            engine::Log::Error("[Singleton] Something went really wrong " + typeName +
                               " - there should never be more than 1 singleton! Reopenning the "
                               "scene might fix it.");
        } else if (found.size() == 1) {
            instance_ = found.front();
            engine::Log::Warning("[Singleton] " + typeName + " - Using instance already created: " +
                                 found.front()->GetGameObject()->GetName());
        } else {
            // The new component's creation handler re-enters here (same thread, lock re-entrant)
            // and registers it while the object still has the engine's default name.
            engine::GameObject* holder = engine::GameObject::Create();
            instance_ = holder->template AddComponent<T>();
            holder->SetName("(Singleton) " + typeName);
            engine::Log::Warning("[Singleton] An instance of " + typeName +
                                 " is needed in the scene, so '" + holder->GetName() +
                                 "' was created.");
        }
    }
    return *instance_;
}

template <class T>
void Singleton<T>::OnCreate() {
    if (instance_.IsAssigned()) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    Instance();
    engine::SceneManager::Get().KeepAcrossLoads(GetGameObject());
    instanceId_ = std::to_string(GetInstanceID());
}

}  // namespace Vorn::Common::Utilities
