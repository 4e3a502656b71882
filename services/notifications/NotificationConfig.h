#pragma once
// The notification texts and channels: one NotiData per entry, in authored order. Loaded from
// assets/notifications.json (content/assets/NotificationConfigLoader.h). Shared like every
// configuration asset: make it with std::make_shared.

#include <vector>

#include "framework/data/CustomScriptableObject.h"
#include "services/notifications/NotiData.h"
#include "services/notifications/NotiType.h"

class NotificationConfig final : public CustomScriptableObject {
public:
    ENGINE_TYPE_NAME("NotificationConfig")

    using NotiData = ::NotiData;

    std::vector<NotiData> dataList;

    // The first entry, in list order, of that type; nullptr when there is none. The pointer is
    // valid until dataList changes.
    const NotiData* FindByType(NotiType type) const;
};
