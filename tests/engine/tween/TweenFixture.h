#pragma once
// Shared fixture of the tween tests: the engine fixture's 60 Hz runtime, plus a component holding a
// plain value for generic tweens and a journal of what callbacks ran.

#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace tweentest {

// A component with one float that tweens read and write, counting the writes.
class Gauge : public engine::Component {
public:
    ENGINE_TYPE_NAME("Test.Gauge")

    float value = 0.0f;
    int writes = 0;
};

class TweenTest : public enginetest::RuntimeTest {
protected:
    // Frames of 1/60 s that make up `seconds`.
    static int Frames(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

    Gauge* MakeGauge(const std::string& name = "gauge") {
        return engine::GameObject::Create(name)->AddComponent<Gauge>();
    }
    engine::Transform* MakeTransform(const std::string& name = "mover") {
        return engine::GameObject::Create(name)->GetTransform();
    }
    // A tween of the gauge's value to `end`; default ease and time base.
    engine::TweenBuilder ValueTo(Gauge* gauge, float end, float duration) {
        return engine::Tweens::To(
            gauge, [gauge] { return gauge->value; },
            [gauge](float v) {
                gauge->value = v;
                ++gauge->writes;
            },
            end, duration);
    }
    // A callback that writes `what` into the journal.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
};

}  // namespace tweentest
