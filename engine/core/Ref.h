#pragma once
// engine::Ref<T>: the weak handle that everything but the owner holds. It tests as missing once its
// target is destroyed, yet remembers whether it was ever assigned (the plain reference test that
// some game code relies on). Using a missing Ref raises NullReferenceError.
//
// Reading a Ref (Get, the tests, ->) locks nothing and changes no reference count: it reads the
// ownership record's count and the target's destroyed flag. That is sound on the main thread, where
// objects are destroyed and let go of; elsewhere only Lock() keeps the target from being freed
// meanwhile, as the engine's objects are main-thread only.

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
    Ref(const std::shared_ptr<T>& target)
        : target_(target.get()), ptr_(target), assigned_(target != nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other)
        : target_(other.ptr_.expired() ? nullptr : other.target_),
          ptr_(other.ptr_),
          assigned_(other.assigned_) {}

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
        // The count is read before the target: while it is above zero the target is in memory.
        return target_ != nullptr && !ptr_.expired() &&
                       !static_cast<const Object*>(target_)->IsDestroyed()
                   ? target_
                   : nullptr;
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
        target_ = nullptr;
        ptr_.reset();
        assigned_ = false;
    }

    // Same target (a freed one included, by its ownership record); two empty handles are equal.
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.target_ == b.target_ && !a.ptr_.owner_before(b.ptr_) &&
               !b.ptr_.owner_before(a.ptr_);
    }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <class U>
    friend class Ref;

    void Assign(T* target) {
        if (target == nullptr) {
            Reset();
            return;
        }
        // Aliasing constructor: shares ownership with the object's control block, points at T.
        std::shared_ptr<Object> owner = static_cast<Object*>(target)->weak_from_this().lock();
        if (owner) {
            ptr_ = std::shared_ptr<T>(owner, target);
            target_ = target;
        } else {
            // Not (or no longer) in shared ownership: reads as missing, like a freed one.
            ptr_.reset();
            target_ = nullptr;
        }
        assigned_ = true;
    }

    // Valid to read only while ptr_ has not expired.
    T* target_ = nullptr;
    std::weak_ptr<T> ptr_;
    bool assigned_ = false;
};

}  // namespace engine
