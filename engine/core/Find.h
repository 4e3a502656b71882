#pragma once
// Finding components by type across every loaded scene (the keep-alive scene included), in scene
// load order, roots in order, each hierarchy depth first.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

// Visits every object of the loaded scenes; the visitor returns false to stop.
template <class Fn>
void VisitAllObjects(bool includeInactive, Fn&& visit) {
    for (const auto& scene : Runtime::Current().GetSceneManager().GetLoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (!root->VisitHierarchy(includeInactive, visit)) {
                return;
            }
        }
    }
}

// The first component of type T on an object active in the hierarchy, or nullptr.
template <class T>
T* FindFirstObjectByType(bool includeInactive = false) {
    T* found = nullptr;
    VisitAllObjects(includeInactive, [&](const GameObject& go) {
        found = go.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsByType(bool includeInactive = false) {
    std::vector<T*> out;
    VisitAllObjects(includeInactive, [&](const GameObject& go) {
        for (T* t : go.GetComponents<T>()) {
            out.push_back(t);
        }
        return true;
    });
    return out;
}

}  // namespace engine
