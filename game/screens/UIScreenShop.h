#pragma once
// The shop: one gun case per weapon record on a ring around `weaponPivot`, a camera rig that swings
// from case to case, swipes to the next or previous case, five category toggles that narrow the
// ring, and buying with coins and equipping the gun in front.
//
// The ring: n cases stand 360 / n degrees apart about the world up axis through the pivot, each
// `radius` out along its slot's first child (the arm), so neighbours are `curveLength` apart along
// the arc. The camera rig sits on the front case's arm at `radius` + 2 once its swing ends.
//
// While the screen is registered with UIManager, DataManager::AddMoney calls UpdateMoney (through
// MoneyDisplay) so the balance shown changes at once. Ad requests go through AdsManager::instance
// and their continuations do nothing once the screen is gone.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/data/WeaponType.h"
#include "framework/ui/MoneyDisplay.h"
#include "framework/ui/ScreenBase.h"
#include "game/shop/CaseSlot.h"

class WeaponSO;

class UIScreenShop : public ScreenBase,
                     public MoneyDisplay,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
public:
    ENGINE_TYPE_NAME("UIScreenShop")

    enum class DraggedDirection { Up = 0, Down = 1, Right = 2, Left = 3 };

    // Seconds: the swing (scaled), the lid's opening after a swing starts (real), the info slide.
    static constexpr float kSwingSeconds = 0.5f;
    static constexpr float kLidOpenDelaySeconds = 0.05f;
    static constexpr float kInfoSlideSeconds = 0.2f;
    // How far the camera sits beyond the cases, and the info panel's anchored x when in or out.
    static constexpr float kCameraOffset = 2.0f;
    static constexpr float kInfoShownX = -300.0f;
    static constexpr float kInfoHiddenX = 300.0f;
    // Stat labels and bars tween for this long (scaled).
    static constexpr float kStatSeconds = 0.15f;

    // --- Editor data -----------------------------------------------------------------------------

    // Arc length between neighbouring cases, world units.
    float curveLength = 5.0f;
    // The ring's centre; the camera rig (its first child carries the shop camera) and its home
    // parent; the parent of the pooled cases.
    engine::Ref<engine::Transform> weaponPivot;
    engine::Ref<engine::Transform> cameraPivot;
    engine::Ref<engine::Transform> shopGroup;
    engine::Ref<engine::Transform> containerCases;
    // The showcase camera (off while the shop shows) and the shop's own.
    engine::Ref<engine::GameObject> weaponCamera;
    engine::Ref<engine::GameObject> shopCamera;
    // The stats panel that the info button slides, and the back-to-all button.
    engine::Ref<engine::GameObject> info;
    engine::Ref<engine::GameObject> btnBackCategory;
    engine::Ref<engine::Label> tmpMoney;
    engine::Ref<engine::Label> tmpPrice;
    engine::Ref<engine::Label> tmpName;
    // The three purchase states of the gun in front: not owned, owned, equipped.
    engine::Ref<engine::GameObject> btnBuy;
    engine::Ref<engine::GameObject> btnEquip;
    engine::Ref<engine::GameObject> btnEquipped;
    // The five category toggles.
    engine::Ref<engine::ToggleGroup> tglGroup;
    engine::Ref<engine::Label> tmpAccuracy;
    engine::Ref<engine::Label> tmpMagazine;
    engine::Ref<engine::Label> tmpDamage;
    engine::Ref<engine::Label> tmpFireRate;
    engine::Ref<engine::Label> tmpStability;
    // Filled images: each stat as value / 100.
    engine::Ref<engine::Image> sliderAccuracy;
    engine::Ref<engine::Image> sliderMagazine;
    engine::Ref<engine::Image> sliderDamage;
    engine::Ref<engine::Image> sliderFireRate;
    engine::Ref<engine::Image> sliderStability;

    // --- Screen hooks ----------------------------------------------------------------------------

    // Rebuilds the full ring and turns to the equipped gun's case.
    void OnShow() override;
    // Also brings the camera rig home at once, so it never stays under a pooled case.
    void Hide() override;
    // Shows DataManager's balance as a whole number; nothing without a money label.
    void UpdateMoney() override;

    // --- The ring --------------------------------------------------------------------------------

    // Swings to the first case of that gun, closing the lid in front and cancelling a lid
    // opening still pending; nothing when no case shows it.
    void RotateToWeapon(std::int32_t weaponID);
    void RotateToEquippedWeapon();
    // Narrows the ring to the guns of one type; a type without guns leaves the ring as it was.
    void SpawnCasesType(WeaponType type);
    // The next case (requests the "Shop NextWeapon" interstitial) or the previous one, wrapping
    // round; both ignored while a swing they started runs.
    void NextWeapon();
    void BackWeapon();
    // Purchase state, and name and stats, of a record.
    void UpdatePrice(const WeaponSO& config);
    void UpdateInfo(const WeaponSO& config);
    void UpdateDetail(const WeaponSO& config);
    // Right or Left by the sign of x when |x| > |y|, else Up when y > 0 and Down otherwise.
    static DraggedDirection GetDragDirection(glm::vec2 drag);

    // --- Pointer ---------------------------------------------------------------------------------

    // Only lets the screen receive drags.
    void OnDrag(const engine::PointerEventData& data) override;
    // A horizontal swipe: to the right goes back, to the left goes next.
    void OnEndDrag(const engine::PointerEventData& data) override;

    // --- Bound in the scene data -----------------------------------------------------------------

    void OnClick_BtnBack();
    void OnClick_BtnInfo();
    void OnClick_BackCategory();
    // Buys the gun in front with coins, or shows "NOT ENOUGH MONEY".
    void OnClick_Buy();
    // Equips the gun in front behind the "equip_gun" interstitial.
    void OnClick_Equip();
    // Category toggles: when switched on, behind their interstitial, narrow the ring.
    void OnClick_Pistol(bool isOn);
    void OnClick_SMG(bool isOn);
    void OnClick_Rifle(bool isOn);
    void OnClick_Shotgun(bool isOn);
    void OnClick_Sniper(bool isOn);

    // --- Reading the ring ------------------------------------------------------------------------

    // The cases in ring order, and the index of the one in front.
    const std::vector<engine::Ref<CaseSlot>>& GetCases() const { return caseList; }
    int GetCaseIndex() const { return caseIndex; }
    float GetRadius() const { return radius; }
    bool IsRotating() const { return isRotating; }
    bool IsInfoShown() const { return isInfoShown; }

