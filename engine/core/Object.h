#pragma once
// Base of everything the engine owns and hands out weak handles to: scene objects, components and
// assets. Objects live in shared ownership so that a running task or tween can keep one in memory
// after it is destroyed; "destroyed" is a state, tested through IsDestroyed() and Ref<T>.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    // A copy is a new object: new instance id, not destroyed, same name.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    static constexpr std::string_view StaticTypeName() { return "Engine.Object"; }
    // Full dotted type name of the most derived class.
    virtual std::string_view TypeName() const { return StaticTypeName(); }

    // Unique for the life of the process; never 0.
    int GetInstanceID() const { return instanceId_; }

    // Name; raises MissingReferenceError once destroyed.
    const std::string& GetName() const;
    void SetName(std::string name);
    // Name without the destroyed check, for logs and diagnostics.
    const std::string& GetNameUnchecked() const { return name_; }
    // The name a log line gives this object as its context (a component's is its object's).
    virtual const std::string& GetLogName() const { return name_; }

    bool IsDestroyed() const { return destroyed_; }
    // Raises MissingReferenceError naming the type when this object has been destroyed. Inline:
    // every engine call on an object makes this test first.
    void ThrowIfDestroyed() const {
        if (destroyed_) [[unlikely]] {
            ThrowDestroyed();
        }
    }

    // Destroys at the end of the current frame, or after delaySeconds of scaled time.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Destroys now, running OnDisable and OnDestroy before returning.
    static void DestroyImmediate(Object* object);

protected:
    // Destroys this object's own state; overridden by GameObject and Component.
    virtual void DestroyNow() { destroyed_ = true; }
    void MarkDestroyed() { destroyed_ = true; }

private:
    [[noreturn]] void ThrowDestroyed() const;

    int instanceId_;
    bool destroyed_ = false;
    std::string name_;
};

// Test for "is this object there": false for null and for destroyed objects.
inline bool IsAlive(const Object* object) {
    return object != nullptr && !object->IsDestroyed();
}

}  // namespace engine
