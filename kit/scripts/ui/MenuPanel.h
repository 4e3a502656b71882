#pragma once
// Shows and hides the kit's menu panels and their parts, changing an object's active flag only
// when it differs. A menu's own panel going from hidden to shown is traced as "menu_shown" with
// the menu's class name ("FailMenu").

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace Torvane::Scripts::UI {

class MenuPanel {
public:
    MenuPanel() = delete;

    // Activates or deactivates the object if it is not so already.
    static void SetShown(engine::GameObject& object, bool shown);
    // Shows the panel of `menu`, traced when it was hidden.
    static void ShowMenu(engine::GameObject& panel, const engine::Component& menu);
};

}  // namespace Torvane::Scripts::UI
