#pragma once
// One seeded run of the lifecycle stress test: a world of random hierarchies whose probe
// components, from inside every kind of engine callback, make random engine calls (create,
// instantiate, destroy, activate, reparent, add and remove components, load scenes, start tasks
// and tweens), and the checks made after every frame. Every choice comes from the run's own
// std::mt19937, so a seed replays exactly.

#include <deque>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/ui/PointerHandlers.h"
#include "tests/engine/stress/CallbackJournal.h"

namespace engine {
class LogCapture;
class Runtime;
class Scene;
}  // namespace engine

namespace stresstest {

class StressWorld;

// Operation mixes that today's engine is known to get wrong; each can be switched off (by name,
// through WINGSHOT_STRESS_AVOID) so that the other seeds keep running while one is being mended.
struct Hazards {
    bool syncSingleLoadInTeardown = true;     // single LoadScene from OnDisable/OnDestroy
    bool loadDuringShutdown = true;           // scene loads from callbacks of Quit or teardown
    bool reparentUnderTearingDown = true;     // SetParent onto an object in OnDisable/OnDestroy
    bool moveOutOfTearingDown = true;         // SetParent of an object being torn down
    bool destroySelfInTeardown = true;        // DestroyImmediate of own object from teardown
    bool destroySiblingInTeardown = true;     // DestroyImmediate of a sibling from teardown
    bool inactiveInBuild = true;              // builds leave objects inactive, woken later
    bool reactivateInOnDisable = true;        // SetActive(true)/SetEnabled(true) from OnDisable
    bool reviveInOnDestroy = true;            // SetActive(true)/SetEnabled(true) from OnDestroy
    bool addComponentInTeardown = true;       // AddComponent to an object in teardown
    bool toggleInFramePass = true;            // disable and re-enable from a frame callback
    bool callsOnDestroyed = true;             // engine calls on destroyed objects must raise
    bool instantiateUnderTearingDown = true;  // Instantiate with a parent being torn down
    bool copyIntoOwnSubtree = true;           // Instantiate of a live object under itself
    bool destroyComponentInWake = true;       // DestroyImmediate of a component on an object
                                              // whose OnCreate or OnEnable runs
    bool switchOffInAppEvent = true;          // operations from OnApplicationQuit/Pause, which
                                              // may switch off components still to hear it
    bool createInTeardown = true;             // new objects from OnDisable/OnDestroy, which an
                                              // unloading scene may not outlast

    // Switches off the named hazards (comma separated, "all" for every one); false and a message
    // for an unknown name.
    bool Avoid(const std::string& names, std::string& error);
};

// The component that hears everything and acts on it.
class Probe final : public engine::Component,
                    public engine::PointerDownHandler,
                    public engine::PointerClickHandler {
public:
    ENGINE_TYPE_NAME("Test.StressProbe")

    explicit Probe(StressWorld* world) : world_(world) {}
    std::shared_ptr<engine::Component> Clone() const override { return CloneAs<Probe>(*this); }

    void OnTriggerEnter(engine::Collider&) override { Hear(Hook::Contact); }
    void OnTriggerStay(engine::Collider&) override { Hear(Hook::Contact); }
    void OnTriggerExit(engine::Collider&) override { Hear(Hook::Contact); }
    void OnPointerDown(const engine::PointerEventData&) override { Hear(Hook::Pointer); }
    void OnPointerClick(const engine::PointerEventData&) override { Hear(Hook::Pointer); }

protected:
    void OnCreate() override { Hear(Hook::Create); }
    void OnEnable() override { Hear(Hook::Enable); }
    void OnStart() override { Hear(Hook::Start); }
    void OnUpdate() override { Hear(Hook::Update); }
    void OnLateUpdate() override { Hear(Hook::LateUpdate); }
    void OnFixedUpdate() override { Hear(Hook::FixedUpdate); }
    void OnDisable() override { Hear(Hook::Disable); }
    void OnDestroy() override { Hear(Hook::Destroy); }
    void OnApplicationQuit() override { Hear(Hook::Quit); }
    void OnApplicationPause(bool) override { Hear(Hook::Pause); }

private:
    void Hear(Hook hook);
    StressWorld* world_;
};

// Where an operation is made from: a probe's callback, or one of the other engine callbacks.
enum class Origin { Driver, Probe, Task, Routine, Invoke, Tween, DelayedCall, Click, SceneDone };

class StressWorld {
public:
    struct Options {
        unsigned seed = 1;
        int frames = 120;
        Hazards hazards;
        bool trace = false;  // every operation to stderr
    };

