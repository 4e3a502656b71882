#pragma once
// Shared fixture for the shop tests: the managers' fixture plus a pool with a Case_Slot template
// (the slot, its arm as first child, the model container on the arm) and a UI_Toast label, case
// models with and without a "Lid", an ad manager whose requests are collected, a menu manager with
// the home and shop screens registered, and the shop's stage wired as a scene would wire it.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/TraceBus.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/pool/PrefabData.h"
#include "framework/pool/PrefabManager.h"
#include "framework/ui/UIManager.h"
#include "game/screens/UIScreenHome.h"
#include "game/screens/UIScreenShop.h"
#include "game/shop/CaseSlot.h"
#include "services/ads/AdsManager.h"
#include "tests/framework/data/ManagerFixture.h"

namespace shoptest {

using engine::GameObject;
using frameworktest::Catalogue;
using Vorn::Prefab::API::PrefabData;
using Vorn::Prefab::API::PrefabDetail;
using Vorn::Prefab::API::PrefabType;
using Vorn::Prefab::Manager::PrefabManager;

// Case models: one with a hinged lid under a hinge object, one without any lid.
inline constexpr const char* kCaseWithLid = "Case_Test";
inline constexpr const char* kCaseWithoutLid = "Case_NoLid";

// The ring's centre; away from the origin so that world and local positions differ.
inline constexpr glm::vec3 kPivotPosition{3.0f, 1.0f, -2.0f};

// How far the lid of a slot's model is turned from open, degrees (0 open, 90 shut); -1 when the
// slot shows no model.
inline float LidAngle(const CaseSlot& slot) {
    GameObject* model = slot.GetChild();
    if (model == nullptr) {
        return -1.0f;
    }
    engine::Transform* lid = model->GetTransform()->Find("Hinge/Lid");
    return lid == nullptr ? -1.0f : glm::degrees(glm::angle(lid->GetLocalRotation()));
}

class ShopTest : public frameworktest::ManagerTest {
protected:
    ShopTest() {
        RegisterTemplates();
        listener_ = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                if (event == "ad_call") {
                    adCalls.push_back(fields.value("placement", ""));
                }
            });
    }
    ~ShopTest() override { engine::TraceBus::RemoveListener(listener_); }

    // Everything up to a registered, hidden shop, with the given catalogue (every record gets the
    // lidded case model) and balance.
    void Build(Catalogue catalogue = frameworktest::NumberedCatalogue(20), int money = 0) {
        for (const auto& record : catalogue) {
            record->prefabCase = kCaseWithLid;
        }
        data = &AddDataManager(std::move(catalogue));
        data->InitData();
        data->SetMoney(money);
        MakePool();
        GameObject::Create("Services")->AddComponent<AdsManager>();
        MakeStage();
        MakeMenus();
    }

    // Shows the shop through the menu manager and lets the first swing end.
    void ShowShop() {
        menu->ShowScreen<UIScreenShop>();
        Run(1.0);
    }

    // A swipe released at `to`, pressed at the origin.
    void Swipe(glm::vec2 to) {
        engine::PointerEventData drag;
        drag.pressPosition = {0.0f, 0.0f};
        drag.position = to;
        shop->OnEndDrag(drag);
    }
    void SwipeLeft() { Swipe({-200.0f, 10.0f}); }
    void SwipeRight() { Swipe({200.0f, 10.0f}); }

    CaseSlot& Front() const { return *shop->GetCases().at(shop->GetCaseIndex()).Get(); }
    std::vector<int> RingIds() const {
        std::vector<int> ids;
        for (const auto& slot : shop->GetCases()) {
            ids.push_back(slot->ID);
        }
        return ids;
    }
    // Texts of the toasts on screen now.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (engine::Label* label : engine::FindObjectsByType<engine::Label>()) {
            if (label->GetGameObject()->GetTransform()->GetParent() ==
                menu->GetGameObject()->GetTransform()) {
                texts.push_back(label->GetText());
            }
        }
        return texts;
    }
    static bool Shown(const engine::Ref<GameObject>& object) { return object->IsActiveSelf(); }

    DataManager* data = nullptr;
    UIManager* menu = nullptr;
    UIScreenShop* shop = nullptr;
    UIScreenHome* home = nullptr;
    // The stage.
    GameObject* pivot = nullptr;
    GameObject* rig = nullptr;
    GameObject* rigCamera = nullptr;
    GameObject* shopGroup = nullptr;
    // The five toggles in category order: pistol, SMG, rifle, shotgun, sniper.
    std::vector<engine::Toggle*> toggles;
    // Placements of the interstitial and rewarded requests, in order.
    std::vector<std::string> adCalls;

