/*
 * Keeps the configured button names and polls the engine for some of them. The constructor sizes
 * one flag per selection button, and each Update overwrites the polled flags in place, so a press
 * seen in one frame does not linger into the next.
 */
#include "kit/weapon_systems/input/Manager.h"

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"

namespace Torvane::Utilities::WeaponSystems::Input {

// The flag array takes its size from the member SelectionSwitchButtonNames, already filled from
// the moved parameter. That relies on the names being declared before the flags in the class.
Manager::Manager(std::string fireButtonName, std::string autoFireButtonName,
                 std::string reloadButtonName, std::string switchButtonName,
                 std::string aimButtonName, std::string runButtonName,
                 std::vector<std::string> selectionSwitchButtonNames, std::string movementYAxisName)
    : FireButtonName(std::move(fireButtonName)),
      AutoFireButtonName(std::move(autoFireButtonName)),
      ReloadButtonName(std::move(reloadButtonName)),
      SwitchButtonName(std::move(switchButtonName)),
      AimButtonName(std::move(aimButtonName)),
      RunButtonName(std::move(runButtonName)),
      SelectionSwitchButtonNames(std::move(selectionSwitchButtonNames)),
      MovementYAxisName(std::move(movementYAxisName)),
      IsSelectionSwitchDetectedArray(SelectionSwitchButtonNames.size(), false) {}

void Manager::Update() {
    IsSwitchDetected = engine::Input::GetButtonDown(SwitchButtonName);
    IsRunDetected = engine::Input::GetButton(RunButtonName);
    // Both lists are public: bounding by the shorter keeps a resized one from writing past the
    // flags, and writing in place never allocates.
    const std::size_t count =
        std::min(SelectionSwitchButtonNames.size(), IsSelectionSwitchDetectedArray.size());
    // With four names and three flags, only the first three buttons are read.
    for (std::size_t i = 0; i < count; ++i) {
        IsSelectionSwitchDetectedArray[i] =
            engine::Input::GetButtonDown(SelectionSwitchButtonNames[i]);
    }
    IsForwardMovementDetected_ = engine::Input::GetAxis(MovementYAxisName) > 0.0f;
}

}  // namespace Torvane::Utilities::WeaponSystems::Input