private:
    // Brings the rig home, empties and recycles the ring, and faces the pivot forward again.
    void ClearCase();
    void SpawnAllCases();
    // False when a callback of a case model cleared or rebuilt the ring meanwhile: the caller
    // then leaves the newer ring alone.
    bool SpawnCases(std::vector<WeaponSO*> records);
    // Shows the case's gun and swings the rig onto its arm; its lid opens shortly after.
    void RotateToCase(CaseSlot& target);
    // Finishes a running swing, puts the rig under shopGroup where it stands, unrotated.
    void ReturnRig();
    // The interstitial of a category, then the ring narrowed to it.
    void ChooseCategory(bool isOn, const char* placement, WeaponType type);
    void SwitchCategoriesOff();
    void SetPurchaseState(bool buy, bool equip, bool equipped);
    CaseSlot* CurrentCase() const;
    // Moves by `step` cases (wrapping) and swings there.
    void StepCase(int step);

    bool isRotating = false;
    std::vector<engine::Ref<CaseSlot>> caseList;
    int caseIndex = 0;
    bool isInfoShown = false;
    std::vector<WeaponSO*> configs;
    float radius = 0.0f;
    // The rig's swing, and the lid opening that a swing leaves pending.
    engine::Tween swing_;
    engine::Tween pendingLidOpen_;
    // Counts clears and builds of the ring, so a build can tell that it was overtaken.
    unsigned ringBuilds_ = 0;
};
