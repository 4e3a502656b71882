#pragma once
// The menus' button: a click first runs the button's own click handling (its onClick listeners),
// then, while the button is interactable, plays the Click sound and punches the target graphic's
// scale by 0.2 on each axis over 0.1 s of real time.

#include "engine/ui/Button.h"

class MyButton : public engine::Button {
public:
    ENGINE_TYPE_NAME("MyButton")

    static constexpr float kPunch = 0.2f;
    static constexpr float kPunchSeconds = 0.1f;

    void OnPointerClick(const engine::PointerEventData& data) override;

protected:
    // The click's sound and punch; nothing while the button is not interactable.
    virtual void OnPointerClickHander();
};
