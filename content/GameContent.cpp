#include "content/GameContent.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "content/assets/KitWeaponLoader.h"
#include "content/assets/WeaponCatalogueLoader.h"
#include "content/input/GameInputTable.h"
#include "content/scenes/BuildList.h"
#include "content/templates/FirstPersonTemplates.h"
#include "content/templates/MenuTemplates.h"
#include "content/templates/PoolTemplates.h"
#include "content/templates/SampleTemplates.h"
#include "content/templates/ServicesTemplate.h"
#include "content/templates/ShowcaseTemplates.h"
#include "content/templates/SystemsTemplate.h"
#include "engine/core/Log.h"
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
    // The pool table names pool templates, and the kit's guns their models and effects, so those
    // come first.
    RegisterPoolTemplates();
    RegisterShowcaseTemplates();
    RegisterFirstPersonTemplates();
    RegisterMenuTemplates();
    RegisterSampleTemplates();
    // Like the other tables, unusable first-person guns leave the menus and the player's record
    // alone: the hunts then start without a gun, and the weapon component says why.
    const std::filesystem::path kitWeaponsFile = AssetFile("kit_weapons.json");
    std::shared_ptr<Torvane::Scripts::WeaponCollection> playerWeapons;
    if (AssetResult<KitWeapons> kitWeapons = LoadKitWeapons(kitWeaponsFile); kitWeapons.Ok()) {
        playerWeapons = kitWeapons.value->collection;
    } else {
        engine::Log::Error(kitWeaponsFile.string() +
                           " could not be used; the game starts without its first-person guns");
    }
    RegisterSystemsTemplate(std::move(catalogue.value));
    RegisterServicesTemplate();
    engine::Input::Get().SetTable(GameInputTable());
    runtime.GetSceneManager().SetBuildList(GameBuildList(std::move(playerWeapons)));
    runtime.AddStartFunction("Startup.Initialize", &Startup::Initialize);
    runtime.AddStartFunction("Bootstrapper.Execute", &Bootstrapper::Execute);
    runtime.AddStartFunction("Boostrapper.Execute", &Boostrapper::Execute);
}

}  // namespace content
