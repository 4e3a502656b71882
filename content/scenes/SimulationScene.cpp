#include "content/scenes/SimulationScene.h"

#include "content/scenes/SceneBuilding.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIManager.h"
#include "game/app/WeaponSceneManager.h"
#include "game/screens/UIScreenHome.h"

namespace content {

namespace {

using engine::GameObject;

UIScreenHome& AddHomeScreen(GameObject& canvas) {
    GameObject& panel = AddChild(canvas, "Home");
    StretchToParent(panel);
    auto* screen = panel.AddComponent<UIScreenHome>();
    screen->canvasGroup = panel.AddComponent<engine::CanvasGroup>();

    GameObject& money = AddChild(panel, "Money");
    engine::RectTransform& moneyRect = engine::RectTransform::Of(money);
    moneyRect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    moneyRect.SetPivot({1.0f, 1.0f});
    moneyRect.SetSizeDelta({400.0f, 100.0f});
    moneyRect.SetAnchoredPosition({-40.0f, -40.0f});
    auto* label = money.AddComponent<engine::Label>();
    label->alignment = engine::TextAlignment::MiddleRight;
    label->SetText("0");
    screen->tmpMoney = label;
    return *screen;
}

}  // namespace

void BuildSimulationScene(engine::Scene&) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    camera->AddComponent<engine::Camera>();

    GameObject::Create("WeaponSceneManager")->AddComponent<WeaponSceneManager>();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* menus = canvas->AddComponent<UIManager>();
    menus->arrScreens.push_back(&AddHomeScreen(*canvas));
}

}  // namespace content
