#pragma once
// A special duck: besides the plain hit reaction, every damage event starts the spawner's
// bonus effect (which ignores a start while it runs) and plays its sound.

#include "game/hunt/Duck.h"

class BonusDuck : public Duck {
public:
    ENGINE_TYPE_NAME("BonusDuck")

    void OnDamage() override;
};
