/*
 * Builds a ring of pooled cases, keeps track of the one in front and moves the camera rig from
 * case to case. A rebuild runs ClearCase, then SpawnCases, then a swing through RotateToCase,
 * which also refreshes the details and schedules the lid. The rig hangs under the front case
 * between swings, so ReturnRig must run before cases go back to the pool. Prices, purchases and
 * equipping all work from the case at caseIndex or its record. Category and equip actions run in
 * ad callbacks that read the ring as it is by then.
 */
#include "game/screens/UIScreenShop.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/WhileAlive.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "framework/data/DataManager.h"
#include "framework/data/WeaponSO.h"
#include "framework/pool/PrefabManager.h"
#include "framework/ui/UIManager.h"
#include "framework/util/Format.h"
#include "game/app/AdRequests.h"
#include "game/screens/Shown.h"
#include "game/screens/UIScreenHome.h"

namespace {

using Vorn::Prefab::API::PrefabType;
using Vorn::Prefab::Manager::PrefabManager;

// The text and the bar are independent, so either may be missing. The label shows the raw value
// while the bar takes a fraction: a stat of 85 fills 0.85 of the image.
void ShowStat(const engine::Ref<engine::Label>& label, const engine::Ref<engine::Image>& bar,
              float value) {
    if (engine::Label* text = label.Get()) {
        engine::UiTweens::ScrambleText(text, FormatFloat(value), UIScreenShop::kStatSeconds);
    }
    if (engine::Image* fill = bar.Get()) {
        engine::UiTweens::FillAmount(fill, value / 100.0f, UIScreenShop::kStatSeconds);
    }
}

}  // namespace

// --- Screen hooks --------------------------------------------------------------------------------

void UIScreenShop::OnShow() {
    // SpawnAllCases clears the ring only when there are records to show, so this call is what
    // empties it for an empty catalogue.
    ClearCase();
    SpawnAllCases();
    SetShown(weaponCamera, false);
    SetShown(shopCamera, true);
    // The panel keeps wherever it was slid to; only the flag starts over.
    isInfoShown = false;
    SetShown(btnBackCategory, false);
    UpdateMoney();
    // A starting state for the buttons: the details shown during the build have already set them
    // for the gun in front, and with the equipped gun in front the result is the same.
    SetPurchaseState(false, false, true);
    SwitchCategoriesOff();
}

// The rig is taken off its case before the base class hides the screen, so cases recycled later
// cannot take the shop camera with them.
void UIScreenShop::Hide() {
    ReturnRig();
    ScreenBase::Hide();
}

void UIScreenShop::UpdateMoney() {
    if (tmpMoney) {
        tmpMoney->SetText(std::to_string(DataManager::Instance().GetMoney()));
    }
}

// --- Building the ring ---------------------------------------------------------------------------

