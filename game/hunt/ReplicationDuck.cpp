#include "game/hunt/ReplicationDuck.h"

void ReplicationDuck::OnDamage() {
    Duck::OnDamage();
}
