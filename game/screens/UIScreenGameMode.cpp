/*
 * Runs the menu that picks a hunt mode and holds the gun list. Start-up copies the gun catalogue
 * into configs, and the list then pulls its data from there through GetCellCount and SetCell. Each
 * show closes the list, rebuilds its rows and collects the row components in cells, which
 * UpdateWeaponUI later walks to refresh them after a change of gun. Mode buttons either go to
 * GameManager or show a toast.
 */
#include "game/screens/UIScreenGameMode.h"

#include <string>

#include "engine/core/Errors.h"
#include "framework/data/DataManager.h"
#include "framework/ui/UIManager.h"
#include "framework/util/FrameworkUtility.h"
#include "game/app/GameManager.h"
#include "game/screens/UIScreenHome.h"

namespace {

// An unknown id clears the sprite name, so the previous gun's picture is not left standing.
void ShowAvatar(const engine::Ref<engine::Image>& image, std::int32_t weaponID) {
    if (engine::Image* picture = image.Get()) {
        const WeaponSO* record = DataManager::Instance().GetWeaponConfig(weaponID);
        picture->sprite = record != nullptr ? record->avatar : std::string();
    }
}

void ComingSoon() {
    UIManager::Instance().ShowToast("Coming soon!");
}

}  // namespace

// --- Screen hooks --------------------------------------------------------------------------------

void UIScreenGameMode::OnStart() {
    configs.clear();
    // Catalogue order becomes row order: row 0 is the first entry. The pointers are borrowed, so
    // the entries must outlive this screen's use of them.
    for (const auto& entry : DataManager::Instance().weaponConfigDict) {
        configs.push_back(entry.config.get());
    }
}

void UIScreenGameMode::OnShow() {
    HideWeaponList();
    SpawnWeaponList();
    ShowAvatar(imgIcon, DataManager::Instance().GetEquippedWeaponID());
}

void UIScreenGameMode::SpawnWeaponList() {
    engine::ScrollView& list = *scrollRect;
    // Initialize comes before the rows are collected, and cells is emptied first so that a
    // repeated show does not gather the same rows twice.
    list.Initialize(this);
    cells.clear();
    // Inactive rows too: the list keeps a spare row switched off until a scroll brings it into
    // view, and a row left out here would keep stale marks after an equip.
    if (engine::GameObject* content = list.GetContent()) {
        for (UIWeaponCell* cell : content->GetComponentsInChildren<UIWeaponCell>(true)) {
            cells.emplace_back(cell);
        }
    }
}

// --- The list's data -----------------------------------------------------------------------------

int UIScreenGameMode::GetCellCount() {
    return static_cast<int>(configs.size());
}

void UIScreenGameMode::SetCell(engine::GameObject& cell, int index) {
    if (index < 0 || index >= static_cast<int>(configs.size())) {
        return;  // the list asks only for its own rows; a shrunk catalogue binds nothing
    }
    UIWeaponCell* row = cell.GetComponent<UIWeaponCell>();
    if (row == nullptr) {
        throw engine::NullReferenceError("UIScreenGameMode: the list cell " + cell.GetName() +
                                         " has no UIWeaponCell");
    }
    // Only the id is passed on; the row does its own lookup and drawing.
    row->BindData(configs[index]->ID);
}

void UIScreenGameMode::UpdateWeaponUI(std::int32_t id) {
    // Rows destroyed since the last show give a null Ref and are skipped. The id is used for the
    // icon alone, as the rows reload without it.
    for (const engine::Ref<UIWeaponCell>& cell : cells) {
        if (UIWeaponCell* row = cell.Get()) {
            row->Reload();
        }
    }
    ShowAvatar(imgIcon, id);
}

void UIScreenGameMode::HideWeaponList() {
    FrameworkUtility::SetActive(weaponList.Get(), false, 0.0f);
}

// --- Bound in the scene data ---------------------------------------------------------------------

void UIScreenGameMode::OnClick_SelectWeapon() {
    // The list is opened before the jump. With gun 3 equipped the jump goes to row 2, which is the
    // right row only while the catalogue lists its ids in order from 1 without gaps.
    FrameworkUtility::SetActive(weaponList.Get(), true, 0.0f);
    // Ids count from 1, rows from 0.
    scrollRect->JumpToIndex(DataManager::Instance().GetEquippedWeaponID() - 1);
}

void UIScreenGameMode::OnClick_BtnBack() {
    UIManager::Instance().ShowScreen<UIScreenHome>();
}

void UIScreenGameMode::OnClick_BtnPractice() {
    GameManager::Instance().ChangeGameMode(GameMode::PRACTICE);
}

void UIScreenGameMode::OnClick_TimeAttackMode() {
    GameManager::Instance().ChangeGameMode(GameMode::TIME_ATTACK);
}

void UIScreenGameMode::OnClick_SurviveMode() {
    ComingSoon();
}

void UIScreenGameMode::OnClick_Grenade1() {
    ComingSoon();
}

void UIScreenGameMode::OnClick_Grenade2() {
    ComingSoon();
}
