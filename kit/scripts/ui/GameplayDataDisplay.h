#pragma once
// Shows the gameplay data (time, kills, deaths) each time it is enabled; it does not refresh while
// it stays enabled.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

namespace Torvane::Scripts::UI {

class GameplayDataDisplay : public engine::Component {
public:
    ENGINE_TYPE_NAME("Torvane.Scripts.UI.GameplayDataDisplay")

    engine::Ref<engine::Label> _TimeValueText;
    engine::Ref<engine::Label> _KillsValueText;
    engine::Ref<engine::Label> _DeathsValueText;

protected:
    void OnEnable() override;
};

}  // namespace Torvane::Scripts::UI
