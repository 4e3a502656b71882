#pragma once
// The game's sounds and music tracks, as the sound table names them. There is no value 0.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "framework/util/EnumMembers.h"

enum class AudioType : std::uint8_t {
    Click = 1,
    BGM_Home = 2,
    BGM_Nature = 3,
    Dog = 4,
    Duck = 5,
    DuckSlow = 6,
    DuckReplication = 7,
    DuckBonus = 8,
};

template <>
struct EnumMembers<AudioType> {
    static constexpr std::string_view name = "AudioType";
    static constexpr std::array<std::pair<std::string_view, AudioType>, 8> members{{
        {"Click", AudioType::Click},
        {"BGM_Home", AudioType::BGM_Home},
        {"BGM_Nature", AudioType::BGM_Nature},
        {"Dog", AudioType::Dog},
        {"Duck", AudioType::Duck},
        {"DuckSlow", AudioType::DuckSlow},
        {"DuckReplication", AudioType::DuckReplication},
        {"DuckBonus", AudioType::DuckBonus},
    }};
};

// The member's name ("Click"); a value that names no member prints as its number ("12").
std::string ToString(AudioType type);
