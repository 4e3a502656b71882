#pragma once
// A special duck: besides the plain hit reaction, every damage event starts the spawner's
// replication effect (which ignores a start while it runs) and plays its sound.

#include "game/hunt/Duck.h"

class ReplicationDuck : public Duck {
public:
    ENGINE_TYPE_NAME("ReplicationDuck")

    void OnDamage() override;
};
