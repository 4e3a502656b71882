#pragma once
// One row of the pool table: a kind, the template its copies are made from, how many copies are
// made up front and whether the pool may grow.

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "framework/pool/PrefabType.h"

namespace Vorn::Prefab::API {

// The most copies a row may ask to have made up front.
inline constexpr int kMaxInitialPoolSize = 50;

struct PrefabDetail {
    PrefabType prefabType = PrefabType::None;
    // What is copied; the runtime's resources own the template. Unset: the kind cannot spawn.
    engine::Ref<engine::Template> prefab;
    // Copies made up front, 0 to kMaxInitialPoolSize.
    int initialPoolSize = 0;
    // A spawn may add a copy when none is free.
    bool autoScale = false;
};

}  // namespace Vorn::Prefab::API
