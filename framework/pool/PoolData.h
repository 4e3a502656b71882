#pragma once
// What the pool manager keeps for one kind: the holder the free copies sit under, and every copy
// made for the kind.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Vorn::Prefab::API {

struct PoolData {
    // The pool's holder: an inactive child of the manager, so copies under it are never active in
    // the hierarchy.
    engine::Ref<engine::Transform> poolParent;
    // Every copy made for the kind, in creation order, free or in use. The handles are weak: a
    // copy destroyed elsewhere (with its scene) is dropped the next time the manager reads the
    // list, and is never handed out again.
    std::vector<engine::Ref<engine::GameObject>> pooledObjects;
};

}  // namespace Vorn::Prefab::API
