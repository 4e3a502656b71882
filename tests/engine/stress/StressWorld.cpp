/*
 * Runs a seeded world of random engine operations, made between steps and from inside callbacks,
 * and compares the engine with its own records after each step. Run sets up the runtime with its
 * templates and scenes, repeats Frame, then lets the runtime be torn down while the probes still
 * listen. A probe's callback goes through Heard to the journal and may open a Round, whose
 * operations may set off callbacks and further rounds. stack_ holds the open rounds, from which
 * the hazard checks tell what is being torn down. CheckWorld and CheckLogs add disagreements to
 * failures_, which Run returns.
 */
#include "tests/engine/stress/StressWorld.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <sstream>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Errors.h"
#include "engine/core/Find.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/setup/EngineSystems.h"
#include "engine/tasks/Awaiters.h"
#include "engine/tasks/Invoke.h"
#include "engine/tasks/Routines.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace stresstest {

using engine::GameObject;
using engine::Ref;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// An operation made from a callback may set off callbacks that make operations: this many rounds
// may nest, so every run ends.
constexpr std::size_t kMaxDepth = 3;
// Compared with liveObjects_, which Track raises and only CheckWorld brings down again. Objects
// destroyed during a frame therefore still count towards the limit until that frame's check.
constexpr int kMaxObjects = 200;
// This budget and the one for loads are reset at the start of each Frame and again for the
// shutdown.
constexpr int kMaxOperationsPerFrame = 400;
constexpr int kMaxLoadsPerFrame = 3;
constexpr std::size_t kRecentKept = 24;
constexpr int kSceneCount = 4;
constexpr int kTemplateCount = 4;
const char* const kTemplateNames[kTemplateCount] = {"Pair", "Chain", "Body", "Panel"};

const char* OriginName(Origin origin) {
    switch (origin) {
        case Origin::Driver:
            return "driver";
        case Origin::Probe:
            return "probe";
        case Origin::Task:
            return "task";
        case Origin::Routine:
            return "routine";
        case Origin::Invoke:
            return "invoke";
        case Origin::Tween:
            return "tween";
        case Origin::DelayedCall:
            return "delayed call";
        case Origin::Click:
            return "click";
        case Origin::SceneDone:
            return "scene done";
    }
    return "?";
}

// A task or routine that waits one way, then makes an operation round, a few times over.
engine::Task<> Work(StressWorld* world, Ref<Probe> host, int rounds, int wait, Origin origin) {
    for (int i = 0; i < rounds; ++i) {
        // The ways to wait resume at different points of the frame, so the operations that follow
        // hit the engine in different phases. StartWork rolls a number from 0 to 3, and 3 falls to
        // the default.
        switch (wait) {
            case 0:
                co_await engine::NextFrame();
                break;
            case 1:
                co_await engine::Delay(0.05);
                break;
            case 2:
                co_await engine::EndOfFrame();
                break;
            default:
                co_await engine::NextFixedStep();
                break;
        }
        // The host is held as a Ref and looked up anew after each wait, because the probe may have
        // been destroyed in the meantime.
        world->Act(origin, host);
    }
}

