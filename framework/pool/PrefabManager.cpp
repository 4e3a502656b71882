// Index: helpers; creation and table; spawning; giving back (delayed recycles); pools and counts.

#include "framework/pool/PrefabManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/tasks/Awaiters.h"

namespace Vorn::Prefab::Manager {

using API::PoolData;
using API::PrefabDetail;
using engine::GameObject;
using engine::Transform;

namespace {

const glm::vec3 kZero{0.0f};
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Turns the caller's pointer into a reference, so that both Recycle overloads fail on null or
// destroyed objects before they touch a pool or a pending recycle.
GameObject& RequireLive(GameObject* object) {
    if (object == nullptr) {
        throw engine::ArgumentError("PrefabManager-Recycle needs an object, not null");
    }
    object->ThrowIfDestroyed();
    return *object;
}

void RequireCount(int howMany) {
    // Zero passes. A negative count must stop here, because DestroyPooled converts it to size_t,
    // where -1 would become the largest value and select the whole list.
    if (howMany < 0) {
        throw engine::ArgumentError("PrefabManager-howMany must not be negative, got " +
                                    std::to_string(howMany));
    }
}

}  // namespace

PrefabManager::PrefabManager(std::shared_ptr<API::PrefabData> table)
    : prefabData(std::move(table)) {}

// --- creation and table ------------------------------------------------------------------------

void PrefabManager::OnCreate() {
    // A duplicate has scheduled its own destruction here and goes on like the first one: its
    // pools go with its object.
    Singleton::OnCreate();
    pools_.clear();
    // The table's mode picks one of two moments, here or OnStart. The table is read in both, so a
    // manager without one raises an error already at creation.
    if (Table().startupPoolMode == API::StartupPoolMode::Awake) {
        CreateStartupPool();
    }
}

void PrefabManager::OnStart() {
    if (Table().startupPoolMode == API::StartupPoolMode::Start) {
        CreateStartupPool();
    }
}

API::PrefabData& PrefabManager::Table() const {
    if (prefabData == nullptr) {
        throw engine::NullReferenceError("PrefabManager-no 'prefabData' table is assigned");
    }
    return *prefabData;
}

void PrefabManager::CreateStartupPool() {
    if (!HasInstance() || startupPoolsCreated_) {
        return;
    }
    // Set before any copy is made, so a second call, even one made while the pools are being
    // filled, does nothing.
    startupPoolsCreated_ = true;
    const std::vector<PrefabDetail>& rows = Table().prefabsDetail;
    // Last row first, which puts the first row's pool at the end of pools_; the loops that walk
    // pools_ backwards then meet the startup pools in table order. Two rows with one kind both add
    // to the same pool.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (row->prefab && row->initialPoolSize > 0) {
            CreatePool(row->prefabType, row->initialPoolSize, *row->prefab);
        }
    }
}

// --- spawning ----------------------------------------------------------------------------------

GameObject* PrefabManager::Spawn(PrefabType kind) {
    return Spawn(kind, nullptr, kZero, kIdentity);
}

GameObject* PrefabManager::Spawn(PrefabType kind, Transform* parent) {
    return Spawn(kind, parent, kZero, kIdentity);
}

GameObject* PrefabManager::Spawn(PrefabType kind, const glm::vec3& position) {
    return Spawn(kind, nullptr, position, kIdentity);
}

GameObject* PrefabManager::Spawn(PrefabType kind, const glm::quat& rotation) {
    return Spawn(kind, nullptr, kZero, rotation);
}

GameObject* PrefabManager::Spawn(PrefabType kind, Transform* parent, const glm::vec3& position) {
    return Spawn(kind, parent, position, kIdentity);
}

GameObject* PrefabManager::Spawn(PrefabType kind, Transform* parent, const glm::quat& rotation) {
    return Spawn(kind, parent, kZero, rotation);
}

