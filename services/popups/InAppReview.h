#pragma once
// InAppReview: runs the store's in-app review flow. It requests the flow, launches it with the
// review info the store gives, and opens the game's store page instead when either step reports
// an error. It lives on a persistent object made before any scene with a rating prompt: the first
// one created registers in `Instance` and is kept across scene loads; a later copy destroys its
// own object.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routines.h"

class InAppReview : public engine::Component {
public:
    ENGINE_TYPE_NAME("InAppReview")

    // The registered component: the first one created.
    static inline engine::Ref<InAppReview> Instance;

    // Starts the review routine on this component.
    void StartRequestReview();
    // The review routine: request, then launch, waiting frame by frame for each to complete.
    engine::Routine RequestReview();

protected:
    void OnCreate() override;
};