void UIScreenShop::ReturnRig() {
    // Finishing the swing (rather than dropping it) clears isRotating as every swing's end does.
    swing_.Kill(true);
    engine::Transform* rig = cameraPivot.Get();
    engine::Transform* home = shopGroup.Get();
    if (rig == nullptr || home == nullptr) {
        return;  // a shop without its stage has no rig to bring home
    }
    // Keeps the world position, so the rig does not jump when it leaves the case; only its
    // rotation is then reset. The swing has to be over by now, or it would go on turning the rig
    // under its new parent.
    rig->SetParent(home, true);
    rig->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void UIScreenShop::ClearCase() {
    // Raised even when nothing is built afterwards, so that a SpawnCases still running further up
    // the call stack sees its number change and stops.
    ++ringBuilds_;
    ReturnRig();
    // The lid it would open belongs to a case about to be recycled.
    pendingLidOpen_.Kill();
    // The slots are emptied while caseList still refers to them; after the recycle below they are
    // back in the pool and the list is gone.
    for (const engine::Ref<CaseSlot>& slot : caseList) {
        if (CaseSlot* live = slot.Get()) {
            live->ClearChild();
        }
    }
    caseList.clear();
    PrefabManager& pool = PrefabManager::Instance();
    // Before the first case is spawned there may be no pool of them yet.
    if (pool.CountPooled(PrefabType::Case_Slot) > 0) {
        pool.RecycleAll(PrefabType::Case_Slot);
    }
    weaponPivot->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    caseIndex = 0;
}

void UIScreenShop::SpawnAllCases() {
    configs.clear();
    for (const auto& entry : DataManager::Instance().weaponConfigDict) {
        // Plain pointers: the records stay owned by DataManager's dictionary, and this screen only
        // borrows them.
        configs.push_back(entry.config.get());
    }
    if (!configs.empty()) {
        ClearCase();
        if (SpawnCases(configs)) {
            RotateToEquippedWeapon();
        }
    }
}

// By value: a case model's creation callbacks may rebuild the ring, and with it `configs`.
bool UIScreenShop::SpawnCases(std::vector<WeaponSO*> records) {
    // This build's own number. Any ClearCase or SpawnCases reached through a callback raises
    // ringBuilds_ past it, which the loop checks after each Initiate.
    const unsigned build = ++ringBuilds_;
    const int n = static_cast<int>(records.size());
    // `records` must not be empty, because the step divides by its size; both callers test for
    // that first.
    const float step = 360.0f / static_cast<float>(n);
    // Arc length is radius times angle in radians, solved for the radius. With 8 cases the step is
    // 45 degrees, and a curveLength of 5 gives 5 * 180 / (45 * pi), about 6.37; the full circle is
    // then 40, or 8 arcs of 5.
    radius = curveLength * 180.0f / (step * std::numbers::pi_v<float>);
    const glm::vec3 centre = weaponPivot->GetPosition();
    for (int i = 0; i < n; ++i) {
        engine::GameObject* copy =
            PrefabManager::Instance().Spawn(PrefabType::Case_Slot, containerCases.Require());
        CaseSlot* slot = copy->GetComponent<CaseSlot>();
        if (slot == nullptr) {
            throw engine::NullReferenceError("UIScreenShop: the Case_Slot copy " + copy->GetName() +
                                             " has no CaseSlot");
        }
        engine::Transform* transform = slot->GetTransform();
        // Only the arm is pushed out. The slot itself stays near the centre, which lets
        // RotateToCase put the rig at the slot's origin and swing it about the ring's middle.
        transform->GetChild(0)->SetLocalPosition({0.0f, 0.0f, radius});
        // Around the pivot's world position, about the world up axis.
        const glm::quat turn =
            glm::angleAxis(glm::radians(step * static_cast<float>(i)), glm::vec3(0, 1, 0));
        // Turns the slot's offset from the centre and its rotation by the same angle, so each arm
        // points outwards in its own direction: of 8 cases, the one at i = 2 is turned 90 degrees.
        transform->SetPositionAndRotation(centre + turn * (transform->GetPosition() - centre),
                                          turn * transform->GetRotation());
        slot->Initiate(records[i]->ID);
        if (ringBuilds_ != build) {
            return false;  // the model's callbacks built another ring, which stands now
        }
        // Added only after the build check, so a build that was overtaken never puts its slot into
        // the newer ring's list.
        caseList.emplace_back(slot);
    }
    // Gives the panel a record even if no swing follows; a swing that does follow replaces it with
    // its own case's details.
    UpdateDetail(*records.front());
    return true;
}

void UIScreenShop::SpawnCasesType(WeaponType type) {
    std::vector<WeaponSO*> matching = DataManager::Instance().GetWeaponConfigByType(type);
    engine::Log::Error("configs.Length: " + std::to_string(matching.size()), this);
    // Leaves before anything is touched, so the old ring and its `configs` stay together, and
    // caseList.front() below is never read from an empty ring.
    if (matching.empty()) {
        return;
    }
    configs = std::move(matching);
    ClearCase();
    if (SpawnCases(configs)) {
        // ClearCase has already set caseIndex to 0, which matches the front case, so the index
        // needs no update here.
        RotateToCase(*caseList.front());
    }
}

// --- Swinging ------------------------------------------------------------------------------------

void UIScreenShop::RotateToCase(CaseSlot& target) {
    // Neither caseIndex nor isRotating is set here. Callers keep the index in step with `target`,
    // and StepCase raises the flag for swings that should block further steps.
    if (const WeaponSO* record = DataManager::Instance().GetWeaponConfig(target.ID)) {
        UpdateDetail(*record);
    }
    // Only the latest swing's lid may open: an earlier one still waiting would reopen a case
    // that has since been closed.
    pendingLidOpen_.Kill();
    engine::Ref<CaseSlot> slot(&target);
    // The lid starts to open 0.05 seconds in, well before the 0.5 second swing ends at normal time
    // scale. The callback holds a Ref and tests it, as the case may be gone by then.
    pendingLidOpen_ = engine::Tweens::DelayedCall(
                          kLidOpenDelaySeconds,
                          [slot] {
                              if (slot) {
                                  slot->OpenLid();
                              }
                          },
                          &target)
                          .SetRealTime();

    engine::Transform* rig = cameraPivot.Require();
    // Keeping the world rotation is what creates the swing: the rig holds its old heading, now
    // expressed relative to the new case. One step forward in a ring of 8 starts it at -45
    // degrees, and the tween brings that to 0.
    rig->SetParent(target.GetTransform(), true);
    rig->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Set again at each swing because the radius depends on the number of cases; with a radius of
    // 6.37 the camera sits at 8.37 on the arm.
    rig->GetChild(0)->SetLocalPosition({0.0f, 0.0f, radius + kCameraOffset});
    // Dropped without finishing, unlike in ReturnRig. A swing from RotateToWeapon leaves
    // isRotating false, so StepCase can start while it runs; completing it here would clear the
    // flag StepCase has just set.
    swing_.Kill();
    engine::Ref<UIScreenShop> self(this);
    swing_ = engine::Tweens::LocalRotate(rig, {0.0f, 0.0f, 0.0f}, kSwingSeconds)
                 .SetEase(engine::Ease::OutQuad)
                 .OnComplete([self] {
                     if (UIScreenShop* live = self.Get()) {
                         live->isRotating = false;
                     }
                 });
}

CaseSlot* UIScreenShop::CurrentCase() const {
    // The index can be out of range, as ClearCase leaves 0 with an empty list. Callers must also
    // expect nullptr for a slot that no longer exists.
    if (caseIndex < 0 || caseIndex >= static_cast<int>(caseList.size())) {
        return nullptr;
    }
    return caseList[caseIndex].Get();
}

void UIScreenShop::RotateToWeapon(std::int32_t weaponID) {
    if (CaseSlot* current = CurrentCase()) {
        current->CloseLid();
    }
    for (int i = 0; i < static_cast<int>(caseList.size()); ++i) {
        CaseSlot* slot = caseList[i].Get();
        if (slot != nullptr && slot->ID == weaponID) {
            // The first match wins, so if two cases carried the same id the earlier one in the
            // ring would come to the front.
            RotateToCase(*slot);
            caseIndex = i;
            return;
        }
    }
}

void UIScreenShop::RotateToEquippedWeapon() {
    RotateToWeapon(DataManager::Instance().GetEquippedWeaponID());
}

void UIScreenShop::StepCase(int step) {
    const int count = static_cast<int>(caseList.size());
    if (isRotating || count == 0) {
        return;
    }
    isRotating = true;
    if (CaseSlot* current = CurrentCase()) {
        current->CloseLid();
    }
    // The remainder keeps the sign of its left side in C++, so a step back from case 0 of 8 gives
    // -1; adding the count and taking the remainder again makes it 7. Going on from 7 gives 8 % 8,
    // which is 0.
    caseIndex = ((caseIndex + step) % count + count) % count;
    RotateToCase(*caseList[caseIndex]);
}

void UIScreenShop::NextWeapon() {
    // StepCase makes the same test, but by then the ad would already have been requested for a
    // press that does nothing.
    if (isRotating) {
        return;
    }
    // The ad does not hold the swing up.
    AdRequests::Interstitial("Shop NextWeapon", [] {});
    StepCase(1);
}

void UIScreenShop::BackWeapon() {
    StepCase(-1);
}

// --- Pointer -------------------------------------------------------------------------------------

UIScreenShop::DraggedDirection UIScreenShop::GetDragDirection(glm::vec2 drag) {
    if (std::abs(drag.x) > std::abs(drag.y)) {
        return drag.x > 0.0f ? DraggedDirection::Right : DraggedDirection::Left;
    }
    // An exact diagonal ends up here too, since the test above is strict, so it counts as vertical
    // and OnEndDrag ignores it.
    return drag.y > 0.0f ? DraggedDirection::Up : DraggedDirection::Down;
}

void UIScreenShop::OnDrag(const engine::PointerEventData&) {}

void UIScreenShop::OnEndDrag(const engine::PointerEventData& data) {
    const glm::vec2 drag = data.position - data.pressPosition;
    const float length = glm::length(drag);
    // Guards the division below: a release at the press point has length 0. Written as a negation
    // so that a NaN length is turned away as well.
    if (!(length > 1e-5f)) {
        return;
    }
    // Scaling to unit length does not alter the choice of direction. A drag of (30, -12) is mostly
    // sideways with x positive, so it is Right and goes back one case.
    switch (GetDragDirection(drag / length)) {
        case DraggedDirection::Right:
            BackWeapon();
            break;
        case DraggedDirection::Left:
            NextWeapon();
            break;
        case DraggedDirection::Up:
        case DraggedDirection::Down:
            break;
    }
}

// --- Details -------------------------------------------------------------------------------------

void UIScreenShop::UpdateInfo(const WeaponSO& config) {
    if (tmpName) {
        tmpName->SetText(config.name);
    }
    ShowStat(tmpAccuracy, sliderAccuracy, config.stats.accuracy);
    ShowStat(tmpMagazine, sliderMagazine, config.stats.magazine);
    ShowStat(tmpDamage, sliderDamage, config.stats.damage);
    ShowStat(tmpFireRate, sliderFireRate, config.stats.fireRate);
    ShowStat(tmpStability, sliderStability, config.stats.stability);
}

void UIScreenShop::UpdatePrice(const WeaponSO& config) {
    if (tmpPrice) {
        tmpPrice->SetText(std::to_string(config.price));
    }
    const DataManager& data = DataManager::Instance();
    const bool owned = data.IsWeaponIDValid(config.ID);
    const bool equipped = owned && data.GetEquippedWeaponID() == config.ID;
    // Exactly one of the three flags is true: not owned shows buy, owned but not in use shows
    // equip, and owned and in use shows equipped.
    SetPurchaseState(!owned, owned && !equipped, equipped);
}

void UIScreenShop::UpdateDetail(const WeaponSO& config) {
    UpdateInfo(config);
    UpdatePrice(config);
}

void UIScreenShop::SetPurchaseState(bool buy, bool equip, bool equipped) {
    SetShown(btnBuy, buy);
    SetShown(btnEquip, equip);
    SetShown(btnEquipped, equipped);
}

// --- Buttons -------------------------------------------------------------------------------------

void UIScreenShop::OnClick_Buy() {
    CaseSlot* current = CurrentCase();
    const WeaponSO* record =
        current == nullptr ? nullptr : DataManager::Instance().GetWeaponConfig(current->ID);
    if (record == nullptr) {
        return;
    }
    DataManager& data = DataManager::Instance();
    // A balance equal to the price is enough: 500 coins buy a gun that costs 500 and leave 0.
    if (data.GetMoney() < record->price) {
        UIManager::Instance().ShowToast("NOT ENOUGH MONEY");
        return;
    }
    data.AddMoney(-record->price);
    data.UnlockWeapon(record->ID);
    // The unlocked gun is not equipped by buying it, so the equip button takes the place of the
    // buy button.
    SetPurchaseState(false, true, false);
}

void UIScreenShop::OnClick_Equip() {
    AdRequests::Interstitial("equip_gun",
                             engine::WhileAlive<UIScreenShop>(*this, [](UIScreenShop& shop) {
                                 shop.SetPurchaseState(false, false, true);
                                 // The case is looked up when the callback runs rather than kept
                                 // from the press, so a ring rebuilt in between leaves no old slot
                                 // in use.
                                 if (CaseSlot* current = shop.CurrentCase()) {
                                     DataManager::Instance().SetEquippedWeaponID(current->ID);
                                 }
                             }));
}

void UIScreenShop::OnClick_BtnBack() {
    AdRequests::Interstitial("shop_back",
                             engine::WhileAlive<UIScreenShop>(*this, [](UIScreenShop& shop) {
                                 // Brings the rig home through this class's Hide before the home
                                 // screen appears; UIScreenHome::OnShow then switches the cameras
                                 // over.
                                 shop.Hide();
                                 UIManager::Instance().ShowScreen<UIScreenHome>();
                             }));
}

void UIScreenShop::OnClick_BtnInfo() {
    isInfoShown = !isInfoShown;
    engine::UiTweens::AnchoredX(&engine::RectTransform::Of(*info),
                                isInfoShown ? kInfoShownX : kInfoHiddenX, kInfoSlideSeconds);
}

void UIScreenShop::ChooseCategory(bool isOn, const char* placement, WeaponType type) {
    // A toggle reports being switched off as well, for instance when another category is chosen or
    // the group is reset; only the switch-on may request an ad and rebuild.
    if (!isOn) {
        return;
    }
    AdRequests::Interstitial(placement,
                             engine::WhileAlive<UIScreenShop>(*this, [type](UIScreenShop& shop) {
                                 SetShown(shop.btnBackCategory, true);
                                 shop.SpawnCasesType(type);
                             }));
}

void UIScreenShop::OnClick_Pistol(bool isOn) {
    ChooseCategory(isOn, "category_pistol", WeaponType::Pistol);
}
void UIScreenShop::OnClick_SMG(bool isOn) {
    ChooseCategory(isOn, "category_smg", WeaponType::SMG);
}
void UIScreenShop::OnClick_Rifle(bool isOn) {
    ChooseCategory(isOn, "category_rifle", WeaponType::Assault_Rifle);
}
void UIScreenShop::OnClick_Shotgun(bool isOn) {
    ChooseCategory(isOn, "category_shotgun", WeaponType::Shotgun);
}
void UIScreenShop::OnClick_Sniper(bool isOn) {
    ChooseCategory(isOn, "category_sniper", WeaponType::Sniper);
}

void UIScreenShop::SwitchCategoriesOff() {
    // Switch-offs request nothing, so the notifications are harmless.
    if (engine::ToggleGroup* group = tglGroup.Get()) {
        group->SetAllTogglesOff(true);
    }
}

void UIScreenShop::OnClick_BackCategory() {
    // The resulting switch-off calls stop at the test in ChooseCategory, so they neither rebuild
    // the ring nor compete with the full one built below.
    SwitchCategoriesOff();
    SetShown(btnBackCategory, false);
    SpawnAllCases();
}
