#pragma once
// Shared fixture for the pool tests: a fresh runtime with the engine systems, stepped at a fixed
// 60 Hz, a log capture (stderr silenced), a "Duck" and a "Sphere" template, and helpers that build
// a pool table and a manager from it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/setup/EngineSystems.h"
#include "framework/pool/PrefabData.h"
#include "framework/pool/PrefabManager.h"

namespace pooltest {

using Vorn::Prefab::API::PrefabData;
using Vorn::Prefab::API::PrefabDetail;
using Vorn::Prefab::API::PrefabType;
using Vorn::Prefab::API::StartupPoolMode;
using Vorn::Prefab::Manager::PrefabManager;

// What the Duck template carries, so typed spawns have something to find.
class DuckBody : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.DuckBody")
};

// One table row; a null template name leaves the row without a template.
struct Row {
    PrefabType kind;
    const char* templateName;
    int initialPoolSize;
    bool autoScale;
};

class PoolTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    PoolTest() {
        engine::Log::SetStderrEnabled(false);
        engine::InstallEngineSystems();
        engine::Resources::Register(
            "Duck", [](engine::GameObject& root) { root.AddComponent<DuckBody>(); });
        engine::Resources::Register("Sphere", [](engine::GameObject&) {});
    }
    ~PoolTest() override { engine::Log::SetStderrEnabled(true); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(kFrame);
        }
    }
    // Whole frames of 1/60 s.
    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    static std::shared_ptr<PrefabData> Table(std::initializer_list<Row> rows,
                                             StartupPoolMode mode = StartupPoolMode::Awake) {
        auto table = std::make_shared<PrefabData>();
        table->startupPoolMode = mode;
        for (const Row& row : rows) {
            PrefabDetail detail;
            detail.prefabType = row.kind;
            if (row.templateName != nullptr) {
                detail.prefab = engine::Resources::Load(row.templateName);
            }
            detail.initialPoolSize = row.initialPoolSize;
            detail.autoScale = row.autoScale;
            table->prefabsDetail.push_back(detail);
        }
        return table;
    }
    // The manager on its own root object at the world origin, as a scene would place it.
    PrefabManager& MakeManager(std::shared_ptr<PrefabData> table) {
        return *engine::GameObject::Create("PrefabManager")
                    ->AddComponent<PrefabManager>(std::move(table));
    }
    PrefabManager& MakeManager(std::initializer_list<Row> rows,
                               StartupPoolMode mode = StartupPoolMode::Awake) {
        return MakeManager(Table(rows, mode));
    }

    // The pool's list as plain pointers (missing handles as nullptr).
    static std::vector<engine::GameObject*> Copies(PrefabManager& pool, PrefabType kind) {
        std::vector<engine::GameObject*> out;
        for (const auto& copy : pool.GetPooledObjects(kind)) {
            out.push_back(copy.Get());
        }
        return out;
    }
    static std::vector<std::string> ChildNames(const engine::GameObject& object) {
        std::vector<std::string> out;
        for (const auto& child : object.GetChildren()) {
            out.push_back(child->GetName());
        }
        return out;
    }
    // A copy is free when it is not active in the hierarchy; back in its pool when it also sits
    // under the pool's holder.
    static bool IsBack(PrefabManager& pool, PrefabType kind, const engine::GameObject& copy) {
        return !copy.IsActiveInHierarchy() && !copy.IsActiveSelf() &&
               copy.GetTransform()->GetParent() == pool.GetPoolData(kind).poolParent.Get();
    }

    engine::LogCapture log;
    engine::Runtime runtime;
};

}  // namespace pooltest
