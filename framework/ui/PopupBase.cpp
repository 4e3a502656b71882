/*
 * Switches a popup between shown and hidden. The flags and pointer blocking change within the
 * call, while the alpha follows in a tween whose callback runs the matching hook. Initiate goes
 * through Hide, so a popup starts hidden.
 */
#include "framework/ui/PopupBase.h"

#include "engine/core/Errors.h"
#include "engine/core/TraceBus.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

void PopupBase::Initiate() {
    Hide();
    OnInit();
}

void PopupBase::Show() {
    // Fetched before any state changes: without a group this throws and the flags stay as they
    // were.
    engine::CanvasGroup& group = Group();
    isShow = true;
    isHide = false;
    engine::TraceBus::Emit("popup_shown", {{"screen", GetName()}});
    const engine::Ref<PopupBase> self(this);
    engine::UiTweens::Fade(&group, 1.0f, kShowFadeSeconds).SetRealTime().OnStart([self] {
        if (self) {
            self->OnShow();
        }
    });
    group.blocksRaycasts = true;
    if (boardTf) {
        engine::Tweens::Kill(boardTf.Get());
        // A punch cut short can leave the board off its size, so it restarts from 1.
        boardTf->SetLocalScale(glm::vec3(1.0f));
        engine::Tweens::PunchScale(boardTf.Get(), glm::vec3(0.1f), kBoardPunchSeconds, 1, 1.0f);
    }
}

void PopupBase::Hide() {
    engine::CanvasGroup& group = Group();
    isShow = false;
    isHide = true;
    engine::TraceBus::Emit("popup_hidden", {{"screen", GetName()}});
    group.blocksRaycasts = false;
    const engine::Ref<PopupBase> self(this);
    engine::UiTweens::Fade(&group, 0.0f, kHideFadeSeconds).SetRealTime().OnComplete([self] {
        if (self) {
            self->OnHide();
        }
    });
}

engine::CanvasGroup& PopupBase::Group() const {
    if (!canvasGroup) {
        throw engine::NullReferenceError(GetName() + " has no canvas group");
    }
    return *canvasGroup;
}
