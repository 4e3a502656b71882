#pragma once
// Shared fixture for engine tests: a fresh runtime stepped at a fixed 60 Hz, a log capture, and a
// recording component that writes each lifecycle call into one journal so tests can pin orders.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace enginetest {

using Journal = std::vector<std::string>;

// Entries of the journal that start with "label:", without that prefix.
inline Journal JournalFor(const Journal& journal, const std::string& label) {
    Journal out;
    for (const auto& e : journal) {
        if (e.rfind(label + ":", 0) == 0) {
            out.push_back(e.substr(label.size() + 1));
        }
    }
    return out;
}

class Recorder : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.Recorder")

    Recorder(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    bool throwOnUpdate = false;
    bool recordFrames = true;
    bool recordFixed = false;  // fixed steps fall on frames unevenly at 60 Hz
    int updates = 0;

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override {
        ++updates;
        if (recordFrames) {
            Note("update");
        }
        if (throwOnUpdate) {
            throw std::runtime_error("boom in " + label_);
        }
    }
    void OnLateUpdate() override {
        if (recordFrames) {
            Note("late");
        }
    }
    void OnFixedUpdate() override {
        if (recordFixed) {
            Note("fixed");
        }
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Note("quit"); }

    void Note(const std::string& what) {
        if (journal_ != nullptr) {
            journal_->push_back(label_ + ":" + what);
        }
    }

private:
    Journal* journal_;
    std::string label_;
};

// A recorder whose callbacks also run whatever the test puts in them: the way to make engine
// calls from inside a lifecycle callback. Without a journal it records nothing.
class Hooked : public Recorder {
public:
    ENGINE_TYPE_NAME("Test.Hooked")

    explicit Hooked(Journal* journal = nullptr, std::string label = "hooked")
        : Recorder(journal, std::move(label)) {}
    std::function<void(Hooked&)> onCreate, onEnable, onUpdate, onDisable, onDestroy, onQuit;

protected:
    void OnCreate() override {
        Recorder::OnCreate();
        Run(onCreate);
    }
    void OnEnable() override {
        Recorder::OnEnable();
        Run(onEnable);
    }
    void OnUpdate() override {
        Recorder::OnUpdate();
        Run(onUpdate);
    }
    void OnDisable() override {
        Recorder::OnDisable();
        Run(onDisable);
    }
    void OnDestroy() override {
        Recorder::OnDestroy();
        Run(onDestroy);
    }
    void OnApplicationQuit() override {
        Recorder::OnApplicationQuit();
        Run(onQuit);
    }

private:
    void Run(const std::function<void(Hooked&)>& fn) {
        if (fn) {
            fn(*this);
        }
    }
};

class RuntimeTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override { engine::Log::SetStderrEnabled(false); }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(kFrame);
        }
    }
    Recorder* Add(engine::GameObject* go, const std::string& label) {
        return go->AddComponent<Recorder>(&journal, label);
    }
    Journal For(const std::string& label) const { return JournalFor(journal, label); }

    // Declared before the runtime: its teardown still writes destroy calls into the journal.
    Journal journal;
    engine::LogCapture log;
    engine::Runtime runtime;
};

}  // namespace enginetest
