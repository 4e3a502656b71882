/*
 * Scans dataList in order and returns a pointer into it, not a copy.
 */
#include "services/notifications/NotificationConfig.h"

const NotiData* NotificationConfig::FindByType(NotiType type) const {
    for (const NotiData& entry : dataList) {
        if (entry.NotiType() == type) {
            return &entry;
        }
    }
    return nullptr;
}
