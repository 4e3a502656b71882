#include "game/hunt/BonusDuck.h"

void BonusDuck::OnDamage() {
    Duck::OnDamage();
}
