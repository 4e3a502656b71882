/*
 * Brings a game into a measurable state: a player save in a folder of its own, then the game's
 * content with its ad setting changed, then a running round whose ducks are swapped for a chosen
 * number. The calls build on each other. The folder has to exist before the runtime boots, and
 * registration has to come before the round is started, because starting it boots the runtime. All
 * waiting is counted in simulated frames, not in wall time.
 */
#include "bench/support/HuntRound.h"

#include <unistd.h>

#include <numeric>

#include "content/GameContent.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/Task.h"
#include "framework/data/DataSave.h"
#include "framework/data/DataSerializer.h"
#include "framework/data/Startup.h"
#include "framework/pool/PrefabManager.h"
#include "game/app/GameManager.h"
#include "game/hunt/Duck.h"
#include "game/hunt/EnemySpawner.h"
#include "game/hunt/TimeAttackMode.h"
#include "services/analytics/RemoteConfigControl.h"

namespace bench {

namespace {
constexpr double kFrame = 1.0 / 60.0;
}

SeededFolder::SeededFolder(const std::string& name, int equippedWeaponId, bool haptic,
                           const std::function<void(DataSave&)>& adjust)
    : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    // Leftovers under the same name would otherwise mix with the new save.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    DataSave record;
    record.musicVol = 1.0f;
    record.soundVol = 1.0f;
    record.haptic = haptic;
    record.sensitivity = 1.0f;
    record.equippedWeaponID = equippedWeaponId;
    record.weaponUnlocked = {1};
    // Weapon 1 is already in the list, so this avoids a duplicate: 3 gives {1, 3}, 1 gives {1}.
    if (equippedWeaponId != 1) {
        record.weaponUnlocked.push_back(equippedWeaponId);
    }
    record.adsList_1.resize(14);
    // The two lists continue each other: 1 to 14 here, 15 to 20 below.
    std::iota(record.adsList_1.begin(), record.adsList_1.end(), 1);
    record.adsList_2.resize(6);
    std::iota(record.adsList_2.begin(), record.adsList_2.end(), 15);
    record.isCompletedTutorial = true;
    // Runs after the defaults, so it can override each of them; calling an empty std::function
    // would throw.
    if (adjust) {
        adjust(record);
    }
    Startup::Initialize();
    DataSerializer::Save((path_ / "DATA_SAVE").string(), record);
    engine::DataFolder::SetPath(path_);
}

SeededFolder::~SeededFolder() {
    engine::DataFolder::ClearOverride();
    std::filesystem::remove_all(path_);
}

void RegisterGameWithoutAppOpenAd(engine::Runtime& runtime) {
    content::RegisterGame(runtime);
    // The builder is copied before the same name is registered again, so the new one can wrap it.
    const engine::Template::Builder services = engine::Resources::Load("Services")->GetBuilder();
    engine::Resources::Register("Services", [services](engine::GameObject& root) {
        services(root);
        root.GetComponent<RemoteConfigControl>()->appOpenAds = 0;
    });
}

std::string StartTimeAttackRound(engine::Runtime& runtime, int ducks, bool allEffects) {
    runtime.Boot();
    for (int i = 0; i < 60 * 10; ++i) {
        runtime.Step(kFrame);
    }
    GameManager::Instance().ChangeGameMode(GameMode::TIME_ATTACK);
    TimeAttackMode* round = nullptr;
    // Gives up after 900 frames, 15 simulated seconds; finding the mode is not enough, it must
    // also have its clock.
    for (int i = 0; i < 60 * 15 && (round == nullptr || !round->HasClock()); ++i) {
        runtime.Step(kFrame);
        round = engine::FindFirstObjectByType<TimeAttackMode>();
    }
    if (round == nullptr || !round->HasClock()) {
        return "the time-attack round never started";
    }
    // The round's own ducks go; fresh ones fly, and the loops spawn no more. The slow effect
    // keeps them in flight through the measured frames.
    EnemySpawner& spawner = EnemySpawner::Instance();
    // Has to precede the spawning below, or the fresh ducks would be recycled too.
    Vorn::Prefab::Manager::PrefabManager::Instance().RecycleAll();
    spawner.slowPercentage = 0.25f;
    engine::StartTask(spawner.A_Slow(), &spawner);
    if (allEffects) {
        engine::StartTask(spawner.A_Bonus(), &spawner);
        engine::StartTask(spawner.A_Replication(), &spawner);
    }
    for (int i = 0; i < ducks; ++i) {
        spawner.SpawnNormalDuck();
    }
    spawner.SetSpawnZone(nullptr);
    return {};
}

int LiveDucks() {
    int live = 0;
    for (const Duck* duck : engine::FindObjectsByType<Duck>()) {
        live += duck->IsDead() ? 0 : 1;
    }
    return live;
}

}  // namespace bench
