#include "content/templates/MenuTemplates.h"

#include "content/scenes/MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/screens/UIWeaponCell.h"

namespace content {

namespace {

using engine::GameObject;

constexpr glm::vec4 kRowColour{0.14f, 0.17f, 0.22f, 0.95f};

void BuildWeaponCell(GameObject& root) {
    // The scroll view sizes the row: as tall as its cells, as wide as the list.
    engine::RectTransform::Of(root);
    root.AddComponent<engine::Image>()->SetColor(kRowColour);
    auto* cell = root.AddComponent<UIWeaponCell>();

    cell->icon =
        &AddImage(root, "Icon", {{0.0f, 0.5f}, {20.0f, 0.0f}, {160.0f, 160.0f}}, kTextColour);
    cell->tmpName = &AddLabel(root, "Name", "", {{0.0f, 0.5f}, {200.0f, 0.0f}, {380.0f, 120.0f}},
                              52.0f, engine::TextAlignment::MiddleLeft);

    const Spot right{{1.0f, 0.5f}, {-20.0f, 0.0f}, {260.0f, 120.0f}};
    MyButton& buy = AddButton(root, "Buy", "BUY", right, kAccentColour);
    BindClick(buy, *cell, &UIWeaponCell::OnClick_Buy);
    cell->btnBuy = buy.GetGameObject();
    MyButton& equip = AddButton(root, "Equip", "EQUIP", right);
    BindClick(equip, *cell, &UIWeaponCell::OnClick_Equip);
    cell->btnEquip = equip.GetGameObject();
    // A mark, not an action: it still takes the press so that the buy button beneath stays shut.
    MyButton& equipped = AddButton(root, "Equipped", "EQUIPPED", right, kEquippedColour);
    equipped.interactable = false;
    cell->btnEquipped = equipped.GetGameObject();
    GameObject& tryButton =
        *AddButton(root, "Try", "TRY", {{1.0f, 0.5f}, {-300.0f, 0.0f}, {200.0f, 120.0f}})
             .GetGameObject();
    tryButton.SetActive(false);
    cell->btnTry = &tryButton;
}

}  // namespace

void RegisterMenuTemplates() {
    engine::Resources::Register(kWeaponCellTemplate, BuildWeaponCell);
}

}  // namespace content
