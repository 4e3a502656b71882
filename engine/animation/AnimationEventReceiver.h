#pragma once
// Implemented by components that handle animation events. An animator offers each event of its
// clips to every enabled receiver on its own object, in component order.
//
//   class GunSounds : public engine::Component, public engine::AnimationEventReceiver {
//       bool OnAnimationEvent(std::string_view name) override {
//           if (name == "PlayFire") { ...; return true; }
//           return false;
//       }
//   };

#include <string_view>

namespace engine {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // Returns true when this receiver has a handler of that name (and ran it). An event that no
    // receiver handles is logged as a warning naming it.
    virtual bool OnAnimationEvent(std::string_view name) = 0;
};

}  // namespace engine