GameObject* PrefabManager::Spawn(PrefabType kind, Transform* parent, const glm::vec3& position,
                                 const glm::quat& rotation) {
    // Looked up before the pool, so a kind that cannot spawn raises an error without leaving an
    // empty pool and holder behind.
    const PrefabDetail& row = SpawnableRow(kind);
    Pool* pool = FindPool(kind);
    if (pool == nullptr) {
        pool = &MakePool(kind);
    }
    const engine::Template& original = *row.prefab;
    const bool mayGrow = row.autoScale;
    if (GameObject* copy = pool->free.TakeFirst(original.GetName())) {
        Place(*pool, *copy->GetTransform(), parent, position, rotation);
        // Activated only after Place, so whatever runs on enabling finds the copy in its final
        // position. The activation also reaches the pool's watcher, which clears the free bit once
        // the copy is active in the hierarchy.
        copy->SetActive(true);
        return copy;
    }
    if (mayGrow) {
        GameObject* copy = MakeCopy(original, parent, position, rotation, true);
        // Added after MakeCopy has activated it, so Add reads its real state and does not list it
        // as free.
        pool->free.Add(*copy);
        return copy;
    }
    // Reached when autoScale is off and TakeFirst gave nothing, which includes a pool made just
    // now by this very call and still empty.
    const std::string name = API::ToString(kind);
    throw std::out_of_range("PrefabManager-You are not allowning to auto-scale the pool of " +
                            name +
                            " in the 'prefabsData' list. \nJust tick auto-scale the pool of '" +
                            name + "' in the 'prefabsData' list, it will work fine\n");
}

// Hands out only rows with a template, so callers may dereference row.prefab without a test of
// their own.
const PrefabDetail& PrefabManager::SpawnableRow(PrefabType kind) const {
    // GetPrefabDetails is HasPrefab's test and lookup in one (and raises alike without a row).
    const PrefabDetail* row = Table().GetPrefabDetails(kind);
    if (row == nullptr) {
        throw engine::NullReferenceError("PrefabManager-" + API::ToString(kind) +
                                         " do not has Prefab reference in the 'prefabsData' list");
    }
    return *row;
}

void PrefabManager::Place(Pool& pool, Transform& copy, Transform* parent, const glm::vec3& position,
                          const glm::quat& rotation) {
    Transform* current = copy.GetParent();
    // With a parent given, or with the copy already at the root, position and rotation are simply
    // the local pose under the new parent, and SetParent with false leaves them as set.
    if (parent != nullptr || current == nullptr) {
        copy.SetLocalPosition(position);
        copy.SetLocalRotation(rotation);
        copy.SetParent(parent, false);
        return;
    }
    // The pose is set relative to the current parent (the holder, unless the copy was freed
    // elsewhere), then kept in the world as the copy moves to the root. Worked out from the
    // parent's pose, it gives what SetParent(nullptr, true) would without rebuilding the copy's
    // own matrix; the holder's pose is kept between spawns, as it seldom moves.
    HolderPose here;
    HolderPose* pose = &here;
    // Only the holder's pose is cached across spawns. A copy freed under some other parent uses
    // the local `here`, which is filled for this call and then dropped.
    if (current == pool.data.poolParent.Get()) {
        pose = &pool.holderPose;
    }
    // The change count tells whether the parent has moved since the pose was stored; comparing it
    // avoids rebuilding the matrix on every spawn.
    if (!pose->known || pose->changeCount != current->GetChangeCount()) {
        pose->world = current->LocalToWorldMatrix();
        pose->rotation = current->GetRotation();
        pose->scale = current->GetLossyScale();
        pose->changeCount = current->GetChangeCount();
        pose->known = true;
    }
    // The requested position is relative to the current parent: with a parent at (10, 0, 0),
    // unrotated and unscaled, a request for (1, 2, 3) lands at (11, 2, 3).
    const glm::vec3 worldPosition = glm::vec3(pose->world * glm::vec4(position, 1.0f));
    // SetLocalRotation normalises.
    const glm::quat worldRotation = pose->rotation * rotation;
    // Read before the copy is detached and multiplied per axis: a parent scale of 2 and a local
    // scale of 1 make 2 at the root.
    const glm::vec3 worldScale = pose->scale * copy.GetLocalScale();
    // Detached without keeping the world pose; at the root local and world values are the same, so
    // the values worked out above are then written as local ones.
    copy.SetParent(nullptr, false);
    copy.SetLocalPosition(worldPosition);
    copy.SetLocalRotation(worldRotation);
    if (worldScale != copy.GetLocalScale()) {
        copy.SetLocalScale(worldScale);
    }
}

GameObject* PrefabManager::MakeCopy(const engine::Template& original, Transform* parent,
                                    const glm::vec3& position, const glm::quat& rotation,
                                    bool active) {
    GameObject* copy = engine::Instantiate(original);
    // Kept inactive while it is parented and posed, so the final SetActive is what brings it to
    // life, already in place, or leaves it off for a pool being filled.
    copy->SetActive(false);
    Transform* transform = copy->GetTransform();
    if (parent != nullptr) {
        transform->SetParent(parent, false);
    }
    transform->SetLocalPosition(position);
    transform->SetLocalRotation(rotation);
    copy->SetActive(active);
    return copy;
}

