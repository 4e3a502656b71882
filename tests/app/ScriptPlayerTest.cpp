// The script player's widget and view lines on a small world: a held press stays down until the
// script's release, and an aim turns the player's body and camera straight at an object (named by
// its path or its id, or the nearest live duck), stopping at the touch look's limits with a
// warning. Lines left when the run ends are named once each, repetitions included.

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
#include "engine/render/Screen.h"
#include "engine/setup/EngineSystems.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/scripts/player/PlayerController.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/game/hunt/DucksFixture.h"

namespace {

using Json = nlohmann::json;

// Plays scripts on the runtime of the test fixture `Base` and keeps the trace they write.
template <class Base>
class Scripted : public Base {
protected:
    // Plays the script from the start, one 60 Hz frame after another, for `frames` frames.
    void Play(const std::string& script, int frames) {
        const app::ScriptParseResult parsed = app::ParseScript(script);
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        app::ScriptPlayer player(this->runtime, parsed.commands, &scriptTrace);
        for (int frame = 0; frame < frames; ++frame) {
            now = frame * Base::kFrame;
            player.Apply(now);
            this->Step();
        }
    }

    // The trace's lines of `event`; of an error or warning, those about the script's own lines.
    std::vector<Json> TraceLines(const std::string& event) const {
        std::vector<Json> lines;
        std::istringstream in(traceText.str());
        for (std::string line; std::getline(in, line);) {
            Json parsed = Json::parse(line);
            const bool log = event == "error" || event == "warning";
            if (parsed["event"] == event &&
                (!log || parsed["message"].get<std::string>().starts_with("script line"))) {
                lines.push_back(parsed);
            }
        }
        return lines;
    }

    double now = 0.0;
    std::ostringstream traceText;
    app::Trace scriptTrace{this->runtime, traceText, [this] { return now; }};
};

class ScriptPlayerTest : public Scripted<enginetest::RuntimeTest> {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::InstallEngineSystems();
    }
};

struct PlayerRig {
    engine::GameObject* body = nullptr;
    engine::GameObject* camera = nullptr;
};

// A player whose feet stand at `feet`, turned `yaw` radians about +y, with its eyes `eyes` up and
// a look that turns `yawLimit` degrees either way, `upLimit` degrees up and `downLimit` down.
PlayerRig MakePlayer(glm::vec3 feet, float yaw, float eyes, float yawLimit, float upLimit,
                     float downLimit) {
    PlayerRig rig;
    rig.body = engine::GameObject::Create("Player");
    rig.body->SetActive(false);  // the player controller reads its fields at creation
    rig.body->GetTransform()->SetPosition(feet);
    rig.body->GetTransform()->SetLocalRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    rig.body->AddComponent<engine::CharacterController>();
    rig.body->AddComponent<engine::AudioSource>();
    rig.camera = engine::GameObject::Create("Camera");
    rig.camera->GetTransform()->SetParent(rig.body->GetTransform(), false);
    rig.camera->GetTransform()->SetLocalPosition({0.0f, eyes, 0.0f});
    auto* look = rig.body->AddComponent<Torvane::Scripts::Player::PlayerController>();
    look->_CharacterEnvironmentCamera = rig.camera->AddComponent<engine::Camera>();
    look->_MinY = -std::sin(glm::radians(yawLimit) / 2);
    look->_MaxY = std::sin(glm::radians(yawLimit) / 2);
    look->_MinX = -std::sin(glm::radians(upLimit) / 2);
    look->_MaxX = std::sin(glm::radians(downLimit) / 2);
    rig.body->SetActive(true);
    return rig;
}

// The camera's view as the aim event gives it: degrees of yaw (to the right) and pitch (upward).
glm::vec2 ViewOf(const engine::GameObject& camera) {
    const glm::vec3 forward = camera.GetTransform()->Forward();
    return {glm::degrees(std::atan2(forward.x, forward.z)), glm::degrees(std::asin(forward.y))};
}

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

