#pragma once
// The defined members of an enumeration, for the helpers that parse enumeration values or draw
// one at random (FrameworkUtility::ParseEnum, ToEnum, GetRandomEnumValue). C++ cannot list an
// enumeration's members by itself, so an enumeration that wants those helpers lists them once,
// beside its declaration:
//
//     template <>
//     struct EnumMembers<FireStyle> {
//         static constexpr std::string_view name = "FireStyle";  // for error messages
//         static constexpr std::array<std::pair<std::string_view, FireStyle>, 3> members{{
//             {"Auto", FireStyle::Auto}, {"Non_Auto", FireStyle::Non_Auto},
//             {"Thrown", FireStyle::Thrown}}};
//     };

#include <concepts>
#include <string_view>
#include <type_traits>

template <class T>
struct EnumMembers;

// An enumeration whose EnumMembers specialisation exists.
template <class T>
concept ListedEnum = std::is_enum_v<T> && requires {
    { EnumMembers<T>::name } -> std::convertible_to<std::string_view>;
    { EnumMembers<T>::members.front().first } -> std::convertible_to<std::string_view>;
    { EnumMembers<T>::members.front().second } -> std::convertible_to<T>;
};
