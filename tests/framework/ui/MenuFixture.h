#pragma once
// Shared fixture for the menu-framework tests: the managers' fixture plus a menu manager on its
// own root object ("Menus", at the world origin), screens and popups that write their hooks into a
// journal, and builders that put them under the manager with a canvas group each.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/PopupBase.h"
#include "framework/ui/ScreenBase.h"
#include "framework/ui/UIManager.h"
#include "tests/framework/data/ManagerFixture.h"

namespace menutest {

using Journal = std::vector<std::string>;

// Writes "<object>:<hook>" for each hook; takes the back key when told to.
template <class Base>
class Recording : public Base {
public:
    void OnInit() override { Note("init"); }
    void OnShow() override { Note("show"); }
    void OnHide() override { Note("hidden"); }
    bool Back() override {
        Note("back");
        return takesBack;
    }

    Journal* journal = nullptr;
    bool takesBack = false;

protected:
    void Note(const std::string& hook) {
        journal->push_back(this->GetGameObject()->GetName() + ":" + hook);
    }
};

class RecordingScreen : public Recording<ScreenBase> {
public:
    void OnShowDone() override { Note("shown"); }
};

class HomeScreen final : public RecordingScreen {
public:
    ENGINE_TYPE_NAME("UIScreenHome")
};
class SettingsScreen final : public RecordingScreen {
public:
    ENGINE_TYPE_NAME("UIScreenSettings")
};
// Never registered by the tests.
class ShopScreen final : public RecordingScreen {
public:
    ENGINE_TYPE_NAME("UIScreenShop")
};
class RatePopup final : public Recording<PopupBase> {
public:
    ENGINE_TYPE_NAME("UIPopupRate")
};
class NoticePopup final : public Recording<PopupBase> {
public:
    ENGINE_TYPE_NAME("UIPopupNotice")
};

class MenuTest : public frameworktest::ManagerTest {
protected:
    MenuTest() {
        menus = engine::GameObject::Create("Menus");
        ui = menus->AddComponent<UIManager>();
    }

    // A screen or popup of class T on a new child object of the manager, with a canvas group.
    template <class T>
    T* Add(const std::string& objectName) {
        engine::GameObject* object = engine::GameObject::Create(objectName);
        object->GetTransform()->SetParent(menus->GetTransform(), false);
        T* panel = object->AddComponent<T>();
        panel->canvasGroup = object->AddComponent<engine::CanvasGroup>();
        panel->journal = &journal;
        return panel;
    }

    static float Alpha(const ScreenBase& screen) { return screen.canvasGroup->GetAlpha(); }
    static float Alpha(const PopupBase& popup) { return popup.canvasGroup->GetAlpha(); }
    static bool Blocks(const ScreenBase& screen) { return screen.canvasGroup->blocksRaycasts; }
    static bool Blocks(const PopupBase& popup) { return popup.canvasGroup->blocksRaycasts; }

    engine::GameObject* menus = nullptr;
    UIManager* ui = nullptr;
    Journal journal;
};

}  // namespace menutest