// A script's pixels are those of the headless 1080 x 1920 screen: in a window of another size the
// finger goes down at the same point of it, and lets go where it last was.
TEST_F(ScriptPlayerTest, PressAndMovePixelsMeanTheSamePointOnAnyScreen) {
    struct Case {
        int width;
        int height;
        glm::vec2 press;
        glm::vec2 move;
    };
    const Case cases[] = {
        {1080, 1920, {540.0f, 960.0f}, {1080.0f, 0.0f}},
        {540, 960, {270.0f, 480.0f}, {540.0f, 0.0f}},
        {720, 1920, {360.0f, 960.0f}, {720.0f, 0.0f}},  // stretched one way only
    };
    struct PutBack {
        ~PutBack() {
            engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        }
    } putBack;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        traceText.str("");
        Play("at 0.1 press 540 960\nat 0.2 move 1080 0\nat 0.3 release\n", 30);
        const std::vector<Json> presses = TraceLines("press");
        const std::vector<Json> moves = TraceLines("move");
        const std::vector<Json> releases = TraceLines("release");
        ASSERT_EQ(presses.size(), 1u);
        ASSERT_EQ(moves.size(), 1u);
        ASSERT_EQ(releases.size(), 1u);
        EXPECT_FLOAT_EQ(presses[0]["x"].get<float>(), c.press.x);
        EXPECT_FLOAT_EQ(presses[0]["y"].get<float>(), c.press.y);
        EXPECT_FLOAT_EQ(moves[0]["x"].get<float>(), c.move.x);
        EXPECT_FLOAT_EQ(moves[0]["y"].get<float>(), c.move.y);
        EXPECT_EQ(releases[0]["x"], moves[0]["x"]);
        EXPECT_EQ(releases[0]["y"], moves[0]["y"]);
    }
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
        const PlayerRig rig =
            MakePlayer({2.0f, 0.0f, -1.0f}, 1.0f, 1.5f, kYawLimit, kUpLimit, kDownLimit);
        body = rig.body;
        camera = rig.camera;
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
        EXPECT_EQ(aims[0]["id"], target->GetInstanceID());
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

TEST_F(AimTest, AnIdNamesThatObjectWhateverItsName) {
    // Two objects of one name: the path finds the first, the id the one it names.
    engine::GameObject::Create("Decoy")->GetTransform()->SetPosition({2.0f, 1.5f, 3.0f});
    engine::GameObject* decoy = engine::GameObject::Create("Decoy");
    decoy->GetTransform()->SetPosition({5.0f, 1.5f, 2.0f});
    const int id = decoy->GetInstanceID();
    const std::string line = "at 0 aim \"#" + std::to_string(id) + "\"\n";
    Play(line, 2);

    std::vector<Json> aims = TraceLines("aim");
    ASSERT_EQ(aims.size(), 1u);
    EXPECT_EQ(aims[0]["path"], "#" + std::to_string(id));
    EXPECT_EQ(aims[0]["id"], id);
    EXPECT_NEAR(aims[0]["yaw"].get<float>(), 45.0f, 1e-3);
    EXPECT_NEAR(ViewOf(*camera).x, 45.0f, 1e-3);
    EXPECT_TRUE(TraceLines("error").empty());

    // Out of the field, or gone, the id names no object: an error, and the view stays.
    const glm::quat bodyTurn = body->GetTransform()->GetLocalRotation();
    decoy->SetActive(false);
    Play(line, 2);
    engine::Object::DestroyImmediate(decoy);
    Play(line, 2);
    EXPECT_EQ(body->GetTransform()->GetLocalRotation(), bodyTurn);
    aims = TraceLines("aim");
    EXPECT_EQ(aims.size(), 1u);
    const std::vector<Json> errors = TraceLines("error");
    ASSERT_EQ(errors.size(), 2u);
    for (const Json& error : errors) {
        EXPECT_EQ(error["message"],
                  "script line 1: no active object with id #" + std::to_string(id) + " to aim at");
    }
}

// The hunt's world: the player at (0, 0, -14) with its eyes 1.6 up, facing +z, whose look turns
// far enough to face any duck in front of it; ducks of the pool spawned where a test puts them.
class NearestDuckTest : public Scripted<hunttest::DucksTest> {
protected:
    NearestDuckTest() {
        const PlayerRig rig = MakePlayer({0.0f, 0.0f, -14.0f}, 0.0f, 1.6f, 170.0f, 80.0f, 80.0f);
        camera = rig.camera;
        Step();
    }

    glm::vec3 Eyes() const { return camera->GetTransform()->GetPosition(); }

    engine::GameObject* camera = nullptr;
};

