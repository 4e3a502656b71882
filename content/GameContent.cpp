#include "content/GameContent.h"

#include <cstdlib>

#include "content/scenes/BuildList.h"
#include "content/templates/PoolTemplates.h"
#include "content/templates/ServicesTemplate.h"
#include "content/templates/SystemsTemplate.h"
#include "engine/core/Runtime.h"
#include "framework/data/Startup.h"
#include "game/app/Boostrapper.h"
#include "game/app/Bootstrapper.h"

namespace content {

std::filesystem::path AssetsFolder() {
    const char* fromEnvironment = std::getenv("WINGSHOT_ASSETS");
    if (fromEnvironment != nullptr && fromEnvironment[0] != '\0') {
        return std::filesystem::path(fromEnvironment);
    }
    return std::filesystem::path(WINGSHOT_ASSETS_DIR);
}

std::filesystem::path AssetFile(std::string_view fileName) {
    return AssetsFolder() / std::filesystem::path(fileName);
}

void RegisterGame(engine::Runtime& runtime) {
    // The pool table names pool templates, so those come first.
    RegisterPoolTemplates();
    RegisterSystemsTemplate();
    RegisterServicesTemplate();
    runtime.GetSceneManager().SetBuildList(GameBuildList());
    runtime.AddStartFunction("Startup.Initialize", &Startup::Initialize);
    runtime.AddStartFunction("Bootstrapper.Execute", &Bootstrapper::Execute);
    runtime.AddStartFunction("Boostrapper.Execute", &Boostrapper::Execute);
}

}  // namespace content
