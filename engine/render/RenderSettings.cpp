/*
 * Finds the current runtime's render settings, adding them on first use.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Runtime.h"

namespace engine {

RenderSettings& RenderSettings::Get() {
    return Runtime::Current().GetOrAddSystem<RenderSettings>();
}

}  // namespace engine
