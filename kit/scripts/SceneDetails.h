#pragma once
// One entry of the level-selection list: a plain record, as the scene data writes it.

#include <string>

namespace Torvane::Scripts {

struct SceneDetails {
    // Invisible entries get no button.
    bool IsVisible = false;
    // Build index of the scene the entry starts.
    int SceneIndex = 0;
    // Resource name of the button's picture.
    std::string ButtonSprite;
    std::string Title;
    std::string Description;
    // Used only by an editor.
    bool IsFoldoutOpen = false;
};

}  // namespace Torvane::Scripts
