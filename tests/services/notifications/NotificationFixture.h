#pragma once
// The notification tests' fixture: the services fixture with a NotificationManager started on a
// chosen local date, and what the device then holds.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "platform/DesktopNotifications.h"
#include "platform/Services.h"
#include "services/notifications/NotificationConfig.h"
#include "services/notifications/NotificationManager.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {

class NotificationFixture : public ServicesFixture {
protected:
    NotificationFixture() { NotificationManager::instance = nullptr; }
    ~NotificationFixture() override { NotificationManager::instance = nullptr; }

    // Starts a manager with `texts` whose clock reads `now`, and steps past its start (a later
    // copy is gone by then).
    engine::Ref<NotificationManager> StartManager(std::shared_ptr<NotificationConfig> texts,
                                                  engine::DateTime now) {
        engine::GameObject* object = engine::GameObject::Create("NotificationManager");
        object->SetActive(false);
        const engine::Ref<NotificationManager> manager =
            object->AddComponent<NotificationManager>();
        manager->data = std::move(texts);
        manager->localNow = [now] { return now; };
        object->SetActive(true);
        Step();
        return manager;
    }
    // A fresh device as a new run finds it, and no registered manager.
    void ResetDevice() {
        if (NotificationManager::instance) {
            engine::Object::DestroyImmediate(NotificationManager::instance->GetGameObject());
        }
        NotificationManager::instance = nullptr;
        InstallServices();
    }

    platform::DesktopNotifications& Device() {
        return static_cast<platform::DesktopNotifications&>(
            platform::Services::Get().GetNotifications());
    }
    std::vector<platform::Notification> Scheduled() { return Device().GetScheduledNotifications(); }
};

}  // namespace servicestest
