#include "engine/core/GameObject.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Snapshot.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string name) {
    SetName(std::move(name));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    Runtime& runtime = Runtime::Current();
    auto object = std::make_shared<GameObject>(std::move(name));
    GameObject* raw = object.get();
    Scene* scene = runtime.GetSceneManager().GetTargetScene();
    raw->scene_ = scene;
    scene->roots_.push_back(std::move(object));
    raw->AddComponent<Transform>();
    runtime.RegisterNewObject(*raw);
    return raw;
}

Component* GameObject::Attach(std::shared_ptr<Component> component) {
    ThrowIfDestroyed();
    if (!component || component->owner_ != nullptr || component->IsDestroyed()) {
        throw ArgumentError("a component can be attached once, to one object");
    }
    Component* raw = component.get();
    raw->owner_ = this;
    if (transform_ == nullptr) {
        transform_ = dynamic_cast<Transform*>(raw);
    }
    components_.push_back(std::move(component));
    if (awake_ && activeInHierarchy_) {
        Runtime::Current().CreateComponent(*raw);
    }
    return raw;
}

Transform* GameObject::GetTransform() const {
    ThrowIfDestroyed();
    return transform_;
}

void GameObject::SetActive(bool active) {
    ThrowIfDestroyed();
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    // An object inside a destruction under way never comes back to life, whatever its callbacks do.
    const bool now = parentActive && activeSelf_ && teardown_ == Teardown::None;
    if (now == activeInHierarchy_ || IsDestroyed()) {
        return;
    }
    activeInHierarchy_ = now;
    TellWatcher();
    Runtime& runtime = Runtime::Current();
    if (now) {
        if (awake_ || !runtime.IsBuilding()) {
            runtime.WakeObject(*this);
        } else {
            // First activation inside a build (even a later one than the build that made it):
            // it wakes with that build, in order.
            runtime.WaitForBuild(*this);
        }
    } else {
        runtime.SleepObject(*this);
    }
    // A callback above may have flipped this object again or destroyed it; the nested call has
    // then brought the children to the right state already.
    if (IsDestroyed() || activeInHierarchy_ != now) {
        return;
    }
    const Snapshot<GameObject> children(children_);
    for (GameObject* child : children) {
        if (!child->IsDestroyed() && child->parent_ == this) {
            child->UpdateActiveInHierarchy(activeInHierarchy_);
        }
    }
}

void GameObject::SetLayer(int layer) {
    ThrowIfDestroyed();
    if (layer < 0 || layer > 31) {
        throw ArgumentError("layer " + std::to_string(layer) + " is outside 0..31");
    }
    if (layer != layer_) {
        layer_ = layer;
        if (transform_ != nullptr) {
            transform_->NotifyLayerChanged();
        }
    }
}

namespace {

std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Does the chain ending at `go` match the path segments (last segment = go)?
bool MatchesChain(const GameObject& go, const std::vector<std::string_view>& parts, bool anchored) {
    const GameObject* current = &go;
    for (size_t i = parts.size(); i-- > 0;) {
        if (current == nullptr || current->GetNameUnchecked() != parts[i]) {
            return false;
        }
        current = current->GetParent();
    }
    return !anchored || current == nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view path) {
    bool anchored = false;
    if (!path.empty() && path.front() == '/') {
        anchored = true;
        path.remove_prefix(1);
    }
    if (path.empty()) {
        return nullptr;
    }
    const auto parts = SplitPath(path);
    GameObject* found = nullptr;
    VisitAllObjects(false, [&](const GameObject& go) {
        if (MatchesChain(go, parts, anchored)) {
            found = const_cast<GameObject*>(&go);
            return false;
        }
        return true;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    VisitAllObjects(false, [&](const GameObject& go) {
        if (go.tag_ == tag) {
            found = const_cast<GameObject*>(&go);
            return false;
        }
        return true;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    VisitAllObjects(false, [&](const GameObject& go) {
        if (go.tag_ == tag) {
            out.push_back(const_cast<GameObject*>(&go));
        }
        return true;
    });
    return out;
}

std::shared_ptr<GameObject> GameObject::DetachFromOwner() {
    std::vector<std::shared_ptr<GameObject>>* list = nullptr;
    if (parent_ != nullptr) {
        list = &parent_->children_;
    } else if (scene_ != nullptr) {
        list = &scene_->roots_;
    }
    std::shared_ptr<GameObject> self;
    if (list != nullptr) {
        // From the back: the object that moves is most often the one attached last (a pooled
        // copy given back and taken again).
        auto it = std::find_if(list->rbegin(), list->rend(),
                               [this](const auto& p) { return p.get() == this; });
        if (it != list->rend()) {
            self = std::move(*it);
            list->erase(std::next(it).base());
        }
    }
    if (!self) {
        // In no list: a child of an object whose destruction finished first, held meanwhile by the
        // destruction it belongs to. Whoever takes it now owns it as well.
        self = std::static_pointer_cast<GameObject>(shared_from_this());
    }
    parent_ = nullptr;
    return self;
}

void GameObject::DestroyNow() {
    Runtime::Current().DestroyGameObject(*this);
}

}  // namespace engine
