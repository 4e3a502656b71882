/*
 * Fills the level buttons from the scene entries at start and ties each used button to its entry
 * by list index. A click runs the button's listener, which calls ApplyDataToLevelInfoMenu; the
 * index kept there is what ChangeScene later turns into a scene number. Entry indices, not button
 * positions, are passed along, since the two differ once a hidden entry has been skipped.
 */
#include "kit/scripts/LevelSelectionOrganiser.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "kit/general/console/Logger.h"
#include "kit/general/error_checking/ArrayChecker.h"

namespace Torvane::Scripts {

using Utilities::General::ErrorChecking::ArrayChecker;

void LevelSelectionOrganiser::ApplyDataToLevelInfoMenu(int index) {
    // Checked before the selection changes, so a bad index leaves the earlier selection and the
    // menu text as they were.
    ArrayChecker::ThrowIfIndexOutOfRange(_SceneDetails, "Scene Details", index, "", GetGameObject(),
                                         this);
    const SceneDetails& details = _SceneDetails[static_cast<std::size_t>(index)];
    SelectedSceneIndex_ = index;
    _InfoMenuTitle->SetText(details.Title);
    _InfoMenuDescription->SetText(details.Description);
}

void LevelSelectionOrganiser::ChangeScene() {
    // The list is public and can shrink after a selection, so the upper bound is tested again
    // here. The negative test comes first because -1 cast to std::size_t would be a huge number.
    if (SelectedSceneIndex_ < 0 ||
        static_cast<std::size_t>(SelectedSceneIndex_) >= _SceneDetails.size()) {
        Utilities::General::Console::Logger::LogWarning(
            "No level is selected; no scene was loaded.", "Choose a level button first.",
            GetGameObject(), this);
        return;
    }
    const int sceneIndex = _SceneDetails[static_cast<std::size_t>(SelectedSceneIndex_)].SceneIndex;
    engine::SceneManager::Get().LoadScene(sceneIndex, engine::LoadSceneMode::Single);
}

void LevelSelectionOrganiser::OnCreate() {
    ArrayChecker::ThrowIfElementIsNull("Level Buttons", _LevelButtons, "", GetGameObject(), this);
}

void LevelSelectionOrganiser::OnStart() {
    // Everything is hidden first, and the loop below shows only the buttons that receive an entry:
    // six buttons and four visible entries leave two hidden. The buttons are used without a null
    // test because OnCreate has checked them.
    for (const engine::Ref<engine::Button>& button : _LevelButtons) {
        button->GetGameObject()->SetActive(false);
    }
    if (_SceneDetails.size() > MaximumSceneDetails) {
        Utilities::General::Console::Logger::LogWarning(
            "Only the first " + std::to_string(MaximumSceneDetails) + " of " +
                std::to_string(_SceneDetails.size()) + " scene entries are offered.",
            "Remove the entries beyond them.", GetGameObject(), this);
    }
    // Hidden entries count towards this cap: of 300 entries the first 255 are examined, however
    // many of them are visible.
    const std::size_t entries = std::min(_SceneDetails.size(), MaximumSceneDetails);
    const engine::Ref<LevelSelectionOrganiser> self(this);
    // Advances only for visible entries. With entries visible, hidden, visible, button 0 gets
    // entry 0 and button 1 gets entry 2.
    int buttonIndex = 0;
    for (std::size_t entry = 0; entry < entries; ++entry) {
        const SceneDetails& details = _SceneDetails[entry];
        if (!details.IsVisible) {
            continue;
        }
        // Every visible entry needs its own button: a clear error names the shortfall.
        ArrayChecker::ThrowIfIndexOverRange(_LevelButtons, "Level Buttons", buttonIndex,
                                            "Add level buttons or hide scene entries.",
                                            GetGameObject(), this);
        engine::Button& button = *_LevelButtons[static_cast<std::size_t>(buttonIndex)];
        const int index = static_cast<int>(entry);
        // The button may outlive this screen: the listener checks that it is still there.
        button.onClick.AddListener([self, index] {
            if (LevelSelectionOrganiser* organiser = self.Get()) {
                organiser->ApplyDataToLevelInfoMenu(index);
            }
        });
        engine::Transform* buttonTransform = button.GetTransform();
        // Both children are optional: a button without one, or whose child lacks the component,
        // still works and is shown.
        if (engine::Transform* image = buttonTransform->Find("Image")) {
            if (auto* picture = image->GetGameObject()->GetComponent<engine::Image>()) {
                picture->sprite = details.ButtonSprite;
            }
        }
        if (engine::Transform* text = buttonTransform->Find("Text")) {
            if (auto* label = text->GetGameObject()->GetComponent<engine::Label>()) {
                label->SetText(details.Title);
            }
        }
        button.GetGameObject()->SetActive(true);
        ++buttonIndex;
    }
}

}  // namespace Torvane::Scripts
