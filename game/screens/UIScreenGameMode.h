#pragma once
// The mode-select screen: practice and time attack start a hunt, survive and the two grenade
// buttons only say "Coming soon!", and the gun list (a recycled scroll view of UIWeaponCell rows
// over every record) equips owned guns.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "framework/ui/ScreenBase.h"
#include "game/screens/UIWeaponCell.h"

class WeaponSO;

class UIScreenGameMode : public ScreenBase, public engine::ScrollDataProvider {
public:
    ENGINE_TYPE_NAME("UIScreenGameMode")

    // --- Editor data -----------------------------------------------------------------------------

    engine::Ref<engine::CanvasGroup> weaponList;
    // The equipped gun's picture.
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::ScrollView> scrollRect;

    // Every record, in the catalogue's order; filled when the component starts.
    std::vector<WeaponSO*> configs;
    // Every row under the list's content, spare ones included; filled at each show.
    std::vector<engine::Ref<UIWeaponCell>> cells;

    // --- Screen hooks ----------------------------------------------------------------------------

    // Hides the list at once, rebuilds it and shows the equipped gun's picture.
    void OnShow() override;

    // --- The list's data -------------------------------------------------------------------------

    virtual int GetCellCount() override;
    // Binds the row `cell` to the record at `index` of configs.
    virtual void SetCell(engine::GameObject& cell, int index);
    void BindCell(engine::GameObject& cell, int index) override { SetCell(cell, index); }
    // Rebinds every row to its own id and shows that gun's picture.
    void UpdateWeaponUI(std::int32_t id);
    void HideWeaponList();

    // --- Bound in the scene data -----------------------------------------------------------------

    void OnClick_BtnBack();
    void OnClick_BtnPractice();
    void OnClick_TimeAttackMode();
    void OnClick_SurviveMode();
    void OnClick_Grenade1();
    void OnClick_Grenade2();
    // Opens the list at the equipped gun's row.
    void OnClick_SelectWeapon();

protected:
    void OnStart() override;

private:
    void SpawnWeaponList();
};
