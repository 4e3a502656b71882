#include "content/templates/ServicesTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/app/Bootstrapper.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/RemoteConfigControl.h"

namespace content {

void RegisterServicesTemplate() {
    engine::Resources::Register(std::string(Bootstrapper::kTemplateName),
                                [](engine::GameObject& root) {
                                    root.AddComponent<RemoteConfigControl>();
                                    root.AddComponent<AdsManager>();
                                });
}

}  // namespace content
