#pragma once
// Base of a tab page: shown and hidden by switching its own object on and off, with a hook after
// each. Subclasses fill in the hooks.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

class TabBase : public engine::Component {
public:
    ENGINE_TYPE_NAME("TabBase")

    // Editor data; the base does not use it.
    engine::Ref<engine::CanvasGroup> groupTab;

    // Deactivates the page's object, then OnInitiate.
    void Initiate();
    // Activates it, then OnShowTab.
    void Show();
    // Deactivates it, then OnHideTab.
    void Hide();

protected:
    virtual void OnInitiate() {}
    virtual void OnShowTab() {}
    virtual void OnHideTab() {}
};
