// The script player's widget and view lines on a small world: a held press stays down until the
// script's release, and an aim turns the player's body and camera straight at an object, stopping
// at the touch look's limits with a warning.

#include "app/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/Script.h"
#include "app/Trace.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/setup/EngineSystems.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/scripts/player/PlayerController.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace {

using Json = nlohmann::json;

class ScriptPlayerTest : public enginetest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::InstallEngineSystems();
    }

    // Plays the script from the start, one 60 Hz frame after another, for `frames` frames.
    void Play(const std::string& script, int frames) {
        const app::ScriptParseResult parsed = app::ParseScript(script);
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        app::ScriptPlayer player(runtime, parsed.commands, &trace);
        for (int frame = 0; frame < frames; ++frame) {
            now = frame * kFrame;
            player.Apply(now);
            Step();
        }
    }

    std::vector<Json> TraceLines(const std::string& event) const {
        std::vector<Json> lines;
        std::istringstream in(traceText.str());
        for (std::string line; std::getline(in, line);) {
            Json parsed = Json::parse(line);
            if (parsed["event"] == event) {
                lines.push_back(parsed);
            }
        }
        return lines;
    }

    double now = 0.0;
    std::ostringstream traceText;
    app::Trace trace{runtime, traceText, [this] { return now; }};
};

TEST_F(ScriptPlayerTest, AHeldPressStaysDownUntilTheScriptsRelease) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* fire = engine::GameObject::Create("Fire");
    fire->GetTransform()->SetParent(canvas->GetTransform(), false);
    engine::RectTransform::Of(*fire).SetSizeDelta({200, 200});
    fire->AddComponent<engine::Image>();
    auto* button = fire->AddComponent<engine::Button>();
    std::vector<int> downs;
    std::vector<int> ups;
    button->onPointerDown.AddListener([&] { downs.push_back(engine::Time::FrameCount()); });
    button->onPointerUp.AddListener([&] { ups.push_back(engine::Time::FrameCount()); });

    Play("at 0.1 hold \"Canvas/Fire\"\nat 1 release\nat 1.2 hold \"Canvas/Gone\"\n", 80);

    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0] - downs[0], 54) << "held from 0.1 s to 1 s";
    const std::vector<Json> holds = TraceLines("hold");
    ASSERT_EQ(holds.size(), 1u);
    EXPECT_EQ(holds[0]["path"], "Canvas/Fire");
    EXPECT_EQ(holds[0]["target"], "Canvas/Fire");
    const std::vector<Json> releases = TraceLines("release");
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0]["x"], holds[0]["x"]) << "let go where it was held";
    EXPECT_EQ(releases[0]["y"], holds[0]["y"]);
    const std::vector<Json> errors = TraceLines("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["message"], "script line 3: no active widget at 'Canvas/Gone'");
}

// A player standing at (2, 0, -1) with its eyes 1.5 m up, already turned away from +z, whose look
// turns 120 degrees either way, 70 degrees up and 15 down.
class AimTest : public ScriptPlayerTest {
protected:
    static constexpr float kYawLimit = 120.0f;
    static constexpr float kUpLimit = 70.0f;
    static constexpr float kDownLimit = 15.0f;

    void SetUp() override {
        ScriptPlayerTest::SetUp();
        body = engine::GameObject::Create("Player");
        body->SetActive(false);  // the player controller reads its fields at creation
        body->GetTransform()->SetPosition({2.0f, 0.0f, -1.0f});
        body->GetTransform()->SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
        body->AddComponent<engine::CharacterController>();
        body->AddComponent<engine::AudioSource>();
        camera = engine::GameObject::Create("Camera");
        camera->GetTransform()->SetParent(body->GetTransform(), false);
        camera->GetTransform()->SetLocalPosition({0.0f, 1.5f, 0.0f});
        auto* look = body->AddComponent<Torvane::Scripts::Player::PlayerController>();
        look->_CharacterEnvironmentCamera = camera->AddComponent<engine::Camera>();
        look->_MinY = -std::sin(glm::radians(kYawLimit) / 2);
        look->_MaxY = std::sin(glm::radians(kYawLimit) / 2);
        look->_MinX = -std::sin(glm::radians(kUpLimit) / 2);
        look->_MaxX = std::sin(glm::radians(kDownLimit) / 2);
        body->SetActive(true);
        Step();
    }

    engine::GameObject* body = nullptr;
    engine::GameObject* camera = nullptr;
};

TEST_F(AimTest, TheViewTurnsStraightAtTheObjectOrStopsAtTheLooksLimits) {
    struct Case {
        const char* name;
        glm::vec3 offset;  // from the player's eyes
        float yaw;         // degrees the trace and the body show
        float pitch;
        bool clamped;
    };
    const float rightAndUpPitch = glm::degrees(std::atan2(3.0f, std::hypot(3.0f, 3.0f)));
    const Case cases[] = {
        {"ahead", {0.0f, 0.0f, 4.0f}, 0.0f, 0.0f, false},
        {"right and up", {3.0f, 3.0f, 3.0f}, 45.0f, rightAndUpPitch, false},
        {"left and a little down",
         {-2.0f, -0.5f, 2.0f},
         -45.0f,
         -glm::degrees(std::atan2(0.5f, std::hypot(2.0f, 2.0f))),
         false},
        {"behind to the left", {-3.0f, 0.0f, -3.0f}, -kYawLimit, 0.0f, true},
        {"nearly overhead", {0.0f, 10.0f, 1.0f}, 0.0f, kUpLimit, true},
        {"at the feet", {0.0f, -1.5f, 0.5f}, 0.0f, -kDownLimit, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* target = engine::GameObject::Create(c.name);
        target->GetTransform()->SetPosition(glm::vec3(2.0f, 1.5f, -1.0f) + c.offset);
        traceText.str("");
        Play(std::string("at 0 aim \"") + c.name + "\"\n", 2);

        const std::vector<Json> aims = TraceLines("aim");
        ASSERT_EQ(aims.size(), 1u);
        EXPECT_EQ(aims[0]["path"], c.name);
        EXPECT_NEAR(aims[0]["yaw"].get<float>(), c.yaw, 1e-3);
        EXPECT_NEAR(aims[0]["pitch"].get<float>(), c.pitch, 1e-3);
        EXPECT_EQ(TraceLines("warning").size(), c.clamped ? 1u : 0u);
        const glm::vec3 forward = camera->GetTransform()->Forward();
        if (!c.clamped) {
            EXPECT_NEAR(glm::dot(forward, glm::normalize(c.offset)), 1.0f, 1e-5f);
        }
        EXPECT_NEAR(glm::degrees(std::asin(forward.y)), c.pitch, 1e-3);
        EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), c.yaw, 1e-3);
        engine::Object::DestroyImmediate(target);
    }
}

TEST_F(AimTest, NoSuchObjectOrNoPlayerIsAnErrorAndTheViewStays) {
    const glm::quat bodyTurn = body->GetTransform()->GetLocalRotation();
    Play("at 0 aim \"Nowhere\"\n", 2);
    EXPECT_EQ(body->GetTransform()->GetLocalRotation(), bodyTurn);
    engine::Object::DestroyImmediate(body);
    engine::GameObject::Create("Duck");
    Play("at 0 aim \"Duck\"\n", 2);

    const std::vector<Json> errors = TraceLines("error");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0]["message"], "script line 1: no active object at 'Nowhere' to aim at");
    EXPECT_EQ(errors[1]["message"], "script line 1: no player to aim at 'Duck'");
    EXPECT_TRUE(TraceLines("aim").empty());
}

}  // namespace
