#pragma once
// The "Systems" template: the persistent object of the managers that outlive every scene, which
// Boostrapper::Execute instantiates before the first scene loads. On its root: DataManager (with
// the weapon catalogue it is registered with), SystemManager, GameManager, SoundManager (with the
// sound table of sounds.json), SceneTransition, TutorialManager and the pool manager (with the
// table of pool_table.json; the root sits at the world origin, where the pool expects its manager).
// Children: the loading cover and the tutorial overlay, each a full-screen canvas with a canvas
// group, hidden until used.
//
// The catalogue is read before anything starts (see RegisterGame), since a record made without it
// would own no gun. The other tables are read when the template is built; one that cannot be read
// is reported (the loader names the file, the field and the problem) and the game starts without
// it: no sounds, or a pool that cannot spawn.

#include <memory>
#include <string_view>

#include "content/assets/WeaponCatalogueLoader.h"

namespace content {

// Names of the two overlays, as the trace shows them.
inline constexpr std::string_view kLoadingCoverName = "LoadingCover";
inline constexpr std::string_view kTutorialOverlayName = "TutorialOverlay";

// Registers (or replaces) the template in the current runtime's resources; every copy's
// DataManager gets `catalogue` (not null, else engine::ArgumentError). The pool templates must be
// registered first: the pool table names them.
void RegisterSystemsTemplate(std::shared_ptr<const WeaponCatalogue> catalogue);

}  // namespace content
