/*
 * Finds a sound's name by a linear search of the members table, falling back to its number.
 */
#include "framework/audio/AudioType.h"

std::string ToString(AudioType type) {
    for (const auto& [name, member] : EnumMembers<AudioType>::members) {
        if (member == type) {
            return std::string(name);
        }
    }
    return std::to_string(static_cast<unsigned>(type));
}
