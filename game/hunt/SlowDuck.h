#pragma once
// A special duck: besides the plain hit reaction, every damage event starts the spawner's
// slow effect (which ignores a start while it runs) and plays its sound.

#include "game/hunt/Duck.h"

class SlowDuck : public Duck {
public:
    ENGINE_TYPE_NAME("SlowDuck")

    void OnDamage() override;
};
