#pragma once
// The pop-up dog: rises from below the ground near where it last was when a shot duck lands,
// at most once per `interval` seconds of real time.

#include "framework/singletons/MonoSingleton.h"

class DogGrabDuck : public MonoSingleton<DogGrabDuck> {
public:
    ENGINE_TYPE_NAME("DogGrabDuck")

    // World units of the random step sideways (x) and in depth (z); each draw is within +-range/2.
    float rangeX = 0.0f;
    float rangeZ = 0.0f;
    // The world height the dog rises to.
    float rangeY = 0.0f;
    // Seconds of real time from one pop-up's start before the next may start.
    float interval = 0.0f;

    // The 2 s pop-up (0.75 s up, 0.5 s hold, 0.75 s down to y -4); ignored while blocked.
    void Show();

    bool IsShown() const { return isShown; }

private:
    bool isShown = false;
};
