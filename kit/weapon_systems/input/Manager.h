#pragma once
// The weapon hub's input flags. The fire, reload and aim flags change only through the weapon
// component's commands (on-screen buttons), so they keep their value between commands; the switch,
// run, selection and movement flags are read from the named engine buttons and axis once per hub
// frame by Update(). Every name Update() reads must exist in the input table (engine::Input raises
// ArgumentError naming an unknown one).

#include <string>
#include <vector>

namespace Torvane::Utilities::WeaponSystems::Input {

class Manager {
public:
    Manager(std::string fireButtonName, std::string autoFireButtonName,
            std::string reloadButtonName, std::string switchButtonName, std::string aimButtonName,
            std::string runButtonName, std::vector<std::string> selectionSwitchButtonNames,
            std::string movementYAxisName);
    virtual ~Manager() = default;

    // Stored; only the switch, run, selection and movement names are read.
    std::string FireButtonName;
    std::string AutoFireButtonName;
    std::string ReloadButtonName;
    std::string SwitchButtonName;
    std::string AimButtonName;
    std::string RunButtonName;
    std::vector<std::string> SelectionSwitchButtonNames;
    std::string MovementYAxisName;

    bool IsFireDetected = false;
    bool IsAutoFireDetected = false;
    bool IsReloadDetected = false;
    bool IsAimDetected = false;
    bool IsSwitchDetected = false;
    bool IsRunDetected = false;
    // One flag per selection button name: that button went down this frame.
    std::vector<bool> IsSelectionSwitchDetectedArray;

    bool IsForwardMovementDetected() const { return IsForwardMovementDetected_; }

    // Switch button down this frame; run button held; each selection button down this frame;
    // the movement axis above 0. Allocation-free.
    virtual void Update();

private:
    bool IsForwardMovementDetected_ = false;
};

}  // namespace Torvane::Utilities::WeaponSystems::Input
