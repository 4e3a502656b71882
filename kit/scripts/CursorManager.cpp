/*
 * Keeps one vote per component in static state, so reporting needs no manager instance, and
 * applies the combined result to the cursor each frame.
 */
#include "kit/scripts/CursorManager.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace Torvane::Scripts {

void CursorManager::ReportCursorLockingAuthorisation(const engine::Component& component,
                                                     bool isCursorLockingAuthorised) {
    IsCursorLockingAuthorised_[component.GetInstanceID()] = isCursorLockingAuthorised;
}

// Static votes outlive a manager, so they are cleared here; a vote reported before this runs is
// lost.
void CursorManager::OnCreate() {
    IsCursorLocked_ = false;
    IsCursorLockingAuthorised_.clear();
}

void CursorManager::OnUpdate() {
    // With votes true, true and false, the third matches, so the cursor is freed and shown.
    IsCursorLocked_ =
        std::none_of(IsCursorLockingAuthorised_.begin(), IsCursorLockingAuthorised_.end(),
                     [](const auto& vote) { return !vote.second; });
    engine::Input::SetCursorLockMode(IsCursorLocked_ ? engine::CursorLockMode::Locked
                                                     : engine::CursorLockMode::None);
    engine::Input::SetCursorVisible(!IsCursorLocked_);
}

}  // namespace Torvane::Scripts
