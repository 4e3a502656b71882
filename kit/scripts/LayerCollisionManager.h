#pragma once
// Switches off, when it starts, the physics contacts between the kit's layers that must never
// touch (the first-person body and its effects, projectiles, non-players, the third-person
// barrier), both ways, in the physics system's layer matrix. The other pairs keep the project's
// settings.

#include <array>
#include <utility>

#include "engine/core/Component.h"

namespace Torvane::Scripts {

class LayerCollisionManager : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.LayerCollisionManager")

    // The layer numbers looked up by name at start (-1 before, or when the table lacks the name).
    int Default = -1;
    int FirstPerson = -1;
    int ThirdPerson = -1;
    int Projectile = -1;
    int NonPlayer = -1;
    int EffectToPlayer = -1;
    int EffectFromPlayer = -1;
    int ThirdPersonBarrier = -1;

    // The layer-name pairs switched off, in the order they are applied.
    static const std::array<std::pair<const char*, const char*>, 26>& IgnoredPairs();

protected:
    // Looks the layers up and switches the pairs off; a name missing from the layer table is a
    // content error (ArgumentError naming it) and switches nothing off.
    void OnStart() override;
};

}  // namespace Torvane::Scripts
