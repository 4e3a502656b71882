#pragma once
// The object pool: per-kind pools of inactive copies that are handed out and given back instead of
// being created and destroyed during play. One manager per run (the locked singleton base); it
// keeps itself and its pools across scene loads.
//
// Index: creation and table; spawning; giving back; pools and counts; internals.
//
// Shape. Each pool has a holder: an inactive object without components named after the kind
// ("Duck"), a child of the manager at local zero. Free copies sit under it, so they are never
// active in the hierarchy. A copy is named as the engine names a copy, "<template>(Clone)".
// A copy counts as free when it is not active in the hierarchy (which includes an in-use copy
// whose parent was deactivated); the copies tell the pool when that changes, so spawns and
// recycles cost the same however many copies are in use. Positions given without a parent are
// meant as world positions: the manager is expected at the world origin, unrotated and unscaled.
// A free copy spawned without a parent stays in the scene the manager is kept in; a copy made on
// demand without one starts in the active scene, and goes with it unless it is given back first.
//
// Errors:
//  - engine::NullReferenceError: no table; a kind without a row in the table (raised by the
//    table's lookup); a row without a template ("PrefabManager-<kind> do not has Prefab reference
//    in the 'prefabsData' list").
//  - std::out_of_range: a pool that is exhausted and may not grow ("PrefabManager-You are not
//    allowning to auto-scale the pool of <kind> ..."); and, with "PrefabManager-no pool of <kind>
//    has been made", RecycleAll(kind), GetPooledObjects and GetPoolData of a kind without a pool.
//  - engine::ArgumentError: a null object, a NaN delay or a negative count;
//    engine::MissingReferenceError: an object that was destroyed.
//
// Delayed recycles run in scaled time on routines hosted by the manager. Each object has its own
// pending one: a new delayed recycle of the same object replaces it, StopDelay stops them all. A
// delayed recycle whose object was destroyed meanwhile does nothing.
//
// Main thread only.

#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routines.h"
#include "framework/pool/FreeCopies.h"
#include "framework/pool/PoolData.h"
#include "framework/pool/PrefabData.h"
#include "framework/pool/PrefabType.h"
#include "framework/singletons/Singleton.h"

namespace Vorn::Prefab::Manager {

class PrefabManager final : public Vorn::Common::Utilities::Singleton<PrefabManager> {
public:
    ENGINE_TYPE_NAME("Vorn.Prefab.Manager.PrefabManager")

    using GameObject = engine::GameObject;
    using PrefabType = API::PrefabType;

    // --- creation and table ----------------------------------------------------------------------

    // The table comes with the manager, as a scene's data would; it must be set before the manager
    // is created (its creation makes the up-front pools in mode Awake). A manager without one,
    // such as the "(Singleton)" object the accessor makes, cannot spawn.
    explicit PrefabManager(std::shared_ptr<API::PrefabData> table = nullptr);

    std::shared_ptr<API::PrefabData> prefabData;

    // Makes the up-front pools once: for each table row, last to first, whose template is set and
    // whose initialPoolSize is above 0, that many inactive copies. Pools are therefore ordered in
    // reverse table order. Does nothing when no instance is registered or when already done.
    void CreateStartupPool();

    // --- spawning --------------------------------------------------------------------------------

    // A copy of the kind, active, at the given local pose under `parent`, or at the scene root at
    // that world pose when no parent is given (missing values: no parent, position zero, identity
    // rotation). Takes the first free copy, but only while some free copy still bears the copy
    // name; otherwise grows the pool when the row allows it, else raises std::out_of_range.
    GameObject* Spawn(PrefabType kind);
    GameObject* Spawn(PrefabType kind, engine::Transform* parent);
    GameObject* Spawn(PrefabType kind, const glm::vec3& position);
    GameObject* Spawn(PrefabType kind, const glm::quat& rotation);
    GameObject* Spawn(PrefabType kind, engine::Transform* parent, const glm::vec3& position);
    GameObject* Spawn(PrefabType kind, engine::Transform* parent, const glm::quat& rotation);
    GameObject* Spawn(PrefabType kind, engine::Transform* parent, const glm::vec3& position,
                      const glm::quat& rotation);
    // Any of the seven forms above; gives the spawned object's T component, nullptr if it has none.
    template <class T, class... Args>
    T* Spawn(PrefabType kind, Args&&... args) {
        return Spawn(kind, std::forward<Args>(args)...)->template GetComponent<T>();
    }

