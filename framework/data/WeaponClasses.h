#pragma once
// One empty class per gun, so that each gun's record has a type of its own. None adds data or
// behaviour.

#include <memory>
#include <string_view>

#include "framework/data/WeaponSO.h"

#define WINGSHOT_GUN_CLASS(Gun)         \
    class Gun final : public WeaponSO { \
    public:                             \
        ENGINE_TYPE_NAME(#Gun)          \
    };

WINGSHOT_GUN_CLASS(AA12)
WINGSHOT_GUN_CLASS(AK47)
WINGSHOT_GUN_CLASS(AWM)
WINGSHOT_GUN_CLASS(Baretta9)
WINGSHOT_GUN_CLASS(DesertEagle)
WINGSHOT_GUN_CLASS(Dragonov)
WINGSHOT_GUN_CLASS(Flashbang)
WINGSHOT_GUN_CLASS(Glock)
WINGSHOT_GUN_CLASS(Grenade)
WINGSHOT_GUN_CLASS(K98)
WINGSHOT_GUN_CLASS(M1911)
WINGSHOT_GUN_CLASS(M4A1)
WINGSHOT_GUN_CLASS(Magnum357)
WINGSHOT_GUN_CLASS(MP5)
WINGSHOT_GUN_CLASS(P90)
WINGSHOT_GUN_CLASS(ScarL)
WINGSHOT_GUN_CLASS(Spas12)
WINGSHOT_GUN_CLASS(Tec9)
WINGSHOT_GUN_CLASS(Uzi)
WINGSHOT_GUN_CLASS(Vector)

#undef WINGSHOT_GUN_CLASS

// A new record of the gun class named `className` ("AK47"; letter case counts), named after the
// class; nullptr when no gun class has that name.
std::shared_ptr<WeaponSO> CreateWeaponSO(std::string_view className);
