/*
 * Sets up a scene's identity and hands out its roots as a snapshot of raw pointers, while the
 * scene keeps the ownership.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, int handle)
    : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& root : roots_) {
        out.push_back(root.get());
    }
    return out;
}

}  // namespace engine
