#pragma once
// The pool table: a configuration asset listing, per kind of pooled object, its template, how many
// copies to make up front and whether the pool may grow, and when the up-front pools are made.
// Assets are shared: make one with std::make_shared (or load it from assets/pool_table.json), and
// whoever holds one keeps it.
//
// Each kind should appear once; every lookup by kind uses the first row with that kind. Lookups by
// kind raise engine::NullReferenceError when no row has the kind; lookups by row position raise
// std::out_of_range outside 0..PrefabsCount()-1.

#include <vector>

#include "engine/core/Template.h"
#include "engine/core/TypeName.h"
#include "framework/data/CustomScriptableObject.h"
#include "framework/pool/PrefabDetail.h"
#include "framework/pool/PrefabType.h"
#include "framework/pool/StartupPoolMode.h"

namespace Vorn::Prefab::API {

class PrefabData final : public CustomScriptableObject {
public:
    ENGINE_TYPE_NAME("Vorn.Prefab.API.PrefabData")

    // Named "PrefabData", empty, mode Awake.
    PrefabData();

    std::vector<PrefabDetail> prefabsDetail;
    StartupPoolMode startupPoolMode = StartupPoolMode::Awake;

    // A row with the kind exists and its template is set (and not destroyed).
    bool HasPrefab(PrefabType kind) const;
    // The first row with the kind when HasPrefab, else nullptr.
    const PrefabDetail* GetPrefabDetails(PrefabType kind) const;
    // That row's template, or nullptr.
    engine::Template* GetPrefab(PrefabType kind) const;
    // That row's initialPoolSize, or 0.
    int GetInitialPoolSize(PrefabType kind) const;
    // That row's autoScale, or false.
    bool CanAutoScale(PrefabType kind) const;

    // The same by row position.
    bool HasPrefab(int index) const;
    const PrefabDetail* GetPrefabDetails(int index) const;
    engine::Template* GetPrefab(int index) const;
    int GetInitialPoolSize(int index) const;
    bool CanAutoScale(int index) const;
    // The row's kind.
    PrefabType GetPrefabType(int index) const;

    int PrefabsCount() const { return static_cast<int>(prefabsDetail.size()); }

private:
    const PrefabDetail& RowOf(PrefabType kind) const;
    const PrefabDetail& RowAt(int index) const;
};

}  // namespace Vorn::Prefab::API
