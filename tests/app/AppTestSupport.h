#pragma once
// What the app tests share: a fresh folder per test, running the built wingshot binary, and
// reading a trace file back as JSON lines.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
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

// Runs the built binary with the arguments (a shell word list) and waits for it; `environment`
// ("NAME=value ...") is set for that run only. The runs are headless (no window opens on a
// desktop) unless `headless` is false.
inline ProcessResult RunWingshot(const std::string& args, const std::string& environment = "",
                                 bool headless = true) {
    ProcessResult result;
    const std::string command = environment + " " + std::string(WINGSHOT_BINARY) +
                                (headless ? " --headless " : " ") + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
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
