#pragma once
// Shared fixture for the tests that run the whole game as wingshot does: each launch is a fresh
// runtime with the engine systems and the game registered (content::RegisterGame), booted and
// stepped at a fixed 60 Hz, on one fresh data folder for the whole test. It records everything
// announced on the trace bus and every scene load, stamped with the real time and the frame, and
// captures the log (stderr silenced).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameContent.h"
#include "engine/core/DataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TraceBus.h"
#include "engine/setup/EngineSystems.h"
#include "services/analytics/RemoteConfigControl.h"

namespace contenttest {

struct Heard {
    double time = 0.0;  // real seconds since the launch
    int frame = 0;
    std::string event;
    nlohmann::json fields;
};

class GameTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    GameTest() {
        engine::Log::SetStderrEnabled(false);
        dataDir = std::filesystem::temp_directory_path() /
                  ("wingshot-game-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        engine::DataFolder::SetPath(dataDir);
        listener_ = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                Record(event, fields);
            });
    }
    ~GameTest() override {
        runtime.reset();
        engine::TraceBus::RemoveListener(listener_);
        engine::DataFolder::ClearOverride();
        std::filesystem::remove_all(dataDir);
        engine::Log::SetStderrEnabled(true);
    }

    // Launches the game on the test's data folder. A runtime still running ends first without
    // quitting, as when the system kills the app. `beforeBoot` runs after registration.
    void Launch(const std::function<void()>& beforeBoot = nullptr) {
        runtime.reset();
        heard.clear();
        runtime = std::make_unique<engine::Runtime>();
        engine::InstallEngineSystems();
        content::RegisterGame(*runtime);
        runtime->GetSceneManager().AddLoadedListener(
            [this](engine::Scene& scene, engine::LoadSceneMode mode) {
                Record("scene_loaded",
                       {{"scene", scene.GetName()},
                        {"mode", mode == engine::LoadSceneMode::Single ? "single" : "additive"}});
            });
        if (beforeBoot) {
            beforeBoot();
        }
        runtime->Boot();
    }
    // Wraps the registered "Services" template so that `edit` changes its remote values.
    static void EditRemoteValues(std::function<void(RemoteConfigControl&)> edit) {
        engine::Template::Builder original = engine::Resources::Load("Services")->GetBuilder();
        engine::Resources::Register("Services", [original, edit](engine::GameObject& root) {
            original(root);
            edit(*root.GetComponent<RemoteConfigControl>());
        });
    }
    // Launches without the loading wait and steps until the home screen shows.
    void LaunchToHome() {
        Launch(
            [] { EditRemoteValues([](RemoteConfigControl& values) { values.appOpenAds = 0; }); });
        ASSERT_TRUE(RunUntilHeard("screen_shown", {{"screen", "UIScreenHome"}}));
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime->Step(kFrame);
        }
    }
    // Whole frames adding up to `seconds` of real time.
    void Run(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }
    // Steps until `done` holds, for at most `seconds` of real time; false when it never held.
    bool RunUntil(const std::function<bool()>& done, double seconds = 30.0) {
        for (int i = 0; i < std::lround(seconds / kFrame) && !done(); ++i) {
            Step();
        }
        return done();
    }
    bool RunUntilHeard(std::string_view event, const nlohmann::json& match = {},
                       double seconds = 30.0) {
        return RunUntil([&] { return Find(event, match) != nullptr; }, seconds);
    }

    // What was heard of the event whose fields hold every member of `match`, in order.
    std::vector<Heard> All(std::string_view event, const nlohmann::json& match = {}) const {
        std::vector<Heard> out;
        for (const Heard& h : heard) {
            if (h.event == event && Matches(h.fields, match)) {
                out.push_back(h);
            }
        }
        return out;
    }
    // Where the first of those is in `heard`, or -1.
    int IndexOf(std::string_view event, const nlohmann::json& match = {}) const {
        for (size_t i = 0; i < heard.size(); ++i) {
            if (heard[i].event == event && Matches(heard[i].fields, match)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // The first of those, or nullptr (valid until the next step).
    const Heard* Find(std::string_view event, const nlohmann::json& match = {}) const {
        const int index = IndexOf(event, match);
        return index < 0 ? nullptr : &heard[index];
    }

    engine::LogCapture log;
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Runtime> runtime;
    std::vector<Heard> heard;

private:
    static bool Matches(const nlohmann::json& fields, const nlohmann::json& match) {
        if (!match.is_object()) {
            return true;
        }
        for (const auto& [key, value] : match.items()) {
            if (!fields.contains(key) || fields[key] != value) {
                return false;
            }
        }
        return true;
    }
    void Record(std::string_view event, const nlohmann::json& fields) {
        const engine::Clock* clock = runtime ? &runtime->GetClock() : nullptr;
        heard.push_back({clock ? clock->GetUnscaledTime() : 0.0, clock ? clock->GetFrameCount() : 0,
                         std::string(event), fields});
    }

    int listener_ = 0;
};

}  // namespace contenttest