// --- giving back -------------------------------------------------------------------------------

void PrefabManager::Recycle(GameObject* object) {
    GameObject& target = RequireLive(object);
    for (auto pool = pools_.rbegin(); pool != pools_.rend(); ++pool) {
        // Holds checks the object's own watcher and slot, so finding the owner costs one test per
        // pool however many copies each has.
        if (pool->free.Holds(target)) {
            PutBack(target, pool->data);
            return;
        }
    }
    // No pool lists the object, so there is no holder to return it to; it is destroyed, and the
    // warning names it.
    engine::Log::Warning("Destroying unpooled object with name: " + target.GetName(), &target);
    engine::Object::Destroy(&target);
}

void PrefabManager::Recycle(GameObject* object, float delay) {
    GameObject& target = RequireLive(object);
    if (std::isnan(delay)) {
        throw engine::ArgumentError("PrefabManager-a delayed recycle needs a delay, not NaN");
    }
    const int id = target.GetInstanceID();
    // At most one delayed recycle waits per object: a new request stops the earlier one, and its
    // delay counts from now. After a request for 5 seconds, one for 2 seconds gives the object
    // back 2 seconds after the second call.
    if (auto pending = pendingRecycles_.find(id); pending != pendingRecycles_.end()) {
        engine::Routines::Stop(pending->second);
        pendingRecycles_.erase(pending);
    }
    engine::RoutineHandle handle =
        engine::Routines::Start(*this, RecycleAfter(engine::Ref<GameObject>(&target), id, delay));
    // A routine that has already finished inside Start has also run its own erase, so storing its
    // handle now would leave an entry for a recycle that is over.
    if (handle.IsRunning()) {
        pendingRecycles_.emplace(id, std::move(handle));
    }
}

engine::Routine PrefabManager::RecycleAfter(engine::Ref<GameObject> object, int objectId,
                                            float delay) {
    co_await engine::Delay(static_cast<double>(delay));
    // Forget this one first: giving the object back may schedule its next delayed recycle.
    pendingRecycles_.erase(objectId);
    // The Ref does not keep the object alive; if it was destroyed during the wait there is nothing
    // to give back, and Recycle would raise an error for it.
    if (GameObject* target = object.Get()) {
        Recycle(target);
    }
}

void PrefabManager::StopDelay() {
    // Stops the waiting routines only; their objects stay as they are until something else
    // recycles them.
    for (const auto& [id, handle] : pendingRecycles_) {
        engine::Routines::Stop(handle);
    }
    pendingRecycles_.clear();
}

void PrefabManager::RecycleAll(PrefabType kind) {
    // Raises std::out_of_range for a kind without a pool. The overload without a kind passes only
    // kinds taken from pools_.
    Pool& record = RequirePool(kind);
    record.free.Prune();
    PoolData& pool = record.data;
    // By position, re-reading the list: a copy's disable callback may spawn or destroy.
    for (std::size_t i = pool.pooledObjects.size(); i > 0; --i) {
        // A callback may have shortened the list since the last step; positions beyond its new end
        // are skipped. Copies appended meanwhile lie past the starting position and are not
        // visited.
        if (i <= pool.pooledObjects.size()) {
            if (GameObject* copy = pool.pooledObjects[i - 1].Get()) {
                PutBack(*copy, pool);
            }
        }
    }
}

void PrefabManager::RecycleAll() {
    for (auto pool = pools_.rbegin(); pool != pools_.rend(); ++pool) {
        RecycleAll(pool->kind);
    }
}

void PrefabManager::PutBack(GameObject& copy, PoolData& pool) {
    // Switched off before the move, so the copy's own active flag is off too. Place can later put
    // it under an active parent, and it stays inactive until Spawn activates it.
    copy.SetActive(false);
    // Its OnDisable may have destroyed it (the engine keeps it in memory to the frame's end).
    if (!copy.IsDestroyed()) {
        copy.GetTransform()->SetParent(pool.poolParent.Require(), false);
    }
}

// --- pools and counts --------------------------------------------------------------------------

PrefabManager::Pool* PrefabManager::FindPool(PrefabType kind) {
    for (Pool& pool : pools_) {
        if (pool.kind == kind) {
            return &pool;
        }
    }
    return nullptr;
}

PrefabManager::Pool& PrefabManager::RequirePool(PrefabType kind) {
    Pool* pool = FindPool(kind);
    if (pool == nullptr) {
        throw std::out_of_range("PrefabManager-no pool of " + API::ToString(kind) +
                                " has been made");
    }
    return *pool;
}