    // --- giving back -----------------------------------------------------------------------------

    // Deactivates a pooled copy and puts it under its holder, keeping its local values; recycling
    // a free copy again is harmless. An object no pool knows is destroyed (end of frame) with the
    // warning "Destroying unpooled object with name: <name>".
    void Recycle(GameObject* object);
    // Recycle(object) after `delay` seconds of scaled time (0 or less: at the next advance),
    // replacing the object's own pending delayed recycle. Needs the manager's object active.
    void Recycle(GameObject* object, float delay);
    // Stops every pending delayed recycle; their objects stay as they are.
    void StopDelay();
    // Gives back every copy of the kind, last made first, wherever it is attached.
    void RecycleAll(PrefabType kind);
    // The same for every pool, last created first.
    void RecycleAll();

    // --- pools and counts ------------------------------------------------------------------------

    // The pool's own list (not a copy): every live copy, free or in use, in creation order. Valid
    // until the next call on the manager.
    const std::vector<engine::Ref<GameObject>>& GetPooledObjects(PrefabType kind);
    // The pool record; the reference stays valid while the manager lives.
    const API::PoolData& GetPoolData(PrefabType kind);
    // Adds howMany inactive copies of the kind's template, making the pool if needed.
    void IncrementPool(PrefabType kind, int howMany);
    // Copies in the pool (0 without a pool), active in the hierarchy, and the difference.
    int CountPooled(PrefabType kind);
    int CountActivePooled(PrefabType kind);
    int CountInactivePooled(PrefabType kind);
    // CountPooled summed over every pool.
    int CountAllPooled();
    // Destroys (end of frame) the first min(howMany, count) copies, from the highest of those
    // positions down; the list drops them once they are gone. No pool: nothing.
    void DestroyPooled(PrefabType kind, int howMany);
    // Destroys every copy of the kind and empties its list; no pool: nothing.
    void DestroyAll(PrefabType kind);
    // The same for every pool, last created first.
    void DestroyAll();

protected:
    // Registers (a duplicate destroys its own object), then makes the pools in mode Awake.
    void OnCreate() override;
    // Makes the pools in mode Start.
    void OnStart() override;

private:
    // The holder's world pose as a spawn without a parent needs it, worked out again only when
    // the holder's change count moves (the manager or an ancestor moved).
    struct HolderPose {
        unsigned changeCount = 0;
        bool known = false;
        glm::mat4 world{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };

    struct Pool {
        explicit Pool(PrefabType poolKind) : kind(poolKind), free(data.pooledObjects) {}

        PrefabType kind;
        API::PoolData data;
        // Every change to data.pooledObjects goes through it.
        FreeCopies free;
        HolderPose holderPose;
    };

    API::PrefabData& Table() const;
    // The kind's row with a template set; raises as Spawn does.
    const API::PrefabDetail& SpawnableRow(PrefabType kind) const;
    Pool* FindPool(PrefabType kind);
    Pool& RequirePool(PrefabType kind);
    Pool& MakePool(PrefabType kind);
    void CreatePool(PrefabType kind, int howMany, const engine::Template& original);
    // A free copy's local pose is set, then it is attached to `parent` keeping its local values,
    // or, without a parent, detached to the scene root keeping its world pose.
    static void Place(Pool& pool, engine::Transform& copy, engine::Transform* parent,
                      const glm::vec3& position, const glm::quat& rotation);
    GameObject* MakeCopy(const engine::Template& original, engine::Transform* parent,
                         const glm::vec3& position, const glm::quat& rotation, bool active);
    // Deactivates the copy and attaches it to the holder, keeping its local values.
    static void PutBack(GameObject& copy, API::PoolData& pool);
    engine::Routine RecycleAfter(engine::Ref<GameObject> object, int objectId, float delay);

    bool startupPoolsCreated_ = false;
    // In creation order; a deque so that GetPoolData's references survive new pools.
    std::deque<Pool> pools_;
    // Pending delayed recycles by the object's instance id.
    std::unordered_map<int, engine::RoutineHandle> pendingRecycles_;
};

}  // namespace Vorn::Prefab::Manager
