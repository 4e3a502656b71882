/*
 * Switches a screen between shown and hidden, and sends the screen's own requests through
 * UIManager, which keeps track of the current and last screen. The flags and pointer blocking
 * change within the call; the alpha follows in a tween whose callbacks run the hooks.
 */
#include "framework/ui/ScreenBase.h"

#include "engine/core/Errors.h"
#include "engine/core/TraceBus.h"
#include "engine/ui/UiTweens.h"
#include "framework/ui/UIManager.h"

void ScreenBase::Initiate(UIManager& manager) {
    // Stored before OnInit, so that hook can already use mgr.
    mgr = &manager;
    Hide();
    OnInit();
}

void ScreenBase::ShowSelf() {
    UIManager::Instance().ShowScreenByName(GetName());
}

void ScreenBase::HideSelf() {
    UIManager::Instance().HideScreenByName(GetName());
}

void ScreenBase::Show() {
    engine::CanvasGroup& group = Group();
    isShow = true;
    isHide = false;
    engine::TraceBus::Emit("screen_shown", {{"screen", GetName()}});
    // The tween may outlive the screen; its callbacks test this reference before they use it.
    const engine::Ref<ScreenBase> self(this);
    engine::UiTweens::Fade(&group, 1.0f, kFadeSeconds)
        .SetRealTime()
        .OnStart([self] {
            if (self) {
                self->OnShow();
            }
        })
        .OnComplete([self] {
            if (self) {
                self->OnShowDone();
            }
        });
    group.blocksRaycasts = true;
    if (animator) {
        animator->SetTrigger("Show");
    }
}

void ScreenBase::Hide() {
    engine::CanvasGroup& group = Group();
    isShow = false;
    isHide = true;
    engine::TraceBus::Emit("screen_hidden", {{"screen", GetName()}});
    group.blocksRaycasts = false;
    const engine::Ref<ScreenBase> self(this);
    // Runs on scaled time, unlike the show fade, so OnHide also waits while time is stopped.
    engine::UiTweens::Fade(&group, 0.0f, kFadeSeconds).OnComplete([self] {
        if (self) {
            self->OnHide();
        }
    });
    if (animator) {
        animator->SetTrigger("Hide");
    }
}

engine::CanvasGroup& ScreenBase::Group() const {
    if (!canvasGroup) {
        throw engine::NullReferenceError(GetName() + " has no canvas group");
    }
    return *canvasGroup;
}
