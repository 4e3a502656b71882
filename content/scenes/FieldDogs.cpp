/*
 * Builds the two dogs of the hunting field from primitive shapes. Both get the same model from
 * AddDogModel, but only the runner's is animated, with the controller from DogController; the
 * popup dog gets a DogGrabDuck and its settings instead.
 */
#include "content/scenes/FieldDogs.h"

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/scenes/FieldShapes.h"
#include "content/scenes/SceneBuilding.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/hunt/Dog.h"
#include "game/hunt/DogGrabDuck.h"

namespace content {

namespace {

using engine::AnimatorCondition;
using engine::PrimitiveMesh;

// The run-in's clips: the run loops until the jump, the swim until the model is hidden.
std::shared_ptr<engine::AnimatorController> DogController() {
    // `trigger` serves as both the trigger's and the state's name, so one row describes a whole
    // move.
    struct Clip {
        std::string_view trigger;
        float seconds;
        bool loop;
    };
    const Clip clips[] = {
        {Dog::Run, 0.5f, true}, {Dog::Jump, 1.0f, false}, {Dog::Swim, 0.8f, true}};
    auto controller = std::make_shared<engine::AnimatorController>("Dog");
    // Idle has no clip, and no transition here leads back to it: once a trigger fires, the dog
    // moves between the three clips only.
    controller->AddState("Idle", nullptr);
    for (const Clip& clip : clips) {
        const std::string name(clip.trigger);
        controller->AddTrigger(name);
        controller->AddState(
            name, std::make_shared<engine::AnimationClip>("Dog_" + name, clip.seconds, clip.loop));
        // Starting from any state lets each trigger work whatever is playing. The order of run,
        // jump and swim is therefore not enforced here; it rests on who sets the triggers.
        controller->AddAnyStateTransition(name, {AnimatorCondition::If(name)});
    }
    return controller;
}

// A dog's drawn body, head, legs, ears and tail, about 0.9 m long, facing its parent's +z.
engine::GameObject& AddDogModel(engine::GameObject& dog) {
    // Positions are local to the Model child, so moving or turning the dog carries the whole
    // figure along.
    const auto coat = FlatColour("DogCoat", {0.55f, 0.36f, 0.2f, 1.0f});
    engine::GameObject& model = AddChild(dog, "Model");
    // The quarter turn about x lays the upright capsule along z, so its y scale of 0.45 sets the
    // body's length rather than its height.
    AddShape(model, "Body", PrimitiveMesh::Capsule, {0.0f, 0.45f, 0.0f}, {0.35f, 0.45f, 0.35f},
             coat)
        .GetTransform()
        ->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    AddShape(model, "Head", PrimitiveMesh::Sphere, {0.0f, 0.7f, 0.45f}, glm::vec3(0.3f), coat);
    const auto dark = FlatColour("DogMarkings", {0.3f, 0.18f, 0.1f, 1.0f});
    const auto nose = FlatColour("DogNose", {0.05f, 0.05f, 0.05f, 1.0f});
    AddShape(model, "Snout", PrimitiveMesh::Cube, {0.0f, 0.66f, 0.63f}, {0.14f, 0.12f, 0.16f},
             coat);
    AddShape(model, "Nose", PrimitiveMesh::Sphere, {0.0f, 0.69f, 0.71f}, glm::vec3(0.06f), nose);
    // Two sides give two ears, and two ends per side give four legs. Side -1 with end 1, for
    // example, makes "ForeLegLeft" at (-0.12, 0.15, 0.22).
    for (const float side : {-1.0f, 1.0f}) {
        AddShape(model, side < 0.0f ? "EarLeft" : "EarRight", PrimitiveMesh::Cube,
                 {side * 0.15f, 0.72f, 0.42f}, {0.05f, 0.2f, 0.1f}, dark);
        for (const float end : {-1.0f, 1.0f}) {
            AddShape(
                model,
                std::string(end < 0.0f ? "Hind" : "Fore") + (side < 0.0f ? "LegLeft" : "LegRight"),
                PrimitiveMesh::Cylinder, {side * 0.12f, 0.15f, end * 0.22f}, {0.09f, 0.15f, 0.09f},
                coat);
        }
    }
    // The negative turn about x tips the tail's upper end towards -z, away from the head.
    AddShape(model, "Tail", PrimitiveMesh::Cylinder, {0.0f, 0.6f, -0.42f}, {0.05f, 0.15f, 0.05f},
             dark)
        .GetTransform()
        ->SetLocalEulerAngles({-40.0f, 0.0f, 0.0f});
    return model;
}

}  // namespace

void BuildFieldDogs() {
    engine::GameObject* runner = engine::GameObject::Create("Dog");
    runner->GetTransform()->SetPosition({-10.0f, -0.85f, -8.0f});
    auto* dog = runner->AddComponent<Dog>();
    dog->obj = runner;
    // The Animator sits on the Model child, not on the object that carries Dog, so Dog has to be
    // given it here.
    dog->anim = AddDogModel(*runner).AddComponent<engine::Animator>(DogController());

    engine::GameObject* popup = engine::GameObject::Create("PopupDog");
    popup->GetTransform()->SetPosition({0.0f, -4.0f, 4.0f});
    // Faces the player, who looks along +z.
    popup->GetTransform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
    // The returned model is not needed, as this dog has no Animator.
    AddDogModel(*popup);
    auto* grab = popup->AddComponent<DogGrabDuck>();
    grab->rangeX = 6.0f;
    grab->rangeZ = 4.0f;
    grab->rangeY = 0.3f;
    grab->interval = 3.0f;
}

}  // namespace content
