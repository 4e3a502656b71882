#pragma once
// Shared set-up for the navigation tests: level geometry from box colliders, a surface baked on
// demand, agents, and a loop that steps frames until a condition holds.

#include <cmath>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace navtest {

using engine::BoxCollider;
using engine::GameObject;
using engine::NavMeshAgent;
using engine::NavMeshLink;
using engine::NavMeshSurface;

// An axis-aligned box in world space.
struct Box {
    glm::vec3 centre{0.0f};
    glm::vec3 size{0.0f};
    bool ContainsXZ(const glm::vec3& p) const {
        return std::abs(p.x - centre.x) < size.x * 0.5f && std::abs(p.z - centre.z) < size.z * 0.5f;
    }
};

class NavigationTest : public enginetest::RuntimeTest {
protected:
    GameObject* AddBox(const std::string& name, const Box& box, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(box.centre);
        go->AddComponent<BoxCollider>()->SetSize(box.size);
        return go;
    }
    // A slab 1 m thick whose top is at y = 0, covering [x0, x1] x [z0, z1].
    GameObject* AddFloor(float x0, float x1, float z0, float z1,
                         const std::string& name = "floor") {
        return AddBox(name, FloorBox(x0, x1, z0, z1));
    }
    static Box FloorBox(float x0, float x1, float z0, float z1) {
        return {{(x0 + x1) * 0.5f, -0.5f, (z0 + z1) * 0.5f}, {x1 - x0, 1.0f, z1 - z0}};
    }
    NavMeshSurface* Bake() {
        surface = GameObject::Create("navmesh")->AddComponent<NavMeshSurface>();
        surface->buildOnStart = false;
        surface->Build();
        return surface;
    }
    NavMeshAgent* AddAgent(const glm::vec3& at, const std::string& name = "agent") {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
    static glm::vec3 PositionOf(const NavMeshAgent* agent) {
        return agent->GetTransform()->GetPosition();
    }
    // Steps frames until `done` holds, checking `each` after every frame; false when `seconds`
    // of frames pass first.
    bool RunUntil(const std::function<bool()>& done, double seconds,
                  const std::function<void()>& each = nullptr) {
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            Step();
            if (each) {
                each();
            }
            if (done()) {
                return true;
            }
        }
        return false;
    }

    NavMeshSurface* surface = nullptr;
};

}  // namespace navtest
