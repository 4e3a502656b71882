#include "content/GameContent.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "content/assets/WeaponCatalogueLoader.h"
#include "content/input/GameInputTable.h"
#include "content/scenes/BuildList.h"
#include "content/templates/PoolTemplates.h"
#include "content/templates/ServicesTemplate.h"
#include "content/templates/SystemsTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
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
    // Read before anything is registered: without its guns the game would make and save a record
    // that owns none, and keep it after the catalogue is mended.
    const std::filesystem::path weaponsFile = AssetFile("weapons.json");
    AssetResult<WeaponCatalogue> catalogue = LoadWeaponCatalogue(weaponsFile);
    if (!catalogue.Ok()) {
        throw std::runtime_error("the weapon catalogue " + weaponsFile.string() +
                                 " cannot be used, so the game does not start (no player record "
                                 "was made or changed):\n" +
                                 catalogue.ErrorText());
    }
    // The pool table names pool templates, so those come first.
    RegisterPoolTemplates();
    RegisterSystemsTemplate(std::move(catalogue.value));
    RegisterServicesTemplate();
    engine::Input::Get().SetTable(GameInputTable());
    runtime.GetSceneManager().SetBuildList(GameBuildList());
    runtime.AddStartFunction("Startup.Initialize", &Startup::Initialize);
    runtime.AddStartFunction("Bootstrapper.Execute", &Bootstrapper::Execute);
    runtime.AddStartFunction("Boostrapper.Execute", &Boostrapper::Execute);
}

}  // namespace content
