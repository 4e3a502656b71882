/*
 * Looks a kind's name up in its EnumMembers table.
 */
#include "framework/pool/PrefabType.h"

namespace Vorn::Prefab::API {

std::string ToString(PrefabType kind) {
    for (const auto& [name, value] : EnumMembers<PrefabType>::members) {
        if (value == kind) {
            return std::string(name);
        }
    }
    // A cast value of 16 gives "16".
    return std::to_string(static_cast<std::int32_t>(kind));
}

}  // namespace Vorn::Prefab::API