// Called only after FindPool found nothing, which keeps one pool per kind. The holder bears the
// kind's name and is inactive, so the copies under it count as free.
PrefabManager::Pool& PrefabManager::MakePool(PrefabType kind) {
    GameObject* holder = GameObject::Create(API::ToString(kind));
    holder->SetActive(false);
    Transform* transform = holder->GetTransform();
    transform->SetParent(GetTransform(), false);
    transform->SetLocalPosition(kZero);
    transform->SetLocalRotation(kIdentity);
    Pool& pool = pools_.emplace_back(kind);
    pool.data.poolParent = transform;
    return pool;
}

// Adds to the pool the kind already has, or makes one first, so a count of 0 can still create an
// empty pool. The copies are made inactive, and Add therefore marks each of them free.
void PrefabManager::CreatePool(PrefabType kind, int howMany, const engine::Template& original) {
    Pool* pool = FindPool(kind);
    if (pool == nullptr) {
        pool = &MakePool(kind);
    }
    Transform* holder = pool->data.poolParent.Require();
    for (int i = 0; i < howMany; ++i) {
        pool->free.Add(*MakeCopy(original, holder, kZero, kIdentity, false));
    }
}

const std::vector<engine::Ref<GameObject>>& PrefabManager::GetPooledObjects(PrefabType kind) {
    return GetPoolData(kind).pooledObjects;
}

// Prunes before handing out the data. The result refers to the pool's live list, not a snapshot,
// so later spawns and destructions change what the caller sees.
const PoolData& PrefabManager::GetPoolData(PrefabType kind) {
    Pool& pool = RequirePool(kind);
    pool.free.Prune();
    return pool.data;
}

void PrefabManager::IncrementPool(PrefabType kind, int howMany) {
    RequireCount(howMany);
    // Does not look at autoScale, which limits only growth during a spawn; an explicit request
    // enlarges a fixed pool as well.
    CreatePool(kind, howMany, *SpawnableRow(kind).prefab);
}

// A kind without a pool counts as 0 here, where GetPoolData would raise an error.
int PrefabManager::CountPooled(PrefabType kind) {
    Pool* pool = FindPool(kind);
    if (pool == nullptr) {
        return 0;
    }
    pool->free.Prune();
    return static_cast<int>(pool->data.pooledObjects.size());
}

int PrefabManager::CountActivePooled(PrefabType kind) {
    Pool* pool = FindPool(kind);
    if (pool == nullptr) {
        return 0;
    }
    // The count below dereferences each handle untested, so destroyed copies have to be dropped
    // first.
    pool->free.Prune();
    return static_cast<int>(std::count_if(
        pool->data.pooledObjects.begin(), pool->data.pooledObjects.end(),
        [](const engine::Ref<GameObject>& copy) { return copy->IsActiveInHierarchy(); }));
}

int PrefabManager::CountInactivePooled(PrefabType kind) {
    // Both calls prune, so they count the same live copies: 5 in the list with 2 active leaves 3.
    return CountPooled(kind) - CountActivePooled(kind);
}

int PrefabManager::CountAllPooled() {
    int total = 0;
    for (const Pool& pool : pools_) {
        total += CountPooled(pool.kind);
    }
    return total;
}

void PrefabManager::DestroyPooled(PrefabType kind, int howMany) {
    RequireCount(howMany);
    Pool* pool = FindPool(kind);
    if (pool == nullptr) {
        return;
    }
    pool->free.Prune();
    const std::vector<engine::Ref<GameObject>>& list = pool->data.pooledObjects;
    // Takes the oldest copies, in use or not, since the list is in creation order. The count is
    // capped at the list's size: asking for 5 of 3 destroys 3. The entries are not erased here; a
    // later Prune drops them.
    for (std::size_t i = std::min(list.size(), static_cast<std::size_t>(howMany)); i > 0; --i) {
        engine::Object::Destroy(list[i - 1].Get());
    }
}

void PrefabManager::DestroyAll(PrefabType kind) {
    Pool* pool = FindPool(kind);
    if (pool == nullptr) {
        return;
    }
    pool->free.Prune();
    for (const engine::Ref<GameObject>& copy : pool->data.pooledObjects) {
        engine::Object::Destroy(copy.Get());
    }
    // Empties the list at once and stops watching the copies. The pool and its holder remain, so
    // the next spawn of this kind reuses them.
    pool->free.Clear();
}

void PrefabManager::DestroyAll() {
    for (auto pool = pools_.rbegin(); pool != pools_.rend(); ++pool) {
        DestroyAll(pool->kind);
    }
}

}  // namespace Vorn::Prefab::Manager
