#include "game/shop/CaseSlot.h"

#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"
#include "framework/data/DataManager.h"
#include "framework/data/WeaponSO.h"
#include "framework/util/FrameworkUtility.h"

void CaseSlot::Initiate(std::int32_t weaponID) {
    ClearChild();
    ID = weaponID;
    const WeaponSO* record = DataManager::Instance().GetWeaponConfig(weaponID);
    engine::Template* model = record == nullptr ? nullptr : record->GetPrefabCase();
    if (model == nullptr) {
        engine::Log::Error(std::to_string(weaponID) + " NOT valid.", this);
        return;
    }
    child = engine::Instantiate(*model, container.Require());
    // The model may come with its lid at any angle; the shut pose waits a moment so the copy's
    // own start-up has run first.
    engine::Ref<CaseSlot> self(this);
    engine::Tweens::DelayedCall(
        kCloseAfterInitiateSeconds,
        [self] {
            if (self) {
                self->CloseLid();
            }
        },
        this)
        .SetRealTime();
}

void CaseSlot::ClearChild() {
    if (engine::GameObject* model = child.Get()) {
        engine::GameObject::Destroy(model);
    }
    child = nullptr;
    lid = nullptr;
}

void CaseSlot::OpenLid() {
    MoveLid(0.0f, kOpenSeconds);
}

void CaseSlot::CloseLid() {
    MoveLid(90.0f, kCloseSeconds);
}

void CaseSlot::MoveLid(float eulerX, float seconds) {
    // Searched in the slot's own model only: a model being replaced lingers until the end of the
    // frame and must not lend its lid.
    engine::GameObject* model = child.Get();
    engine::GameObject* found = model == nullptr ? nullptr
                                                 : FrameworkUtility::RecursiveFindChildGameObject(
                                                       model->GetTransform(), "Lid");
    lid = found == nullptr ? nullptr : found->GetTransform();
    if (engine::Transform* hinge = lid.Get()) {
        engine::Tweens::Kill(hinge);
        engine::Tweens::LocalRotate(hinge, {eulerX, 0.0f, 0.0f}, seconds);
    }
}
