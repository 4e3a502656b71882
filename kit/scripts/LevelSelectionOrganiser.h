#pragma once
// The level-selection screen: at start the visible entries of _SceneDetails fill the level
// buttons in order (picture on the child "Image", title on the child "Text"); a button shows its
// entry in the info menu, whose start button (bound in scene data to ChangeScene) loads it. Set
// the buttons before its creation: they are checked then, and a missing one ends the creation
// step with the kit's exception.

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "kit/scripts/SceneDetails.h"

namespace Torvane::Scripts {

class LevelSelectionOrganiser : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.LevelSelectionOrganiser")

    // Entries are indexed by one byte.
    static constexpr std::size_t MaximumSceneDetails = 255;

    // Six empty slots until the scene data fills them.
    std::vector<engine::Ref<engine::Button>> _LevelButtons =
        std::vector<engine::Ref<engine::Button>>(6);
    engine::Ref<engine::Label> _InfoMenuTitle;
    engine::Ref<engine::Label> _InfoMenuDescription;
    // Bound in scene data; never read here.
    engine::Ref<engine::Button> _InfoMenuStartButton;
    std::vector<SceneDetails> _SceneDetails;

    // The list index of the entry last shown in the info menu, -1 before any.
    int SelectedSceneIndex() const { return SelectedSceneIndex_; }

    // A level button: shows entry `index` of _SceneDetails in the info menu and selects it.
    void ApplyDataToLevelInfoMenu(int index);
    // Loads the selected entry's scene as a single scene; with none selected, a warning only.
    void ChangeScene();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    int SelectedSceneIndex_ = -1;
};

}  // namespace Torvane::Scripts
