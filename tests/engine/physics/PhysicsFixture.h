/*
 * Gives each physics test a world with a floor, short builders for collider objects and a way to
 * read back the messages those objects receive. A test places objects, attaches a ContactLog
 * through Listen, advances time with Step and then inspects the shared journal with For or Count.
 * Entries have the form "label:event:other", so the label passed to Listen is what ties an entry
 * to its listener. The builders create engine objects and therefore need the runtime member, which
 * exists by the time SetUp runs.
 */
#pragma once
// Shared fixture for the physics tests: a fresh runtime stepped at 60 Hz (so fixed steps of 0.02 s
// run as the clock accumulates them), a floor whose top is at y = 0, builders for collider
// objects, and a component that writes every contact and trigger message it hears into a journal.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace physicstest {

using enginetest::Journal;

// Name of the other side's object; safe for a collider destroyed before the message.
inline std::string NameOf(const engine::Collider& collider) {
    return collider.IsDestroyed() ? "<destroyed>" : collider.GetGameObject()->GetName();
}

class ContactLog : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.ContactLog")

    ContactLog(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    // Turn off to keep repeated stay messages out of the journal; lastCollision and
    // lastTriggerOther then keep what the last enter or exit left in them.
    bool recordStays = true;
    bool throwOnEnter = false;
    engine::Collision lastCollision;
    engine::Collider* lastTriggerOther = nullptr;

    void OnCollisionEnter(const engine::Collision& c) override {
        Note("enter", c);
        // Thrown only after the entry is written, so the journal shows that the message arrived
        // even when the handler fails.
        if (throwOnEnter) {
            throw std::runtime_error("enter failed in " + label_);
        }
    }
    void OnCollisionStay(const engine::Collision& c) override {
        if (recordStays) {
            Note("stay", c);
        }
    }
    void OnCollisionExit(const engine::Collision& c) override { Note("exit", c); }
    void OnTriggerEnter(engine::Collider& other) override { NoteTrigger("trigger-enter", other); }
    void OnTriggerStay(engine::Collider& other) override {
        if (recordStays) {
            NoteTrigger("trigger-stay", other);
        }
    }
    void OnTriggerExit(engine::Collider& other) override { NoteTrigger("trigger-exit", other); }

private:
    void Note(const std::string& what, const engine::Collision& c) {
        lastCollision = c;
        // A collision without a collider gets the same "<destroyed>" text that NameOf gives for a
        // destroyed one, so tests match a single spelling.
        journal_->push_back(label_ + ":" + what + ":" +
                            (c.collider ? NameOf(*c.collider) : "<destroyed>"));
    }
    void NoteTrigger(const std::string& what, engine::Collider& other) {
        lastTriggerOther = &other;
        journal_->push_back(label_ + ":" + what + ":" + NameOf(other));
    }

    Journal* journal_;
    std::string label_;
};

class PhysicsTest : public ::testing::Test {
protected:
    // A frame is about 0.0167 s, shorter than the 0.02 s fixed step, so one frame may run no fixed
    // step at all; six frames cover 0.1 s, the time of five.
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        // One metre thick and centred at -0.5, which puts the top at 0; it reaches 10 m from the
        // origin along x and z.
        floor = Box("floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
        floor->GetGameObject()->SetLayer(Layers().NameToLayer("Floor"));
    }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    engine::Physics& Physics() { return engine::Physics::Get(); }
    engine::LayerSettings& Layers() { return engine::LayerSettings::Current(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(kFrame);
        }
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so 0.1 s gives 6 frames even if the
    // division lands just under 6.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

    static engine::GameObject* At(const std::string& name, const glm::vec3& position) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        return go;
    }
    static engine::BoxCollider* Box(const std::string& name, const glm::vec3& position,
                                    const glm::vec3& size = glm::vec3(1.0f)) {
        // The object is moved before the collider is added, so the collider starts at its final
        // position.
        auto* box = At(name, position)->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }
    static engine::SphereCollider* Sphere(const std::string& name, const glm::vec3& position,
                                          float radius = 0.5f) {
        auto* sphere = At(name, position)->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        return sphere;
    }
    // A dynamic sphere of 1 kg.
    static engine::Rigidbody* Ball(const std::string& name, const glm::vec3& position,
                                   float radius = 0.5f) {
        engine::SphereCollider* sphere = Sphere(name, position, radius);
        // The body joins the sphere's own object; callers reach the collider through that object.
        return sphere->GetGameObject()->AddComponent<engine::Rigidbody>();
    }
    // Accepts any component, so a collider or a body will do; the log is added to the object that
    // owns it.
    ContactLog* Listen(engine::Component* on, const std::string& label) {
        return on->GetGameObject()->AddComponent<ContactLog>(&journal, label);
    }
    Journal For(const std::string& label) const { return enginetest::JournalFor(journal, label); }
    // Compares whole entries, for example "ball:enter:floor", not parts of them.
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }

    // Declared before the runtime so that messages sent during teardown still have a journal.
    Journal journal;
    // Members are destroyed in reverse order, so the capture, like the journal, outlives the
    // runtime.
    engine::LogCapture log;
    engine::Runtime runtime;
    engine::BoxCollider* floor = nullptr;
};

}  // namespace physicstest
