/*
 * Gives each object its instance id, guards the name behind the destroyed check and routes
 * destruction: Destroy queues the object with the current Runtime, DestroyImmediate calls the
 * virtual DestroyNow at once, and both ignore null or already destroyed objects.
 */
#include "engine/core/Object.h"

#include <atomic>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId++) {}

// The enable_shared_from_this base starts empty, so the copy belongs to no owner until a
// shared_ptr takes it.
Object::Object(const Object& other)
    : std::enable_shared_from_this<Object>(), instanceId_(nextInstanceId++), name_(other.name_) {}

const std::string& Object::GetName() const {
    ThrowIfDestroyed();
    return name_;
}

void Object::SetName(std::string name) {
    ThrowIfDestroyed();
    name_ = std::move(name);
}

void Object::ThrowDestroyed() const {
    throw MissingReferenceError("The object of type '" + std::string(TypeName()) +
                                "' has been destroyed but you are still trying to access it.");
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (object == nullptr || object->destroyed_) {
        return;
    }
    Runtime::Current().QueueDestroy(*object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr || object->destroyed_) {
        return;
    }
    object->DestroyNow();
}

}  // namespace engine
