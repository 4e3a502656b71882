#pragma once
// Shared fixture for the tests of the framework's managers (progress, menus, sound): a fresh
// runtime with the engine systems, stepped at a fixed 60 Hz; a log capture (stderr silenced); a
// fresh persistent data folder; and helpers that make weapon catalogues and the managers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/DataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/setup/EngineSystems.h"
#include "framework/audio/AudioAsset.h"
#include "framework/audio/SoundManager.h"
#include "framework/data/DataManager.h"
#include "framework/data/Startup.h"
#include "framework/data/WeaponSO.h"

namespace frameworktest {

using Catalogue = std::vector<std::shared_ptr<WeaponSO>>;

// What a test says about one gun.
struct Gun {
    int id;
    WeaponType type = WeaponType::Pistol;
    int price = 100;
};

inline Catalogue MakeCatalogue(std::initializer_list<Gun> guns) {
    Catalogue catalogue;
    for (const Gun& gun : guns) {
        auto record = std::make_shared<WeaponSO>();
        record->ID = gun.id;
        record->name = "Gun" + std::to_string(gun.id);
        record->weaponType = gun.type;
        record->price = gun.price;
        catalogue.push_back(record);
    }
    return catalogue;
}

// Guns with ids 1..count in order, all pistols; the first is free.
inline Catalogue NumberedCatalogue(int count) {
    Catalogue catalogue;
    for (int id = 1; id <= count; ++id) {
        catalogue.push_back(MakeCatalogue({{id, WeaponType::Pistol, id == 1 ? 0 : 100}}).front());
    }
    return catalogue;
}

class ManagerTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    ManagerTest() {
        engine::Log::SetStderrEnabled(false);
        engine::InstallEngineSystems();
        Startup::Initialize();
        dataDir = std::filesystem::temp_directory_path() /
                  ("wingshot-managers-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        engine::DataFolder::SetPath(dataDir);
    }
    ~ManagerTest() override {
        engine::DataFolder::ClearOverride();
        std::filesystem::remove_all(dataDir);
        engine::Log::SetStderrEnabled(true);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(kFrame);
        }
    }
    // Whole frames adding up to `seconds` of real time.
    void Run(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    // A DataManager with the catalogue on its own object, before InitData.
    DataManager& AddDataManager(Catalogue catalogue = NumberedCatalogue(4)) {
        auto* manager = engine::GameObject::Create("Systems")->AddComponent<DataManager>();
        manager->SetWeaponConfigs(std::move(catalogue));
        return *manager;
    }
    // A DataManager whose fresh record has the given volumes.
    DataManager& AddInitialisedDataManager(float music = 1.0f, float sound = 1.0f) {
        DataManager& manager = AddDataManager();
        manager.InitData();
        manager.SetMusic(music);
        manager.SetSound(sound);
        return manager;
    }
    // A SoundManager whose table holds a clip of the given length (seconds) per type.
    SoundManager& AddSoundManager(const std::map<AudioType, float>& clips) {
        auto table = std::make_shared<AudioAsset>();
        for (const auto& [type, length] : clips) {
            table->dicClips[type] = std::make_shared<engine::AudioClip>(ToString(type), length);
        }
        auto* manager = engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
        manager->SetAudioAsset(table);
        return *manager;
    }

    engine::LogCapture log;
    engine::Runtime runtime;
    std::filesystem::path dataDir;
};

}  // namespace frameworktest
