#pragma once
// A scene's reserve overrides for one weapon rig: at its start (when _WillAmmoCountsSetOnStart)
// each entry's reserve is set on that rig's hub. The rig's hub exists by then, since every
// creation step runs before any start step.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kit/scripts/NewTotalAmmoCount.h"
#include "kit/scripts/WeaponSystems.h"

namespace Torvane::Scripts {

class TotalAmmoManager : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.TotalAmmoManager")

    // The rig whose reserves are set.
    engine::Ref<WeaponSystems> _CharacterWeaponSystem;
    bool _WillAmmoCountsSetOnStart = true;
    std::vector<NewTotalAmmoCount> NewTotalAmmoCounts;

    // Sets the reserve of each entry's ammunition name to its Count (negative as 0), adding the
    // name when absent; in list order, so a later entry for one name wins. An entry without an
    // ammunition throws the kit's exception before any reserve changes.
    void SetTotalAmmoCounts();

protected:
    void OnStart() override;
};

}  // namespace Torvane::Scripts