    explicit StressWorld(Options options);

    // Runs the whole seed: a fresh runtime, the frames, shutdown, the final checks. Returns what
    // went wrong (empty when nothing).
    std::vector<std::string> Run();
    // The last operations, oldest first, for a failure report.
    std::string Recent() const;
    unsigned Seed() const { return options_.seed; }

    // --- called from the engine's callbacks ------------------------------------------------------
    void Heard(Probe& probe, Hook hook);
    // An operation round from a non-probe callback; `host` may be null or destroyed.
    void Act(Origin origin, const engine::Ref<Probe>& host);
    void BuildScene(int kind);
    void BuildTemplate(engine::GameObject& root, int kind);

private:
    struct Tracked {
        int id = 0;
        std::string name;
        engine::Ref<engine::GameObject> object;
        bool seenAlive = true;
    };
    // One callback on the stack that makes operations.
    struct Context {
        Origin origin;
        Hook hook;
        engine::Ref<Probe> probe;
        engine::Ref<engine::GameObject> object;
    };

    void SetUpRuntime(engine::Runtime& runtime);
    void Frame(engine::Runtime& runtime, int frame);
    void Round(const Context& context);
    void OneOperation(const Context& context);
    void Note(const std::string& what);
    void Fail(const std::string& what);

    // --- choices
    // ----------------------------------------------------------------------------------
    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    engine::GameObject* PickObject(const Context& context);
    Probe* PickProbe(const Context& context);
    engine::Component* PickComponent(const Context& context);
    // Whether an OnDisable or OnDestroy (only those of `hook` when given) on the stack belongs to
    // an object of the same hierarchy.
    bool IsTearingDown(const engine::GameObject* object) const;
    bool IsTearingDown(const engine::GameObject* object, Hook hook) const;
    // Whether switching the object (or a component on it) back on is allowed here.
    bool MayReEnable(const Context& context, const engine::GameObject* object) const;
    static bool InTeardown(const Context& context) {
        return context.origin == Origin::Probe &&
               (context.hook == Hook::Disable || context.hook == Hook::Destroy);
    }
    // Whether an OnCreate or OnEnable of a component on the object is on the stack.
    bool IsWaking(const engine::GameObject* object) const;
    // Whether any callback on the stack is an OnDisable or OnDestroy.
    bool AnyTeardown() const;
    bool AtCapacity() const;
    std::string Describe(const engine::Object* object) const;

    // --- building
    // ---------------------------------------------------------------------------------
    engine::GameObject* MakeObject(engine::GameObject* parent, bool allowInactive);
    void Dress(engine::GameObject& object);
    void MakeUi(engine::GameObject* parent);
    void Track(engine::GameObject* root);

    // --- operations ------------------------------------------------------------------------------
    // Starts a task, routine, delayed call or tween on the host, or stops or kills its own.
    void StartWork(Probe* host);
    void PokeDestroyed();
    void LoadScene();

    // --- checks
    // -----------------------------------------------------------------------------------
    void CheckWorld(engine::Runtime& runtime);
    void CheckLogs();

    Options options_;
    std::mt19937 rng_;
    CallbackJournal journal_;
    std::vector<std::string> failures_;
    std::deque<std::string> recent_;
    std::vector<Context> stack_;
    std::vector<Tracked> objects_;
    std::unordered_set<int> known_;
    std::vector<engine::Ref<Probe>> probes_;
    int frame_ = 0;
    int liveObjects_ = 0;
    int operationsThisFrame_ = 0;
    int nextName_ = 0;
    bool shuttingDown_ = false;
    int loadsThisFrame_ = 0;
    engine::LogCapture* log_ = nullptr;
};

}  // namespace stresstest
