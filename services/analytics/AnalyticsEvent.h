/*
 * Keeps event names as inline static strings, so all source files that include them share one
 * definition.
 */
#pragma once
// AnalyticsEvent: the names of the analytics events the loggers of AnalyticsManager send.

#include <string>

struct AnalyticsEvent {
    static inline const std::string LEVEL_START = "level_start";
    static inline const std::string LEVEL_COMPLETE = "level_complete";
    static inline const std::string LEVEL_FAIL = "level_fail";
    static inline const std::string EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
    static inline const std::string SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
    static inline const std::string TIMES_PER_FIRST_SECTION = "times_per_first_section";
    // Used as a prefix: LogEventCheckPoint appends its table, so "_3" gives "level_checkpoint_3".
    static inline const std::string LEVEL_CHECKPOINT = "level_checkpoint";
};
