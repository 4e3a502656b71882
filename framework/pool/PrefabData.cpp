/*
 * Answers questions about the pool table through two row finders, RowOf by kind and RowAt by
 * position, which raise an error instead of returning nothing. The other lookups build on them and
 * treat a row whose template is unset as having no details. A missing row is therefore an error,
 * while a missing template is an ordinary empty answer.
 */
#include "framework/pool/PrefabData.h"

#include <stdexcept>
#include <string>

#include "engine/core/Errors.h"

namespace Vorn::Prefab::API {

namespace {

// The single place where a row without a template becomes nullptr; the Ref also tests false once
// its template is destroyed.
const PrefabDetail* IfSet(const PrefabDetail& row) {
    return row.prefab ? &row : nullptr;
}

}  // namespace

PrefabData::PrefabData() {
    SetName("PrefabData");
}

const PrefabDetail& PrefabData::RowOf(PrefabType kind) const {
    for (const PrefabDetail& row : prefabsDetail) {
        // First match wins, so a later row with the same kind is not reached by kind, only by
        // position.
        if (row.prefabType == kind) {
            return row;
        }
    }
    throw engine::NullReferenceError("PrefabData-no row for " + ToString(kind) +
                                     " in the 'prefabsData' list");
}

const PrefabDetail& PrefabData::RowAt(int index) const {
    if (index < 0 || index >= PrefabsCount()) {
        throw std::out_of_range("PrefabData-row " + std::to_string(index) +
                                " is outside the 'prefabsData' list of " +
                                std::to_string(PrefabsCount()) + " rows");
    }
    return prefabsDetail[static_cast<std::size_t>(index)];
}

bool PrefabData::HasPrefab(PrefabType kind) const {
    return static_cast<bool>(RowOf(kind).prefab);
}

// The pointer leads into prefabsDetail itself, so adding or removing rows can leave it dangling.
const PrefabDetail* PrefabData::GetPrefabDetails(PrefabType kind) const {
    return IfSet(RowOf(kind));
}

engine::Template* PrefabData::GetPrefab(PrefabType kind) const {
    const PrefabDetail* row = GetPrefabDetails(kind);
    return row != nullptr ? row->prefab.Get() : nullptr;
}

int PrefabData::GetInitialPoolSize(PrefabType kind) const {
    const PrefabDetail* row = GetPrefabDetails(kind);
    return row != nullptr ? row->initialPoolSize : 0;
}

bool PrefabData::CanAutoScale(PrefabType kind) const {
    const PrefabDetail* row = GetPrefabDetails(kind);
    // False without a template even when the row's autoScale is set, since there would be nothing
    // to copy.
    return row != nullptr && row->autoScale;
}

bool PrefabData::HasPrefab(int index) const {
    return static_cast<bool>(RowAt(index).prefab);
}

const PrefabDetail* PrefabData::GetPrefabDetails(int index) const {
    return IfSet(RowAt(index));
}

engine::Template* PrefabData::GetPrefab(int index) const {
    const PrefabDetail* row = GetPrefabDetails(index);
    return row != nullptr ? row->prefab.Get() : nullptr;
}

int PrefabData::GetInitialPoolSize(int index) const {
    const PrefabDetail* row = GetPrefabDetails(index);
    return row != nullptr ? row->initialPoolSize : 0;
}

bool PrefabData::CanAutoScale(int index) const {
    const PrefabDetail* row = GetPrefabDetails(index);
    return row != nullptr && row->autoScale;
}

PrefabType PrefabData::GetPrefabType(int index) const {
    // Needs no template, so it also names the kind of a row for which GetPrefabDetails gives
    // nullptr.
    return RowAt(index).prefabType;
}

}  // namespace Vorn::Prefab::API
