#pragma once
// engine::Ref<T>: the weak handle that everything but the owner holds. It tests as missing once its
// target is destroyed, yet remembers whether it was ever assigned (the plain reference test that
// some game code relies on). Using a missing Ref raises NullReferenceError.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Takes a handle to a live engine object (or nothing for null).
    Ref(T* target) { Assign(target); }
    Ref(const std::shared_ptr<T>& target) : ptr_(target), assigned_(target != nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.Weak()), assigned_(other.IsAssigned()) {}

    Ref& operator=(T* target) {
        Assign(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    // The target, or nullptr when it is missing (never assigned, freed or destroyed).
    T* Get() const {
        T* raw = ptr_.lock().get();
        return raw != nullptr && !static_cast<const Object*>(raw)->IsDestroyed() ? raw : nullptr;
    }
    // True while the target exists and is not destroyed.
    explicit operator bool() const { return Get() != nullptr; }
    bool IsMissing() const { return Get() == nullptr; }
    // The plain reference test: true once assigned, even after the target is destroyed.
    bool IsAssigned() const { return assigned_; }

    // Raises NullReferenceError when the target is missing.
    T* operator->() const { return Require(); }
    T& operator*() const { return *Require(); }
    T* Require() const {
        T* raw = Get();
        if (raw == nullptr) {
            throw NullReferenceError(assigned_ ? "The referenced object has been destroyed"
                                               : "Object reference not set to an instance");
        }
        return raw;
    }

    // Keeps the target in memory for as long as the returned pointer lives (destroyed or not).
    std::shared_ptr<T> Lock() const { return ptr_.lock(); }
    const std::weak_ptr<T>& Weak() const { return ptr_; }

    void Reset() {
        ptr_.reset();
        assigned_ = false;
    }

    friend bool operator==(const Ref& a, const Ref& b) {
        return !a.ptr_.owner_before(b.ptr_) && !b.ptr_.owner_before(a.ptr_) &&
               a.ptr_.lock().get() == b.ptr_.lock().get();
    }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    void Assign(T* target) {
        if (target == nullptr) {
            Reset();
            return;
        }
        // Aliasing constructor: shares ownership with the object's control block, points at T.
        std::shared_ptr<Object> owner = static_cast<Object*>(target)->weak_from_this().lock();
        ptr_ = owner ? std::shared_ptr<T>(owner, target) : std::shared_ptr<T>();
        assigned_ = true;
    }

    std::weak_ptr<T> ptr_;
    bool assigned_ = false;
};

}  // namespace engine
