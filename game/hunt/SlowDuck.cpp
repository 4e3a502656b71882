#include "game/hunt/SlowDuck.h"

void SlowDuck::OnDamage() {
    Duck::OnDamage();
}
