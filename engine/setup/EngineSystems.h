#pragma once
// Adds every engine frame system to the current runtime in the one order the frame relies on:
// input before the pointer routing that reads it, physics for the fixed steps, then tasks and
// routines before tweens and delayed calls in the advance step, and the render-side systems last.
// Systems also add themselves on first use; installing them up front keeps that order fixed.

namespace engine {

void InstallEngineSystems();

}  // namespace engine
