/*
 * Keeps a name and a 32-bit collision row for each layer. Name lookups turn into layer numbers and
 * masks, and edits to the collision matrix bump a revision that tells the physics system to
 * refilter. Calls that take a layer number check it before indexing or shifting.
 */
#include "engine/physics/LayerSettings.h"

#include "engine/core/Errors.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {

// Besides guarding the arrays, this keeps the shifts defined: shifting a 32-bit value by 32 or
// more, or by a negative count, is undefined in C++.
void CheckLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        throw ArgumentError("layer " + std::to_string(layer) + " is outside 0..31");
    }
}

}  // namespace

LayerSettings::LayerSettings() {
    // The general-purpose layers first, then the game's own layers in a run from 10 so that
    // "NonPlayer" lands on 13, the number the weapon kit damages.
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[kIgnoreRaycastLayer] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    names_[10] = "FirstPerson";
    names_[11] = "ThirdPerson";
    names_[12] = "Projectile";
    names_[13] = "NonPlayer";
    names_[14] = "EffectToPlayer";
    names_[15] = "EffectFromPlayer";
    names_[16] = "ThirdPersonBarrier";
    names_[17] = "Shop";
    names_[18] = "Floor";
    names_[19] = "WeaponSimulation";
    collides_.fill(kAllLayers);
}

LayerSettings& LayerSettings::Current() {
    return Physics::Get().GetLayers();
}

int LayerSettings::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them, layer 3 in the default table.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kLayerCount; ++i) {
        if (names_[i] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& LayerSettings::LayerToName(int layer) const {
    CheckLayer(layer);
    return names_[layer];
}

void LayerSettings::SetLayerName(int layer, std::string name) {
    CheckLayer(layer);
    const int holder = NameToLayer(name);
    // Giving a layer the name it already has is allowed. Clearing passes too, since the empty name
    // finds no holder, so several layers can be unnamed.
    if (holder >= 0 && holder != layer) {
        throw ArgumentError("layer name '" + name + "' is already used by layer " +
                            std::to_string(holder));
    }
    names_[layer] = std::move(name);
}

LayerMask LayerSettings::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (std::string_view name : names) {
        if (const int layer = NameToLayer(name); layer >= 0) {
            // "Water" and "UI" at their default layers 4 and 5 give 0x10 | 0x20 = 0x30.
            mask |= 1u << layer;
        }
    }
    return mask;
}

void LayerSettings::IgnoreLayerCollision(int a, int b, bool ignore) {
    CheckLayer(a);
    CheckLayer(b);
    if (ignore) {
        // Both rows change together to keep the matrix symmetric, which lets
        // GetIgnoreLayerCollision read just one. Ignoring 10 and 13 clears bit 13 in row 10 and
        // bit 10 in row 13.
        collides_[a] &= ~(1u << b);
        collides_[b] &= ~(1u << a);
    } else {
        collides_[a] |= 1u << b;
        collides_[b] |= 1u << a;
    }
    // Counts calls, even those that leave the matrix as it was.
    ++revision_;
}

bool LayerSettings::GetIgnoreLayerCollision(int a, int b) const {
    CheckLayer(a);
    CheckLayer(b);
    return (collides_[a] & (1u << b)) == 0;
}

LayerMask LayerSettings::GetCollisionMask(int layer) const {
    CheckLayer(layer);
    return collides_[layer];
}

}  // namespace engine
