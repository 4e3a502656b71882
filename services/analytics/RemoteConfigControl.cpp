#include "services/analytics/RemoteConfigControl.h"

#include "services/FirstInstance.h"

void RemoteConfigControl::OnCreate() {
    services::RegisterFirstInstance(instance, *this);
}
