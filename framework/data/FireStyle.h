#pragma once
// How a gun fires, as its record states it. Display data: the kit's own weapon assets decide how
// a gun really fires.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "framework/util/EnumMembers.h"

enum class FireStyle : std::int32_t {
    Auto = 0,
    Non_Auto = 1,
    Thrown = 2,
};

template <>
struct EnumMembers<FireStyle> {
    static constexpr std::string_view name = "FireStyle";
    static constexpr std::array<std::pair<std::string_view, FireStyle>, 3> members{{
        {"Auto", FireStyle::Auto},
        {"Non_Auto", FireStyle::Non_Auto},
        {"Thrown", FireStyle::Thrown},
    }};
};
