// The HUD's side of the weapon kit's hooks: the kit finds the game's crosshair and HUD through
// its hook search, the crosshair shows and hides its arms, the scope toggles its overlay and the
// main camera's view, and the ammo counter shows "{ammo}/{second number}".

#include "game/hud/Crosshair.h"
#include "game/hud/IngameUIManger.h"

#include "engine/render/Camera.h"
#include "kit/hooks/GameHook.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace enginetest {
namespace {

class HudHooksTest : public RuntimeTest {};

TEST_F(HudHooksTest, CrosshairArmsFollowSetActiveAndTheKitFindsIt) {
    engine::GameObject* hud = engine::GameObject::Create("Crosshair");
    auto* crosshair = hud->AddComponent<Crosshair>();
    std::vector<engine::GameObject*> arms;
    for (const char* name : {"Top", "Down", "Left", "Right"}) {
        arms.push_back(engine::GameObject::Create(name));
        arms.back()->GetTransform()->SetParent(hud->GetTransform(), false);
    }
    crosshair->top = arms[0]->GetTransform();
    crosshair->down = arms[1]->GetTransform();
    crosshair->left = arms[2]->GetTransform();
    // The right arm is left unset: it is skipped.

    EXPECT_EQ(FindGameHook<CrosshairHook>(), crosshair);
    crosshair->SetActive(false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(arms[static_cast<std::size_t>(i)]->IsActiveSelf());
    }
    EXPECT_TRUE(arms[3]->IsActiveSelf());
    crosshair->SetActive(true);
    EXPECT_TRUE(arms[0]->IsActiveSelf());
}

TEST_F(HudHooksTest, CrosshairStartsWithItsArmsShown) {
    engine::GameObject* hud = engine::GameObject::Create("Crosshair");
    auto* crosshair = hud->AddComponent<Crosshair>();
    engine::GameObject* arm = engine::GameObject::Create("Top");
    arm->SetActive(false);  // authored hidden
    crosshair->top = arm->GetTransform();
    Step();
    EXPECT_TRUE(arm->IsActiveSelf());
}

TEST_F(HudHooksTest, ScopeTogglesTheOverlayAndTheMainCamerasViewWhenThereIsOne) {
    auto* ui = engine::GameObject::Create("HUD")->AddComponent<IngameUIManger>();
    ui->scope = engine::GameObject::Create("Scope");
    EXPECT_EQ(FindGameHook<IngameUIHook>(), ui);

    ui->SetScope(true);  // no main camera: the overlay only
    EXPECT_TRUE(ui->scope->IsActiveSelf());

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    ui->SetScope(true);
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 30.0f);
    ui->SetScope(false);
    EXPECT_FALSE(ui->scope->IsActiveSelf());
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 60.0f);
}

TEST_F(HudHooksTest, AmmoCounterShowsTheCountWhenThereIsALabel) {
    auto* ui = engine::GameObject::Create("HUD")->AddComponent<IngameUIManger>();
    ui->UpdateAmmo(9);  // no label: nothing happens
    auto* label = engine::GameObject::Create("Ammo")->AddComponent<engine::Label>();
    ui->tmpAmmo = label;
    ui->UpdateAmmo(9);
    EXPECT_EQ(label->GetText(), "9/0");
}

}  // namespace
}  // namespace enginetest
