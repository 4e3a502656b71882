#include "engine/render/RenderSettings.h"

#include "engine/core/Runtime.h"

namespace engine {

RenderSettings& RenderSettings::Get() {
    Runtime& runtime = Runtime::Current();
    if (RenderSettings* settings = runtime.GetSystem<RenderSettings>()) {
        return *settings;
    }
    return *runtime.AddSystem(std::make_unique<RenderSettings>());
}

}  // namespace engine
