/*
 * Assembles the shop screen's widgets on one panel and hands them to UIScreenShop, whose handlers
 * are bound to the buttons and toggles here. BuildShopPanel adds the component, gives it the
 * stages' transforms and camera objects, then creates the texts, the purchase buttons, the
 * category row and the stats board. The two helpers loop over tables that pair a caption with
 * pointers to UIScreenShop members, so one loop body serves every row.
 */
#include "content/scenes/ShopPanel.h"

#include <string>

#include "content/scenes/MenuWidgets.h"
#include "engine/ui/ToggleGroup.h"

namespace content {

using engine::GameObject;

namespace {

// The stats panel: as wide as the slide that brings it in from beyond the right edge.
constexpr glm::vec2 kInfoSize{300.0f, 760.0f};
// Above the gun's name, below the back-to-all button.
constexpr float kInfoY = 150.0f;
// Five rows must fit kInfoSize's height of 760: the last starts at -30 - 4 * 140 = -590 and its
// bar ends at -590 - 65 - 24 = -679.
constexpr float kStatRowHeight = 140.0f;
constexpr glm::vec4 kBarColour{0.35f, 0.80f, 0.40f, 1.0f};
constexpr glm::vec4 kTrackColour{1.0f, 1.0f, 1.0f, 0.15f};

void AddCategories(GameObject& panel, UIScreenShop& shop) {
    GameObject& row = AddChild(panel, "Categories");
    PlaceAt(row, {{0.5f, 1.0f}, {0.0f, -200.0f}, {1000.0f, 110.0f}});
    auto* group = row.AddComponent<engine::ToggleGroup>();
    // A category stays chosen until another is chosen or back-to-all clears them.
    group->allowSwitchOff = false;
    shop.tglGroup = group;

    // One row per toggle. The handler is a pointer to a UIScreenShop member function, called on
    // the shop with the toggle's bool value.
    struct Category {
        const char* name;
        const char* caption;
        void (UIScreenShop::*handler)(bool);
    };
    const Category categories[] = {
        {"Pistol", "PISTOL", &UIScreenShop::OnClick_Pistol},
        {"SMG", "SMG", &UIScreenShop::OnClick_SMG},
        {"Rifle", "RIFLE", &UIScreenShop::OnClick_Rifle},
        {"Shotgun", "SHOTGUN", &UIScreenShop::OnClick_Shotgun},
        {"Sniper", "SNIPER", &UIScreenShop::OnClick_Sniper},
    };
    // Five toggles of 190 with four gaps of 12.5 fill the row's 1000 exactly, the last one
    // starting at 810. A sixth would need a narrower width or a wider row.
    const float width = 190.0f;
    float x = 0.0f;
    for (const Category& c : categories) {
        engine::Image& picture =
            AddImage(row, c.name, {{0.0f, 0.5f}, {x, 0.0f}, {width, 100.0f}}, kButtonColour);
        GameObject& object = *picture.GetGameObject();
        StretchToParent(*AddLabel(object, "Text", c.caption, {}, 36.0f).GetGameObject());
        auto* toggle = object.AddComponent<engine::Toggle>();
        toggle->SetGroup(group);
        BindValueChanged(*toggle, shop, c.handler);
        x += width + 12.5f;
    }
}

void AddInfoPanel(GameObject& panel, UIScreenShop& shop) {
    engine::Image& board =
        AddImage(panel, "InfoPanel", {{1.0f, 0.5f}, {0.0f, kInfoY}, kInfoSize}, kBoardColour);
    GameObject& info = *board.GetGameObject();
    engine::RectTransform& rect = engine::RectTransform::Of(info);
    // Pivot on the left edge: slid to kInfoShownX it stands against the right edge, at
    // kInfoHiddenX it lies wholly beyond it.
    rect.SetPivot({0.0f, 0.5f});
    // Set after the pivot, because the anchored position places the pivot: x now runs from the
    // panel's right edge to the board's left edge. The board starts out of view.
    rect.SetAnchoredPosition({UIScreenShop::kInfoHiddenX, kInfoY});
    shop.info = &info;

    // The last two fields point to data members, so the loop can fill a different label and bar of
    // the shop on each pass.
    struct Stat {
        const char* name;
        const char* caption;
        engine::Ref<engine::Label> UIScreenShop::*label;
        engine::Ref<engine::Image> UIScreenShop::*bar;
    };
    const Stat stats[] = {
        {"Accuracy", "ACCURACY", &UIScreenShop::tmpAccuracy, &UIScreenShop::sliderAccuracy},
        {"Magazine", "MAGAZINE", &UIScreenShop::tmpMagazine, &UIScreenShop::sliderMagazine},
        {"Damage", "DAMAGE", &UIScreenShop::tmpDamage, &UIScreenShop::sliderDamage},
        {"FireRate", "FIRE RATE", &UIScreenShop::tmpFireRate, &UIScreenShop::sliderFireRate},
        {"Stability", "STABILITY", &UIScreenShop::tmpStability, &UIScreenShop::sliderStability},
    };
    float top = -30.0f;
    for (const Stat& s : stats) {
        const std::string name = s.name;
        AddLabel(info, name + "Title", s.caption, {{0.0f, 1.0f}, {20.0f, top}, {180.0f, 50.0f}},
                 32.0f, engine::TextAlignment::MiddleLeft);
        // The dot binds tighter than .*, so this reads as shop.*(s.label): the shop's own field
        // that the row names.
        shop.*s.label = &AddLabel(info, name, "0", {{1.0f, 1.0f}, {-20.0f, top}, {80.0f, 50.0f}},
                                  32.0f, engine::TextAlignment::MiddleRight);
        // Track and bar share this spot, so the fill lies exactly over its track. It starts 65
        // below the row's top, which leaves 15 under the 50-high texts.
        const Spot barSpot{{0.0f, 1.0f}, {20.0f, top - 65.0f}, {260.0f, 24.0f}};
        AddImage(info, name + "Track", barSpot, kTrackColour);
        engine::Image& bar = AddImage(info, name + "Bar", barSpot, kBarColour);
        // A horizontal fill from the left makes the amount, 0 to 1, the visible share of the bar's
        // width: 0.5 shows 130 of 260. It starts at 0 to match the label's "0".
        bar.SetFillMethod(engine::FillMethod::Horizontal);
        bar.SetFillOrigin(engine::FillOrigin::Left);
        bar.SetFillAmount(0.0f);
        shop.*s.bar = &bar;
        top -= kStatRowHeight;
    }
}

}  // namespace

// Both stages must be built before this call: their pointers are copied without a null check, and
// the screen then works on those same objects.
UIScreenShop& BuildShopPanel(GameObject& canvas, const ShowcaseStage& showcase,
                             const ShopStage& stage) {
    UIScreenShop& shop = AddPanel<UIScreenShop>(canvas, "Shop");
    GameObject& panel = *shop.GetGameObject();
    // Invisible but needed: without a picture on the panel itself, nothing there would receive a
    // press that misses the widgets.
    panel.AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});

    shop.weaponPivot = stage.pivot;
    shop.cameraPivot = stage.cameraPivot;
    shop.shopGroup = stage.group;
    shop.containerCases = stage.cases;
    // These two are the objects that get switched on and off, the showcase's rig and the shop
    // rig's first child, not the Camera components.
    shop.weaponCamera = showcase.cameraRig;
    shop.shopCamera = stage.camera;

    shop.tmpMoney =
        &AddLabel(panel, "Money", "0", {{1.0f, 1.0f}, {-40.0f, -40.0f}, {400.0f, 100.0f}}, 64.0f,
                  engine::TextAlignment::MiddleRight);
    shop.tmpName =
        &AddLabel(panel, "Name", "", {{0.5f, 0.0f}, {0.0f, 620.0f}, {900.0f, 110.0f}}, 72.0f);
    shop.tmpPrice =
        &AddLabel(panel, "Price", "0", {{0.5f, 0.0f}, {0.0f, 520.0f}, {600.0f, 90.0f}}, 56.0f);

    // Buy, Equip and Equipped overlap completely at this spot, so the shop should have one of them
    // active at a time; it gets all three objects for that.
    const Spot purchase{{0.5f, 0.0f}, {0.0f, 340.0f}, {500.0f, 150.0f}};
    MyButton& buy = AddButton(panel, "Buy", "BUY", purchase, kAccentColour);
    BindClick(buy, shop, &UIScreenShop::OnClick_Buy);
    shop.btnBuy = buy.GetGameObject();
    MyButton& equip = AddButton(panel, "Equip", "EQUIP", purchase);
    BindClick(equip, shop, &UIScreenShop::OnClick_Equip);
    shop.btnEquip = equip.GetGameObject();
    MyButton& equipped = AddButton(panel, "Equipped", "EQUIPPED", purchase, kEquippedColour);
    // This button only displays a state, so it takes no presses and has no handler.
    equipped.interactable = false;
    shop.btnEquipped = equipped.GetGameObject();

    BindClick(AddButton(panel, "Back", "BACK", {{0.0f, 1.0f}, {40.0f, -40.0f}, {220.0f, 110.0f}}),
              shop, &UIScreenShop::OnClick_BtnBack);
    BindClick(AddButton(panel, "Info", "STATS", {{1.0f, 0.0f}, {-40.0f, 360.0f}, {220.0f, 110.0f}}),
              shop, &UIScreenShop::OnClick_BtnInfo);
    AddCategories(panel, shop);
    MyButton& all = AddButton(panel, "BackCategory", "ALL GUNS",
                              {{0.5f, 1.0f}, {0.0f, -330.0f}, {320.0f, 100.0f}});
    BindClick(all, shop, &UIScreenShop::OnClick_BackCategory);
    shop.btnBackCategory = all.GetGameObject();
    // Starts hidden; btnBackCategory is the shop's handle for showing it.
    all.GetGameObject()->SetActive(false);

    AddInfoPanel(panel, shop);
    return shop;
}

}  // namespace content
