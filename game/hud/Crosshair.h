#pragma once
// The hunt's four-arm crosshair. The weapon kit hides its arms while aiming (SetActive) and tells
// it of every ray shot (OnFire). It starts with its arms shown.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/singletons/MonoSingleton.h"
#include "kit/hooks/CrosshairHook.h"

class Crosshair : public MonoSingleton<Crosshair>, public CrosshairHook {
public:
    ENGINE_TYPE_NAME("Crosshair")

    // The four arms, set in the scene.
    engine::Ref<engine::Transform> top;
    engine::Ref<engine::Transform> down;
    engine::Ref<engine::Transform> left;
    engine::Ref<engine::Transform> right;

    // Sets the arms' objects active, in the order top, down, left, right; a missing arm is
    // skipped.
    void SetActive(bool isOn) override;
    // Nothing.
    void OnFire() override {}

protected:
    // The arms shown.
    void OnStart() override;
};
