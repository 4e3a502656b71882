/*
 * Turns each log call into one LogEntry and hands it first to the stderr sink, if enabled, then to
 * the added sinks in the order they were added. The sink list and the stderr switch sit in one
 * process-wide state behind a mutex, which is released before a sink runs. LogCapture uses the
 * same path: it adds a private sink that stores entries and removes it on destruction.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "engine/core/Object.h"

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    StderrLogSink stderrSink;
    bool stderrEnabled = true;
};

// Created on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Info(std::string_view message, const Object* context) {
    Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, const Object* context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const Object* context) {
    Write(LogLevel::Error, message, context);
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    LogEntry entry;
    entry.level = level;
    // The entry owns its text, because a sink may keep it after the caller's view has gone.
    entry.message = std::string(message);
    if (context != nullptr) {
        entry.contextName = context->GetLogName();
        entry.contextId = context->GetInstanceID();
    }
    // Copy the sink list so that a sink may log or remove itself without deadlocking.
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool toStderr;
    {
        std::lock_guard lock(State().mutex);
        // The shared pointers also keep a sink alive through this call if it is removed meanwhile;
        // it still receives this entry, while a sink added meanwhile starts with a later one.
        sinks = State().sinks;
        toStderr = State().stderrEnabled;
    }
    if (toStderr) {
        State().stderrSink.Write(entry);
    }
    for (auto& sink : sinks) {
        sink->Write(entry);
    }
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(State().mutex);
    // Duplicates are not filtered: a sink added twice gets each entry twice, and one RemoveSink
    // drops both.
    State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const LogSink* sink) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(),
                               [sink](const auto& s) { return s.get() == sink; }),
                sinks.end());
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().stderrEnabled = enabled;
}

void StderrLogSink::Write(const LogEntry& entry) {
    // An object with an empty name prints like no context. Passing data() to %s works because
    // ToString returns views of whole string literals, which end in a null.
    if (entry.contextName.empty()) {
        std::fprintf(stderr, "[%s] %s\n", ToString(entry.level).data(), entry.message.c_str());
    } else {
        std::fprintf(stderr, "[%s] %s (%s)\n", ToString(entry.level).data(), entry.message.c_str(),
                     entry.contextName.c_str());
    }
}

class LogCapture::Sink final : public LogSink {
public:
    void Write(const LogEntry& entry) override {
        std::lock_guard lock(mutex);
        entries.push_back(entry);
    }
    std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    Log::AddSink(sink_);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_.get());
}

// The reference follows the live list: later logging adds to it and Clear empties it.
const std::vector<LogEntry>& LogCapture::Entries() const {
    return sink_->entries;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (const auto& e : sink_->entries) {
        if (e.level == level && e.message.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : sink_->entries) {
        if (e.level == level) {
            out.push_back(e.message);
        }
    }
    return out;
}

void LogCapture::Clear() {
    sink_->entries.clear();
}

}  // namespace engine
