#pragma once
// One gun case on the shop's ring, a pooled copy of kind Case_Slot. The slot owns the case model it
// shows (the record's prefabCase, made under `container`) and swings the model's hinged "Lid":
// local rotation (0, 0, 0) is open, (90, 0, 0) is shut.
//
// Only one lid motion runs at a time: opening or closing stops the one before it, so a lid told
// to close while still opening ends shut.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CaseSlot : public engine::Component {
public:
    ENGINE_TYPE_NAME("CaseSlot")

    // Lid motions, seconds of scaled time; the close after Initiate waits in real seconds.
    static constexpr float kOpenSeconds = 0.25f;
    static constexpr float kCloseSeconds = 0.15f;
    static constexpr float kCloseAfterInitiateSeconds = 0.02f;

    // Editor data: the parent of the case model.
    engine::Ref<engine::Transform> container;
    // The gun shown.
    std::int32_t ID = 0;
    // The model's first descendant named "Lid", found at each lid motion; missing when none.
    engine::Ref<engine::Transform> lid;

    // Shows the gun with this id: the old model goes, the record's case model is made under
    // `container`, and its lid shuts 0.02 s of real time later. A gun without a record or case
    // model logs "<id> NOT valid." at error level and leaves the slot empty.
    void Initiate(std::int32_t weaponID);
    // Destroys the case model, if any.
    void ClearChild();
    void OpenLid();
    void CloseLid();

    // The case model, or nullptr while the slot is empty.
    engine::GameObject* GetChild() const { return child.Get(); }

private:
    // Turns the lid, when the model has one, to `eulerX` degrees about its hinge.
    void MoveLid(float eulerX, float seconds);

    engine::Ref<engine::GameObject> child;
};
