/*
 * Splits whole seconds into minutes and a remainder, then joins them as text.
 */
#include "kit/general/time/Formatter.h"

namespace Torvane::Utilities::General::Time {

std::string Formatter::GetMinuteSecondTime(short totalSeconds, bool isLeadingZeroAllowed) {
    const int total = totalSeconds < 0 ? 0 : totalSeconds;
    const int seconds = total % 60;
    // The padding zero travels with the separator: 605 gives 10, ":0" and 5.
    const char* separator = seconds < 10 && isLeadingZeroAllowed ? ":0" : ":";
    return std::to_string(total / 60) + separator + std::to_string(seconds);
}

}  // namespace Torvane::Utilities::General::Time
