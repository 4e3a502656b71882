/*
 * Switches the page's object before running each hook, so OnShowTab already finds it active.
 */
#include "framework/ui/TabBase.h"

#include "engine/core/GameObject.h"

void TabBase::Initiate() {
    GetGameObject()->SetActive(false);
    OnInitiate();
}

void TabBase::Show() {
    GetGameObject()->SetActive(true);
    OnShowTab();
}

void TabBase::Hide() {
    GetGameObject()->SetActive(false);
    OnHideTab();
}
