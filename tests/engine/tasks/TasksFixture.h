#pragma once
// Shared fixture for the task tests: a fresh runtime stepped at a fixed 60 Hz, a log capture, one
// journal where probes and coroutines note what happened in which frame ("what@frame"), and a
// guard that counts live coroutine frames.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"

namespace taskstest {

using Journal = std::vector<std::string>;

inline void Note(Journal* journal, const std::string& what) {
    journal->push_back(what + "@" + std::to_string(engine::Time::FrameCount()));
}

// A local of a coroutine: the count drops back when its frame is destroyed (and only then).
class FrameGuard {
public:
    explicit FrameGuard(int* live) : live_(live) { ++*live_; }
    ~FrameGuard() { --*live_; }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

private:
    int* live_;
};

// Notes its frame callbacks (fixed steps only when asked) and runs an optional hook per update.
class Probe : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.Probe")

    Probe(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    bool noteFixed = false;
    std::function<void()> onUpdate;

protected:
    void OnUpdate() override {
        Note(journal_, label_ + ":update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void OnLateUpdate() override { Note(journal_, label_ + ":late"); }
    void OnFixedUpdate() override {
        if (noteFixed) {
            Note(journal_, label_ + ":fixed");
        }
    }

private:
    Journal* journal_;
    std::string label_;
};

class TasksTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    TasksTest() {
        engine::Log::SetStderrEnabled(false);
        runtime.emplace();
    }
    ~TasksTest() override {
        runtime.reset();
        engine::Log::SetStderrEnabled(true);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime->Step(kFrame);
        }
    }
    engine::Clock& GetClock() { return runtime->GetClock(); }
    int PendingJobs() { return engine::TaskScheduler::Get().GetPendingCount(); }
    Probe* AddProbe(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<Probe>(&journal, name);
    }
    // Journal entries that start with the prefix.
    Journal Only(const std::string& prefix) const {
        Journal out;
        for (const auto& entry : journal) {
            if (entry.rfind(prefix, 0) == 0) {
                out.push_back(entry);
            }
        }
        return out;
    }

    // Declared before the runtime, which still writes into them while shutting down.
    Journal journal;
    engine::LogCapture log;
    std::optional<engine::Runtime> runtime;
};

}  // namespace taskstest
