#pragma once
// What the hunt benches share: a data folder holding a player past the tutorial, the game
// registered without the loading scene's app-open ad wait, and a time-attack round brought to a
// fixed number of ducks in flight.

#include <filesystem>
#include <functional>
#include <string>

struct DataSave;

namespace engine {
class Runtime;
}

namespace bench {

// A fresh data folder "<name>-<pid>" in the temporary folder, the game's data folder while it
// lives and removed again on destruction, whose save holds a player past the tutorial with
// `equippedWeaponId` unlocked and equipped; `adjust` may change that record before it is saved.
class SeededFolder {
public:
    SeededFolder(const std::string& name, int equippedWeaponId, bool haptic,
                 const std::function<void(DataSave&)>& adjust = {});
    ~SeededFolder();
    SeededFolder(const SeededFolder&) = delete;
    SeededFolder& operator=(const SeededFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The game's content, with the loading scene moving on to the home scene at once.
void RegisterGameWithoutAppOpenAd(engine::Runtime& runtime);

// Boots `runtime`, plays 10 s into the home scene, starts a time-attack round and replaces its
// ducks by `ducks` fresh ones kept in flight by the slow effect (`allEffects` also starts the
// bonus and replication effects); the loops spawn no more. Empty on success, else what failed.
std::string StartTimeAttackRound(engine::Runtime& runtime, int ducks, bool allEffects);

// Ducks that are neither dead nor recycled.
int LiveDucks();

}  // namespace bench
