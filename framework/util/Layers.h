#pragma once
// The project's physics layers by name, so that code says Layers::Floor rather than a string.
// The numbers live in the layer settings (see LayerDescriptor); "NonPlayer" is 13 there, the
// layer the weapon kit damages.

#include <array>

#include "framework/util/LayerDescriptor.h"

class Layers {
public:
    Layers() = delete;

    static constexpr LayerDescriptor Default{"Default"};
    static constexpr LayerDescriptor TransparentFX{"TransparentFX"};
    static constexpr LayerDescriptor IgnoreRaycast{"Ignore Raycast"};
    static constexpr LayerDescriptor Water{"Water"};
    static constexpr LayerDescriptor UI{"UI"};
    static constexpr LayerDescriptor FirstPerson{"FirstPerson"};
    static constexpr LayerDescriptor ThirdPerson{"ThirdPerson"};
    static constexpr LayerDescriptor Projectile{"Projectile"};
    static constexpr LayerDescriptor NonPlayer{"NonPlayer"};
    static constexpr LayerDescriptor EffectToPlayer{"EffectToPlayer"};
    static constexpr LayerDescriptor EffectFromPlayer{"EffectFromPlayer"};
    static constexpr LayerDescriptor ThirdPersonBarrier{"ThirdPersonBarrier"};
    static constexpr LayerDescriptor Shop{"Shop"};
    static constexpr LayerDescriptor Floor{"Floor"};
    static constexpr LayerDescriptor WeaponSimulation{"WeaponSimulation"};

    // Every descriptor above, in the same order.
    static constexpr std::array<LayerDescriptor, 15> List{
        Default,          TransparentFX,      IgnoreRaycast, Water,     UI,
        FirstPerson,      ThirdPerson,        Projectile,    NonPlayer, EffectToPlayer,
        EffectFromPlayer, ThirdPersonBarrier, Shop,          Floor,     WeaponSimulation};
};
