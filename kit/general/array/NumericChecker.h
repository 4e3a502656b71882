#pragma once
// Tests over float arrays, run every frame on the weapon hub's path: linear, allocation-free. An
// empty array passes every test. NaN fails every comparison, so an array holding one fails too.

#include <span>

namespace Torvane::Utilities::General::Array {

class NumericChecker {
public:
    NumericChecker() = delete;

    // Every value < target, or <= target when IsEqualToAccepted.
    static bool AreAllLessThan(float target, std::span<const float> valuesToCompare,
                               bool IsEqualToAccepted = false) {
        for (float value : valuesToCompare) {
            if (!(value < target || (IsEqualToAccepted && value == target))) {
                return false;
            }
        }
        return true;
    }
    // Every value > target, or >= target when IsEqualToAccepted.
    static bool AreAllMoreThan(float target, std::span<const float> valuesToCompare,
                               bool IsEqualToAccepted = false) {
        for (float value : valuesToCompare) {
            if (!(value > target || (IsEqualToAccepted && value == target))) {
                return false;
            }
        }
        return true;
    }
    static bool AreAllEqualTo(float target, std::span<const float> valuesToCompare) {
        for (float value : valuesToCompare) {
            if (!(value == target)) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace Torvane::Utilities::General::Array
