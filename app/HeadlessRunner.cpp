#include "app/HeadlessRunner.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/Trace.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/TraceBus.h"
#include "engine/setup/EngineSystems.h"
#include "platform/Services.h"
#include "platform/ServicesConfig.h"
#include "services/popups/RatingChecker.h"

namespace app {

namespace {

// The engine counts frames in an int.
constexpr double kMaxFrames = INT_MAX;

// Seconds as a person writes them: "7.5", "20", "35791394".
std::string Seconds(double seconds) {
    std::ostringstream text;
    text << std::setprecision(15) << seconds;
    return text.str();
}

// Remembers, for each file the game saves, whether its latest write failed.
class SaveOutcomes {
public:
    SaveOutcomes() {
        listener_ = engine::TraceBus::AddListener(
            [this](std::string_view event, const nlohmann::json& fields) {
                if (event == "save_written" || event == "save_failed") {
                    failed_[fields.value("path", std::string())] = event == "save_failed";
                }
            });
    }
    ~SaveOutcomes() { engine::TraceBus::RemoveListener(listener_); }
    SaveOutcomes(const SaveOutcomes&) = delete;
    SaveOutcomes& operator=(const SaveOutcomes&) = delete;

    // The files whose latest write failed, so their last saved state is older than the run's.
    std::vector<std::string> Unsaved() const {
        std::vector<std::string> paths;
        for (const auto& [path, failed] : failed_) {
            if (failed) {
                paths.push_back(path);
            }
        }
        return paths;
    }

private:
    std::map<std::string, bool> failed_;
    int listener_ = 0;
};

// "--scene X is not in the build list (its scenes: A, B, C)".
std::string UnknownSceneMessage(const std::string& name, const engine::SceneManager& scenes) {
    std::string message = "--scene " + name + " is not in the build list (its scenes:";
    for (int i = 0; i < scenes.GetSceneCountInBuildSettings(); ++i) {
        message += (i == 0 ? " " : ", ") + scenes.GetBuildName(i);
    }
    return message + ")";
}

// The frame loop of a front end: its own frame lengths, until it closes, the game quits or
// `seconds` of real time have passed (a negative `seconds` has no limit). As headless, a paused
// game gets no frames and the first frame after the resume carries the real seconds it took.
void RunFrontEnd(FrontEnd& frontEnd, engine::Runtime& runtime, ScriptPlayer& player,
                 const Trace* trace, double& now, double seconds) {
    double unstepped = 0.0;
    while (!runtime.HasQuit() && frontEnd.PollEvents()) {
        if (!player.Apply(now)) {
            return;
        }
        const double frame = frontEnd.NextFrame();
        now += frame;
        unstepped += frame;
        if (!runtime.IsApplicationPaused()) {
            runtime.Step(unstepped);
            unstepped = 0.0;
        }
        if (!frontEnd.Present(now) || (trace != nullptr && trace->Failed()) ||
            (seconds >= 0.0 && now >= seconds)) {
            return;
        }
    }
}

}  // namespace

std::string CheckRunOptions(const RunOptions& options) {
    if (options.fps < kMinFps || options.fps > kMaxFps) {
        return "--fps needs a whole number from " + std::to_string(kMinFps) + " to " +
               std::to_string(kMaxFps) + " (the engine cuts frames longer than 1/3 s short)";
    }
    if (!std::isfinite(options.seconds) || options.seconds <= 0) {
        return "--seconds needs a number of seconds above 0";
    }
    if (options.seconds * options.fps > kMaxFrames) {
        return "--seconds " + Seconds(options.seconds) + " at " + std::to_string(options.fps) +
               " frames a second is more frames than the game counts; at most " +
               Seconds(std::floor(kMaxFrames / options.fps)) + " seconds at that rate";
    }
    return {};
}

int RunHeadless(const RunOptions& options, const GameSetup& setup, std::ostream& err,
                FrontEnd* frontEnd, bool limitSeconds) {
    if (const std::string problem = CheckRunOptions(options); !problem.empty()) {
        err << "wingshot: " << problem << '\n';
        return kExitBadInput;
    }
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
    // Read before anything starts (the data folder is not made yet), so a file that cannot be used
    // is refused as a bad argument is.
    const std::filesystem::path servicesFile = options.services
                                                   ? std::filesystem::path(*options.services)
                                                   : engine::DataFolder::Path() / "services.json";
    platform::ServicesConfig::Result services = platform::ServicesConfig::Load(servicesFile);
    if (!services.Ok()) {
        err << "wingshot: " << services.error << '\n';
        return kExitBadInput;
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
        // The trace carries every warning and error line; the game logs ordinary steps at error
        // level, so echoing them on stderr as well would only bury the trace.
        engine::Log::SetStderrEnabled(false);
    }
    // Drawn here rather than inside the generator so that the trace can name it for a replay.
    const uint32_t seed = options.seed ? *options.seed : std::random_device()();
    engine::Random::InitState(seed);

    int exitCode = kExitOk;
    {
        engine::Runtime runtime;
        engine::InstallEngineSystems();
        // Before the game is set up: the "Services" template's managers decide at their creation
        // whether they have a device to talk to.
        platform::Services::Install(*services.config);
        // Each run counts its home-scene starts from 0, also when runs share a process.
        RatingChecker::_countHere = 0;
        // Real seconds since the start of the run; the engine's own clock stands still in a pause.
        double now = 0.0;
        std::unique_ptr<Trace> trace;
        if (traceOut != nullptr) {
            trace = std::make_unique<Trace>(runtime, *traceOut, [&now] { return now; });
            trace->Write("run_started", {{"version", WINGSHOT_VERSION},
                                         {"seed", seed},
                                         {"data_dir", engine::DataFolder::PathString()},
                                         {"seconds", options.seconds},
                                         {"fps", options.fps}});
        }
        // Said on stderr and, as the same line, in the trace.
        const auto report = [&](std::string_view level, const std::string& message) {
            err << "wingshot: " << (level == "warning" ? "warning: " : "") << message << '\n';
            if (trace) {
                trace->Write(level, {{"message", message}});
            }
        };
        const SaveOutcomes saves;
        if (frontEnd != nullptr) {
            frontEnd->Attach(runtime);
        }
        if (setup) {
            try {
                setup(runtime);
            } catch (const std::exception& error) {
                // Nothing has booted: no scene, no record, and the save file is as it was.
                report("error", error.what());
                if (trace) {
                    trace->Write("run_ended");
                }
                engine::Log::SetStderrEnabled(true);
                return kExitFailure;
            }
        }
        // A named first scene is checked against the build list the set-up registered, before
        // anything boots: a wrong name is the user's, so the run ends as for any bad argument.
        int firstScene = runtime.GetSceneManager().GetSceneCountInBuildSettings() > 0 ? 0 : -1;
        if (options.scene) {
            firstScene = runtime.GetSceneManager().GetBuildIndex(*options.scene);
            if (firstScene < 0) {
                report("error", UnknownSceneMessage(*options.scene, runtime.GetSceneManager()));
                if (trace) {
                    trace->Write("run_ended");
                }
                engine::Log::SetStderrEnabled(true);
                return kExitBadInput;
            }
        }
        ScriptPlayer player(runtime, std::move(commands), trace.get());
        runtime.Boot(firstScene);

        const double step = 1.0 / options.fps;
        const auto frameDuration = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(step));
        auto deadline = std::chrono::steady_clock::now();
        // CheckRunOptions keeps this within the frame counter's range.
        const long long frames = std::llround(options.seconds * options.fps);
        long long stepped = 0;  // frames of real time the engine has been stepped through
        long long frame = 0;
        // A fault that escapes a frame (the engine guards the game's own callbacks, not everything
        // around them) ends the run as a quit would, so the quit callbacks still save the progress
        // and the trace is closed; the exit code says the run failed.
        try {
            if (frontEnd != nullptr) {
                RunFrontEnd(*frontEnd, runtime, player, trace.get(), now,
                            limitSeconds ? options.seconds : -1.0);
            }
            for (; frontEnd == nullptr && frame < frames && !runtime.HasQuit(); ++frame) {
                now = static_cast<double>(frame) * step;
                if (!player.Apply(now)) {
                    break;
                }
                if (!runtime.IsApplicationPaused()) {
                    // After a pause this one frame carries every real second the pause took.
                    now = static_cast<double>(frame + 1) * step;
                    runtime.Step(static_cast<double>(frame + 1 - stepped) * step);
                    stepped = frame + 1;
                }
                if (trace && trace->Failed()) {
                    break;
                }
                if (options.realtime) {
                    deadline += frameDuration;
                    std::this_thread::sleep_until(deadline);
                }
            }
        } catch (...) {
            report("error", "the run stopped at " + Seconds(now) + " s on an unexpected error: " +
                                engine::DescribeException(std::current_exception()));
            exitCode = kExitFailure;
        }
        if (frontEnd == nullptr && frame == frames) {
            now = static_cast<double>(frames) * step;
        }
        runtime.Quit();

        const auto notApplied = [&](const ScriptCommand& line, const char* why) {
            report("warning", "script line " + std::to_string(line.line) + " (at " +
                                  Seconds(line.time) + " s) was not applied: the run ended at " +
                                  Seconds(now) + " s" + why);
        };
        for (const ScriptCommand& line : player.Held()) {
            notApplied(line, " while the game was paused");
        }
        for (const ScriptCommand& line : player.Unreached()) {
            notApplied(line, "");
        }
        for (const std::string& path : saves.Unsaved()) {
            report("error", "progress was not saved: the last write of " + path + " failed");
            exitCode = kExitFailure;
        }
        if (trace) {
            trace->Write("run_ended");
            if (trace->Failed()) {
                err << "wingshot: the trace could not be written to '" << *options.trace
                    << "'; it is incomplete\n";
                exitCode = kExitFailure;
            }
        }
    }
    engine::Log::SetStderrEnabled(true);
    return exitCode;
}

}  // namespace app
