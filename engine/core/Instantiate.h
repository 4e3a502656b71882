#pragma once
// Copies of templates and of live objects. The copy's whole hierarchy is built before any of its
// creation callbacks run, then it wakes; the root is named after the original + "(Clone)".

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Template;
class Transform;

// Keeps the template's local pose, relative to the parent when one is given.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
// Places the copy at a world position and rotation.
GameObject* Instantiate(const Template& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);
// Copies a live object with its children; a component that cannot be copied is left out with an
// error naming it.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);

}  // namespace engine
