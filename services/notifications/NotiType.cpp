/*
 * Searches the EnumMembers table, so an enumerator left out of it prints as its number.
 */
#include "services/notifications/NotiType.h"

std::string ToString(NotiType type) {
    for (const auto& [name, member] : EnumMembers<NotiType>::members) {
        if (member == type) {
            return std::string(name);
        }
    }
    return std::to_string(static_cast<int>(type));
}
