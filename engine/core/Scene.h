#pragma once
// A loaded scene: a name, its build index and the root objects it owns.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, int handle);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return name_; }
    // -1 for scenes that are not in the build list (the start-up scene, the keep-alive scene).
    int GetBuildIndex() const { return buildIndex_; }
    // Unique per load, so two loads of one scene can be told apart.
    int GetHandle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    int GetRootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Runtime;

    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = true;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace engine