// Matches on the text of the message, since a log entry carries no exception type.
bool IsContractError(const std::string& message) {
    for (const char* allowed : {"MissingReferenceError", "NullReferenceError", "ArgumentError"}) {
        if (message.find(allowed) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Error logs that the operations themselves cause by contract. The operations catch what the
// engine raises at them, so a contract error that reaches the log with no context object was raised
// inside the engine's own frame step, not by a callback.
bool IsExpectedError(const engine::LogEntry& entry) {
    // The last one is the engine's answer to teardown callbacks that make objects which make
    // objects again when torn down, without end, as random operations from OnDestroy can.
    for (const char* allowed : {"couldn't be loaded", "couldn't be unloaded", "cannot be copied",
                                "Cannot destroy the Transform", "Routine not started",
                                "kept making objects while unloading"}) {
        if (entry.message.find(allowed) != std::string::npos) {
            return true;
        }
    }
    // A contract error is excused only when the entry names a context object. Without one it
    // counts as unexpected, whatever its text.
    return entry.contextId != 0 && IsContractError(entry.message);
}

}  // namespace

// --- hazards -------------------------------------------------------------------------------------

namespace {
// Ties a name from the command line to a member of Hazards through a pointer to member, so Avoid
// can clear any flag without a branch for each. A new hazard needs its flag and a row in the table
// below.
struct HazardName {
    const char* name;
    bool Hazards::*flag;
};
const HazardName kHazardNames[] = {
    {"sync-single-load-in-teardown", &Hazards::syncSingleLoadInTeardown},
    {"load-during-shutdown", &Hazards::loadDuringShutdown},
    {"reparent-under-tearing-down", &Hazards::reparentUnderTearingDown},
    {"move-out-of-tearing-down", &Hazards::moveOutOfTearingDown},
    {"destroy-self-in-teardown", &Hazards::destroySelfInTeardown},
    {"destroy-sibling-in-teardown", &Hazards::destroySiblingInTeardown},
    {"inactive-in-build", &Hazards::inactiveInBuild},
    {"reactivate-in-ondisable", &Hazards::reactivateInOnDisable},
    {"revive-in-ondestroy", &Hazards::reviveInOnDestroy},
    {"add-component-in-teardown", &Hazards::addComponentInTeardown},
    {"toggle-in-frame-pass", &Hazards::toggleInFramePass},
    {"calls-on-destroyed", &Hazards::callsOnDestroyed},
    {"instantiate-under-tearing-down", &Hazards::instantiateUnderTearingDown},
    {"copy-into-own-subtree", &Hazards::copyIntoOwnSubtree},
    {"create-in-teardown", &Hazards::createInTeardown},
    {"switch-off-in-app-event", &Hazards::switchOffInAppEvent},
    {"destroy-component-in-wake", &Hazards::destroyComponentInWake},
};
}  // namespace

// Takes a comma-separated list and clears the flag of each name, where a cleared flag means that
// the operation mix is not tried. At the first unknown name it fills in the error and returns
// false, with the flags of the names before it already cleared.
bool Hazards::Avoid(const std::string& names, std::string& error) {
    std::stringstream in(names);
    std::string name;
    while (std::getline(in, name, ',')) {
        if (name.empty()) {
            // Lets a doubled or leading comma, as in "a,,b", pass without an unknown-name error.
            continue;
        }
        bool found = false;
        for (const auto& h : kHazardNames) {
            // The loop has no break, so that "all" matches row after row and clears the whole
            // table.
            if (name == "all" || name == h.name) {
                this->*h.flag = false;
                found = true;
            }
        }
        if (!found) {
            error = "unknown hazard '" + name + "'";
            return false;
        }
    }
    return true;
}

// --- probe ---------------------------------------------------------------------------------------

void Probe::Hear(Hook hook) {
    world_->Heard(*this, hook);
}

// --- the run -------------------------------------------------------------------------------------

StressWorld::StressWorld(Options options) : options_(options), rng_(options.seed) {}

// Plays one seed from boot to teardown and returns the failures. The order at the end matters: the
// runtime must be gone before the journal is asked whether each created component heard its
// OnDestroy.
std::vector<std::string> StressWorld::Run() {
    engine::Log::SetStderrEnabled(false);
    engine::LogCapture log;
    // Points at a local, so it is set back to null before returning. CheckLogs does nothing while
    // it is null.
    log_ = &log;
    {
        // The inner block makes the runtime's destructor run inside Run, where callbacks from the
        // teardown still reach a live journal and the log capture, declared outside, still takes
        // their errors.
        engine::Runtime runtime;
        SetUpRuntime(runtime);
        // Checks the booted world once before the first frame, so a fault left by the scene builds
        // is not blamed on a random operation.
        CheckWorld(runtime);
        // The frame number is a member because Note, Fail and the journal stamp their entries with
        // it. It starts at 1, and what is noted during the set-up carries the value from before
        // the loop.
        for (frame_ = 1; frame_ <= options_.frames && !runtime.HasQuit(); ++frame_) {
            Frame(runtime, frame_);
        }
        // From here on LoadScene also asks the loadDuringShutdown hazard.
        shuttingDown_ = true;
        // A fresh budget, so that callbacks heard during Quit can still make operations when the
        // last frame used its budget up.
        operationsThisFrame_ = 0;
        loadsThisFrame_ = 0;
        // Half of the runs quit first and the other half go straight to the destructor, so both
        // ways of ending are covered.
        if (Chance(0.5)) {
            Note("Quit");
            runtime.Quit();
            CheckLogs();
        }
        // Renewed once more for the callbacks of the destructor, which runs at the end of this
        // block.
        operationsThisFrame_ = 0;
        Note("runtime teardown");
    }
    // Reads what the teardown logged, which no check inside the block could have seen.
    CheckLogs();
    for (const auto& failure : journal_.CheckAllDestroyed()) {
        Fail(failure);
    }
    log_ = nullptr;
    engine::Log::SetStderrEnabled(true);
    return failures_;
}

void StressWorld::SetUpRuntime(engine::Runtime& runtime) {
    engine::InstallEngineSystems();
    for (int kind = 0; kind < kTemplateCount; ++kind) {
        // The builder captures this and may be called at any later time while the runtime lives.
        // That holds because the runtime is a local of Run and so goes before the StressWorld
        // does.
        runtime.RegisterTemplate(kTemplateNames[kind],
                                 [this, kind](GameObject& root) { BuildTemplate(root, kind); });
    }
    std::vector<engine::SceneBuildEntry> scenes;
    for (int kind = 0; kind < kSceneCount; ++kind) {
        scenes.push_back(
            {"Scene" + std::to_string(kind), [this, kind](engine::Scene&) { BuildScene(kind); }});
    }
    // The build list and the templates are in place before Boot, so what the boot builds, and the
    // callbacks it sets off, can already use them.
    runtime.GetSceneManager().SetBuildList(std::move(scenes));
    Note("boot");
    runtime.Boot();
    // Adds a button at the root whatever the scenes contain, so that the taps made in Frame have
    // something to hit from the start.
    MakeUi(nullptr);
}

void StressWorld::Frame(engine::Runtime& runtime, int frame) {
    operationsThisFrame_ = 0;
    loadsThisFrame_ = 0;
    // The driver's round happens between steps, outside any callback, and has no probe or object
    // of its own. Hook::Update only fills the field here: Note and MayReEnable look at the hook
    // for the Probe origin alone.
    Round({Origin::Driver, Hook::Update, {}, {}});
    if (Chance(0.05)) {
        // Flips the present state, so a paused application is resumed by a later draw of the same
        // chance.
        const bool paused = !runtime.IsApplicationPaused();
        Note(paused ? "pause" : "resume");
        runtime.SetApplicationPaused(paused);
    }
    // A tap every few frames on the screen's centre, where the buttons are.
    if (frame % 4 == 1) {
        // Frames 1, 5, 9 press and frames 2, 6, 10 release, so each tap spans two steps and the
        // world may change between press and release.
        engine::Input::Get().QueueTouch(0, engine::TouchPhase::Began, 540.0f, 960.0f);
    } else if (frame % 4 == 2) {
        engine::Input::Get().QueueTouch(0, engine::TouchPhase::Ended, 540.0f, 960.0f);
    }
    Note("step");
    runtime.Step(kFrame);
    CheckWorld(runtime);
    // Called after the world check, so errors logged by the finds made inside that check are
    // judged in the same frame.
    CheckLogs();
}

// Gives the kept operations oldest first, which puts the one made just before a failure or crash
// at the end.
std::string StressWorld::Recent() const {
    std::string out;
    for (const auto& line : recent_) {
        out += "    " + line + "\n";
    }
    return out;
}

// Operations call this before they touch the engine, so after a crash the last line names the call
// under way. The depth is the number of open rounds, and the bracket names what opened the
// innermost one.
void StressWorld::Note(const std::string& what) {
    std::string line =
        "frame " + std::to_string(frame_) + " depth " + std::to_string(stack_.size()) + ": " + what;
    if (!stack_.empty()) {
        const Context& c = stack_.back();
        line += "  [from " + std::string(OriginName(c.origin));
        if (c.origin == Origin::Probe) {
            line += " " + std::string(HookName(c.hook));
        }
        line += "]";
    }
    if (options_.trace) {
        std::cerr << line << "\n";
    }
    recent_.push_back(std::move(line));
    // Keeps the newest 24 lines, so a long run does not pile up text.
    if (recent_.size() > kRecentKept) {
        recent_.pop_front();
    }
}

// Only records the failure and lets the run go on, so a single fault can lead to several entries.
// The first is the one to start from.
void StressWorld::Fail(const std::string& what) {
    failures_.push_back("frame " + std::to_string(frame_) + ": " + what);
    if (options_.trace) {
        std::cerr << "FAIL " << failures_.back() << "\n";
    }
}

// Must work for null and for destroyed objects, because failures and notes name both. That is why
// it reads the name unchecked. An object reads like 'o12'#40, with (destroyed) after it once it is
// gone, and a component goes by its type name.
std::string StressWorld::Describe(const engine::Object* object) const {
    if (object == nullptr) {
        return "null";
    }
    const std::string name = dynamic_cast<const engine::Component*>(object) != nullptr
                                 ? std::string(object->TypeName())
                                 : "'" + object->GetNameUnchecked() + "'";
    return name + "#" + std::to_string(object->GetInstanceID()) +
           (object->IsDestroyed() ? "(destroyed)" : "");
}

// --- callbacks -----------------------------------------------------------------------------------

void StressWorld::Heard(Probe& probe, Hook hook) {
    // The journal judges the call before any random operation is made, while the probe's own
    // answer about being active and enabled is still the one that belongs to this callback.
    const std::string broke =
        journal_.Note(probe.GetInstanceID(), hook, probe.IsActiveAndEnabled(), frame_);
    if (!broke.empty()) {
        Fail(broke + " on " + Describe(&probe));
    }
    if (hook == Hook::Create) {
        // Probes enter the list when they hear OnCreate, so one on an object that was never woken
        // is not in it. PickProbe can still come upon such a probe through its object.
        probes_.emplace_back(&probe);
    }
    // Frame and contact callbacks come over and over for the same probe, so they get a small
    // chance. The others are rare in a probe's life and are used 40 times in 100.
    const double chance = IsFrameHook(hook) ? 0.03 : hook == Hook::Contact ? 0.05 : 0.4;
    if (!Chance(chance) ||
        ((hook == Hook::Quit || hook == Hook::Pause) && !options_.hazards.switchOffInAppEvent)) {
        return;
    }
    GameObject* owner = nullptr;
    try {
        // A probe late in its teardown may raise here. The owner then stays null, and the round
        // goes ahead without an object of its own.
        owner = probe.GetGameObject();
    } catch (const engine::MissingReferenceError&) {
    }
    Round({Origin::Probe, hook, Ref<Probe>(&probe), Ref<GameObject>(owner)});
}

void StressWorld::Act(Origin origin, const Ref<Probe>& host) {
    GameObject* owner = nullptr;
    // The host may be gone by the time a task, tween or click gets here. The round is still made,
    // only with no owner to prefer.
    if (Probe* probe = host.Get()) {
        owner = probe->GetGameObject();
    }
    Round({origin, Hook::Update, host, Ref<GameObject>(owner)});
}

// Opens one level of nesting and makes one or two operations in it. It returns without doing
// anything at the depth limit or once the frame's budget is spent, which is what ends the chains
// of callbacks.
void StressWorld::Round(const Context& context) {
    // The budget is tested per round and not per operation, so it can be passed slightly: a round
    // opened at 399 may end at 401.
    if (stack_.size() >= kMaxDepth || operationsThisFrame_ >= kMaxOperationsPerFrame) {
        return;
    }
    stack_.push_back(context);
    const int count = 1 + Roll(2);
    for (int i = 0; i < count; ++i) {
        OneOperation(context);
    }
    // Reached after engine errors too, because OneOperation catches them. A round left on the
    // stack would make later checks believe that its callback was still running.
    stack_.pop_back();
}

// --- choices -------------------------------------------------------------------------------------

GameObject* StressWorld::PickObject(const Context& context) {
    // Forty times in 100 the pick stays close to the calling object (itself, its parent or a
    // child), since calls on one's own hierarchy in the middle of a callback are the hard cases.
    if (GameObject* self = context.object.Get(); self != nullptr && Chance(0.4)) {
        switch (Roll(3)) {
            case 0:
                return self;
            case 1:
                if (GameObject* parent = self->GetParent(); IsAlive(parent)) {
                    return parent;
                }
                // With no living parent to give, the pick falls through to the draw from the whole
                // world, as it does when there is no living child.
                break;
            default:
                if (const auto& children = self->GetChildren(); !children.empty()) {
                    GameObject* child = children[Roll(static_cast<int>(children.size()))].get();
                    if (IsAlive(child)) {
                        return child;
                    }
                }
                break;
        }
    }
    // References to destroyed objects stay in the list for a while and give null here. Six tries
    // bound the search, so null can come back even though living objects exist, and callers must
    // test for it.
    for (int tries = 0; tries < 6 && !objects_.empty(); ++tries) {
        if (GameObject* go = objects_[Roll(static_cast<int>(objects_.size()))].object.Get()) {
            return go;
        }
    }
    return nullptr;
}

Probe* StressWorld::PickProbe(const Context& context) {
    if (Probe* self = context.probe.Get(); self != nullptr && Chance(0.4)) {
        return self;
    }
    // Going through an object can reach probes that have not heard OnCreate and so are not in
    // probes_.
    if (Chance(0.3)) {
        if (GameObject* go = PickObject(context)) {
            if (Probe* probe = go->GetComponent<Probe>()) {
                return probe;
            }
        }
    }
    for (int tries = 0; tries < 6 && !probes_.empty(); ++tries) {
        if (Probe* probe = probes_[Roll(static_cast<int>(probes_.size()))].Get()) {
            return probe;
        }
    }
    return nullptr;
}

engine::Component* StressWorld::PickComponent(const Context& context) {
    GameObject* go = PickObject(context);
    // An object with fewer than two components has nothing besides its Transform to offer.
    if (go == nullptr || go->GetAllComponents().size() < 2) {
        return nullptr;
    }
    const auto& all = go->GetAllComponents();
    // Index 0 is the Transform, which only goes with its object.
    engine::Component* c = all[1 + Roll(static_cast<int>(all.size()) - 1)].get();
    // A component can be destroyed and still be on its object's list for a moment, as when the
    // pick is made from inside a callback of its own removal.
    return IsAlive(c) ? c : nullptr;
}

// Either kind of teardown counts here. The overload with a hook is for callers that treat
// switching off and destroying differently.
bool StressWorld::IsTearingDown(const GameObject* object) const {
    return IsTearingDown(object, Hook::Disable) || IsTearingDown(object, Hook::Destroy);
}

bool StressWorld::IsTearingDown(const GameObject* object, Hook hook) const {
    if (object == nullptr) {
        return false;
    }
    // The whole hierarchy counts: a teardown reaches every object below the one switched off or
    // destroyed, and which one that was is not known here.
    const auto rootOf = [](const GameObject* go) {
        while (go->GetParent() != nullptr) {
            go = go->GetParent();
        }
        return go;
    };
    const GameObject* root = rootOf(object);
    // Looks at each open round and not only the innermost one. An object created from an OnDisable
    // may run its own OnCreate round, and the OnDisable further out is still under way.
    for (const Context& c : stack_) {
        const GameObject* dying = c.object.Get();
        if (InTeardown(c) && c.hook == hook && dying != nullptr && rootOf(dying) == root) {
            return true;
        }
    }
    return false;
}

// Compares the exact object and not its hierarchy, unlike the teardown check: the question is
// whether this object's own components are being gone through.
bool StressWorld::IsWaking(const GameObject* object) const {
    for (const Context& c : stack_) {
        if (c.origin == Origin::Probe && (c.hook == Hook::Create || c.hook == Hook::Enable) &&
            c.object.Get() == object) {
            return true;
        }
    }
    return false;
}

// Asks about teardown anywhere in the open rounds, whichever hierarchy it is in. It guards calls
// that reach the whole world, such as a single scene load.
bool StressWorld::AnyTeardown() const {
    for (const Context& c : stack_) {
        if (InTeardown(c)) {
            return true;
        }
    }
    return false;
}

// Decides whether an operation may switch something on. Each cleared hazard closes one case:
// inside OnDisable or under a hierarchy being switched off, under a hierarchy being destroyed, and
// straight from a frame callback. Switching off is not asked about here.
bool StressWorld::MayReEnable(const Context& c, const GameObject* object) const {
    const Hazards& hz = options_.hazards;
    const bool onDisable = c.origin == Origin::Probe && c.hook == Hook::Disable;
    const bool framePass = c.origin == Origin::Probe && IsFrameHook(c.hook);
    // While the current callback is an OnDisable, any object is refused and not just those of its
    // own hierarchy.
    if (!hz.reactivateInOnDisable && (onDisable || IsTearingDown(object, Hook::Disable))) {
        return false;
    }
    if (!hz.reviveInOnDestroy && IsTearingDown(object, Hook::Destroy)) {
        return false;
    }
    return hz.toggleInFramePass || !framePass;
}

// Relies on liveObjects_, which may be too high within a frame but is counted anew by CheckWorld.
bool StressWorld::AtCapacity() const {
    return liveObjects_ >= kMaxObjects;
}

// --- building ------------------------------------------------------------------------------------

GameObject* StressWorld::MakeObject(GameObject* parent, bool allowInactive) {
    // Makes one object, perhaps under a parent and with components, and returns null if it did not
    // survive. Attaching it or adding a probe can run callbacks whose random operations destroy
    // it, so its life is tested again after such steps.
    GameObject* go = GameObject::Create("o" + std::to_string(nextName_++));
    // Tracked before it is attached, so the operations set off by the next steps can already pick
    // it.
    Track(go);
    if (parent != nullptr) {
        go->GetTransform()->SetParent(parent->GetTransform(), Chance(0.5));
    }
    if (!IsAlive(go)) {
        return nullptr;
    }
    Dress(*go);
    // Switched off last, so its components have already been added while it was active, unless its
    // parent is inactive.
    if (allowInactive && IsAlive(go) && Chance(0.15)) {
        go->SetActive(false);
    }
    return IsAlive(go) ? go : nullptr;
}

void StressWorld::Dress(GameObject& object) {
    const int probes = Roll(3);
    // Adding a probe to an active object can run OnCreate at once, and that callback may destroy
    // the object before the next probe is added.
    for (int i = 0; i < probes && IsAlive(&object); ++i) {
        object.AddComponent<Probe>(this);
    }
    if (IsAlive(&object) && Chance(0.15)) {
        auto* box = object.AddComponent<engine::BoxCollider>();
        if (IsAlive(box)) {
            // As a trigger of 2 units a side and, below, with a body free of gravity, it stays
            // near where it was made. Objects here are placed within about a unit of the origin,
            // so such boxes overlap and give contact callbacks.
            box->SetTrigger(true);
            box->SetSize(glm::vec3(2.0f));
        }
        if (IsAlive(&object)) {
            auto* body = object.AddComponent<engine::Rigidbody>();
            if (IsAlive(body)) {
                body->SetUseGravity(false);
            }
        }
    }
}

// Builds a canvas with one button over it and a probe on the button, and gives up quietly as soon
// as a callback has destroyed a part it still needs.
void StressWorld::MakeUi(GameObject* parent) {
    GameObject* root = GameObject::Create("ui" + std::to_string(nextName_++));
    Track(root);
    if (parent != nullptr) {
        root->GetTransform()->SetParent(parent->GetTransform(), false);
    }
    if (!IsAlive(root)) {
        return;
    }
    root->AddComponent<engine::Canvas>();
    if (!IsAlive(root)) {
        return;
    }
    GameObject* face = GameObject::Create("button" + std::to_string(nextName_++));
    Track(face);
    face->GetTransform()->SetParent(root->GetTransform(), false);
    if (!IsAlive(face)) {
        return;
    }
    engine::RectTransform& rect = engine::RectTransform::Of(*face);
    // Anchors at opposite corners with no extra size stretch the button over its whole parent, so
    // a tap at the centre of the screen lands on it.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    face->AddComponent<engine::Image>();
    // The button and the probe are each added only if the face is still alive. The probe's own
    // callbacks may destroy the face, which is why the button is tested again before it gets its
    // listener.
    auto* button = IsAlive(face) ? face->AddComponent<engine::Button>() : nullptr;
    Probe* probe = IsAlive(face) ? face->AddComponent<Probe>(this) : nullptr;
    if (IsAlive(button)) {
        // The listener holds the probe as a Ref, so a click that comes after the probe has gone
        // opens a round without an owner and does not touch freed memory.
        button->onClick.AddListener([this, host = Ref<Probe>(probe)] { Act(Origin::Click, host); });
    }
}

void StressWorld::BuildScene(int kind) {
    Note("build Scene" + std::to_string(kind));
    const bool inactive = options_.hazards.inactiveInBuild;
    // Higher kinds can be larger: Scene0 gets 1 to 4 roots and Scene3 gets 1 to 7, each with up to
    // two children, as long as there is room.
    const int roots = 1 + Roll(4 + kind);
    for (int i = 0; i < roots && !AtCapacity(); ++i) {
        GameObject* root = MakeObject(nullptr, inactive);
        for (int c = Roll(3); c > 0 && IsAlive(root) && !AtCapacity(); --c) {
            MakeObject(root, inactive);
        }
    }
    // Scene0 and Scene2 bring a button of their own.
    if (kind % 2 == 0) {
        MakeUi(nullptr);
    }
    // A build may switch on an object that an earlier build left off.
    if (inactive && Chance(0.5)) {
        // Takes the first inactive object found within six draws and switches on no more than that
        // one. It can belong to another scene, so its callbacks may run while this scene is still
        // being built.
        for (int tries = 0; tries < 6 && !objects_.empty(); ++tries) {
            GameObject* go = objects_[Roll(static_cast<int>(objects_.size()))].object.Get();
            if (go != nullptr && !go->IsActiveSelf()) {
                Note("SetActive(true) " + Describe(go) + " during the build");
                go->SetActive(true);
                break;
            }
        }
    }
}

// Fills in the root that the runtime hands over for a template. Children are made active, and the
// only part that may be left inactive is the middle of the chain.
void StressWorld::BuildTemplate(GameObject& root, int kind) {
    const bool inactive = options_.hazards.inactiveInBuild;
    switch (kind) {
        case 0:  // a probe and a child with one
            root.AddComponent<Probe>(this);
            MakeObject(&root, false);
            break;
        case 1: {  // a chain of three; the middle one may start inactive
            GameObject* middle = MakeObject(&root, false);
            if (IsAlive(middle)) {
                MakeObject(middle, false);
                if (inactive && Chance(0.5)) {
                    middle->SetActive(false);
                }
            }
            break;
        }
        case 2:  // a trigger body
            Dress(root);
            root.AddComponent<engine::BoxCollider>()->SetTrigger(true);
            root.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
            root.AddComponent<Probe>(this);
            break;
        default:
            MakeUi(&root);
            break;
    }
}

// Brings an object and those below it into objects_, inactive ones included. Calling it again does
// no harm: known_ remembers the ids, so nothing is listed or counted twice.
void StressWorld::Track(GameObject* root) {
    // An object just made or copied may already have been destroyed by its own callbacks, and null
    // is passed over in the same way.
    if (!IsAlive(root)) {
        return;
    }
    root->VisitHierarchy(true, [&](const GameObject& go) {
        if (known_.insert(go.GetInstanceID()).second) {
            // The visit hands out const references, but the list must be able to give the object
            // to operations that change it.
            auto* object = const_cast<GameObject*>(&go);
            objects_.push_back(
                {go.GetInstanceID(), go.GetNameUnchecked(), Ref<GameObject>(object)});
            ++liveObjects_;
        }
        return true;
    });
}

// --- operations ----------------------------------------------------------------------------------

void StressWorld::OneOperation(const Context& c) {
    // Draws one operation, notes it and makes it. Picks that find nothing, or that a cleared
    // hazard forbids, end without a call, but they have already been counted, so a run of empty
    // draws still uses up the budget.
    ++operationsThisFrame_;
    const Hazards& hz = options_.hazards;
    const bool teardown = InTeardown(c);
    // With createInTeardown cleared, a teardown in any open round forbids new objects, even in
    // another hierarchy.
    const bool mayCreate = !AtCapacity() && (hz.createInTeardown || !AnyTeardown());
    try {
        // Several numbers lead to the same operation to make it more frequent: creating has 2
        // chances in 24, destroying and reparenting 3 each.
        switch (Roll(24)) {
            case 0:
            case 1: {
                if (!mayCreate) {
                    break;
                }
                GameObject* parent = Chance(0.5) ? PickObject(c) : nullptr;
                if (!hz.reparentUnderTearingDown && IsTearingDown(parent)) {
                    // The object is still created, but as a root, so that clearing this hazard
                    // does not take creation itself out of the mix.
                    parent = nullptr;
                }
                Note("create o" + std::to_string(nextName_) + " under " + Describe(parent));
                MakeObject(parent, true);
                break;
            }
            case 2: {
                if (!mayCreate) {
                    break;
                }
                const char* name = kTemplateNames[Roll(kTemplateCount)];
                GameObject* parent = Chance(0.5) ? PickObject(c) : nullptr;
                if (!hz.instantiateUnderTearingDown && IsTearingDown(parent)) {
                    parent = nullptr;
                }
                engine::Template* tmpl = engine::Resources::Load(name);
                Note(std::string("instantiate ") + name + " under " + Describe(parent));
                GameObject* copy =
                    Chance(0.5)
                        ? engine::Instantiate(*tmpl, parent ? parent->GetTransform() : nullptr)
                        : engine::Instantiate(*tmpl, glm::vec3(0.1f * Roll(10)),
                                              glm::quat(1, 0, 0, 0),
                                              parent ? parent->GetTransform() : nullptr);
                // Tracked after the call. The copy may be dead by now if its callbacks destroyed
                // it, and Track passes over it then.
                Track(copy);
                break;
            }
            case 3: {
                GameObject* original = PickObject(c);
                if (original == nullptr || !mayCreate) {
                    break;
                }
                GameObject* parent = Chance(0.5) ? PickObject(c) : nullptr;
                if (!hz.instantiateUnderTearingDown && IsTearingDown(parent)) {
                    parent = nullptr;
                }
                // The original and the parent are picked separately, so the parent may lie below
                // the original, where the copy would land in the very hierarchy being copied. With
                // the hazard cleared it becomes a root.
                if (!hz.copyIntoOwnSubtree && parent != nullptr &&
                    parent->GetTransform()->IsChildOf(original->GetTransform())) {
                    parent = nullptr;
                }
                Note("copy " + Describe(original) + " under " + Describe(parent));
                Track(engine::Instantiate(*original, parent ? parent->GetTransform() : nullptr));
                break;
            }
            case 4:
            case 5:
            case 6: {
                GameObject* target = PickObject(c);
                if (target == nullptr) {
                    break;
                }
                const int how = Roll(3);
                // Only the immediate form is held back during teardown. The other two are still
                // made.
                if (how == 2 && !hz.destroySelfInTeardown && IsTearingDown(target)) {
                    break;
                }
                Note(std::string(how == 0   ? "Destroy "
                                 : how == 1 ? "Destroy(delayed) "
                                            : "DestroyImmediate ") +
                     Describe(target));
                if (how == 0) {
                    engine::Object::Destroy(target);
                } else if (how == 1) {
                    // Delays of 0.01 to 0.08 s, at most about five frames, so other operations get
                    // to work on an object that is already due to go.
                    engine::Object::Destroy(target, 0.01f * (1 + Roll(8)));
                } else {
                    engine::Object::DestroyImmediate(target);
                }
                break;
            }
            case 7: {
                engine::Component* target = Chance(0.5) ? PickProbe(c) : PickComponent(c);
                if (target == nullptr) {
                    break;
                }
                const bool now = Chance(0.5);
                // The hazards below concern destroying at once, while the engine may be going
                // through the owner's components. The plain Destroy is let through.
                if (now) {
                    GameObject* owner = target->GetGameObject();
                    if (!hz.destroySelfInTeardown && teardown && target == c.probe.Get()) {
                        break;
                    }
                    if (!hz.destroySiblingInTeardown && IsTearingDown(owner)) {
                        break;
                    }
                    if (!hz.destroyComponentInWake && IsWaking(owner)) {
                        break;
                    }
                }
                Note(std::string(now ? "DestroyImmediate " : "Destroy ") + Describe(target) +
                     " on " + Describe(target->GetGameObject()));
                if (now) {
                    engine::Object::DestroyImmediate(target);
                } else {
                    engine::Object::Destroy(target);
                }
                break;
            }
            case 8:
            case 9: {
                GameObject* target = PickObject(c);
                if (target == nullptr) {
                    break;
                }
                const bool active = Chance(0.5);
                // Switching off is allowed in any situation, so only the way back on is checked.
                if (active && !MayReEnable(c, target)) {
                    break;
                }
                Note("SetActive(" + std::string(active ? "true" : "false") + ") " +
                     Describe(target));
                target->SetActive(active);
                break;
            }
            case 10:
            case 11: {
                Probe* target = PickProbe(c);
                if (target == nullptr) {
                    break;
                }
                const bool enabled = Chance(0.5);
                if (enabled && !MayReEnable(c, target->GetGameObject())) {
                    break;
                }
                Note("SetEnabled(" + std::string(enabled ? "true" : "false") + ") " +
                     Describe(target));
                target->SetEnabled(enabled);
                break;
            }
            case 12: {
                if (Chance(0.5)) {
                    Probe* target = PickProbe(c);
                    if (target == nullptr || !MayReEnable(c, target->GetGameObject())) {
                        break;
                    }
                    Note("SetEnabled(false) then (true) " + Describe(target));
                    // Both changes come within one operation, so OnDisable and OnEnable can run
                    // back to back with no step between them. The first call may itself destroy
                    // the probe, and what the second then raises is caught below.
                    target->SetEnabled(false);
                    target->SetEnabled(true);
                } else {
                    GameObject* target = PickObject(c);
                    if (target == nullptr || !MayReEnable(c, target)) {
                        break;
                    }
                    Note("SetActive(false) then (true) " + Describe(target));
                    target->SetActive(false);
                    target->SetActive(true);
                }
                break;
            }
            case 13:
            case 14:
            case 15: {
                GameObject* child = PickObject(c);
                // One time in three the object is moved to the root. Otherwise the new parent is
                // picked without regard to the child, so it can be the child itself or an object
                // below it, and an ArgumentError raised for that is only noted.
                GameObject* parent = Roll(3) == 0 ? nullptr : PickObject(c);
                if (child == nullptr) {
                    break;
                }
                // Leaving a hierarchy under teardown and joining one are separate hazards, so
                // either can be avoided alone.
                if (!hz.moveOutOfTearingDown && IsTearingDown(child)) {
                    break;
                }
                if (!hz.reparentUnderTearingDown && IsTearingDown(parent)) {
                    break;
                }
                const bool keepWorld = Chance(0.5);
                Note("SetParent " + Describe(child) + " -> " + Describe(parent) +
                     (keepWorld ? " keeping world pose" : " keeping local pose"));
                child->GetTransform()->SetParent(parent ? parent->GetTransform() : nullptr,
                                                 keepWorld);
                break;
            }
            case 16: {
                GameObject* target = PickObject(c);
                if (target == nullptr) {
                    break;
                }
                if (!hz.addComponentInTeardown && IsTearingDown(target)) {
                    break;
                }
                Note("AddComponent to " + Describe(target));
                if (Chance(0.7)) {
                    // The second note is written after the call, so operations set off by the new
                    // probe's callbacks stand between the two in the list. The probe may already
                    // be destroyed by then, which Describe can show.
                    Note("  added " + Describe(target->AddComponent<Probe>(this)));
                } else {
                    Dress(*target);
                }
                break;
            }
            case 17:
                LoadScene();
                break;
            case 18:
            case 19:
                StartWork(PickProbe(c));
                break;
            case 20: {
                GameObject* target = PickObject(c);
                // Only roots are handed to KeepAcrossLoads.
                if (target == nullptr || target->GetParent() != nullptr) {
                    break;
                }
                Note("KeepAcrossLoads " + Describe(target));
                engine::SceneManager::Get().KeepAcrossLoads(target);
                break;
            }
            case 21:
                if (hz.callsOnDestroyed) {
                    PokeDestroyed();
                }
                break;
            case 22: {
                GameObject* target = PickObject(c);
                if (target == nullptr) {
                    break;
                }
                // Not matched to the number of siblings, so indexes past the end are tried as
                // well.
                const int index = Roll(4);
                Note("SetSiblingIndex(" + std::to_string(index) + ") " + Describe(target));
                target->GetTransform()->SetSiblingIndex(index);
                break;
            }
            default: {
                // Finds made from inside callbacks must not hand out destroyed objects either.
                for (Probe* found : engine::FindObjectsByType<Probe>(Chance(0.5))) {
                    if (found->IsDestroyed() || found->GetGameObject()->IsDestroyed()) {
                        Fail("FindObjectsByType gave destroyed " + Describe(found));
                    }
                }
                break;
            }
        }
    } catch (const engine::MissingReferenceError& e) {
        // The three contract errors are noted and not counted as failures, since the random picks
        // can name objects that callbacks have since destroyed or combine objects that do not fit
        // together.
        Note(std::string("  raised MissingReferenceError: ") + e.what());
    } catch (const engine::ArgumentError& e) {
        Note(std::string("  raised ArgumentError: ") + e.what());
    } catch (const engine::NullReferenceError& e) {
        Note(std::string("  raised NullReferenceError: ") + e.what());
    } catch (const std::exception& e) {
        // Any other exception is a failure. It is caught here so that the round is closed and the
        // run goes on.
        Fail(std::string("an engine call raised ") +
             engine::DescribeException(std::current_exception()));
    }
}

// Starts something that will call back later with the probe as its host, or cancels what was
// started before. The callbacks end in Act, so each opens a round of its own under its own origin.
void StressWorld::StartWork(Probe* host) {
    if (host == nullptr) {
        return;
    }
    // What runs later captures this reference and not the raw pointer, as the host can be
    // destroyed before its time comes.
    Ref<Probe> ref(host);
    const int rounds = 1 + Roll(3);
    const int wait = Roll(4);
    switch (Roll(8)) {
        case 0:
            Note("StartTask on " + Describe(host));
            engine::StartTask(Work(this, ref, rounds, wait, Origin::Task), host);
            break;
        case 1:
            Note("Routines::Start on " + Describe(host));
            engine::Routines::Start(*host, Work(this, ref, rounds, wait, Origin::Routine));
            break;
        case 2:
            Note("Invoke on " + Describe(host));
            // Delays are 0, 0.02, 0.04 or 0.06 s, so some calls are due at once and others a few
            // frames on.
            engine::Invoke(
                *host, [this, ref] { Act(Origin::Invoke, ref); }, 0.02f * Roll(4));
            break;
        case 3: {
            // A third of the tweens have a duration of zero, the edge where start and completion
            // fall together.
            const float duration = 0.05f * Roll(3);
            Note("LocalMove tween of " + Describe(host->GetGameObject()) + " for " +
                 std::to_string(duration));
            engine::Tweens::LocalMove(host->GetTransform(), glm::vec3(0.1f * Roll(5)), duration)
                .OnComplete([this, ref] { Act(Origin::Tween, ref); });
            break;
        }
        case 4:
            Note("DelayedCall on " + Describe(host));
            // Half of the delayed calls are given no host. They go by the clock alone, and Act
            // then copes with a probe that no longer exists.
            engine::Tweens::DelayedCall(
                0.02f * Roll(4), [this, ref] { Act(Origin::DelayedCall, ref); },
                Chance(0.5) ? host : nullptr);
            break;
        case 5:
            Note("Kill tweens of " + Describe(host->GetGameObject()));
            // Uses the transform as the key, the same object that the LocalMove tweens are started
            // on.
            engine::Tweens::Kill(host->GetTransform());
            break;
        case 6:
            Note("StopAll routines of " + Describe(host));
            engine::Routines::StopAll(*host);
            break;
        default:
            Note("CancelInvokes of " + Describe(host));
            engine::CancelInvokes(*host);
            break;
    }
}

// Loads one of the scenes, or in 15 of 100 calls asks for an unload. It can run in the middle of a
// callback, so the world may change under the rounds still open above it.
void StressWorld::LoadScene() {
    const Hazards& hz = options_.hazards;
    // The limit on loads keeps scene builds, which make objects and set off callbacks, from
    // feeding further loads within the same frame.
    if ((shuttingDown_ && !hz.loadDuringShutdown) || loadsThisFrame_ >= kMaxLoadsPerFrame) {
        return;
    }
    ++loadsThisFrame_;
    engine::SceneManager& scenes = engine::SceneManager::Get();
    const int index = Roll(kSceneCount);
    const bool single = Chance(0.35);
    bool sync = Chance(0.5);
    // Turned into an asynchronous load and not dropped, so single loads still come up during
    // teardowns with this hazard cleared.
    if (sync && single && AnyTeardown() && !hz.syncSingleLoadInTeardown) {
        sync = false;
    }
    const auto mode = single ? engine::LoadSceneMode::Single : engine::LoadSceneMode::Additive;
    const std::string what =
        std::string(single ? "single" : "additive") + " Scene" + std::to_string(index);
    if (Chance(0.15)) {
        // The lower bound of 1 keeps Roll from being asked for a number out of none when no scene
        // is loaded. The null test then covers a missing scene.
        if (engine::Scene* scene = scenes.GetSceneAt(Roll(std::max(1, scenes.GetSceneCount())))) {
            Note("UnloadSceneAsync " + scene->GetName());
            scenes.UnloadSceneAsync(scene->GetName());
        }
        return;
    }
    if (sync) {
        Note("LoadScene " + what);
        scenes.LoadScene(index, mode);
        return;
    }
    Note("LoadSceneAsync " + what);
    if (auto op = scenes.LoadSceneAsync(index, mode); op && Chance(0.5)) {
        // There is no host to name, so the round opened on completion picks from the whole world.
        op->OnCompleted([this] { Act(Origin::SceneDone, {}); });
    }
}

// Calls the engine on an object or probe that is destroyed but still in memory, and expects
// MissingReferenceError from each call tried. Finding neither is fine, and then nothing is called.
void StressWorld::PokeDestroyed() {
    std::shared_ptr<GameObject> object;
    for (int tries = 0; tries < 8 && !objects_.empty() && !object; ++tries) {
        // Lock gives the object even when it is destroyed, where Get gives null, and the shared
        // pointer keeps its memory alive for the calls below.
        auto held = objects_[Roll(static_cast<int>(objects_.size()))].object.Lock();
        if (held && held->IsDestroyed()) {
            object = std::move(held);
        }
    }
    std::shared_ptr<Probe> probe;
    for (int tries = 0; tries < 8 && !probes_.empty() && !probe; ++tries) {
        auto held = probes_[Roll(static_cast<int>(probes_.size()))].Lock();
        if (held && held->IsDestroyed()) {
            probe = std::move(held);
        }
    }
    std::string call;
    // Runs one call and reports a failure if it returns normally. An exception of another type is
    // not caught here and goes on to the handlers in OneOperation.
    const auto expectMissing = [&](const std::string& name, auto&& fn) {
        call = name;
        Note("on destroyed: " + name);
        try {
            fn();
        } catch (const engine::MissingReferenceError&) {
            return;
        }
        Fail(name + " did not raise MissingReferenceError");
    };
    if (object && Chance(0.6)) {
        const std::string who = Describe(object.get());
        // The transform is read from the component list because GetTransform is itself expected to
        // raise on a destroyed object. The list may be empty by now, and the cases that need a
        // transform then do nothing.
        auto* transform = dynamic_cast<engine::Transform*>(
            object->GetAllComponents().empty() ? nullptr : object->GetAllComponents()[0].get());
        switch (Roll(10)) {
            case 0:
                expectMissing("SetActive on " + who,
                              [&] { object->SetActive(!object->IsActiveSelf()); });
                break;
            case 1:
                expectMissing("AddComponent on " + who, [&] { object->AddComponent<Probe>(this); });
                break;
            case 2:
                expectMissing("Instantiate of " + who,
                              [&] { Track(engine::Instantiate(*object)); });
                break;
            case 3:
                expectMissing("GetTransform on " + who, [&] { (void)object->GetTransform(); });
                break;
            case 4:
                if (transform != nullptr) {
                    expectMissing("Transform::SetParent(null) on " + who,
                                  [&] { transform->SetParent(nullptr, Chance(0.5)); });
                }
                break;
            case 5:
                if (transform != nullptr) {
                    expectMissing("Tweens::Move on " + who, [&] {
                        (void)engine::Tweens::Move(transform, glm::vec3(1.0f), 0.1f);
                    });
                }
                break;
            case 6:
                if (transform != nullptr) {
                    expectMissing("Transform::SetLocalPosition on " + who,
                                  [&] { transform->SetLocalPosition(glm::vec3(1.0f)); });
                }
                break;
            case 7:
                expectMissing("SetTag on " + who, [&] { object->SetTag("Poked"); });
                break;
            case 8:
                expectMissing("KeepAcrossLoads of " + who,
                              [&] { engine::SceneManager::Get().KeepAcrossLoads(object.get()); });
                break;
            default:
                if (transform != nullptr) {
                    expectMissing("Transform::SetSiblingIndex on " + who,
                                  [&] { transform->SetSiblingIndex(0); });
                }
                break;
        }
    } else if (probe) {
        const std::string who = Describe(probe.get());
        switch (Roll(4)) {
            case 0:
                expectMissing("SetEnabled on " + who,
                              [&] { probe->SetEnabled(!probe->IsEnabled()); });
                break;
            case 1:
                expectMissing("Routines::Start on " + who, [&] {
                    engine::Routines::Start(*probe,
                                            Work(this, Ref<Probe>(), 1, 0, Origin::Routine));
                });
                break;
            case 2:
                expectMissing("Invoke on " + who, [&] {
                    engine::Invoke(
                        *probe, [] {}, 0.0f);
                });
                break;
            default:
                expectMissing("GetGameObject on " + who, [&] { (void)probe->GetGameObject(); });
                break;
        }
    }
}

// --- checks --------------------------------------------------------------------------------------

void StressWorld::CheckWorld(engine::Runtime& runtime) {
    // Holds the ids of the objects met on the walk through the loaded scenes. The checks after the
    // walk use it as the list of what is really in the world.
    std::unordered_set<int> reached;
    // Walks by the owning lists only, so nothing freed is read; parents are compared, not read.
    std::function<void(GameObject&, const GameObject*, const engine::Scene*)> walk =
        [&](GameObject& go, const GameObject* parent, const engine::Scene* scene) {
            if (go.IsDestroyed()) {
                Fail("destroyed " + Describe(&go) + " is still listed " +
                     (parent ? "as a child of " + Describe(parent)
                             : "as a root of scene " + scene->GetName()));
                // Stops at a destroyed object and does not go on to its children.
                return;
            }
            if (go.GetParent() != parent) {
                Fail(Describe(&go) + " is listed under " + Describe(parent) +
                     " but names another parent");
            }
            if (go.GetScene() != scene) {
                Fail(Describe(&go) + " is in scene " + scene->GetName() +
                     "'s hierarchy but names another scene");
            }
            if (!reached.insert(go.GetInstanceID()).second) {
                Fail(Describe(&go) + " is listed twice");
                // Besides avoiding a second report, this return ends the walk if a fault has made
                // the hierarchy loop back on itself.
                return;
            }
            // Picks up objects that were made without passing through MakeObject or Track, so
            // operations can choose them from the next frame on.
            if (!known_.count(go.GetInstanceID())) {
                Track(&go);
            }
            for (const auto& component : go.GetAllComponents()) {
                if (component->IsDestroyed()) {
                    Fail("destroyed " + Describe(component.get()) + " is still on " +
                         Describe(&go));
                    continue;
                }
                // Every probe in the world, woken or not, agrees with what it heard.
                if (auto* probe = dynamic_cast<Probe*>(component.get())) {
                    const auto* life = journal_.Find(probe->GetInstanceID());
                    // A probe that has heard nothing has no record and counts as not enabled,
                    // which fits one whose object was never woken.
                    const bool heardEnabled = life != nullptr && life->enabled;
                    if (heardEnabled != probe->IsActiveAndEnabled()) {
                        Fail(Describe(probe) + " on " + Describe(&go) +
                             (heardEnabled ? " heard OnEnable last but is not active and enabled"
                                           : " is active and enabled but heard no OnEnable"));
                    }
                }
            }
            for (const auto& child : go.GetChildren()) {
                walk(*child, &go, scene);
            }
        };
    for (const auto& scene : runtime.GetSceneManager().GetLoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            walk(*root, nullptr, scene.get());
        }
    }

    // Replaces the running count with the number actually reached, so objects that have gone make
    // room for new ones.
    liveObjects_ = static_cast<int>(reached.size());
    // Compares the tracked list with the walk in both directions: a living object must have been
    // reached, and a destroyed one must not be found by name any more.
    std::erase_if(objects_, [&](Tracked& t) {
        GameObject* go = t.object.Get();
        if (go != nullptr) {
            if (!reached.count(t.id)) {
                Fail(Describe(go) + " is not destroyed but in no loaded scene");
            }
            return false;
        }
        // Clearing the flag limits the search by name to one per destroyed object. The id is
        // compared as well, since another object may carry the same name.
        if (t.seenAlive) {
            t.seenAlive = false;
            if (GameObject* found = GameObject::Find(t.name);
                found != nullptr && found->GetInstanceID() == t.id) {
                Fail("destroyed '" + t.name + "'#" + std::to_string(t.id) +
                     " is found by GameObject::Find");
            }
        }
        // A destroyed object stays listed while something still holds its memory, which is where
        // PokeDestroyed gets its targets.
        return t.object.Lock() == nullptr;
    });

    for (Probe* found : engine::FindObjectsByType<Probe>(true)) {
        // The destroyed test comes first because asking a destroyed probe for its object is
        // expected to raise.
        if (found->IsDestroyed() || !reached.count(found->GetGameObject()->GetInstanceID())) {
            Fail("FindObjectsByType gave " + Describe(found) + " that is not in the world");
        }
    }
    // Drops a probe only when its memory is gone, so destroyed ones that are still held remain
    // available to PokeDestroyed.
    std::erase_if(probes_, [](const Ref<Probe>& ref) { return ref.Lock() == nullptr; });
    // Probes are the only components here that take frame calls.
    const int listed = journal_.CountFrameListed();
    // Catches both a component left in the frame list after it was disabled or destroyed and an
    // enabled one missing from it, as long as the two do not cancel out in the count.
    if (runtime.GetLiveComponentCount() != listed) {
        Fail("the frame list holds " + std::to_string(runtime.GetLiveComponentCount()) +
             " components but " + std::to_string(listed) + " probes are enabled and started");
    }
}

void StressWorld::CheckLogs() {
    if (log_ == nullptr) {
        return;
    }
    for (const auto& entry : log_->Entries()) {
        if (entry.level == engine::LogLevel::Error && !IsExpectedError(entry)) {
            Fail("unexpected error log: " + entry.message);
        }
    }
    // Emptied after each reading, so an entry is judged once and its failure carries the frame in
    // which it was logged.
    log_->Clear();
}

}  // namespace stresstest
