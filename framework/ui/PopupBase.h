#pragma once
// Base of every menu popup: a panel with a canvas group that fades in and out, and an optional
// board that pops when it shows. Registered with UIManager under GetName(), its class's full name.
//
//  - Show(): fades the alpha to 1 over 0.2 s of real time (OnShow at its start, which is at once)
//    and catches pointers at once; a board stops its tweens, returns to scale 1 and punches its
//    scale by 0.1 on each axis over 0.3 s of scaled time.
//  - Hide(): stops catching pointers at once and fades the alpha to 0 over 0.1 s of real time
//    (OnHide at its end).
//  - Neither touches the group's interactable flag. A popup without a canvas group cannot show or
//    hide: both raise engine::NullReferenceError naming the popup.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

class PopupBase : public engine::Component {
public:
    ENGINE_TYPE_NAME("PopupBase")

    // Seconds the fades and the board's punch last.
    static constexpr float kShowFadeSeconds = 0.2f;
    static constexpr float kHideFadeSeconds = 0.1f;
    static constexpr float kBoardPunchSeconds = 0.3f;

    // Editor data: the panel's group, and the optional board that pops.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Transform> boardTf;

    // Registration: hides the popup, then runs OnInit.
    virtual void Initiate();
    virtual void Show();
    virtual void Hide();
    virtual void Release() {}
    // Runs when the show fade starts.
    virtual void OnShow() {}
    // Runs when the hide fade ends.
    virtual void OnHide() {}
    // Runs once, at registration.
    virtual void OnInit() {}
    // The back key offers itself to the popup; true takes it. The base declines.
    virtual bool Back() { return false; }
    virtual bool IsShow() const { return isShow; }
    virtual bool IsHide() const { return isHide; }
    // The full name of the popup's own class; it hides Object::GetName.
    virtual std::string GetName() const { return std::string(TypeName()); }

protected:
    engine::CanvasGroup& Group() const;

    // Both false until registration, then exactly one is set.
    bool isShow = false;
    bool isHide = false;
};
