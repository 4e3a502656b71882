#pragma once
// Shared fixture for the home, settings and mode-select screens, the gun list's rows and the
// buy-or-try popup: the shop's fixture (pool, ad requests, menus with the home and shop screens,
// the shop's stage) with every home-screen field wired, the settings and mode screens and the
// popup registered beside them, the gun stand and its simulation showing the showcase model, the
// turntable, and the game manager. The gun list is a 300-unit-high scroll view of 100-unit rows.

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/app/GameManager.h"
#include "game/screens/UIPopupWeaponNotValid.h"
#include "game/screens/UIScreenGameMode.h"
#include "game/screens/UIScreenHome.h"
#include "game/screens/UIScreenSettings.h"
#include "game/screens/UIWeaponCell.h"
#include "game/showcase/MouseDragRotate.h"
#include "game/showcase/WeaponManager.h"
#include "game/showcase/WeaponSimulation.h"
#include "tests/game/shop/ShopFixture.h"
#include "tests/game/showcase/ShowcaseFixture.h"

namespace screenstest {

using engine::GameObject;

inline constexpr const char* kCellTemplate = "Test_WeaponCell";
// The camera views of the home screen, local Euler angles.
inline const std::vector<glm::vec3> kViews = {
    {0.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f}, {20.0f, -45.0f, 0.0f}};

class ScreensTest : public shoptest::ShopTest {
protected:
    ScreensTest() {
        showcasetest::RegisterModel(showcasetest::kModel);
        engine::Resources::Register(kCellTemplate, [](GameObject& root) {
            engine::RectTransform::Of(root);
            auto* row = root.AddComponent<UIWeaponCell>();
            auto child = [&root](const char* name) {
                GameObject* object = GameObject::Create(name);
                object->GetTransform()->SetParent(root.GetTransform(), false);
                return object;
            };
            row->icon = child("Icon")->AddComponent<engine::Image>();
            row->tmpName = child("Name")->AddComponent<engine::Label>();
            row->btnEquip = child("BtnEquip");
            row->btnEquipped = child("BtnEquipped");
            row->btnBuy = child("BtnBuy");
            row->btnTry = child("BtnTry");
        });
    }

    // Guns 1..count (the first free, so a new player owns and equips it), each with the showcase
    // model, an avatar "Avatar<id>" and a 30-round magazine; then everything registered and
    // started, no screen shown yet.
    void BuildScreens(int count = 20, int money = 0) {
        frameworktest::Catalogue catalogue = frameworktest::NumberedCatalogue(count);
        for (const auto& record : catalogue) {
            record->prefab = showcasetest::kModel;
            record->avatar = "Avatar" + std::to_string(record->ID);
            record->stats.magazine = showcasetest::kMagazine;
        }
        Build(std::move(catalogue), money);
        stand = GameObject::Create("Showcase")->AddComponent<WeaponManager>();
        stand->container = GameObject::Create("Container")->GetTransform();
        GameObject::Create("Simulation")->AddComponent<WeaponSimulation>();
        turntable = GameObject::Create("Turntable")->AddComponent<MouseDragRotate>();
        game = GameObject::Create("Systems")->AddComponent<GameManager>();
        Step();  // the starts: the stand reads the equipped gun, the mode screen the catalogue
    }

    // Shows the home screen through the menus and lets the gun's slide finish.
    void ShowHome() {
        menu->ShowScreen<UIScreenHome>();
        Run(WeaponManager::kSlideSeconds + 0.05);
    }

    // Owns the guns (beyond the free one) without touching what is equipped.
    void Own(std::initializer_list<int> ids) {
        for (int id : ids) {
            data->UnlockWeapon(id);
        }
    }

    // The row bound to that gun among the mode screen's cells, or nullptr.
    UIWeaponCell* Row(int id) const {
        for (const auto& cell : mode->cells) {
            if (cell && cell->ID == id) {
                return cell.Get();
            }
        }
        return nullptr;
    }

    int Count(const std::string& placement) const {
        int n = 0;
        for (const std::string& call : adCalls) {
            n += call == placement ? 1 : 0;
        }
        return n;
    }

    void AddMoreMenus(GameObject& menus) override {
        GameObject& panel = *home->GetGameObject();
        home->tmpName = AddWidget<engine::Label>(panel, "Name");
        home->tmpMoney = AddWidget<engine::Label>(panel, "Money");
        home->tmpAmmo = AddWidget<engine::Label>(panel, "Ammo");
        home->inventoryRtf = &engine::RectTransform::Of(*AddChild(panel, "Inventory"));
        home->inventoryRtf->SetAnchoredPosition({0.0f, UIScreenHome::kDrawerClosedY});
        home->arrowTF = AddChild(panel, "Arrow")->GetTransform();
        home->btnTry = AddChild(panel, "BtnTry");
        home->btnEquip = AddWidget<engine::Button>(panel, "BtnEquip");
        // The home and the shop switch the same two cameras.
        home->weaponCamera = shop->weaponCamera;
        home->shopCamera = shop->shopCamera;
        home->weaponCameraTf = shop->weaponCamera->GetTransform();
        home->views = kViews;

        settings = AddScreen<UIScreenSettings>(menus, "Settings");
        GameObject& settingsPanel = *settings->GetGameObject();
        settings->music = AddWidget<engine::Slider>(settingsPanel, "Music");
        settings->sound = AddWidget<engine::Slider>(settingsPanel, "Sound");
        settings->sensitivity = AddWidget<engine::Slider>(settingsPanel, "Sensitivity");
        settings->sensitivity->SetRange(MouseDragRotate::kMinSensitivity,
                                        MouseDragRotate::kMaxSensitivity);
        settings->haptic = AddWidget<engine::Toggle>(settingsPanel, "Haptic");

        mode = AddScreen<UIScreenGameMode>(menus, "GameMode");
        GameObject& modePanel = *mode->GetGameObject();
        GameObject* list = AddChild(modePanel, "WeaponList");
        mode->weaponList = list->AddComponent<engine::CanvasGroup>();
        mode->imgIcon = AddWidget<engine::Image>(modePanel, "Icon");
        GameObject* view = AddChild(*list, "Scroll");
        engine::RectTransform::Of(*view).SetSizeDelta({400.0f, 300.0f});
        mode->scrollRect = view->AddComponent<engine::ScrollView>();
        mode->scrollRect->cellSize = 100.0f;
        mode->scrollRect->cellTemplate = engine::Resources::Load(kCellTemplate);

        GameObject* popupObject = AddChild(menus, "WeaponNotValid");
        popup = popupObject->AddComponent<UIPopupWeaponNotValid>();
        popup->canvasGroup = popupObject->AddComponent<engine::CanvasGroup>();
        popup->tmpName = AddWidget<engine::Label>(*popupObject, "Name");
        popup->tmpPrice = AddWidget<engine::Label>(*popupObject, "Price");

        menu->arrScreens.push_back(settings);
        menu->arrScreens.push_back(mode);
        menu->arrPopups.push_back(popup);
    }

    UIScreenSettings* settings = nullptr;
    UIScreenGameMode* mode = nullptr;
    UIPopupWeaponNotValid* popup = nullptr;
    WeaponManager* stand = nullptr;
    MouseDragRotate* turntable = nullptr;
    GameManager* game = nullptr;
};

}  // namespace screenstest
