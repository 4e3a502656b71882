/*
 * Calls each system's Get for its side effect of adding the system, so the statement order is the
 * installation order and a new system's line belongs where the frame needs it.
 */
#include "engine/setup/EngineSystems.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSettings.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void InstallEngineSystems() {
    Input::Get();
    EventSystem::Get();
    Physics::Get();
    TaskScheduler::Get();
    Tweens::Get();
    SoundPlayer::Get();
    RenderSettings::Get();
    DebugGuiSystem::Get();
}

}  // namespace engine
