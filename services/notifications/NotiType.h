#pragma once
// Which schedule slots use a notification entry (NotificationConfig::FindByType).

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "framework/util/EnumMembers.h"

enum class NotiType : int {
    NONE = 0,
    Monday_Thursday = 1,
    Friday = 2,
    Weekend = 3,
};

template <>
struct EnumMembers<NotiType> {
    static constexpr std::string_view name = "NotiType";
    static constexpr std::array<std::pair<std::string_view, NotiType>, 4> members{{
        {"NONE", NotiType::NONE},
        {"Monday_Thursday", NotiType::Monday_Thursday},
        {"Friday", NotiType::Friday},
        {"Weekend", NotiType::Weekend},
    }};
};

// The member's name ("Friday"); a value that names no member prints as its number ("7").
std::string ToString(NotiType type);
