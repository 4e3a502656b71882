#pragma once
// The shared mechanism behind MonoSingleton<T> and SerializedSingleton<T>: a manager component
// that other code reaches through T::Instance() instead of a scene reference. Use one of those
// two names as the base; this class exists so that both behave identically from one source.
//
// What a manager class X : public MonoSingleton<X> gets:
//  - X::Instance() finds the first active X in the loaded scenes when none is held (or the held
//    one was destroyed), else creates a temporary "Temp Instance of <type>" object with a warning
//    ("No instance of <type>, a temporary one is created."), and runs Initiate() on the result.
//    A temporary manager has none of the data a scene-built one carries.
//  - Creation handler (OnCreate): the component makes itself the instance and runs Initiate().
//    A temporary instance therefore runs Initiate() twice: once here, once in Instance().
//  - Quit handler (OnApplicationQuit): clears the held instance.
//  - No duplicate removal and no keep-alive across scene loads: a manager lives as long as its
//    scene object, and a later copy simply takes over the slot through its creation handler.
//
// Replacing the handlers: a manager that overrides OnCreate or OnApplicationQuit REPLACES the
// base's handler; do not call the base version from the override unless you want the base's
// behaviour as well. So a manager with its own OnCreate (SystemManager, WeaponSceneManager)
// becomes the instance only when code first reads Instance(), and a manager with its own quit
// handler (DataManager saves there) keeps its instance through quit.
//
// X must declare its dotted name with ENGINE_TYPE_NAME; the log texts print it. Main thread only;
// no lock is taken.

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

template <class T>
class ManagerSingleton : public engine::Component {
public:
    // The manager, resolved first when none is held. Never null: a failed creation logs
    // "Problem during the creation of <type>" and raises engine::NullReferenceError.
    static T& Instance();

protected:
    // Runs whenever Instance() had to resolve the manager, and from the base creation handler.
    virtual void Initiate() {}

    void OnCreate() override {
        instance_ = static_cast<T*>(this);
        Initiate();
    }
    void OnApplicationQuit() override { instance_ = nullptr; }

private:
    static T* CreateTemporary(const std::string& typeName);

    // One slot per manager class; missing once its component is destroyed.
    static inline engine::Ref<T> instance_;
};

template <class T>
T& ManagerSingleton<T>::Instance() {
    static_assert(T::StaticTypeName() != engine::Component::StaticTypeName(),
                  "a manager class must declare its name with ENGINE_TYPE_NAME");
    if (!instance_) {
        instance_ = engine::FindFirstObjectByType<T>();
        if (!instance_) {
            const std::string typeName(T::StaticTypeName());
            engine::Log::Warning("No instance of " + typeName + ", a temporary one is created.");
            instance_ = CreateTemporary(typeName);
            if (!instance_) {
                engine::Log::Error("Problem during the creation of " + typeName);
            }
        }
        // Dereferencing a missing instance raises NullReferenceError, as the contract says.
        static_cast<ManagerSingleton&>(*instance_).Initiate();
    }
    return *instance_;
}

template <class T>
T* ManagerSingleton<T>::CreateTemporary(const std::string& typeName) {
    engine::GameObject* holder = engine::GameObject::Create("Temp Instance of " + typeName);
    try {
        return holder->AddComponent<T>();
    } catch (...) {
        // The manager could not even be constructed: report why, and leave no empty object.
        engine::LogException(std::current_exception(), holder);
        engine::Object::Destroy(holder);
        return nullptr;
    }
}
