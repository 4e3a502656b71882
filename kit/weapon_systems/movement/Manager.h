#pragma once
// The movement influence on the held gun: its character-based and mouse-based influencers. The
// hub builds it but never runs its Update, so the influencers keep their start values.

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/physics/CharacterController.h"
#include "kit/scripts/Weapon.h"
#include "kit/weapon_systems/input/Manager.h"
#include "kit/weapon_systems/movement/CharacterBasedInfluencer.h"
#include "kit/weapon_systems/movement/MouseBasedInfluencer.h"

namespace Torvane::Utilities::WeaponSystems::Movement {

class Manager {
public:
    // The input manager is the hub's and outlives this manager.
    Manager(engine::CharacterController* characterController, engine::Animator* animator,
            Input::Manager& inputManager);
    virtual ~Manager() = default;

    const CharacterBasedInfluencer& CharacterBasedInfluencerProperty() const {
        return CharacterBasedInfluencer_;
    }
    const MouseBasedInfluencer& MouseBasedInfluencerProperty() const {
        return MouseBasedInfluencer_;
    }

    // One movement step for the held gun: the character-based influencer, then the mouse-based
    // one. The look influence stays (0, 0), so the two axis names are not read.
    virtual void Update(const Scripts::Weapon& weapon, std::string_view mouseXInfluenceAxisName,
                        std::string_view mouseYInfluenceAxisName);

private:
    CharacterBasedInfluencer CharacterBasedInfluencer_;
    MouseBasedInfluencer MouseBasedInfluencer_;
    Input::Manager* InputManager;
};

}  // namespace Torvane::Utilities::WeaponSystems::Movement
