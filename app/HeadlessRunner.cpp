#include "app/HeadlessRunner.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "app/Script.h"
#include "app/Trace.h"
#include "engine/core/DataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/setup/EngineSystems.h"
#include "engine/ui/RectTransform.h"

namespace app {

namespace {

constexpr int kFinger = 0;

// Feeds script commands to the runtime as their times come, and lets go of clicks and keys on the
// frame after they went down.
class ScriptPlayer {
public:
    ScriptPlayer(engine::Runtime& runtime, std::vector<ScriptCommand> commands, Trace* trace)
        : runtime_(runtime), commands_(std::move(commands)), trace_(trace) {}

    // Applies everything due at `now` (real seconds); returns false once a quit was applied.
    bool Apply(double now) {
        auto& input = engine::Input::Get();
        for (auto& release : pendingReleases_) {
            release();
        }
        pendingReleases_.clear();
        while (next_ < commands_.size() && commands_[next_].time <= now + 1e-9) {
            const ScriptCommand& cmd = commands_[next_++];
            using Kind = ScriptCommand::Kind;
            switch (cmd.kind) {
                case Kind::Press:
                    input.QueueTouch(kFinger, engine::TouchPhase::Began, cmd.x, cmd.y);
                    last_ = {cmd.x, cmd.y};
                    break;
                case Kind::Move:
                    input.QueueTouch(kFinger, engine::TouchPhase::Moved, cmd.x, cmd.y);
                    last_ = {cmd.x, cmd.y};
                    break;
                case Kind::Release:
                    input.QueueTouch(kFinger, engine::TouchPhase::Ended, last_.x, last_.y);
                    break;
                case Kind::Click:
                    Click(cmd);
                    break;
                case Kind::Key: {
                    const engine::KeyCode key = *engine::KeyCodeFromName(cmd.key);
                    input.QueueKey(key, true);
                    pendingReleases_.push_back(
                        [key] { engine::Input::Get().QueueKey(key, false); });
                    break;
                }
                case Kind::Pause:
                    runtime_.SetApplicationPaused(true);
                    break;
                case Kind::Resume:
                    runtime_.SetApplicationPaused(false);
                    break;
                case Kind::Quit:
                    return false;
            }
        }
        return true;
    }

private:
    void Click(const ScriptCommand& cmd) {
        engine::GameObject* target = engine::GameObject::Find(cmd.path);
        engine::RectTransform* rect =
            target != nullptr ? target->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) {
            engine::Log::Error("script line " + std::to_string(cmd.line) +
                               ": no active widget at '" + cmd.path + "'");
            return;
        }
        const glm::vec2 centre = rect->GetScreenRect().Center();
        if (trace_ != nullptr) {
            trace_->Write("click", {{"path", cmd.path}, {"x", centre.x}, {"y", centre.y}});
        }
        engine::Input::Get().QueueTouch(kFinger, engine::TouchPhase::Began, centre.x, centre.y);
        pendingReleases_.push_back([centre] {
            engine::Input::Get().QueueTouch(kFinger, engine::TouchPhase::Ended, centre.x, centre.y);
        });
    }

    engine::Runtime& runtime_;
    std::vector<ScriptCommand> commands_;
    Trace* trace_;
    size_t next_ = 0;
    glm::vec2 last_{0.0f};
    std::vector<std::function<void()>> pendingReleases_;
};

}  // namespace

int RunHeadless(const RunOptions& options, const GameSetup& setup, std::ostream& err) {
    std::vector<ScriptCommand> commands;
    if (options.script) {
        ScriptParseResult parsed = LoadScript(*options.script);
        if (!parsed.error.empty()) {
            err << "wingshot: " << parsed.error << '\n';
            return kExitBadInput;
        }
        commands = std::move(parsed.commands);
    }
    if (options.dataDir) {
        engine::DataFolder::SetPath(*options.dataDir);
    }
    if (!engine::DataFolder::EnsureExists()) {
        err << "wingshot: cannot use the data folder '" << engine::DataFolder::PathString()
            << "'\n";
        return kExitFailure;
    }
    std::ofstream traceFile;
    std::ostream* traceOut = nullptr;
    if (options.trace) {
        if (*options.trace == "-") {
            traceOut = &std::cout;
        } else {
            traceFile.open(*options.trace, std::ios::binary | std::ios::trunc);
            if (!traceFile) {
                err << "wingshot: cannot write the trace file '" << *options.trace << "'\n";
                return kExitFailure;
            }
            traceOut = &traceFile;
        }
        // The trace carries every error line; the game logs ordinary steps at error level, so
        // echoing them on stderr as well would only bury the trace.
        engine::Log::SetStderrEnabled(false);
    }
    if (options.seed) {
        engine::Random::InitState(*options.seed);
    } else {
        engine::Random::SeedFresh();
    }

    int exitCode = kExitOk;
    {
        engine::Runtime runtime;
        engine::InstallEngineSystems();
        std::unique_ptr<Trace> trace;
        if (traceOut != nullptr) {
            trace = std::make_unique<Trace>(runtime, *traceOut);
            trace->Write("run_started", {{"seconds", options.seconds}, {"fps", options.fps}});
        }
        if (setup) {
            try {
                setup(runtime);
            } catch (const std::exception& error) {
                // Nothing has booted: no scene, no record, and the save file is as it was.
                err << "wingshot: " << error.what() << '\n';
                if (trace) {
                    trace->Write("error", {{"message", error.what()}});
                    trace->Write("run_ended");
                }
                engine::Log::SetStderrEnabled(true);
                return kExitFailure;
            }
        }
        ScriptPlayer player(runtime, std::move(commands), trace.get());
        runtime.Boot();
        const double step = 1.0 / options.fps;
        const auto frameDuration = std::chrono::duration<double>(step);
        auto deadline = std::chrono::steady_clock::now();
        const long frames = static_cast<long>(options.seconds * options.fps + 0.5);
        for (long frame = 0; frame < frames && !runtime.HasQuit(); ++frame) {
            if (!player.Apply(runtime.GetClock().GetUnscaledTime())) {
                break;
            }
            runtime.Step(step);
            if (options.realtime) {
                deadline +=
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameDuration);
                std::this_thread::sleep_until(deadline);
            }
        }
        runtime.Quit();
        if (trace) {
            trace->Write("run_ended");
        }
    }
    engine::Log::SetStderrEnabled(true);
    return exitCode;
}

}  // namespace app
