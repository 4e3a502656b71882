#pragma once
// Clock texts for the kit's menus and HUD.

#include <concepts>
#include <string>

#include "framework/util/ClampCast.h"

namespace Torvane::Utilities::General::Time {

class Formatter {
public:
    Formatter() = delete;

    // "m:ss" (minutes not zero-filled): 65 -> "1:05", or "1:5" when isLeadingZeroAllowed is
    // false; a negative total counts as 0 ("0:00").
    static std::string GetMinuteSecondTime(short totalSeconds, bool isLeadingZeroAllowed = true);
    // The same for seconds held as a float: narrowed to short with a clamp (NaN is 0), so a long
    // or broken count never wraps into a wrong clock.
    template <std::floating_point F>
    static std::string GetMinuteSecondTime(F totalSeconds, bool isLeadingZeroAllowed = true) {
        return GetMinuteSecondTime(ClampCast<short>(totalSeconds), isLeadingZeroAllowed);
    }
};

}  // namespace Torvane::Utilities::General::Time
