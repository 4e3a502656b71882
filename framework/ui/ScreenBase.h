#pragma once
// Base of every menu screen: a full-screen panel with a canvas group that fades in and out.
// Screens are registered with UIManager under GetName(), their class's full name, and a subclass
// only fills in the hooks. Hooks are public so that the manager and the game's buttons reach them.
//
//  - Show(): fades the alpha to 1 over 0.2 s of real time (OnShow at its start, which is at once;
//    OnShowDone at its end) and catches pointers at once.
//  - Hide(): stops catching pointers at once and fades the alpha to 0 over 0.2 s of scaled time
//    (OnHide at its end). While time is stopped a hidden screen stays visible but lets touches
//    through.
//  - With an animator, Show and Hide also set its "Show" or "Hide" trigger.
//  - Neither touches the group's interactable flag. A screen without a canvas group cannot show or
//    hide: both raise engine::NullReferenceError naming the screen.

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

class UIManager;

class ScreenBase : public engine::Component {
public:
    ENGINE_TYPE_NAME("ScreenBase")

    // Seconds each fade lasts.
    static constexpr float kFadeSeconds = 0.2f;

    // Editor data: the panel's group, and an optional animator.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Animator> animator;

    // Registration: remembers the manager, hides the screen, then runs OnInit.
    virtual void Initiate(UIManager& manager);
    // Ask the menu manager to show or hide this screen by its name.
    virtual void ShowSelf();
    virtual void HideSelf();
    virtual void Show();
    // Runs once, at registration.
    virtual void OnInit() {}
    // Runs when the show fade starts, and when it ends.
    virtual void OnShow() {}
    virtual void OnShowDone() {}
    virtual void Hide();
    // Runs when the hide fade ends.
    virtual void OnHide() {}
    virtual void Release() {}
    // The back key offers itself to the screen; true takes it. The base declines.
    virtual bool Back() { return false; }
    virtual bool IsShow() const { return isShow; }
    virtual bool IsHide() const { return isHide; }
    // The full name of the screen's own class ("UIScreenHome"); it hides Object::GetName, as a
    // screen is known by its class, not its object.
    virtual std::string GetName() const { return std::string(TypeName()); }

protected:
    engine::CanvasGroup& Group() const;

    // Both false until registration, then exactly one is set.
    bool isShow = false;
    bool isHide = false;
    // Set by Initiate.
    engine::Ref<UIManager> mgr;
};
