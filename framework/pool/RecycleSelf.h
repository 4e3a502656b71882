#pragma once
// Gives its object back to the pool a set time after each enable: pooled effects that end on
// their own. Disabling it does not cancel a scheduled recycle, and each enable schedules one more.

#include "engine/core/Component.h"

namespace Vorn::Prefab::Miscellaneous {

class RecycleSelf final : public engine::Component {
public:
    ENGINE_TYPE_NAME("Vorn.Prefab.Miscellaneous.RecycleSelf")

    // Seconds of scaled time from an enable to the recycle.
    float life = 5.0f;

    // Gives this object back to the pool now.
    void Recycle();

protected:
    void OnEnable() override;
};

}  // namespace Vorn::Prefab::Miscellaneous