private:
    static void RegisterTemplates() {
        engine::Resources::Register("Case_Slot", [](GameObject& root) {
            auto* slot = root.AddComponent<CaseSlot>();
            GameObject* arm = GameObject::Create("Arm");
            arm->GetTransform()->SetParent(root.GetTransform(), false);
            GameObject* holder = GameObject::Create("Container");
            holder->GetTransform()->SetParent(arm->GetTransform(), false);
            slot->container = holder->GetTransform();
        });
        engine::Resources::Register(kCaseWithLid, [](GameObject& root) {
            GameObject* hinge = GameObject::Create("Hinge");
            hinge->GetTransform()->SetParent(root.GetTransform(), false);
            GameObject* lid = GameObject::Create("Lid");
            lid->GetTransform()->SetParent(hinge->GetTransform(), false);
            // Models are authored with the lid open.
        });
        engine::Resources::Register(kCaseWithoutLid, [](GameObject&) {});
        engine::Resources::Register("UI_Toast", [](GameObject& root) {
            engine::RectTransform::Of(root);
            root.AddComponent<engine::Label>();
        });
    }

    void MakePool() {
        auto table = std::make_shared<PrefabData>();
        const std::pair<PrefabType, const char*> rows[] = {{PrefabType::Case_Slot, "Case_Slot"},
                                                           {PrefabType::UI_Toast, "UI_Toast"}};
        for (const auto& [kind, name] : rows) {
            PrefabDetail row;
            row.prefabType = kind;
            row.prefab = engine::Resources::Load(name);
            // No copies up front: the shop must cope with a pool made on its first spawn.
            row.initialPoolSize = 0;
            row.autoScale = true;
            table->prefabsDetail.push_back(row);
        }
        GameObject::Create("PrefabManager")->AddComponent<PrefabManager>(table);
    }

    void MakeStage() {
        shopGroup = GameObject::Create("ShopGroup");
        pivot = GameObject::Create("WeaponPivot");
        pivot->GetTransform()->SetParent(shopGroup->GetTransform(), false);
        pivot->GetTransform()->SetLocalPosition(kPivotPosition);
        GameObject* cases = GameObject::Create("Cases");
        cases->GetTransform()->SetParent(shopGroup->GetTransform(), false);
        cases->GetTransform()->SetLocalPosition(kPivotPosition);
        rig = GameObject::Create("CameraPivot");
        rig->GetTransform()->SetParent(shopGroup->GetTransform(), false);
        rigCamera = GameObject::Create("ShopCamera");
        rigCamera->GetTransform()->SetParent(rig->GetTransform(), false);
        stage_ = {shopGroup, pivot, cases, rig};
    }

protected:
    // Fixtures that need more menus add them to the manager's lists here, before registration.
    virtual void AddMoreMenus(GameObject& /*menus*/) {}

    template <class T>
    T* AddScreen(GameObject& parent, const std::string& name) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetParent(parent.GetTransform(), false);
        auto* screen = object->AddComponent<T>();
        screen->canvasGroup = object->AddComponent<engine::CanvasGroup>();
        return screen;
    }

    GameObject* AddChild(GameObject& parent, const std::string& name) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetParent(parent.GetTransform(), false);
        return object;
    }

    template <class T>
    T* AddWidget(GameObject& parent, const std::string& name) {
        return AddChild(parent, name)->AddComponent<T>();
    }

private:
    void MakeMenus() {
        GameObject* menus = GameObject::Create("Menus");
        menu = menus->AddComponent<UIManager>();
        home = AddScreen<UIScreenHome>(*menus, "Home");
        shop = AddScreen<UIScreenShop>(*menus, "Shop");
        GameObject& panel = *shop->GetGameObject();

        shop->shopGroup = shopGroup->GetTransform();
        shop->weaponPivot = pivot->GetTransform();
        shop->containerCases = stage_[2]->GetTransform();
        shop->cameraPivot = rig->GetTransform();
        shop->weaponCamera = AddChild(panel, "WeaponCamera");
        shop->shopCamera = rigCamera;
        shop->info = AddChild(panel, "Info");
        shop->btnBackCategory = AddChild(panel, "BtnBackCategory");
        shop->btnBuy = AddChild(panel, "BtnBuy");
        shop->btnEquip = AddChild(panel, "BtnEquip");
        shop->btnEquipped = AddChild(panel, "BtnEquipped");
        shop->tmpMoney = AddWidget<engine::Label>(panel, "Money");
        shop->tmpPrice = AddWidget<engine::Label>(panel, "Price");
        shop->tmpName = AddWidget<engine::Label>(panel, "Name");
        shop->tmpAccuracy = AddWidget<engine::Label>(panel, "Accuracy");
        shop->tmpMagazine = AddWidget<engine::Label>(panel, "Magazine");
        shop->tmpDamage = AddWidget<engine::Label>(panel, "Damage");
        shop->tmpFireRate = AddWidget<engine::Label>(panel, "FireRate");
        shop->tmpStability = AddWidget<engine::Label>(panel, "Stability");
        shop->sliderAccuracy = AddWidget<engine::Image>(panel, "AccuracyBar");
        shop->sliderMagazine = AddWidget<engine::Image>(panel, "MagazineBar");
        shop->sliderDamage = AddWidget<engine::Image>(panel, "DamageBar");
        shop->sliderFireRate = AddWidget<engine::Image>(panel, "FireRateBar");
        shop->sliderStability = AddWidget<engine::Image>(panel, "StabilityBar");

        // The toggles, bound to the handlers as the scene data binds them.
        engine::ToggleGroup* group = AddWidget<engine::ToggleGroup>(panel, "Categories");
        group->allowSwitchOff = true;
        shop->tglGroup = group;
        using Handler = void (UIScreenShop::*)(bool);
        const Handler handlers[] = {&UIScreenShop::OnClick_Pistol, &UIScreenShop::OnClick_SMG,
                                    &UIScreenShop::OnClick_Rifle, &UIScreenShop::OnClick_Shotgun,
                                    &UIScreenShop::OnClick_Sniper};
        for (Handler handler : handlers) {
            auto* toggle = AddWidget<engine::Toggle>(*group->GetGameObject(), "Toggle");
            toggle->SetGroup(group);
            UIScreenShop* screen = shop;
            toggle->onValueChanged.AddListener(
                [screen, handler](bool isOn) { (screen->*handler)(isOn); });
            toggles.push_back(toggle);
        }

        menu->arrScreens = {home, shop};
        AddMoreMenus(*menus);
        menu->OnInit();
    }

    std::vector<GameObject*> stage_;
    int listener_ = 0;
};

}  // namespace shoptest
