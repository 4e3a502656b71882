#include "services/analytics/RemoteConfigControl.h"

void RemoteConfigControl::OnCreate() {
    // The latest copy takes the slot; no duplicate test, as it lives on the kept "Services" root.
    instance = this;
}
