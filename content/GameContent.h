#pragma once
// The game as content: where its configuration assets are, and the one call that registers the
// whole game with a fresh runtime (the headless runner's game set-up).

#include <filesystem>
#include <string_view>

namespace engine {
class Runtime;
}

namespace content {

// The folder the JSON configuration assets are read from: the WINGSHOT_ASSETS environment
// variable when it is set and not empty, else the assets folder the build was configured with.
// Read at every call.
std::filesystem::path AssetsFolder();
// A file of that folder.
std::filesystem::path AssetFile(std::string_view fileName);

// Reads the weapon catalogue, then registers, in the runtime, the pool and first-person templates,
// reads the first-person guns (assets/kit_weapons.json), and registers the "Systems" and
// "Services" templates, the game's input table, the build list of scenes, and the start
// functions in the order they run at boot: Startup::Initialize, Bootstrapper::Execute ("Services"),
// Boostrapper::Execute ("Systems"). A catalogue that cannot be used raises std::runtime_error
// naming the file and every problem, before anything is registered, so the game cannot boot into a
// record without guns. The other tables are not
// needed to start: one that cannot be used is logged, and the game starts without it.
void RegisterGame(engine::Runtime& runtime);

}  // namespace content
