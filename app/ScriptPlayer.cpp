#include "app/ScriptPlayer.h"

#include <string>

#include "app/Trace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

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

std::vector<ScriptCommand> ScriptPlayer::Unreached() const {
    return {commands_.begin() + static_cast<std::ptrdiff_t>(next_), commands_.end()};
}

void ScriptPlayer::ApplyInput(const ScriptCommand& cmd) {
    using Kind = ScriptCommand::Kind;
    switch (cmd.kind) {
        case Kind::Press:
            last_ = {cmd.x, cmd.y};
            Touch("press", engine::TouchPhase::Began, last_);
            break;
        case Kind::Move:
            last_ = {cmd.x, cmd.y};
            Touch("move", engine::TouchPhase::Moved, last_);
            break;
        case Kind::Release:
            Touch("release", engine::TouchPhase::Ended, last_);
            break;
        case Kind::Click:
            Click(cmd);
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

void ScriptPlayer::Touch(const char* event, engine::TouchPhase phase, glm::vec2 at) {
    if (trace_ != nullptr) {
        trace_->Write(event, {{"x", at.x}, {"y", at.y}});
    }
    engine::Input::Get().QueueTouch(kFinger, phase, at.x, at.y);
}

void ScriptPlayer::Click(const ScriptCommand& cmd) {
    engine::GameObject* widget = engine::GameObject::Find(cmd.path);
    engine::RectTransform* rect =
        widget != nullptr ? widget->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        engine::Log::Error("script line " + std::to_string(cmd.line) + ": no active widget at '" +
                           cmd.path + "'");
        return;
    }
    const glm::vec2 centre = rect->GetScreenRect().Center();
    if (trace_ != nullptr) {
        // The event system routes the press in the next frame's input step, before anything else
        // of that frame runs, so the widget on top here now is the one that takes it; an overlay
        // over the named widget takes it instead. Null when no widget is under the point.
        const engine::EventSystem* events = engine::EventSystem::Find();
        const engine::GameObject* target = events != nullptr ? events->RaycastUi(centre) : nullptr;
        trace_->Write("click", {{"path", cmd.path},
                                {"x", centre.x},
                                {"y", centre.y},
                                {"target", target != nullptr ? nlohmann::json(PathOf(*target))
                                                             : nlohmann::json(nullptr)}});
    }
    engine::Input::Get().QueueTouch(kFinger, engine::TouchPhase::Began, centre.x, centre.y);
    pendingReleases_.push_back([centre] {
        engine::Input::Get().QueueTouch(kFinger, engine::TouchPhase::Ended, centre.x, centre.y);
    });
}

}  // namespace app
