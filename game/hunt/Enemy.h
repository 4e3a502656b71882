#pragma once
// Base of the hunted targets: a component that hands each frame's scaled delta time to its own
// OnUpdate(float) and that goes back to the pool when it dies.

#include "engine/core/Component.h"
#include "game/hunt/IDead.h"

class Enemy : public engine::Component, public IDead {
public:
    ENGINE_TYPE_NAME("Enemy")

    virtual void Initiate() {}
    // Gives the component's object back to the pool. Nothing calls it.
    void OnDead() override;
    virtual void Move() {}
    // Runs every frame with the frame's delta time in seconds of scaled time.
    virtual void OnUpdate(float deltaTime) { (void)deltaTime; }

protected:
    void OnUpdate() final;
};
