#pragma once
// Opening the shop turned to one gun, for the menus outside the shop.

#include <cstdint>

// Shows the shop screen, then `delaySeconds` of real time later turns its ring to that gun (the
// shop's own show turns it to the equipped gun first). Nothing turns once the shop is gone.
void OpenShopAtWeapon(std::int32_t weaponID, float delaySeconds);
