#pragma once
// Array conversions: elements to their members, and an element's position.

#include <cstddef>
#include <ranges>
#include <span>
#include <type_traits>
#include <vector>

#include "kit/general/array/IMemberAccessibleToArray.h"

namespace Torvane::Utilities::General::Array {

class Converter {
public:
    Converter() = delete;

    // Element i of the result is element i's member, in order. Allocates: for construction time,
    // not for frames. ApplyMembersToArray<std::shared_ptr<Weapon>>(collection.WeaponDetailsList).
    template <class T, std::ranges::input_range Elements>
    static std::vector<T> ApplyMembersToArray(const Elements& objectsToAccess) {
        std::vector<T> members;
        for (const IMemberAccessibleToArray<T>& element : objectsToAccess) {
            members.push_back(element.GetMemberForArray());
        }
        return members;
    }

    // The first index whose element equals targetElement (its own ==), else -1.
    template <class T>
    static int ElementToIndex(const T& targetElement,
                              std::span<const std::type_identity_t<T>> elements) {
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (targetElement == elements[i]) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

}  // namespace Torvane::Utilities::General::Array
