/*
 * Turns engine callbacks and direct calls into JSON lines on one stream. The constructor registers
 * listeners with the log, trace bus, scene manager, sound player and runtime, and each callback
 * ends in Trace::Write, which stamps the clocks, renames clashing fields and flushes the line. The
 * destructor takes back the registrations that can be removed; the others hold a weak token that
 * it expires, so they do nothing once the trace is gone.
 */
#include "app/Trace.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TraceBus.h"

namespace app {

// The result views either a static literal or the caller's own characters, so it must not outlive
// the argument.
std::string_view OwnFieldName(std::string_view field) {
    // The device services name what happened "event" and a notification's delivery "time": on a
    // line those would overwrite the line's own event name and clock.
    static constexpr std::pair<std::string_view, std::string_view> kRenamed[] = {
        {"time", "at"}, {"game_time", "at_game_time"}, {"frame", "at_frame"}, {"event", "what"}};
    for (const auto& [leading, renamed] : kRenamed) {
        if (field == leading) {
            return renamed;
        }
    }
    return field;
}

class Trace::LogSink final : public engine::LogSink {
public:
    explicit LogSink(Trace& trace) : trace_(trace) {}
    void Write(const engine::LogEntry& entry) override {
        // The flag stops recursion: a warning logged while Write is busy with an earlier one would
        // come back here, so it is dropped.
        if (entry.level == engine::LogLevel::Info || writing_) {
            return;
        }
        writing_ = true;
        nlohmann::json fields = {{"message", entry.message}};
        if (!entry.contextName.empty()) {
            fields["context"] = entry.contextName;
        }
        trace_.Write(engine::ToString(entry.level), fields);
        writing_ = false;
    }

private:
    Trace& trace_;
    bool writing_ = false;
};

Trace::Trace(engine::Runtime& runtime, std::ostream& out, RealClock realTime)
    : runtime_(runtime),
      out_(out),
      realTime_(std::move(realTime)),
      logSink_(std::make_shared<LogSink>(*this)) {
    // The sink holds a plain reference to this trace, so the destructor has to remove it whoever
    // else shares its ownership.
    engine::Log::AddSink(logSink_);
    busListener_ = engine::TraceBus::AddListener(
        [this](std::string_view event, const nlohmann::json& fields) { Write(event, fields); });
    auto& scenes = runtime.GetSceneManager();
    // Scenes outside the build list (the engine's start-up placeholder) are not the game's.
    loadedListener_ = scenes.AddLoadedListener([this](engine::Scene& s, engine::LoadSceneMode m) {
        if (s.GetBuildIndex() < 0) {
            return;
        }
        Write("scene_loaded",
              {{"scene", s.GetName()},
               {"mode", m == engine::LoadSceneMode::Single ? "single" : "additive"}});
    });
    unloadedListener_ = scenes.AddUnloadedListener([this](engine::Scene& s) {
        if (s.GetBuildIndex() >= 0) {
            Write("scene_unloaded", {{"scene", s.GetName()}});
        }
    });
    soundListener_ = engine::SoundPlayer::Get().AddListener([this](const engine::AudioEvent& e) {
        const bool music = e.kind == engine::AudioKind::Music;
        const bool play = e.action == engine::AudioAction::Play;
        nlohmann::json fields = {{"clip", e.clip}};
        if (play) {
            // Kept to three decimals, so 0.12345 is written as 0.123. A stop carries the clip
            // alone.
            fields["volume"] = std::round(e.volume * 1000.0) / 1000.0;
            fields["loop"] = e.loop;
        }
        Write(std::string(music ? "music" : "sound") + (play ? "_played" : "_stopped"), fields);
    });
    // The runtime keeps these three for its whole life, so they check that the trace still is.
    std::weak_ptr<bool> alive = alive_;
    // Captures the token weakly: a shared copy held by the runtime would keep it from ever
    // expiring, and `this` may be used only after the check.
    runtime.GetClock().AddTimeScaleListener([this, alive](float from, float to) {
        if (!alive.expired()) {
            Write("time_scale", {{"from", from}, {"to", to}});
        }
    });
    runtime.AddPauseListener([this, alive](bool paused) {
        if (!alive.expired()) {
            Write(paused ? "application_paused" : "application_resumed");
        }
    });
    runtime.AddQuitListener([this, alive] {
        if (!alive.expired()) {
            Write("application_quit");
        }
    });
}

Trace::~Trace() {
    // The trace owns the only strong reference, so this expires the token in the time-scale, pause
    // and quit listeners at once.
    alive_.reset();
    engine::Log::RemoveSink(logSink_.get());
    engine::TraceBus::RemoveListener(busListener_);
    if (auto* player = runtime_.GetSystem<engine::SoundPlayer>()) {
        player->RemoveListener(soundListener_);
    }
    runtime_.GetSceneManager().RemoveListener(loadedListener_);
    runtime_.GetSceneManager().RemoveListener(unloadedListener_);
}

void Trace::Write(std::string_view event, const nlohmann::json& fields) {
    // A failure is final: later events are dropped even if the stream recovers, so no line follows
    // a gap.
    if (failed_) {
        return;
    }
    const engine::Clock& clock = runtime_.GetClock();
    // The ordered type keeps insertion order, which holds the four leading fields in front; the
    // plain json type would sort them among the rest.
    nlohmann::ordered_json line;
    line["time"] = std::round(realTime_() * 1000.0) / 1000.0;
    line["game_time"] = std::round(clock.GetTime() * 1000.0) / 1000.0;
    line["frame"] = clock.GetFrameCount();
    line["event"] = event;
    if (fields.is_object()) {
        // A sorted object, so renamed fields still come in name order.
        nlohmann::json own = nlohmann::json::object();
        for (const auto& [key, value] : fields.items()) {
            own[std::string(OwnFieldName(key))] = value;
        }
        for (const auto& [key, value] : own.items()) {
            line[key] = value;
        }
    }
    // Indent -1 keeps the object on one line, and the replace handler turns invalid UTF-8 into a
    // replacement character where the default would throw.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed before the check, since a buffered write may show its error only when it reaches the
    // device.
    out_.flush();
    failed_ = !out_.good();
}

}  // namespace app
