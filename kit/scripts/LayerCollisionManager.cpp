/*
 * Disables contacts between fixed pairs of physics layers, once, at start. OnStart works in three
 * passes: it resolves eight names into the public layer fields, checks those numbers, then walks
 * IgnoredPairs and resolves each pair's names again. The pair list and the lookup table have to
 * use the same names, because only the table's are checked.
 */
#include "kit/scripts/LayerCollisionManager.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/physics/LayerSettings.h"

namespace Torvane::Scripts {

const std::array<std::pair<const char*, const char*>, 26>& LayerCollisionManager::IgnoredPairs() {
    // An unordered pair is listed once, and a pair naming one layer twice keeps that layer's
    // objects from touching each other. Eight layers make 8 * 9 / 2 = 36 unordered pairs, so with
    // 26 listed the other 10, such as ThirdPerson with NonPlayer, are left alone.
    static const std::array<std::pair<const char*, const char*>, 26> pairs = {{
        {"Default", "ThirdPersonBarrier"},
        {"Default", "EffectFromPlayer"},
        {"Default", "EffectToPlayer"},
        {"Default", "FirstPerson"},
        {"FirstPerson", "ThirdPersonBarrier"},
        {"FirstPerson", "EffectFromPlayer"},
        {"FirstPerson", "EffectToPlayer"},
        {"FirstPerson", "NonPlayer"},
        {"FirstPerson", "Projectile"},
        {"FirstPerson", "ThirdPerson"},
        {"FirstPerson", "FirstPerson"},
        {"ThirdPerson", "EffectFromPlayer"},
        {"ThirdPerson", "Projectile"},
        {"Projectile", "ThirdPersonBarrier"},
        {"Projectile", "EffectToPlayer"},
        {"Projectile", "NonPlayer"},
        {"Projectile", "Projectile"},
        {"NonPlayer", "ThirdPersonBarrier"},
        {"NonPlayer", "EffectFromPlayer"},
        {"NonPlayer", "EffectToPlayer"},
        {"EffectToPlayer", "ThirdPersonBarrier"},
        {"EffectToPlayer", "EffectFromPlayer"},
        {"EffectToPlayer", "EffectToPlayer"},
        {"EffectFromPlayer", "ThirdPersonBarrier"},
        {"EffectFromPlayer", "EffectFromPlayer"},
        {"ThirdPersonBarrier", "ThirdPersonBarrier"},
    }};
    return pairs;
}

void LayerCollisionManager::OnStart() {
    engine::LayerSettings& layers = engine::LayerSettings::Current();
    // The entries point at the fields, so the first loop writes the numbers through them and the
    // second reads the same numbers back.
    const std::pair<const char*, int*> lookups[] = {
        {"Default", &Default},
        {"FirstPerson", &FirstPerson},
        {"ThirdPerson", &ThirdPerson},
        {"Projectile", &Projectile},
        {"NonPlayer", &NonPlayer},
        {"EffectToPlayer", &EffectToPlayer},
        {"EffectFromPlayer", &EffectFromPlayer},
        {"ThirdPersonBarrier", &ThirdPersonBarrier},
    };
    for (const auto& [name, layer] : lookups) {
        *layer = layers.NameToLayer(name);
    }
    // Checked before any change, so that a table without one of the layers is left as it was.
    for (const auto& [name, layer] : lookups) {
        if (*layer < 0) {
            throw engine::ArgumentError(std::string("LayerCollisionManager: no layer is named \"") +
                                        name + "\"");
        }
    }
    // A layer name added to the pairs needs a row in lookups too, or its number would get here
    // unchecked.
    for (const auto& [first, second] : IgnoredPairs()) {
        layers.IgnoreLayerCollision(layers.NameToLayer(first), layers.NameToLayer(second));
    }
}

}  // namespace Torvane::Scripts
