#pragma once
// Marks the object that hears the scene (normally the player's camera). Sounds are not placed in
// space, so a listener has no settings of its own; game code finds it by type and may disable it.

#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
public:
    ENGINE_TYPE_NAME("Engine.AudioListener")
};

}  // namespace engine
