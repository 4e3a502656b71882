#include "kit/scripts/ColliderDamageMultiplier.h"
