#include "content/input/GameInputTable.h"

#include <string>

namespace content {

engine::InputTable GameInputTable() {
    engine::InputTable table = engine::InputTable::Default();
    // An entry with no keys and no mouse buttons is never down.
    engine::InputBinding unbound;
    unbound.name = kSwitchWeaponButton;
    table.Set(unbound);
    for (int i = 1; i <= kSelectWeaponButtons; ++i) {
        unbound.name = "Select Weapon " + std::to_string(i);
        table.Set(unbound);
    }
    return table;
}

}  // namespace content
