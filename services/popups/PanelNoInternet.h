#pragma once
// PanelNoInternet: the offline cover. Each frame it checks the network: with none it shows
// `_content`; when the network returns (through the carrier's data or a local area network) it
// hides it and asks the ads to reconnect. Its OK button opens the device's Wi-Fi settings.
//
// The button is bound when the component is created, so set `btnOk` before its object is first
// activated. `_content` is a child of the panel's object: the panel itself stays active to keep
// watching.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class PanelNoInternet : public engine::Component {
public:
    ENGINE_TYPE_NAME("PanelNoInternet")

    // The cover shown while offline, and its OK button; set in the scene.
    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::Button> btnOk;

    // Shows the cover.
    void OnShow();
    // Hides the cover and asks AdsManager::instance to reconnect the ads.
    void OnHide();
    // True while the cover is shown.
    bool IsShown() const { return isShow; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // Opens the Wi-Fi settings; a failure is logged and nothing else happens.
    void OnOk();

    bool isShow = false;
};
