#include "app/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/Trace.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/hunt/Duck.h"
#include "kit/scripts/player/PlayerController.h"

namespace app {

namespace {

constexpr int kFinger = 0;

// "Canvas/Home/Play": the names from the root down, as a script names a widget.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.GetName();
    for (const engine::GameObject* up = object.GetParent(); up != nullptr; up = up->GetParent()) {
        path = up->GetName() + "/" + path;
    }
    return path;
}

// Degrees of a one-axis turn whose quaternion has `component` along the axis (sin of half the
// angle): how the touch look's component limits read as angles.
float LimitAngle(float component) {
    return 2.0f * glm::degrees(std::asin(std::clamp(component, -1.0f, 1.0f)));
}

struct ViewAim {
    float yaw = 0.0f;    // degrees about +y, positive toward +x
    float pitch = 0.0f;  // degrees about -x, positive upward
    bool clamped = false;
};

// Writes the local rotations of the player's body (yaw) and camera (pitch) directly, as the look's
// own reset does, so that the camera looks at `point`, within the look's limits. Exact while the
// camera sits on the body's vertical axis, as the player rig's does.
ViewAim AimView(Torvane::Scripts::Player::PlayerController& player, const glm::vec3& point) {
    engine::Transform* body = player.GetTransform();
    engine::Transform* camera = player._CharacterEnvironmentCamera->GetTransform();
    glm::vec3 toPoint = point - camera->GetPosition();
    if (const engine::Transform* parent = body->GetParent()) {
        toPoint = glm::inverse(parent->GetRotation()) * toPoint;
    }
    ViewAim aim;
    aim.yaw = glm::degrees(std::atan2(toPoint.x, toPoint.z));
    aim.pitch = glm::degrees(std::atan2(toPoint.y, glm::length(glm::vec2(toPoint.x, toPoint.z))));
    const auto clampTo = [&aim](float& angle, float low, float high) {
        constexpr float kSlack = 1e-3f;  // degrees: a target right on a limit is not beyond it
        if (angle < low - kSlack || angle > high + kSlack) {
            aim.clamped = true;
        }
        angle = std::clamp(angle, low, std::max(low, high));
    };
    clampTo(aim.yaw, LimitAngle(player._MinY), LimitAngle(player._MaxY));
    // An upward pitch has a negative x component: the camera turns about -x.
    clampTo(aim.pitch, -LimitAngle(player._MaxX), -LimitAngle(player._MinX));
    if (player.PlayerControllerManager) {
        player.ResetRotation();  // the look's drag state starts afresh from the new view
    }
    body->SetLocalRotation(glm::angleAxis(glm::radians(aim.yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
    camera->SetLocalRotation(glm::angleAxis(glm::radians(aim.pitch), glm::vec3(-1.0f, 0.0f, 0.0f)));
    return aim;
}

// The active object whose instance id is `id`, or nullptr.
const engine::GameObject* FindActiveObject(int id) {
    const engine::GameObject* found = nullptr;
    engine::VisitAllObjects(false, [&](const engine::GameObject& object) {
        if (object.GetInstanceID() == id) {
            found = &object;
        }
        return found == nullptr;
    });
    return found;
}

// The active duck not shot in its current life that lies nearest `from`; the first found of
// equally near ones; nullptr when there is none.
const engine::GameObject* NearestLiveDuck(const glm::vec3& from) {
    const engine::GameObject* nearest = nullptr;
    float best = 0.0f;
    for (Duck* duck : engine::FindObjectsByType<Duck>()) {
        if (!duck->IsActiveAndEnabled() || duck->IsDead()) {
            continue;
        }
        const glm::vec3 offset = duck->GetTransform()->GetPosition() - from;
        const float distance = glm::dot(offset, offset);
        if (nearest == nullptr || distance < best) {
            nearest = duck->GetGameObject();
            best = distance;
        }
    }
    return nearest;
}

// The first command of each script line among first..last, in their order: a repetition is one
// line of the script however many of its times are left.
std::vector<ScriptCommand> FirstOfEachLine(std::vector<ScriptCommand>::const_iterator first,
                                           std::vector<ScriptCommand>::const_iterator last) {
    std::vector<ScriptCommand> out;
    std::unordered_set<int> seen;
    for (; first != last; ++first) {
        if (seen.insert(first->line).second) {
            out.push_back(*first);
        }
    }
    return out;
}

}  // namespace

ScriptPlayer::ScriptPlayer(engine::Runtime& runtime, std::vector<ScriptCommand> commands,
                           Trace* trace)
    : runtime_(runtime), commands_(std::move(commands)), trace_(trace) {}

bool ScriptPlayer::Apply(double now) {
    for (auto& release : pendingReleases_) {
        release();
    }
    pendingReleases_.clear();
    while (next_ < commands_.size() && commands_[next_].time <= now + 1e-9) {
        const ScriptCommand& cmd = commands_[next_++];
        using Kind = ScriptCommand::Kind;
        switch (cmd.kind) {
            case Kind::Pause:
                runtime_.SetApplicationPaused(true);
                break;
            case Kind::Resume:
                runtime_.SetApplicationPaused(false);
                for (const ScriptCommand& held : held_) {
                    ApplyInput(held);
                }
                held_.clear();
                break;
            case Kind::Quit:
                return false;
            default:
                if (runtime_.IsApplicationPaused()) {
                    held_.push_back(cmd);
                } else {
                    ApplyInput(cmd);
                }
                break;
        }
    }
    return true;
}

std::vector<ScriptCommand> ScriptPlayer::Held() const {
    return FirstOfEachLine(held_.begin(), held_.end());
}

std::vector<ScriptCommand> ScriptPlayer::Unreached() const {
    return FirstOfEachLine(commands_.begin() + static_cast<std::ptrdiff_t>(next_), commands_.end());
}

void ScriptPlayer::ApplyInput(const ScriptCommand& cmd) {
    using Kind = ScriptCommand::Kind;
    switch (cmd.kind) {
        case Kind::Press:
            last_ = OnScreen(cmd.x, cmd.y);
            Touch("press", engine::TouchPhase::Began, last_);
            break;
        case Kind::Move:
            last_ = OnScreen(cmd.x, cmd.y);
            Touch("move", engine::TouchPhase::Moved, last_);
            break;
        case Kind::Release:
            Touch("release", engine::TouchPhase::Ended, last_);
            break;
        case Kind::Click:
            if (const auto centre = PressWidget(cmd, "click")) {
                pendingReleases_.push_back([centre = *centre] {
                    engine::Input::Get().QueueTouch(kFinger, engine::TouchPhase::Ended, centre.x,
                                                    centre.y);
                });
            }
            break;
        case Kind::Hold:
            if (const auto centre = PressWidget(cmd, "hold")) {
                last_ = *centre;  // where the script's next release lets go
            }
            break;
        case Kind::Aim:
            Aim(cmd);
            break;
        case Kind::Key: {
            const engine::KeyCode key = *engine::KeyCodeFromName(cmd.key);
            if (trace_ != nullptr) {
                trace_->Write("key", {{"key", cmd.key}});
            }
            engine::Input::Get().QueueKey(key, true);
            pendingReleases_.push_back([key] { engine::Input::Get().QueueKey(key, false); });
            break;
        }
        default:
            break;
    }
}

glm::vec2 ScriptPlayer::OnScreen(float x, float y) {
    return {x * static_cast<float>(engine::Screen::Width()) / engine::Screen::kDefaultWidth,
            y * static_cast<float>(engine::Screen::Height()) / engine::Screen::kDefaultHeight};
}

void ScriptPlayer::Touch(const char* event, engine::TouchPhase phase, glm::vec2 at) {
    if (trace_ != nullptr) {
        trace_->Write(event, {{"x", at.x}, {"y", at.y}});
    }
    engine::Input::Get().QueueTouch(kFinger, phase, at.x, at.y);
}

std::optional<glm::vec2> ScriptPlayer::PressWidget(const ScriptCommand& cmd, const char* event) {
    engine::GameObject* widget = engine::GameObject::Find(cmd.path);
    engine::RectTransform* rect =
        widget != nullptr ? widget->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        engine::Log::Error("script line " + std::to_string(cmd.line) + ": no active widget at '" +
                           cmd.path + "'");
        return std::nullopt;
    }
    const glm::vec2 centre = rect->GetScreenRect().Center();
    if (trace_ != nullptr) {
        // The event system routes the press in the next frame's input step, before anything else
        // of that frame runs, so the widget on top here now is the one that takes it; an overlay
        // over the named widget takes it instead. Null when no widget is under the point.
        const engine::EventSystem* events = engine::EventSystem::Find();
        const engine::GameObject* target = events != nullptr ? events->RaycastUi(centre) : nullptr;
        trace_->Write(event, {{"path", cmd.path},
                              {"x", centre.x},
                              {"y", centre.y},
                              {"target", target != nullptr ? nlohmann::json(PathOf(*target))
                                                           : nlohmann::json(nullptr)}});
    }
    engine::Input::Get().QueueTouch(kFinger, engine::TouchPhase::Began, centre.x, centre.y);
    return centre;
}

void ScriptPlayer::Aim(const ScriptCommand& cmd) {
    const std::string line = "script line " + std::to_string(cmd.line) + ": ";
    auto* player = engine::FindFirstObjectByType<Torvane::Scripts::Player::PlayerController>();
    if (player == nullptr) {
        engine::Log::Error(line + "no player to aim at '" + cmd.path + "'");
        return;
    }
    if (!player->_CharacterEnvironmentCamera) {
        engine::Log::Error(line + "the player has no camera to aim at '" + cmd.path + "'");
        return;
    }
    using Target = ScriptCommand::Target;
    const engine::GameObject* target = nullptr;
    switch (cmd.target) {
        case Target::Path:
            target = engine::GameObject::Find(cmd.path);
            break;
        case Target::Id:
            target = FindActiveObject(cmd.id);
            break;
        case Target::NearestDuck:
            target =
                NearestLiveDuck(player->_CharacterEnvironmentCamera->GetTransform()->GetPosition());
            break;
    }
    if (target == nullptr && cmd.target == Target::NearestDuck) {
        // Nothing to shoot at yet is a moment of the hunt, not a fault of the script.
        engine::Log::Warning(line + "no live duck to aim at");
        if (trace_ != nullptr) {
            trace_->Write(
                "aim", {{"path", cmd.path}, {"id", nullptr}, {"yaw", nullptr}, {"pitch", nullptr}});
        }
        return;
    }
    if (target == nullptr) {
        engine::Log::Error(line + (cmd.target == Target::Id
                                       ? "no active object with id " + cmd.path + " to aim at"
                                       : "no active object at '" + cmd.path + "' to aim at"));
        return;
    }
    const ViewAim aim = AimView(*player, target->GetTransform()->GetPosition());
    if (aim.clamped) {
        engine::Log::Warning(line + "'" + cmd.path + "' lies beyond the player's look limits; " +
                             "the view stops at the nearest limit");
    }
    if (trace_ != nullptr) {
        trace_->Write("aim", {{"path", cmd.path},
                              {"id", target->GetInstanceID()},
                              {"yaw", aim.yaw},
                              {"pitch", aim.pitch}});
    }
}

}  // namespace app
