#pragma once
// Tests over flag arrays (any range of bools, std::vector<bool> included), run every frame on the
// weapon hub's path: linear, allocation-free. An empty array passes every test and counts 0.

#include <ranges>

namespace Torvane::Utilities::General::Array {

class BoolChecker {
public:
    BoolChecker() = delete;

    template <std::ranges::input_range Values>
    static bool AreAllOfState(bool target, const Values& valuesToCompare) {
        for (bool value : valuesToCompare) {
            if (value != target) {
                return false;
            }
        }
        return true;
    }
    template <std::ranges::input_range Values>
    static int NumberOfStates(bool target, const Values& valuesToCompare) {
        int count = 0;
        for (bool value : valuesToCompare) {
            count += value == target ? 1 : 0;
        }
        return count;
    }
};

}  // namespace Torvane::Utilities::General::Array
