#pragma once
// What the app tests share: a fresh folder per test, running the built wingshot binary, a seeded
// save, and reading a trace file back as JSON lines.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "framework/data/DataSave.h"
#include "framework/data/DataSerializer.h"
#include "framework/data/Startup.h"
#include "services/notifications/NotificationConfig.h"
#include "services/notifications/NotificationManager.h"

namespace apptest {

// A services file under which no ad ever fills and the remote values never arrive, so a run's
// menus go on at once, as they do without ads; the example scripts are made for it too.
inline const std::string kServicesNone =
    std::string(WINGSHOT_SOURCE_DIR) + "/app/examples/services-none.json";

// The game (content::RegisterGame) with notification texts that hold no entry, for runs whose
// seed must give the same hunt on any day: the start-up's schedule picks a body for each
// notification from the seeded random stream, and how many it schedules depends on the weekdays
// of the next 30 days. With no texts it sends and draws nothing.
inline void RegisterGameWithoutNotifications(engine::Runtime& runtime) {
    content::RegisterGame(runtime);
    const engine::Template::Builder services = engine::Resources::Load("Services")->GetBuilder();
    engine::Resources::Register("Services", [services](engine::GameObject& root) {
        services(root);
        if (auto* notifications = root.GetComponent<NotificationManager>()) {
            notifications->data = std::make_shared<NotificationConfig>();
        }
    });
}

// A test fixture with its own empty folder, removed afterwards.
class FolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("wingshot-app-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs a shell command and waits for it.
inline ProcessResult RunCommand(const std::string& command) {
    ProcessResult result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Runs the built binary with the arguments (a shell word list) and waits for it; `environment`
// ("NAME=value ...") is set for that run only. The runs are headless (no window opens on a
// desktop) unless `headless` is false.
inline ProcessResult RunWingshot(const std::string& args, const std::string& environment = "",
                                 bool headless = true) {
    return RunCommand(environment + " " + std::string(WINGSHOT_BINARY) +
                      (headless ? " --headless " : " ") + args);
}

// For runs that draw with OpenGL: the GL driver keeps allocations of its own for the life of the
// process, and the leak checker of a sanitizer build leaves out only those.
inline const std::string kGlLeakSuppressions =
    "LSAN_OPTIONS=suppressions=" + std::string(WINGSHOT_SOURCE_DIR) +
    "/tests/app/window/lsan-gl.supp";

// A player past the tutorial (so no overlay takes the clicks) with the free pistol owned and
// equipped, the volumes and the look sensitivity at 1 and the ad lists filled.
inline DataSave PastTutorialRecord() {
    DataSave record;
    record.musicVol = 1.0f;
    record.soundVol = 1.0f;
    record.sensitivity = 1.0f;
    record.equippedWeaponID = 1;
    record.weaponUnlocked = {1};
    record.adsList_1.resize(14);
    std::iota(record.adsList_1.begin(), record.adsList_1.end(), 1);
    record.adsList_2.resize(6);
    std::iota(record.adsList_2.begin(), record.adsList_2.end(), 15);
    record.isCompletedTutorial = true;
    return record;
}

// Writes `record` as the save of the data folder `data`, made when missing.
inline void WriteSave(const std::filesystem::path& data, const DataSave& record) {
    std::filesystem::create_directories(data);
    Startup::Initialize();
    DataSerializer::Save((data / "DATA_SAVE").string(), record);
}

// The whole file, byte for byte; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every line of a trace file, parsed.
inline std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

}  // namespace apptest
