#pragma once
// A count raised by scene events, with thresholds: each frame, every threshold the count has
// reached and that has not fired yet fires, in list order (several in one frame when one increment
// passes them). Each fires once per component life.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "kit/scripts/Threshold.h"

namespace Torvane::Scripts {

class Counter : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.Counter")

    std::vector<Threshold> Thresholds;
    // Raised after every increment.
    engine::Event OnIncrement;

    std::int32_t CurrentCount() const { return currentCount_; }

    // CurrentCount += 1 (or amount, which may be negative), then OnIncrement. The sum saturates at
    // the 32-bit range.
    void IncrementCount();
    void IncrementCount(int amount);

protected:
    void OnUpdate() override;

private:
    std::int32_t currentCount_ = 0;
};

}  // namespace Torvane::Scripts