TEST_F(NearestDuckTest, TurnsToTheNearestDuckThatFliesAndIsNotShot) {
    using hunttest::PrefabType;
    Duck* far = Spawn(PrefabType::Duck, {-3.0f, 6.0f, 4.0f});
    Duck* near = Spawn<SlowDuck>(PrefabType::SlowDuck, {2.0f, 4.0f, -4.0f});
    Duck* shot = Spawn(PrefabType::Duck, {0.0f, 3.0f, -10.0f});
    Shoot(*shot);
    Duck* away = Spawn<BonusDuck>(PrefabType::BonusDuck, {0.0f, 2.0f, -11.0f});
    away->GetGameObject()->SetActive(false);
    const glm::vec3 toNear = near->GetTransform()->GetPosition() - Eyes();

    Play("at 0 aim nearest\n", 1);
    std::vector<Json> aims = TraceLines("aim");
    ASSERT_EQ(aims.size(), 1u);
    EXPECT_EQ(aims[0]["path"], "nearest");
    EXPECT_EQ(aims[0]["id"], near->GetGameObject()->GetInstanceID());
    const float yaw = glm::degrees(std::atan2(toNear.x, toNear.z));
    const float pitch = glm::degrees(std::atan2(toNear.y, std::hypot(toNear.x, toNear.z)));
    EXPECT_NEAR(aims[0]["yaw"].get<float>(), yaw, 1e-3);
    EXPECT_NEAR(aims[0]["pitch"].get<float>(), pitch, 1e-3);
    EXPECT_NEAR(ViewOf(*camera).x, yaw, 1e-3);
    EXPECT_NEAR(ViewOf(*camera).y, pitch, 1e-3);

    // The choice is made when the line is applied: with the near one shot, the far one is next.
    Shoot(*near);
    Play("at 0 aim nearest\n", 1);
    aims = TraceLines("aim");
    ASSERT_EQ(aims.size(), 2u);
    EXPECT_EQ(aims[1]["id"], far->GetGameObject()->GetInstanceID());
    EXPECT_TRUE(TraceLines("error").empty());
    EXPECT_TRUE(TraceLines("warning").empty());
}

TEST_F(NearestDuckTest, WithNoLiveDuckTheLineWarnsAndTheViewStays) {
    using hunttest::PrefabType;
    Play("at 0 aim nearest\n", 1);  // no duck at all
    Shoot(*Spawn(PrefabType::Duck, {0.0f, 3.0f, 0.0f}));
    Spawn(PrefabType::Duck, {1.0f, 3.0f, 0.0f})->GetGameObject()->SetActive(false);
    const glm::vec2 view = ViewOf(*camera);
    Play("at 0 aim nearest\n", 1);

    EXPECT_EQ(ViewOf(*camera), view);
    const std::vector<Json> warnings = TraceLines("warning");
    ASSERT_EQ(warnings.size(), 2u);
    const std::vector<Json> aims = TraceLines("aim");
    ASSERT_EQ(aims.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(warnings[i]["message"], "script line 1: no live duck to aim at");
        EXPECT_EQ(aims[i]["path"], "nearest");
        EXPECT_TRUE(aims[i]["id"].is_null());
        EXPECT_TRUE(aims[i]["yaw"].is_null());
        EXPECT_TRUE(aims[i]["pitch"].is_null());
    }
    EXPECT_TRUE(TraceLines("error").empty());
}

TEST_F(ScriptPlayerTest, LinesLeftAtTheEndAreNamedOnceEachByTheirFirstTime) {
    const app::ScriptParseResult parsed = app::ParseScript(
        "at 1 pause\n"
        "from 0 to 4 every 1 key Escape\n"
        "at 3 key Escape\n"
        "from 6 to 9 every 1 press 1 1\n"
        "at 7 quit\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    app::ScriptPlayer player(runtime, parsed.commands, nullptr);
    for (const double now : {0.0, 2.0, 5.0}) {
        ASSERT_TRUE(player.Apply(now));
    }
    const auto lineAndTime = [](const std::vector<app::ScriptCommand>& commands) {
        std::vector<std::pair<int, double>> out;
        for (const app::ScriptCommand& command : commands) {
            out.emplace_back(command.line, command.time);
        }
        return out;
    };
    using Lines = std::vector<std::pair<int, double>>;
    EXPECT_EQ(lineAndTime(player.Held()), (Lines{{2, 1.0}, {3, 3.0}}));
    EXPECT_EQ(lineAndTime(player.Unreached()), (Lines{{4, 6.0}, {5, 7.0}}));
}

}  // namespace
