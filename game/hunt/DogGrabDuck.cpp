#include "game/hunt/DogGrabDuck.h"

void DogGrabDuck::Show() {}
