#include "content/templates/ServicesTemplate.h"

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "content/assets/NotificationConfigLoader.h"
#include "content/scenes/MenuWidgets.h"
#include "content/scenes/SceneBuilding.h"
#include "content/scenes/VisibilityTrace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "game/app/Bootstrapper.h"
#include "platform/Services.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/CloudServicesManager.h"
#include "services/analytics/RemoteConfigControl.h"
#include "services/notifications/NotificationManager.h"
#include "services/popups/InAppReview.h"
#include "services/popups/PanelNoInternet.h"

namespace content {

namespace {

using engine::GameObject;

std::shared_ptr<NotificationConfig> NotificationTexts() {
    // From the assets folder the run was given (WINGSHOT_ASSETS), as the other tables are.
    const std::filesystem::path file = AssetFile("notifications.json");
    AssetResult<NotificationConfig> texts = LoadNotificationConfig(file);
    if (texts.Ok()) {
        return texts.value;
    }
    // The loader has logged every problem; with no texts the schedule sends nothing.
    engine::Log::Error(file.string() +
                       " could not be used; the game starts without its "
                       "notifications");
    return std::make_shared<NotificationConfig>();
}

// The offline cover: a full-screen board with the Wi-Fi settings button, hidden until the panel
// finds the network gone.
void AddNoInternetCover(GameObject& root) {
    GameObject& cover = AddChild(root, kNoInternetName);
    cover.AddComponent<engine::Canvas>()->sortOrder = kNoInternetSortOrder;
    GameObject& content = AddChild(cover, "Content");
    StretchToParent(content);
    content.SetActive(false);
    content.AddComponent<VisibilityTrace>()->screen = "PanelNoInternet";
    StretchToParent(*AddImage(content, "Dim", {}, kDimColour).GetGameObject());
    AddImage(content, "Board", {{0.5f, 0.5f}, {0.0f, 0.0f}, {920.0f, 700.0f}}, kBoardColour);
    AddLabel(content, "Title", "NO INTERNET", {{0.5f, 0.5f}, {0.0f, 200.0f}, {840.0f, 120.0f}},
             80.0f);
    AddLabel(content, "Message", "Check your connection, then come back to the hunt.",
             {{0.5f, 0.5f}, {0.0f, 40.0f}, {840.0f, 160.0f}}, 48.0f);
    MyButton& ok =
        AddButton(content, "Ok", "OK", {{0.5f, 0.5f}, {0.0f, -200.0f}, {400.0f, 130.0f}});

    // The template is built whole before any creation callback, so the panel finds its button
    // set when it binds it.
    auto* panel = cover.AddComponent<PanelNoInternet>();
    panel->_content = &content;
    panel->btnOk = &ok;
}

void BuildServices(GameObject& root) {
    root.AddComponent<RemoteConfigControl>();
    if (!DeviceServicesInstalled()) {
        root.AddComponent<AdsManager>();
        return;
    }
    root.AddComponent<CloudServicesManager>();
    root.AddComponent<AnalyticsManager>();
    root.AddComponent<AdsManager>();
    root.AddComponent<NotificationManager>()->data = NotificationTexts();
    root.AddComponent<InAppReview>();
    AddNoInternetCover(root);
}

}  // namespace

void RegisterServicesTemplate() {
    engine::Resources::Register(std::string(Bootstrapper::kTemplateName), &BuildServices);
}

bool DeviceServicesInstalled() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    return runtime != nullptr && runtime->GetSystem<platform::Services>() != nullptr;
}

}  // namespace content
