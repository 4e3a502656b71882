/*
 * Hands its template name to Bootstrapper, which creates and keeps the object.
 */
#include "game/app/Boostrapper.h"

#include "game/app/Bootstrapper.h"

void Boostrapper::Execute() {
    Bootstrapper::InstantiatePersistent(kTemplateName);
}
